// The browser tests: the built site served on 127.0.0.1, played in Debian's
// Chromium (headless) in a phone context and a desktop context. Prints one
// line per test and a closing "N passed, N failed".
// Usage: node run.mjs SITE_DIR [FILTER]
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { startChromium, startServer } from './processes.mjs';
import { phoneTests } from './phone_tests.mjs';
import { desktopTests } from './desktop_tests.mjs';
import { touchTargetTests } from './touch_target_tests.mjs';

const site = resolve(process.argv[2] || 'build-web/site');
const filter = process.argv[3] || '';

// The build settings the page was made with, from the build's CMake cache.
function buildSetting(name) {
  const cache = readFileSync(join(dirname(site), 'CMakeCache.txt'), 'utf8');
  const match = cache.match(new RegExp(`^${name}:[A-Z]+=(.*)$`, 'm'));
  if (!match) throw new Error(`${name} is not in the build's cache`);
  return match[1];
}

export const contexts = {
  phone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  desktop: { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
};

// Every request for somewhere other than the local server gets a stub page.
async function newContext(browser, kind) {
  const context = await browser.newContext(contexts[kind]);
  await context.route('**/*', (route) => {
    const url = new URL(route.request().url());
    if (url.hostname === '127.0.0.1') return route.continue();
    return route.fulfill({ status: 200, contentType: 'text/html', body: '<!doctype html><title>stub</title>stub' });
  });
  return context;
}

const server = await startServer(site);
const browserProcess = await startChromium();
let passed = 0, failed = 0;
try {
  const browser = await chromium.connectOverCDP(browserProcess.endpoint);
  const setup = {
    address: server.address,
    rateUrl: buildSetting('QUARTET_RATE_URL'),
    context: (kind) => newContext(browser, kind),
  };
  for (const [name, run] of [...phoneTests, ...touchTargetTests, ...desktopTests]) {
    if (filter && !name.includes(filter)) continue;
    const started = Date.now();
    try {
      await run(setup);
      ++passed;
      console.log(`ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (error) {
      ++failed;
      console.log(`FAIL  ${name}: ${error.stack || error}`);
    }
  }
  await browser.close().catch(() => {});
} finally {
  await browserProcess.stop();
  server.stop();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
