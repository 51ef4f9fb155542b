// The frame as the C++ side packs it, decoded and drawn by the page's own
// drawing script against a recording canvas: every field must arrive where
// the packer put it, texts by their byte offsets included.
// Usage: node frame_decode_test.mjs FIXTURE_JS FRAME_LAYOUT_JS DRAWING_JS
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import vm from 'node:vm';

const [fixturePath, layoutPath, drawingPath] = process.argv.slice(2);
const fixture = JSON.parse(execFileSync(process.execPath, ['--no-experimental-fetch', fixturePath], { encoding: 'utf8' }));
const [width, height] = fixture.screen;

// A canvas context that keeps what was asked of it.
function recordingContext() {
  const calls = [];
  const ctx = {
    calls,
    measureText: (text) => ({ width: text.length * 10 }),
  };
  for (const name of ['beginPath', 'moveTo', 'arcTo', 'closePath', 'rect', 'clip', 'save', 'restore', 'setTransform']) {
    ctx[name] = (...args) => calls.push({ op: name, args });
  }
  for (const name of ['fill', 'stroke', 'fillRect', 'fillText', 'drawImage']) {
    ctx[name] = (...args) => calls.push({ op: name, args, fillStyle: ctx.fillStyle, strokeStyle: ctx.strokeStyle,
                                          lineWidth: ctx.lineWidth, font: ctx.font });
  }
  return ctx;
}

const blocks = [];
const page = {
  console, TextDecoder, Map,
  LibraryManager: { library: {} },
  mergeInto: (target, library) => Object.assign(target, library),
  document: {
    createElement: () => {
      const block = { width: 0, height: 0, ctx: recordingContext() };
      block.getContext = () => block.ctx;
      blocks.push(block);
      return block;
    },
  },
};
vm.createContext(page);
vm.runInContext(readFileSync(layoutPath, 'utf8'), page, { filename: layoutPath });
vm.runInContext(readFileSync(drawingPath, 'utf8'), page, { filename: drawingPath });
page.QWFrame = page.LibraryManager.library.$QWFrame;
page.QWDraw = page.LibraryManager.library.$QWDraw;
const { QWFrame, QWDraw } = page;
const canvas = { width, height, ctx: recordingContext() };
canvas.getContext = () => canvas.ctx;
QWDraw.install(canvas);

let failures = 0;
function check(condition, message) {
  if (!condition) {
    ++failures;
    console.log(`FAIL  ${message}`);
  }
}
const near = (a, b, within = 1e-4) => Math.abs(a - b) <= within;
const utf8 = (bytes) => new TextDecoder().decode(Uint8Array.from(bytes));
// 'rgba(r,g,b,a)' back to numbers from 0 to 1.
function parsed(style) {
  const m = /^rgba\(([^,]+),([^,]+),([^,]+),([^)]+)\)$/.exec(style || '');
  if (!m) return null;
  return [Number(m[1]) / 255, Number(m[2]) / 255, Number(m[3]) / 255, Number(m[4])];
}
function sameColour(style, expected, what, withAlpha = true) {
  const got = parsed(style);
  const ok = got && [0, 1, 2].every((k) => near(got[k], expected[k], 0.5 / 255 + 1e-6)) &&
             (!withAlpha || near(got[3], expected[3]));
  check(ok, `${what}: ${style}, expected ${expected}`);
}
// The page's rect from the top-left, from the engine's bottom-left one.
const fromTop = ([x, y, w, h]) => [x, height - (y + h), w, h];

const numbers = Float32Array.from(fixture.numbers);
const items = QWDraw.decode(numbers, numbers.length, Uint8Array.from(fixture.bytes), width, height);
const names = ['Clear', 'Shape', 'Image', 'Text'];
check(items.length === fixture.items.length + 1, `${items.length} items decoded, ${fixture.items.length} and a notice packed`);

fixture.items.forEach((source, index) => {
  const item = items[index];
  const name = names[source.kind];
  if (!item) return;
  check(item.kind === QWFrame[name].code, `item ${index} (${name}) decoded as kind ${item.kind}`);
  const box = fromTop(source.rect);
  if (name === 'Clear') {
    const expected = [box[0], box[1], box[0] + box[2], box[1] + box[3]].map(Math.round);
    check(JSON.stringify(item.rect) === JSON.stringify(expected), `clear rect ${item.rect}, expected ${expected}`);
    sameColour(item.colour, source.color, 'clear colour', false);
  } else if (name === 'Shape') {
    check(box.every((v, k) => near(item.box[k], v)), `shape ${index} box ${item.box}, expected ${box}`);
    check(item.glyph === utf8(source.glyph), `shape ${index} glyph "${item.glyph}"`);
    const ctx = recordingContext();
    QWDraw.drawShape(ctx, numbers, item.start, item.box, item.glyph);
    const fill = ctx.calls.find((c) => c.op === 'fill');
    sameColour(fill && fill.fillStyle, source.color, `shape ${index} fill`);
    const radius = ctx.calls.find((c) => c.op === 'arcTo').args[4];
    const expectedRadius = source.circle ? Math.min(box[2], box[3]) / 2 : source.cornerRadius;
    check(near(radius, expectedRadius), `shape ${index} corner ${radius}, expected ${expectedRadius}`);
    const stroke = ctx.calls.find((c) => c.op === 'stroke');
    if (source.outlineWidth > 0 && source.outline[3] > 0) {
      sameColour(stroke && stroke.strokeStyle, source.outline, `shape ${index} outline`);
      check(stroke && near(stroke.lineWidth, source.outlineWidth), `shape ${index} outline width ${stroke && stroke.lineWidth}`);
    } else {
      check(!stroke, `shape ${index} outlined without an outline`);
    }
    const glyph = ctx.calls.find((c) => c.op === 'fillText');
    if (source.glyph.length) {
      check(glyph && glyph.args[0] === utf8(source.glyph), `shape ${index} glyph drawn as ${glyph && glyph.args[0]}`);
      sameColour(glyph && glyph.fillStyle, source.glyphColor, `shape ${index} glyph colour`);
    } else {
      check(!glyph, `shape ${index} drew a glyph it has not`);
    }
  } else if (name === 'Image') {
    check(box.every((v, k) => near(item.box[k], v)), `image box ${item.box}, expected ${box}`);
    const ctx = recordingContext();
    QWDraw.drawImage(ctx, numbers, item.start, item.box);
    const fill = ctx.calls.find((c) => c.op === 'fill');
    sameColour(fill && fill.fillStyle, source.color, 'image fill');
    const clip = ctx.calls.find((c) => c.op === 'rect');
    check(clip && near(clip.args[2], box[2] * source.fillAmount), `image filled to ${clip && clip.args[2]} of ${box[2]}`);
    const radius = ctx.calls.find((c) => c.op === 'arcTo');
    check(radius && near(radius.args[4], source.cornerRadius), `image corner ${radius && radius.args[4]}`);
  } else if (name === 'Text') {
    check(item.runs.length === source.runs.length, `${item.runs.length} runs decoded`);
    source.runs.forEach((run, r) => {
      const got = item.runs[r];
      check(got && got.text === utf8(run.text), `run ${r} text "${got && got.text}"`);
      sameColour(got && got.colour, run.color, `run ${r} colour`);
    });
    // Painted at the packed size, and placed against the right edge (align 2).
    const lettered = recordingContext();
    QWDraw.letter(lettered, item.block, item.place[0], item.place[1]);
    const painted = lettered.calls.filter((c) => c.op === 'fillText');
    check(painted.length > 0 && painted.every((c) => c.font.startsWith(`${Math.round(source.fontSize)}px `)),
          `text painted in ${painted.map((c) => c.font)}`);
    check(source.align === 2, 'the fixture\'s text is right-aligned');
    const right = Math.round(box[0] + box[2] - item.block.width) - item.block.pad;
    check(item.place[0] === right, `text placed at ${item.place[0]}, expected ${right} (right-aligned)`);
  }
});

const notice = items[fixture.items.length];
check(notice && notice.kind === QWFrame.Notice.code && notice.text === utf8(fixture.notice),
      `notice decoded as ${notice && JSON.stringify(notice.text)}`);

// A block lettered straight onto the canvas on its first use, then painted
// into a canvas of its own once and copied from it: the glyphs land on the
// same pixels either way, each inside the block's box.
{
  const runs = [{ text: 'Best  times', colour: 'rgba(1,2,3,1)' }, { text: ' 1:05\nDaily', colour: 'rgba(4,5,6,1)' }];
  const block = QWDraw.layOutBlock(30, 1, 0, runs);
  const made = blocks.length;
  const uses = [recordingContext(), recordingContext(), recordingContext()];
  uses.forEach((ctx) => QWDraw.letter(ctx, block, 40, 70));
  const texts = (calls, dx, dy) => calls.filter((c) => c.op === 'fillText').map((c) => `${c.args[0]}@${c.args[1] + dx},${c.args[2] + dy} ${c.fillStyle}`);
  const direct = texts(uses[0].calls, 0, 0);
  check(direct.length === 4 && uses[0].calls.every((c) => c.op !== 'drawImage'), `first use lettered ${direct.join('; ')}`);
  check(blocks.length === made + 1, `${blocks.length - made} block canvases made for three uses`);
  const canvas = blocks[made];
  const copied = texts(canvas ? canvas.ctx.calls : [], 40, 70);
  check(JSON.stringify(copied) === JSON.stringify(direct), `block's own canvas lettered ${copied.join('; ')}, on the page ${direct.join('; ')}`);
  for (const [k, ctx] of uses.slice(1).entries()) {
    const image = ctx.calls.filter((c) => c.op === 'drawImage');
    check(image.length === 1 && image[0].args[0] === canvas && image[0].args[1] === 40 && image[0].args[2] === 70 &&
          !ctx.calls.some((c) => c.op === 'fillText'), `use ${k + 2} copied ${JSON.stringify(image.map((c) => c.args.slice(1)))}`);
  }
  const clipped = uses[0].calls.find((c) => c.op === 'rect');
  check(clipped && JSON.stringify(clipped.args) === JSON.stringify([40, 70, block.outerWidth, block.outerHeight]) &&
        canvas && canvas.width === block.outerWidth && canvas.height === block.outerHeight,
        `lettered inside ${clipped && clipped.args}, block canvas ${canvas && [canvas.width, canvas.height]}`);
}

// Each text is measured once per font, however many labels show it.
{
  const ctx = recordingContext();
  const measured = [];
  ctx.measureText = (text) => { measured.push(`${ctx.font}|${text}`); return { width: text.length * 7 }; };
  QWDraw.widths.clear();
  const widths = [];
  for (const font of ['20px a', '20px a', '31px a']) {
    ctx.font = font;
    const lines = QWDraw.layoutText(ctx, [{ text: 'one two one', colour: 'c' }], 0);
    widths.push(lines[0].width);
  }
  check(JSON.stringify(widths) === JSON.stringify([77, 77, 77]), `line widths ${widths}`);
  check(JSON.stringify(measured) === JSON.stringify(['20px a|one', '20px a|two', '20px a| ', '31px a|one', '31px a|two', '31px a| ']),
        `measured ${measured.join(', ')}`);
}

console.log(failures ? `${failures} checks failed` : `${items.length} items decoded as packed`);
process.exit(failures ? 1 : 0);
