// Every control of the menu and of a round is big enough for a finger on a
// phone: at least 44 CSS pixels each way, upright and on its side, and on a
// narrow phone, as the driver reports the controls' boxes.
import { GamePage } from './game_page.mjs';
import { check, withContext } from './checks.mjs';

const kFinger = 44;  // CSS pixels
const kSizes = [[390, 844], [844, 390], [320, 568]];

// The buttons on screen now (every object the driver reports with an
// `interactable` flag), each with its box in CSS pixels.
async function controls(game) {
  const probe = await game.probe();
  return probe.objects.filter((o) => 'interactable' in o)
    .map((o) => ({ name: o.name, w: o.w / game.scale, h: o.h / game.scale, x: o.x / game.scale, y: o.y / game.scale }));
}

// At each size: every expected control is there, at least a finger wide and
// tall, and inside the page.
async function checkAtEverySize(game, expected, what) {
  for (const [width, height] of kSizes) {
    await game.page.setViewportSize({ width, height });
    await game.waitFor(`the page at ${width}x${height}`,
                       (p) => Math.abs(p.screen[0] / game.scale - width) < 1 && Math.abs(p.screen[1] / game.scale - height) < 1);
    await game.page.waitForTimeout(100);
    const found = await controls(game);
    const names = new Set(found.map((c) => c.name));
    for (const name of expected) check(names.has(name), `${what} at ${width}x${height}: no "${name}" among ${[...names]}`);
    for (const c of found) {
      check(c.w >= kFinger && c.h >= kFinger,
            `${what} at ${width}x${height}: "${c.name}" is ${c.w.toFixed(1)}x${c.h.toFixed(1)} CSS px`);
      check(c.x - c.w / 2 >= 0 && c.x + c.w / 2 <= width && c.y - c.h / 2 >= 0 && c.y + c.h / 2 <= height,
            `${what} at ${width}x${height}: "${c.name}" reaches past the page`);
    }
  }
  await game.page.setViewportSize({ width: kSizes[0][0], height: kSizes[0][1] });
  await game.page.waitForTimeout(100);
}

// The result is one card: each of its parts inside the card's plate, top to
// bottom in the order given, none over the one before it.
async function checkCard(game, plate, parts) {
  // The card pops up over a few frames after the round ends: it is read
  // once its plate has kept its size from one look to the next.
  let width = -1;
  const probe = await game.waitFor(`"${plate}" shown in full`, (p) => {
    const shown = p.objects.find((o) => o.name === plate && o.w > 0);
    const settled = shown && Math.abs(shown.w - width) < 0.01;
    width = shown ? shown.w : -1;
    return settled;
  }, 5);
  const find = (name) => probe.objects.find((o) => o.name === name && o.w > 0);
  const card = find(plate);
  check(card, `no "${plate}" on screen`);
  let above = card.y - card.h / 2;
  for (const name of parts) {
    const part = find(name);
    check(part, `the card shows no "${name}"`);
    check(part.x - part.w / 2 >= card.x - card.w / 2 - 1 && part.x + part.w / 2 <= card.x + card.w / 2 + 1 &&
          part.y - part.h / 2 >= card.y - card.h / 2 - 1 && part.y + part.h / 2 <= card.y + card.h / 2 + 1,
          `"${name}" reaches out of the card`);
    check(part.y - part.h / 2 >= above - 1, `"${name}" overlaps the part above it`);
    above = part.y + part.h / 2;
  }
}

const present = (probe, name) => probe.objects.some((o) => o.name === name);

// Today's daily of the first mode as won, so the menu shows its share.
function seedDailyWin() {
  const d = new Date();
  const two = (n) => String(n).padStart(2, '0');
  const today = `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
  const figures = { Date: `s:${today}`, Won: 'i:1', Seconds: 'f:42', Moves: 'i:20', Par: 'i:18', Order: 's:0123',
                    Streak: 'i:1', BestStreak: 'i:1', LastWon: `s:${today}` };
  for (const [name, value] of Object.entries(figures)) localStorage.setItem(`quartet/Daily1.${name}`, value);
}

export const touchTargetTests = [
  ['phone: every control of the menu\'s pages and pop-ups is a finger wide, upright and on the side', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      await context.addInitScript(seedDailyWin);
      const game = await GamePage.open(context, setup.address, { touch: true });
      await game.waitFor('the menu', (p) => p.scene === 0 && present(p, 'Share Daily Normal'));
      const row = ['Sound Button', 'Settings Button', 'Statistics Button', 'Maker Badge'];
      await checkAtEverySize(game, ['Arrow Right', 'Play Normal', 'Play 30s Normal', 'Daily Normal', 'Share Daily Normal', ...row],
                             'the first page');
      // Each further page with both arrows; the two colour modes are still
      // locked, with no daily until they open.
      for (const [mode, locked] of [['Colors', true], ['Colors2', true], ['Math', false]]) {
        await game.tap('Arrow Right');
        await game.waitFor(`the ${mode} page`, (p) => present(p, `Title ${mode}`) && present(p, 'Arrow Left'));
        await checkAtEverySize(game, ['Arrow Left', `Play ${mode}`, `Play 30s ${mode}`, ...(locked ? [] : [`Daily ${mode}`]), ...row],
                               `the ${mode} page`);
      }

      await game.tap('Settings Button');
      await game.waitFor('the settings', (p) => present(p, 'Close Settings'));
      await checkAtEverySize(game, ['Info Button', 'Motion Button', 'Share Button', 'Rate Button', 'Privacy Button',
                                    'Maker Button', 'Sound Switch Button', 'Close Settings'], 'the settings');
      await game.tap('Info Button');
      await game.waitFor('how to play', (p) => present(p, 'Close Info'));
      await checkAtEverySize(game, ['Back Info', 'Close Info'], 'how to play');
      await game.tap('Close Info');
      await game.waitFor('the menu again', (p) => !present(p, 'Close Info') && present(p, 'Statistics Button'));

      await game.tap('Statistics Button');
      await game.waitFor('the statistics', (p) => present(p, 'Close Statistics'));
      // It opens on the menu's page, the last: one step back shows both arrows.
      await game.tap('Statistics Left');
      await game.waitFor('both arrows', (p) => present(p, 'Statistics Right') && present(p, 'Statistics Left'));
      await checkAtEverySize(game, ['Statistics Left', 'Statistics Right', 'Reset Statistics', 'Close Statistics'],
                             'the statistics');
      await game.tap('Reset Statistics');
      await game.waitFor('the reset question', (p) => present(p, 'Keep Statistics'));
      await checkAtEverySize(game, ['Confirm Reset', 'Keep Statistics'], 'the reset question');
      check(game.errors.length === 0, `page errors: ${game.errors}`);
    });
  }],

  ['phone: the round\'s controls, the pause card\'s and the result card\'s are a finger wide, upright and on the side', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: true });
      await game.startRound();
      await checkAtEverySize(game, ['Home Button', 'Pause Button', 'Undo Button', 'Hint Button', 'Sound Button'], 'the round');

      await game.tap('Pause Button');
      await game.waitFor('the pause card', (p) => p.round.pause && p.objects.some((o) => o.name === 'Continue Button'));
      await checkAtEverySize(game, ['Continue Button', 'Restart Button'], 'the pause card');
      await game.tap('Continue Button');
      await game.waitFor('the round again', (p) => !p.round.pause);

      let move = await game.nextMove();
      for (let made = 0; move.ok && !move.solved; ++made) {
        check(made < 60, 'the planned moves never solve the board');
        await game.drag(move.route, { steps: 2 });
        move = await game.nextMove();
      }
      await game.waitFor('the win', (p) => p.round.youWin, 5);
      await checkAtEverySize(game, ['Play Again Won', 'Home Won'], 'the result card');
      await checkCard(game, 'You Win Text Plate',
                      ['You Win Text Label', 'Result Time Text', 'Result Moves Text', 'New Record Text', 'Play Again Won']);
    });
  }],
  ['phone: the video card\'s Skip is a finger wide upright and on the side, and the lost card keeps its lines in order', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: true });
      const videoReady = (p) => p.scene === 0 && present(p, 'Pro Ready Normal');
      await game.waitFor('the video to be ready', videoReady, 20);
      await game.tap('Play 30s Normal');
      await game.waitFor('the video card', (p) => p.adShowing);
      for (const [width, height] of kSizes) {
        await game.page.setViewportSize({ width, height });
        await game.waitFor(`the page at ${width}x${height}`,
                           (p) => Math.abs(p.screen[0] / game.scale - width) < 1 && Math.abs(p.screen[1] / game.scale - height) < 1);
        const card = await game.automation({ cmd: 'ad' });
        check(card.showing && card.control && card.controlSize, `no card control at ${width}x${height}: ${JSON.stringify(card)}`);
        const [w, h] = card.controlSize.map((v) => v / game.scale);
        const [x, y] = [card.control[0] / game.scale, height - card.control[1] / game.scale];
        check(w >= kFinger && h >= kFinger, `Skip at ${width}x${height} is ${w.toFixed(1)}x${h.toFixed(1)} CSS px`);
        check(x - w / 2 >= 0 && x + w / 2 <= width && y - h / 2 >= 0 && y + h / 2 <= height,
              `Skip at ${width}x${height} reaches past the page`);
      }
      const card = await game.automation({ cmd: 'ad' });
      const height = await game.page.evaluate(() => document.getElementById('game').height);
      await game.page.touchscreen.tap(card.control[0] / game.scale, (height - card.control[1]) / game.scale);
      await game.waitFor('the card skipped, the menu again', (p) => !p.adShowing && p.scene === 0, 5);

      // Watched to the end: a thirty-second round, run out with hints.
      await game.waitFor('the video to be ready again', videoReady, 20);
      await game.tap('Play 30s Normal');
      await game.waitFor('the thirty-second round', (p) => p.scene === 1 && p.round?.usingTimer &&
                         p.objects.filter((o) => o.ball).length === 16, 25);
      for (let i = 0; i < 5; ++i) {
        await game.automation({ cmd: 'hint' });
        await game.page.waitForTimeout(50);
      }
      const lost = await game.waitFor('the time to run out', (p) => p.round.youLose, 15);
      const pause = lost.objects.find((o) => o.name === 'Pause Button');
      check(pause && pause.interactable === false, `the pause button looks live after the loss: ${JSON.stringify(pause)}`);
      await checkCard(game, 'You Lose Text Plate', ['You Lose Text Label', 'Result Moves Lost Text', 'Restart Lost']);
      check(game.errors.length === 0, `page errors: ${game.errors}`);
    });
  }],
  ['phone: How to play\'s arrows, Back and Close are a finger wide upright and on the side, and page its steps by touch', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: true });
      await game.waitFor('the menu', (p) => p.scene === 0 && p.objects.some((o) => o.name === 'Settings Button'));
      await game.tap('Settings Button');
      await game.waitFor('the settings', (p) => p.objects.some((o) => o.name === 'Info Button'));
      await game.tap('Info Button');
      const shownStep = (p) => p.objects.find((o) => /^How To Title \d$/.test(o.name))?.name.slice(-1);
      await game.waitFor('the first step', (p) => shownStep(p) === '1');
      const controls = ['How To Previous', 'How To Next', 'Back Info', 'Close Info'];
      await checkAtEverySize(game, controls, 'How to play');
      for (const step of ['2', '3']) {
        await game.tap('How To Next');
        await game.waitFor(`step ${step}`, (p) => shownStep(p) === step);
        await checkAtEverySize(game, controls, `How to play, step ${step}`);
      }
      await game.tap('How To Previous');
      await game.waitFor('back to step 2', (p) => shownStep(p) === '2');
      await game.tap('Close Info');
      await game.waitFor('the menu again', (p) => !p.objects.some((o) => o.name === 'Close Info') &&
                         p.objects.some((o) => o.name === 'Settings Button'));
      check(game.errors.length === 0, `page errors: ${game.errors}`);
    });
  }],
];
