// The page beside trivial pages of our own, measured in one run, interleaved
// (make bench-web): file sizes (raw and gzip); navigation to the first frame
// in a phone context, with and without 4x CPU throttling, against a page
// that draws its canvas at once; the main thread's busy time while the game
// idles in several states, against a still canvas and a canvas redrawn every
// animation frame. Not a test: it prints what it saw.
// Usage: node measure.mjs SITE_DIR [RUNS] [OTHER_SITE_DIR]
// With another site (an earlier build), its first frames are measured in
// the same runs, interleaved, and shown beside.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { GamePage } from './game_page.mjs';
import { startChromium, startServer } from './processes.mjs';

const site = resolve(process.argv[2] || 'build-web/site');
const runs = Number(process.argv[3] || 7);
const otherSite = process.argv[4] ? resolve(process.argv[4]) : null;
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ratio = (a, b) => (b > 0 ? `${(a / b).toFixed(2)}x` : '-');

// The trivial pages: a full-size canvas filled and lettered as soon as the
// page's script runs (its first frame: the moment after it drew), kept still
// or drawn again whole every animation frame.
const trivial = (redraw) => `<!doctype html><html><head><meta charset="utf-8">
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
draw();
window.quartetFirstFrame = performance.now();
${redraw ? 'requestAnimationFrame(function again() { draw(); requestAnimationFrame(again); });' : ''}
</script></body></html>`;

console.log('file             raw bytes   gzip -9 bytes');
let raw = 0, packed = 0;
for (const file of ['quartet.wasm', 'quartet.js', 'index.html', 'sw.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png']) {
  const bytes = readFileSync(join(site, file));
  const gz = gzipSync(bytes, { level: 9 }).length;
  if (file.startsWith('quartet.')) {
    raw += bytes.length;
    packed += gz;
  }
  console.log(`${file.padEnd(16)} ${String(bytes.length).padStart(9)}   ${String(gz).padStart(9)}`);
}
console.log(`wasm + js        ${String(raw).padStart(9)}   ${String(packed).padStart(9)}`);

const pages = mkdtempSync(join(tmpdir(), 'quartet-trivial-'));
writeFileSync(join(pages, 'index.html'), trivial(false));
writeFileSync(join(pages, 'redraw.html'), trivial(true));
const server = await startServer(site);
const trivialServer = await startServer(pages);
const otherServer = otherSite ? await startServer(otherSite) : null;
const chrome = await startChromium();
try {
  const browser = await chromium.connectOverCDP(chrome.endpoint);

  // Navigation to the first frame, in a fresh context each time (nothing cached).
  const firstFrame = async (address, rate) => {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.goto(address);
    await page.waitForFunction(() => window.quartetFirstFrame, null, { timeout: 30000 });
    const at = await page.evaluate(() => window.quartetFirstFrame);
    await context.close();
    return at;
  };
  console.log();
  console.log('| figure (phone context, medians)         | Quartet | trivial page | ratio |');
  console.log('|------------------------------------------|---------|--------------|-------|');
  for (const rate of [1, 4]) {
    const game = [], bare = [], other = [];
    for (let i = 0; i < runs; ++i) {
      game.push(await firstFrame(server.address, rate));
      bare.push(await firstFrame(trivialServer.address, rate));
      if (otherServer) other.push(await firstFrame(otherServer.address, rate));
    }
    const g = median(game), b = median(bare);
    console.log(`| first frame, CPU x${rate} (ms)                 | ${g.toFixed(0).padStart(7)} | ${b.toFixed(0).padStart(12)} | ${ratio(g, b).padStart(5)} |`);
    console.log(`|   runs: ${game.map((t) => t.toFixed(0)).join(' ')} / ${bare.map((t) => t.toFixed(0)).join(' ')}`);
    if (otherServer) {
      const o = median(other);
      console.log(`|   other site, CPU x${rate} (ms)               | ${o.toFixed(0).padStart(7)} | ${b.toFixed(0).padStart(12)} | ${ratio(o, b).padStart(5)} |`);
      console.log(`|   runs: ${other.map((t) => t.toFixed(0)).join(' ')}`);
    }
  }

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
  const hooked = (dir) => readFileSync(join(dir, 'quartet.js'), 'utf8').includes('quartetAutomation');
  const menuSites = [['this site', server, site]];
  if (otherServer) menuSites.push(['other site', otherServer, otherSite]);
  const menuShares = menuSites.map(() => []);
  for (let i = 0; i < Math.min(runs, 3); ++i) {
    for (const [k, [, where]] of menuSites.entries()) {
      const context = await browser.newContext(phone);
      const page = await context.newPage();
      await page.goto(where.address);
      await page.waitForTimeout(1500);
      menuShares[k].push(await busyShare(page, seconds));
      await context.close();
    }
  }
  console.log();
  console.log('| menu left alone (its badge pulses) | busy % | to still | to redrawn |');
  console.log('|------------------------------------|--------|----------|------------|');
  for (const [k, [name, , dir]] of menuSites.entries()) {
    const share = median(menuShares[k]);
    const label = `${name}${hooked(dir) ? ' (test hook: every frame)' : ''}`;
    console.log(`| ${label.padEnd(34)} | ${share.toFixed(2).padStart(6)} | ${ratio(share, still).padStart(8)} | ` +
                `${ratio(share, redrawn).padStart(10)} |`);
  }

  // The idle figures read the frame counts through the test hook's automation driver.
  if (!hooked(site)) {
    console.log('no test hook in this build: no idle figures');
  } else {
    const context = await browser.newContext(phone);
    const game = await GamePage.open(context, server.address, { touch: true });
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
  await browser.close().catch(() => {});
} finally {
  await chrome.stop();
  server.stop();
  trivialServer.stop();
  if (otherServer) otherServer.stop();
  rmSync(pages, { recursive: true, force: true });
}
