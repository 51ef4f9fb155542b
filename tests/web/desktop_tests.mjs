// The game in a desktop browser window, played with the mouse and with the keyboard.
import { GamePage, readBoard } from './game_page.mjs';
import { check, near, withContext } from './checks.mjs';
import { checkLetterbox } from './phone_tests.mjs';

export const desktopTests = [
  ['desktop: a wide window has the bars at the sides, and the mouse plays a round', async (setup) => {
    await withContext(setup, 'desktop', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: false });
      const menu = await game.waitFor('the menu', (p) => p.scene === 0);
      check(menu.screen[0] === 1280 && menu.screen[1] === 800, `screen ${menu.screen}`);
      check(menu.viewport.x > 0 && menu.viewport.y === 0, `viewport ${JSON.stringify(menu.viewport)}`);
      await checkLetterbox(game, menu);
      const round = await game.startRound();
      check(!round.round.noInternet && !round.round.pause, `the round is held: ${JSON.stringify(round.round)}`);
      const board = readBoard(round);
      const ball = board.balls.find((b) => board.neighbours(board.nearestCell(b)).some((c) => !board.ballOn(c)));
      check(ball, `no ball next to a free cell among ${board.balls.length} balls on ${board.cells.length} cells: ${JSON.stringify(round.round)} ${round.objects.map((o) => o.name).filter((n) => !/^(Cell|Parking|Cancel)/.test(n))}`);
      const from = board.nearestCell(ball);
      const to = board.neighbours(from).find((c) => !board.ballOn(c));
      await game.drag([from, to]);
      const now = await game.object(ball.name);
      near(board.distance(now, to), 0, 2, `${ball.name} after a mouse drag to ${to.name}`);
      check(game.errors.length === 0, `page errors: ${game.errors}`);
    });
  }],

  ['desktop: H shows a hint, U and Backspace take moves back', async (setup) => {
    await withContext(setup, 'desktop', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: false });
      await game.startRound();
      const fields = async () => (await game.automation({ cmd: 'object', name: 'GamePlay' }))
        .object.behaviours.find((b) => b.type === 'GamePlay').fields;
      for (let i = 0; i < 2; ++i) await game.drag((await game.nextMove()).route);
      check((await fields()).moves === 2, `moves after two drags: ${JSON.stringify(await fields())}`);
      const key = async (name) => {
        await game.page.keyboard.press(name);
        await game.page.waitForTimeout(150);
      };
      await key('h');
      check((await fields()).hints === 1, `hints after H: ${JSON.stringify(await fields())}`);
      await key('u');
      check((await fields()).moves === 1, `moves after U: ${JSON.stringify(await fields())}`);
      await key('Backspace');
      check((await fields()).moves === 0, `moves after Backspace: ${JSON.stringify(await fields())}`);
      check(game.errors.length === 0, `page errors: ${game.errors}`);
    });
  }],

  ['desktop: the keyboard pages the menu, starts a round and moves a ball by the drag rules', async (setup) => {
    await withContext(setup, 'desktop', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: false });
      const names = (p) => new Set(p.objects.map((o) => o.name));
      await game.waitFor('the menu', (p) => p.scene === 0 && names(p).has('Title Normal'));
      // Whether the page let the browser act on a key too (scrolling, focus).
      await game.page.evaluate(() => {
        window.keysLeftToTheBrowser = [];
        window.addEventListener('keydown', (e) => { if (!e.defaultPrevented) window.keysLeftToTheBrowser.push(e.key); });
      });
      const key = async (name) => {
        await game.page.keyboard.press(name);
        await game.page.waitForTimeout(120);
      };
      await key('ArrowRight');
      await game.waitFor('the second mode', (p) => names(p).has('Title Colors') && !names(p).has('Title Normal'));
      await key('ArrowLeft');
      await game.waitFor('the first mode again', (p) => names(p).has('Title Normal') && !names(p).has('Title Colors'));
      await key('Enter');
      const loaded = await game.waitFor('the round', (p) => p.scene === 1, 15);
      const round = await game.waitFor('a running round', (p) => p.frame > loaded.frame + 1 && p.round.usingTimer &&
                                       p.objects.filter((o) => o.ball).length === 16);
      // As on the desktop: the first arrow shows the cursor in the middle,
      // up to the cross's second place, left onto cell Ad; Space picks its
      // ball up, right glides it to the free parking place, Space puts it down.
      const board = readBoard(round);
      const ball = board.ballOn(board.cells.find((c) => c.name === 'Cell Ad'));
      check(ball, 'no ball on Cell Ad at the start');
      const others = board.balls.filter((b) => b.name !== ball.name);
      for (const name of ['ArrowUp', 'ArrowUp', 'ArrowLeft', ' ']) await key(name);
      check((await game.object(ball.name)).ball.held, `${ball.name} not picked up by Space`);
      await key('ArrowRight');
      await key(' ');
      const after = await game.probe();
      const moved = after.objects.find((o) => o.name === ball.name);
      check(!moved.ball.held, `${ball.name} still held after Space`);
      near(board.distance(moved, board.cells.find((c) => c.name === 'Parking 2')), 0, 2, `${ball.name} after the keys`);
      for (const other of others) {
        const now = after.objects.find((o) => o.name === other.name);
        near(board.distance(now, other), 0, 0.5, `${other.name}, which the keys did not touch`);
      }
      const left = await game.page.evaluate(() => window.keysLeftToTheBrowser);
      check(left.length === 0, `keys left to the browser: ${JSON.stringify(left)}`);
      check(game.errors.length === 0, `page errors: ${game.errors}`);
    });
  }],
];
