// The page beside trivial pages of our own, measured in one run, interleaved
// (make bench-web): file sizes (raw and gzip); navigation to the first frame
// in a phone context, with and without 4x CPU throttling, against a page
// that draws its canvas at once, and against that page drawing only once
// our files are in (the floor they set); the main thread's busy time while the game
// idles in several states, against a still canvas and a canvas redrawn every
// animation frame. Not a test: it prints what it saw.
// Usage: node measure.mjs [--first-frame-only] SITE [RUNS] [SITE...]
// A SITE is a built site's folder, or NAME=FOLDER to name it in the tables.
// Every site's first frames are measured in the same runs, interleaved with
// the trivial page's, so their ratios compare; a site says whether it is the
// release build (what players get) or the one with the test hook.
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { GamePage } from './game_page.mjs';
import { startChromium, startServer } from './processes.mjs';

const args = process.argv.slice(2);
const firstFrameOnly = args[0] === '--first-frame-only';
if (firstFrameOnly) args.shift();
const runs = Number(args.length > 1 && /^\d+$/.test(args[1]) ? args.splice(1, 1)[0] : 7);
// The test hook's build carries the automation driver; a release build does not.
const hooked = (dir) => readFileSync(join(dir, 'quartet.js'), 'utf8').includes('quartetAutomation');
const sites = (args.length ? args : ['build-web/site']).map((arg) => {
  const named = arg.match(/^([^=/]+)=(.+)$/);
  const dir = resolve(named ? named[2] : arg);
  const build = hooked(dir) ? 'test-hook build' : 'release build';
  const name = named ? `${named[1]}, ${build}` : build;
  return { name, dir, hooked: hooked(dir) };
});
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ratio = (a, b) => (b > 0 ? `${(a / b).toFixed(2)}x` : '-');

// The trivial pages: a full-size canvas filled and lettered as soon as the
// page's script runs (its first frame: the moment after it drew), kept still
// or drawn again whole every animation frame.
const trivial = (redraw, before = '') => `<!doctype html><html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>html, body { margin: 0; height: 100%; overflow: hidden; } canvas { display: block; width: 100vw; height: 100vh; }</style>
</head><body><canvas id="c"></canvas><script>
var c = document.getElementById('c'), g = c.getContext('2d'), n = 0;
c.width = Math.round(innerWidth * devicePixelRatio);
c.height = Math.round(innerHeight * devicePixelRatio);
function draw() {
  g.fillStyle = '#151A26';
  g.fillRect(0, 0, c.width, c.height);
  g.fillStyle = '#F1F3F8';
  g.font = '64px sans-serif';
  g.fillText('Quartet ' + (n++ % 60), 40, 120);
}
${before || 'draw();\nwindow.quartetFirstFrame = performance.now();'}
${redraw ? 'requestAnimationFrame(function again() { draw(); requestAnimationFrame(again); });' : ''}
</script></body></html>`;

for (const site of sites) {
  console.log(`${site.name}: ${site.dir}`);
  console.log('  file             raw bytes   gzip -9 bytes');
  let raw = 0, packed = 0;
  for (const file of ['quartet.wasm', 'quartet.js', 'index.html', 'sw.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png']) {
    const bytes = readFileSync(join(site.dir, file));
    const gz = gzipSync(bytes, { level: 9 }).length;
    if (file.startsWith('quartet.')) {
      raw += bytes.length;
      packed += gz;
    }
    console.log(`  ${file.padEnd(16)} ${String(bytes.length).padStart(9)}   ${String(gz).padStart(9)}`);
  }
  console.log(`  wasm + js        ${String(raw).padStart(9)}   ${String(packed).padStart(9)}`);
}

const pages = mkdtempSync(join(tmpdir(), 'quartet-trivial-'));
writeFileSync(join(pages, 'index.html'), trivial(false));
writeFileSync(join(pages, 'redraw.html'), trivial(true));
// The floor our files set: the trivial page that first fetches the first
// site's script and game code the way its page does (compiled as it
// streams) and instantiates the code with do-nothing imports, running none
// of it, then draws.
writeFileSync(join(pages, 'files.html'), trivial(false, `
var script = fetch('quartet.js').then(function (r) { return r.text(); });
var code = WebAssembly.compileStreaming(fetch('quartet.wasm', { credentials: 'same-origin' }));
Promise.all([script, code]).then(function (got) {
  var imports = {};
  WebAssembly.Module.imports(got[1]).forEach(function (wanted) {
    var made = wanted.kind === 'function' ? function () { return 0; }
      : wanted.kind === 'memory' ? new WebAssembly.Memory({ initial: 256 })
      : wanted.kind === 'table' ? new WebAssembly.Table({ initial: 4096, element: 'anyfunc' })
      : new WebAssembly.Global({ value: 'i32', mutable: true }, 0);
    (imports[wanted.module] = imports[wanted.module] || {})[wanted.name] = made;
  });
  return WebAssembly.instantiate(got[1], imports);
}).then(function () {
  draw();
  window.quartetFirstFrame = performance.now();
});`));
for (const file of ['quartet.js', 'quartet.wasm']) copyFileSync(join(sites[0].dir, file), join(pages, file));
for (const site of sites) site.server = await startServer(site.dir);
const trivialServer = await startServer(pages);
const chrome = await startChromium();
const browser = await chromium.connectOverCDP(chrome.endpoint);
try {
  await measure(browser);
} finally {
  await browser.close().catch(() => {});
  await chrome.stop();
  for (const site of sites) site.server?.stop();
  trivialServer.stop();
  rmSync(pages, { recursive: true, force: true });
}

async function measure(browser) {

  // Navigation to the first frame, in a fresh context each time (nothing
  // cached); with the start-up's moments, ms from navigation: files in, and
  // the marks the page sets.
  const firstFrame = async (address, rate) => {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.goto(address);
    await page.waitForFunction(() => window.quartetFirstFrame, null, { timeout: 30000 });
    const moments = await page.evaluate(() => {
      const seen = {};
      const nav = performance.getEntriesByType('navigation')[0];
      if (nav) seen['page in'] = nav.responseEnd;
      for (const entry of performance.getEntriesByType('resource')) {
        const file = entry.name.split('/').pop();
        if (file === 'quartet.js' || file === 'quartet.wasm') seen[`${file} in`] = entry.responseEnd;
      }
      for (const entry of performance.getEntriesByType('mark')) {
        if (entry.name.startsWith('quartet:')) seen[entry.name.slice(8)] = entry.startTime;
      }
      seen['first frame'] = window.quartetFirstFrame;
      return seen;
    });
    await context.close();
    return moments;
  };
  // The page's moments, in the order they come, with what each stands for.
  const kMoments = [
    ['page in', 'index.html received'],
    ['quartet.js in', 'script received'],
    ['quartet.wasm in', 'game code received (compiled as it streams)'],
    ['runtime', 'game code instantiated, runtime up'],
    ['install', 'game made, scenes registered, canvas hooked up'],
    ['built', 'menu scene built'],
    ['draw', 'first frame run, its drawing starts'],
    ['first frame', 'first frame drawn'],
  ];
  const startUp = { 1: sites.map(() => []), 4: sites.map(() => []) };
  console.log();
  console.log(`first frame: navigation to the first picture, ${runs} runs, every page in turn within each run`);
  console.log('| figure (phone context, medians)                  | ms      | trivial page | ratio |');
  console.log('|--------------------------------------------------|---------|--------------|-------|');
  for (const rate of [1, 4]) {
    const bare = [], files = [];
    for (let i = 0; i < runs; ++i) {
      for (const [k, site] of sites.entries()) startUp[rate][k].push(await firstFrame(site.server.address, rate));
      bare.push((await firstFrame(trivialServer.address, rate))['first frame']);
      files.push((await firstFrame(trivialServer.address + 'files.html', rate))['first frame']);
    }
    const b = median(bare);
    for (const [k, site] of sites.entries()) {
      const times = startUp[rate][k].map((m) => m['first frame']);
      const g = median(times);
      console.log(`| CPU x${rate}, ${site.name.padEnd(42)} | ${g.toFixed(0).padStart(7)} | ${b.toFixed(0).padStart(12)} | ${ratio(g, b).padStart(5)} |`);
      console.log(`|   runs: ${times.map((t) => t.toFixed(0)).join(' ')}`);
    }
    console.log(`|   trivial page runs: ${bare.map((t) => t.toFixed(0)).join(' ')}`);
    const f = median(files);
    console.log(`| CPU x${rate}, ${'trivial page after our files only'.padEnd(42)} | ${f.toFixed(0).padStart(7)} | ${b.toFixed(0).padStart(12)} | ${ratio(f, b).padStart(5)} |`);
    console.log(`|   runs: ${files.map((t) => t.toFixed(0)).join(' ')} (${sites[0].name}'s files, fetched, compiled, instantiated)`);
  }

  // Where the first frame's time goes: the median of each moment over the runs.
  for (const rate of [1, 4]) {
    for (const [k, site] of sites.entries()) {
      console.log();
      console.log(`| start-up, CPU x${rate}, ${site.name}: moment (median ms)`.padEnd(54) + ' | at   | since the one before |');
      console.log('|-----------------------------------------------------|------|----------------------|');
      let before = 0;
      for (const [key, what] of kMoments) {
        // An earlier build may lack some marks.
        const times = startUp[rate][k].map((m) => m[key]).filter((v) => v !== undefined);
        if (times.length === 0) continue;
        const at = median(times);
        console.log(`| ${what.padEnd(51)} | ${at.toFixed(0).padStart(4)} | ${(at - before).toFixed(0).padStart(20)} |`);
        before = at;
      }
    }
  }
  if (firstFrameOnly) return;

  // The main thread's busy share over `seconds` of a page left alone.
  const busyShare = async (page, seconds) => {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const before = await busy();
    await page.waitForTimeout(seconds * 1000);
    return ((await busy()) - before) / seconds * 100;
  };
  const seconds = 10;
  const references = {};
  for (const [name, path] of [['still canvas', ''], ['canvas redrawn every frame', 'redraw.html']]) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(trivialServer.address + path);
    await page.waitForTimeout(1000);
    references[name] = await busyShare(page, seconds);
    await context.close();
  }
  const still = references['still canvas'], redrawn = references['canvas redrawn every frame'];
  console.log();
  console.log(`main thread busy, ${seconds} s each: still canvas ${still.toFixed(3)}%, canvas redrawn every frame ${redrawn.toFixed(2)}%`);

  // The menu left alone, each site in turn (the busy share only: a page
  // with the test hook runs every frame for its driver, one without rests
  // as a player's does, so measure this on builds without it).
  const menuShares = sites.map(() => []);
  for (let i = 0; i < Math.min(runs, 3); ++i) {
    for (const [k, site] of sites.entries()) {
      const context = await browser.newContext(phone);
      const page = await context.newPage();
      await page.goto(site.server.address);
      await page.waitForTimeout(1500);
      menuShares[k].push(await busyShare(page, seconds));
      await context.close();
    }
  }
  console.log();
  console.log('| menu left alone (its badge pulses)               | busy % | to still | to redrawn |');
  console.log('|--------------------------------------------------|--------|----------|------------|');
  for (const [k, site] of sites.entries()) {
    const share = median(menuShares[k]);
    const label = `${site.name}${site.hooked ? ': every frame' : ''}`;
    console.log(`| ${label.padEnd(48)} | ${share.toFixed(2).padStart(6)} | ${ratio(share, still).padStart(8)} | ` +
                `${ratio(share, redrawn).padStart(10)} |`);
  }

  // A page without the test hook rests as a player's does: its menu beside
  // its own running round, the same page in the same run (the round started
  // with a tap where the hooked build says Play is, the layouts being one),
  // each run's ratio and their median.
  const releases = sites.filter((site) => !site.hooked);
  const locator = sites.find((site) => site.hooked);
  if (releases.length && locator) {
    const context = await browser.newContext(phone);
    const game = await GamePage.open(context, locator.server.address, { touch: true });
    await game.waitFor('the menu', (p) => p.scene === 0 && p.objects.some((o) => o.name === 'Play Normal'));
    const play = game.css(await game.object('Play Normal'));
    await context.close();
    const pairs = releases.map(() => []);
    for (let i = 0; i < Math.min(runs, 3); ++i) {
      for (const [k, site] of releases.entries()) {
        const context = await browser.newContext(phone);
        const page = await context.newPage();
        await page.goto(site.server.address);
        await page.waitForTimeout(1500);
        const menu = await busyShare(page, seconds);
        await page.touchscreen.tap(play.x, play.y);
        // The limit's roulette, the scene's load and the board's entrance.
        await page.waitForTimeout(6000);
        const round = await busyShare(page, seconds);
        pairs[k].push({ menu, round });
        await context.close();
      }
    }
    console.log();
    console.log('| left alone, release build                        | menu % | round running % | menu to round |');
    console.log('|--------------------------------------------------|--------|-----------------|---------------|');
    for (const [k, site] of releases.entries()) {
      const menu = median(pairs[k].map((p) => p.menu)), round = median(pairs[k].map((p) => p.round));
      const each = median(pairs[k].map((p) => (p.round > 0 ? p.menu / p.round : Infinity)));
      console.log(`| ${site.name.padEnd(48)} | ${menu.toFixed(2).padStart(6)} | ${round.toFixed(2).padStart(15)} | ` +
                  `${(Number.isFinite(each) ? `${each.toFixed(2)}x` : '-').padStart(13)} |`);
    }
  }

  // The idle figures read the frame counts through the test hook's automation driver.
  const driven = sites.find((site) => site.hooked);
  if (!driven) {
    console.log('no site with the test hook: no idle figures');
  } else {
    const context = await browser.newContext(phone);
    const game = await GamePage.open(context, driven.server.address, { touch: true });
    console.log();
    console.log(`idle states, ${driven.name}`);
    console.log('| state                          | busy % | to still | to redrawn | frames | drawn |');
    console.log('|--------------------------------|--------|----------|------------|--------|-------|');
    const idle = async (what) => {
      const probeBefore = await game.probe();
      const share = await busyShare(game.page, seconds);
      const probeAfter = await game.probe();
      console.log(`| ${what.padEnd(30)} | ${share.toFixed(2).padStart(6)} | ${ratio(share, still).padStart(8)} | ` +
                  `${ratio(share, redrawn).padStart(10)} | ${String(probeAfter.frame - probeBefore.frame).padStart(6)} | ` +
                  `${String(probeAfter.drawn - probeBefore.drawn).padStart(5)} |`);
    };
    await game.page.waitForTimeout(1000);
    await idle('menu (its badge pulses)');
    await game.startRound();
    await idle('round running (clock turns)');
    await game.tap('Pause Button');
    await game.page.waitForTimeout(300);
    await idle('round paused (still screen)');
    await game.page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await idle('page hidden');
    await context.close();
  }
}
