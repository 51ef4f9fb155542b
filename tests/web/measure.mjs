// Figures for the web build, measured in one run: file sizes (raw and
// gzip), time from navigation to the first frame in a phone context with
// and without 4x CPU throttling, and the main thread's busy time while the
// page idles in several states. Not a test: it prints what it saw.
// Usage: node measure.mjs SITE_DIR [RUNS]
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { GamePage } from './game_page.mjs';
import { startChromium, startServer } from './processes.mjs';

const site = resolve(process.argv[2] || 'build-web/site');
const runs = Number(process.argv[3] || 7);
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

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

const server = await startServer(site);
const chrome = await startChromium();
try {
  const browser = await chromium.connectOverCDP(chrome.endpoint);

  for (const rate of [1, 4]) {
    const times = [];
    for (let i = 0; i < runs; ++i) {
      const context = await browser.newContext(phone);
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate });
      await page.goto(server.address);
      await page.waitForFunction(() => window.quartetFirstFrame, null, { timeout: 30000 });
      times.push(await page.evaluate(() => window.quartetFirstFrame));
      await context.close();
    }
    console.log(`first frame, CPU x${rate}: median ${median(times).toFixed(0)} ms of ${runs} (${times.map((t) => t.toFixed(0)).join(', ')})`);
  }

  // The idle figures read the frame counts through the test hook's automation driver.
  if (!readFileSync(join(site, 'quartet.js'), 'utf8').includes('quartetAutomation')) {
    console.log('no test hook in this build: no idle figures');
    process.exitCode = 0;
  } else {
  const context = await browser.newContext(phone);
  const game = await GamePage.open(context, server.address, { touch: true });
  const cdp = await context.newCDPSession(game.page);
  await cdp.send('Performance.enable');
  const busy = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  const idle = async (what, seconds = 10) => {
    const before = await busy(), probeBefore = await game.probe();
    await game.page.waitForTimeout(seconds * 1000);
    const after = await busy(), probeAfter = await game.probe();
    const share = ((after - before) / seconds) * 100;
    console.log(`${what.padEnd(34)} main thread busy ${share.toFixed(2)}% of ${seconds} s; ` +
                `${probeAfter.frame - probeBefore.frame} frames, ${probeAfter.drawn - probeBefore.drawn} drawn`);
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
  }
  await browser.close().catch(() => {});
} finally {
  await chrome.stop();
  server.stop();
}
