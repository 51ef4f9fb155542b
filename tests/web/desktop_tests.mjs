// The game in a desktop browser window, played with the mouse.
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
];
