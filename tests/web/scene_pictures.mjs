// Pictures of every scene on the phone page (390x844 CSS px, touch), as a
// player gets there: node scene_pictures.mjs SITE_DIR FOLDER
// The same seed and the same day every time, and a fresh page storage, so a
// run draws what the last one drew wherever nothing was changed on purpose.
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { GamePage } from './game_page.mjs';
import { startChromium, startServer } from './processes.mjs';

const site = resolve(process.argv[2] || 'build-web/site');
const folder = resolve(process.argv[3] || 'docs/screenshots/phone-390x844');
const kSeed = 7;
const kDay = new Date('2026-12-25T12:00:00');
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const present = (probe, name) => probe.objects.some((o) => o.name === name);

async function shot(game, name, settleMs = 400) {
  await game.page.waitForTimeout(settleMs);
  await game.page.screenshot({ path: join(folder, `${name}.png`), scale: 'css' });
  console.log(`  ${name}.png`);
}

// A page of its own: nothing stored, the day and the seed fixed, and every
// address but the local server's answered with a stub.
async function openGame(browser, address, seedStorage = () => {}) {
  const context = await browser.newContext(phone);
  await context.route('**/*', (route) => {
    if (new URL(route.request().url()).hostname === '127.0.0.1') return route.continue();
    return route.fulfill({ status: 200, contentType: 'text/html', body: '<!doctype html><title>stub</title>stub' });
  });
  await context.clock.setFixedTime(kDay);
  await context.addInitScript((seed) => { window.quartetSeed = seed; }, kSeed);
  await context.addInitScript(seedStorage);
  return { context, game: await GamePage.open(context, address, { touch: true }) };
}

async function closeCards(game) {
  for (let i = 0; i < 20; ++i) {
    const card = await game.automation({ cmd: 'ad' });
    if (!card.showing) return;
    if (card.control) {
      const height = await game.page.evaluate(() => document.getElementById('game').height);
      await game.page.touchscreen.tap(card.control[0] / game.scale, (height - card.control[1]) / game.scale);
    }
    await game.page.waitForTimeout(200);
  }
  throw new Error('the advertising card stays up');
}

async function solve(game) {
  let move = await game.nextMove();
  for (let made = 0; move.ok && !move.solved; ++made) {
    if (made > 60) throw new Error('the planned moves never solve the board');
    await game.drag(move.route, { steps: 2 });
    move = await game.nextMove();
  }
  await game.waitFor('the win', (p) => p.round.youWin, 5);
}

const running = (p) => p.scene >= 1 && p.round?.usingTimer && p.objects.filter((o) => o.ball).length === 16;

// The menu's pages and pop-ups, the rewarded card and the lost thirty-second
// round it leads to, the roulette running.
async function menuPictures(browser, address) {
  const { context, game } = await openGame(browser, address);
  try {
    await game.waitFor('the video to be ready', (p) => present(p, 'Pro Ready Normal'), 20);
    await shot(game, 'menu');
    for (const [mode, name] of [['Colors', 'menu-colors-locked'], ['Colors2', 'menu-colors2'], ['Math', 'menu-math']]) {
      await game.tap('Arrow Right');
      await game.waitFor(`the ${mode} page`, (p) => present(p, `Title ${mode}`));
      await shot(game, name);
    }
    for (let i = 0; i < 3; ++i) await game.tap('Arrow Left');
    await game.waitFor('the first page', (p) => present(p, 'Title Normal'));

    await game.tap('Settings Button');
    await shot(game, 'settings');
    await game.tap('Info Button');
    await shot(game, 'how-to-play');
    await game.tap('Close Info');
    await game.tap('Statistics Button');
    await shot(game, 'statistics');
    await game.tap('Close Statistics');

    await game.tap('Play 30s Normal');
    await game.waitFor('the rewarded card', (p) => p.adShowing);
    await shot(game, 'rewarded');
    await game.waitFor('the thirty-second round', running, 20);
    for (let i = 0; i < 5; ++i) {
      await game.automation({ cmd: 'hint' });
      await game.page.waitForTimeout(50);
    }
    await game.waitFor('the time to run out', (p) => p.round.youLose, 15);
    await shot(game, 'lost', 800);

    await game.tap('Home Button');
    await game.waitFor('the menu', (p) => p.scene === 0 && present(p, 'Play Normal'), 15);
    await game.page.waitForTimeout(300);
    await closeCards(game);
    await game.tap('Play Normal');
    await shot(game, 'roulette', 500);
  } finally {
    await context.close();
  }
}

// A round of Normal with a hint, paused and won; the daily, and the menu after it.
async function roundPictures(browser, address) {
  const { context, game } = await openGame(browser, address);
  try {
    await game.startRound();
    await game.automation({ cmd: 'hint' });
    await shot(game, 'hint', 200);
    await game.page.waitForTimeout(2500);
    await game.tap('Pause Button');
    await shot(game, 'paused');
    await game.tap('Continue Button');
    await game.waitFor('the round again', (p) => !p.round.pause);
    await solve(game);
    await shot(game, 'won', 1500);

    await closeCards(game);
    await game.tap('Home Button');
    await game.waitFor('the menu', (p) => p.scene === 0 && present(p, 'Daily Normal'), 15);
    await game.page.waitForTimeout(300);
    await closeCards(game);
    await game.tap('Daily Normal');
    await game.waitFor('the daily round', running, 15);
    await shot(game, 'daily', 500);
    await solve(game);
    await game.page.waitForTimeout(1000);
    await closeCards(game);
    await game.tap('Home Button');
    await game.waitFor('the menu', (p) => p.scene === 0 && present(p, 'Share Daily Normal'), 15);
    await closeCards(game);
    await shot(game, 'menu-daily-done', 500);
  } finally {
    await context.close();
  }
}

// A round of each mode just begun, the colour modes unlocked.
async function modePictures(browser, address) {
  const unlocked = () => localStorage.setItem('quartet/isUnlocked1', 's:yes');
  const { context, game } = await openGame(browser, address, unlocked);
  try {
    for (const [index, mode] of ['Normal', 'Colors', 'Colors2', 'Math'].entries()) {
      await game.waitFor('the menu', (p) => p.scene === 0 && present(p, 'Play Normal'), 15);
      await game.page.waitForTimeout(300);
      await closeCards(game);
      for (let page = 0; page < index; ++page) await game.tap('Arrow Right');
      await game.waitFor(`the ${mode} page`, (p) => present(p, `Play ${mode}`));
      await game.tap(`Play ${mode}`);
      await game.waitFor(`the ${mode} round`, (p) => p.scene === index + 1 && running(p), 15);
      await shot(game, `round-${mode.toLowerCase()}`, 500);
      await closeCards(game);
      await game.tap('Home Button');
    }
  } finally {
    await context.close();
  }
}

mkdirSync(folder, { recursive: true });
const server = await startServer(site);
const browserProcess = await startChromium();
try {
  const browser = await chromium.connectOverCDP(browserProcess.endpoint);
  console.log(`Pictures of the phone page in ${folder}:`);
  await menuPictures(browser, server.address);
  await roundPictures(browser, server.address);
  await modePictures(browser, server.address);
  await browser.close().catch(() => {});
} finally {
  await browserProcess.stop();
  server.stop();
}
