// The game on a phone-sized page, played by touch.
import { GamePage, readBoard } from './game_page.mjs';
import { check, differentColour, near, sameColour, seconds, withContext } from './checks.mjs';

const kAspect = 9 / 16;  // the picture's fixed shape, portrait

// The letterbox: the viewport is the widest 9:16 rectangle, centred, and the
// canvas beyond it shows the bars' colour on both sides.
export async function checkLetterbox(game, probe) {
  const [width, height] = probe.screen;
  const v = probe.viewport;
  const fitWidth = Math.min(width, Math.round(height * kAspect));
  const fitHeight = Math.min(height, Math.round(width / kAspect));
  near(v.w, fitWidth, 1, 'viewport width');
  near(v.h, fitHeight, 1, 'viewport height');
  near(v.x, (width - fitWidth) / 2, 1, 'viewport left');
  near(v.y, (height - fitHeight) / 2, 1, 'viewport top');
  const inside = await game.pixel(v.x + v.w / 2, v.y + 3);
  if (v.y >= 4) {
    const top = await game.pixel(width / 2, v.y - 3), bottom = await game.pixel(width / 2, v.y + v.h + 2);
    sameColour(top, bottom, 'bars above and below');
    differentColour(top, inside, 'bar and picture');
  }
  if (v.x >= 4) {
    const left = await game.pixel(v.x - 3, height / 2), right = await game.pixel(v.x + v.w + 2, height / 2);
    sameColour(left, right, 'bars left and right');
    differentColour(left, inside, 'bar and picture');
  }
}

const names = (probe) => new Set(probe.objects.map((o) => o.name));

export const phoneTests = [
  ['phone: the menu draws at three device pixels per CSS pixel, letterboxed by the fit', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: true });
      const size = await game.page.evaluate(() => {
        const c = document.getElementById('game');
        return [c.width, c.height, c.clientWidth, c.clientHeight];
      });
      check(size[0] === 390 * 3 && size[1] === 844 * 3, `canvas backing store ${size[0]}x${size[1]}`);
      check(size[2] === 390 && size[3] === 844, `canvas CSS size ${size[2]}x${size[3]}`);
      const probe = await game.waitFor('the menu', (p) => p.scene === 0);
      check(probe.screen[0] === size[0] && probe.screen[1] === size[1], `the game's screen ${probe.screen}`);
      await checkLetterbox(game, probe);
      // A page cannot close itself: no Exit button.
      check(!names(probe).has('Exit Button'), 'an Exit button is shown');
      check(names(probe).has('Statistics Button'), 'the menu row is missing');
      check(game.errors.length === 0, `page errors: ${game.errors}`);
    });
  }],

  ['phone: the game code and script are fetched once each, and the moments of the start-up come in order', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      const page = await context.newPage();
      const fetched = {};
      page.on('request', (request) => {
        const file = new URL(request.url()).pathname.split('/').pop();
        fetched[file] = (fetched[file] || 0) + 1;
      });
      const game = new GamePage(context, page, true);
      await game.load(setup.address);
      // The head's preloads are the page's own requests: nothing is fetched twice.
      check(fetched['quartet.wasm'] === 1 && fetched['quartet.js'] === 1,
            `quartet.wasm fetched ${fetched['quartet.wasm']} times, quartet.js ${fetched['quartet.js']}`);
      const moments = await page.evaluate(() => {
        const at = {};
        for (const mark of performance.getEntriesByType('mark')) at[mark.name] = mark.startTime;
        return [at['quartet:runtime'], at['quartet:install'], at['quartet:built'], at['quartet:draw'], window.quartetFirstFrame];
      });
      check(moments.every((t, k) => typeof t === 'number' && (k === 0 || t >= moments[k - 1])),
            `start-up out of order (runtime, install, built, draw, first frame): ${moments}`);
      check(game.errors.length === 0, `page errors: ${game.errors}`);
    });
  }],

  ['phone: the carousel arrows page the modes and Play starts a round with the drawn limit', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: true });
      await game.tap('Arrow Right');
      let probe = await game.waitFor('the second mode', (p) => names(p).has('Title Colors'));
      check(!names(probe).has('Title Normal'), 'the first mode is still shown');
      await game.tap('Arrow Left');
      await game.waitFor('the first mode again', (p) => names(p).has('Title Normal') && !names(p).has('Title Colors'));
      probe = await game.startRound();
      const limit = Number((await game.storage())['quartet/Time']?.replace(/^i:/, ''));
      check([60, 120, 180, 240, 300].includes(limit), `stored limit ${limit}`);
      const caption = probe.objects.find((o) => o.name === 'Limit Caption Text');
      check(caption && caption.text.includes(String(limit / 60)), `limit caption "${caption?.text}" for ${limit} s`);
      const clock = seconds(probe.objects.find((o) => o.name === 'Clock Label')?.text);
      check(clock <= limit && clock >= limit - 3, `clock ${clock} s at the start of a ${limit} s round`);
      await checkLetterbox(game, probe);
    });
  }],

  ['phone: a touch drag moves a ball to a free neighbouring cell, never onto a taken one', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: true });
      const board = readBoard(await game.startRound());
      // A ball with both a free and a taken neighbour.
      let pick;
      for (const ball of board.balls) {
        const from = board.nearestCell(ball);
        const around = board.neighbours(from);
        const free = around.find((c) => !board.ballOn(c));
        const taken = around.find((c) => board.ballOn(c));
        if (free && taken) {
          pick = { ball, from, free, taken };
          break;
        }
      }
      check(pick, 'no ball has both a free and a taken neighbour');
      const { ball, from, free, taken } = pick;

      await game.drag([from, taken]);
      let probe = await game.probe();
      let now = probe.objects.find((o) => o.name === ball.name);
      near(board.distance(now, from), 0, 2, `${ball.name} after a drag onto the taken ${taken.name}`);

      await game.drag([from, free]);
      probe = await game.probe();
      now = probe.objects.find((o) => o.name === ball.name);
      near(board.distance(now, free), 0, 2, `${ball.name} after a drag to the free ${free.name}`);
      check(!now.ball.held, 'the ball is still held after the finger lifted');
      // The slot record follows: the ball is no longer recorded in its old slot.
      const recorded = probe.round.record.flat();
      const freeSlot = free.name.startsWith('Parking');
      if (freeSlot) check(!recorded.includes(ball.name), `${ball.name} is still in the slot record`);
    });
  }],

  ['phone: a resting ball is a wall to one long touch move and to a slide along the diagonal', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: true });
      let board = readBoard(await game.startRound());
      const at = (cell) => board.balls.find((b) => board.distance(b, cell) < board.pitch * 0.25);
      const same = (a, b) => board.distance(a, b) < board.pitch * 0.05;
      const beyond = (from, over) => board.cells.find((c) => same(c, { x: 2 * over.x - from.x, y: 2 * over.y - from.y }));
      const settled = async (name) => (await game.probe()).objects.find((o) => o.name === name);

      // One touch move from a ball's cell, over the taken cell beside it, to
      // the free cell beyond: the finger crossed the resting ball.
      let line;
      for (const from of board.cells.filter(at))
        for (const over of board.neighbours(from).filter(at)) {
          const to = beyond(from, over);
          if (!line && to && !at(to)) line = { from, over, to, ball: at(from) };
        }
      check(line, 'no ball has a taken neighbour with a free cell beyond');
      await game.drag([line.from, line.to], { steps: 1 });
      near(board.distance(await settled(line.ball.name), line.from), 0, 2,
           `${line.ball.name} after one long move past the ball on ${line.over.name}`);

      // A corner ball whose two side neighbours are taken: free its diagonal
      // cell, then slide along the diagonal, slowly and in one move.
      board = readBoard(await game.probe());
      let corner;
      for (const from of board.cells.filter(at))
        for (const diagonal of board.cells.filter((c) => Math.abs(board.distance(c, from) - board.pitch * Math.SQRT2) < 2)) {
          const sides = board.neighbours(from).filter((c) => board.neighbours(diagonal).includes(c));
          const away = board.neighbours(diagonal).find((c) => !at(c) && !sides.includes(c));
          if (!corner && sides.length === 2 && sides.every(at) && at(diagonal) && away)
            corner = { from, diagonal, away, ball: at(from), moved: at(diagonal) };
        }
      check(corner, 'no corner ball with both side neighbours taken');
      await game.drag([corner.diagonal, corner.away]);
      near(board.distance(await settled(corner.moved.name), corner.away), 0, 2,
           `${corner.moved.name} moved aside to ${corner.away.name}`);
      for (const steps of [24, 1]) {
        await game.drag([corner.from, corner.diagonal], { steps });
        near(board.distance(await settled(corner.ball.name), corner.from), 0, 2,
             `${corner.ball.name} after ${steps === 1 ? 'one move' : 'a slide'} along the diagonal to the free ` +
             `${corner.diagonal.name} between two taken cells`);
      }
      check(game.errors.length === 0, `page errors: ${game.errors}`);
    });
  }],

  ['phone: offline hides the board and holds the clock; online again, play resumes', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: true });
      await game.startRound();
      await context.setOffline(true);
      const held = await game.waitFor('the offline state', (p) => p.round.noInternet && !p.objects.some((o) => o.ball));
      await game.page.waitForTimeout(1000);
      const later = await game.probe();
      near(later.round.timespend, held.round.timespend, 0.05, 'clock while offline');
      check(!later.objects.some((o) => o.ball), 'a ball is shown while offline');
      await context.setOffline(false);
      const back = await game.waitFor('play again', (p) => !p.round.noInternet && p.objects.filter((o) => o.ball).length === 16);
      await game.page.waitForTimeout(500);
      const running = await game.probe();
      check(running.round.timespend > back.round.timespend + 0.3, `clock after coming back: ${back.round.timespend} -> ${running.round.timespend}`);
    });
  }],

  ['phone: the automation driver on the page answers every request in order, bad ones with an error', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: true });
      await game.waitFor('the menu', (p) => p.scene === 0 && names(p).has('Play Normal'));
      const scene = await game.automation({ cmd: 'scene', id: 1 });
      check(scene.ok && scene.index === 0 && scene.id === 1, `scene: ${JSON.stringify(scene)}`);
      // No token is asked for: the caller is the page itself.
      for (const bad of ['not json', '[1]', '{"cmd":"fly"}', '{"cmd":"object"}', 'a\nb', ' ']) {
        const answer = await game.automation(bad);
        check(answer.ok === false && typeof answer.error === 'string', `${JSON.stringify(bad)}: ${JSON.stringify(answer)}`);
      }
      const play = await game.automation({ cmd: 'object', name: 'Play Normal' });
      check(play.ok && play.object.active, `Play Normal: ${JSON.stringify(play)}`);
      // A wait is answered frames later; a request sent behind it comes after it.
      const [waited, after] = await game.page.evaluate(() => Promise.all([
        window.quartetAutomation('{"cmd":"wait","frames":5,"id":"w"}'),
        window.quartetAutomation('{"cmd":"scene","id":"s"}')]).then((r) => r.map((l) => JSON.parse(l))));
      check(waited.ok && waited.id === 'w' && after.id === 's', `order: ${JSON.stringify([waited, after])}`);
      check(after.frame >= scene.frame + 5, `the wait did not last five frames: ${scene.frame} -> ${after.frame}`);
      // A tap through the driver goes where a finger's would: Play starts a round.
      const tapped = await game.automation({ cmd: 'tap', name: 'Play Normal' });
      check(tapped.ok, `tap: ${JSON.stringify(tapped)}`);
      await game.waitFor('the game scene after a driver tap', (p) => p.scene === 1, 15);
    });
  }],

  ['phone: a round won by touch stores its best time, which a reload keeps; so is the sound setting', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: true });
      await game.tap('Sound Button');
      await game.waitFor('the sound off', (p) => names(p).has('Sound Off') && !names(p).has('Sound On'));
      await game.startRound();
      // The driver's planner gives one move at a time; each is made by touch.
      let move = await game.nextMove();
      check(move.ok && !move.solved && move.route.length > 1, `no plan: ${JSON.stringify(move)}`);
      for (let made = 0; !move.solved; ++made) {
        check(move.ok, `the planner failed: ${JSON.stringify(move)}`);
        check(made < 60, 'the planned moves never solve the board');
        await game.drag(move.route);
        move = await game.nextMove();
      }
      const won = await game.waitFor('the win', (p) => p.round.youWin, 5);
      const stored = await game.storage();
      const records = Object.entries(stored).filter(([key]) => /^quartet\/\dTimeRecord/.test(key));
      check(records.length === 1, `best-time keys after the win: ${JSON.stringify(stored)}`);
      const best = Number(records[0][1].replace(/^f:/, ''));
      near(best, won.round.timespend, 0.05, 'stored best time against the winning time');
      check(best > 0, 'best time is not positive');

      await game.load();
      const probe = await game.waitFor('the menu after a reload', (p) => p.scene === 0);
      check(names(probe).has('Sound Off') && !names(probe).has('Sound On'), 'the sound setting was lost on reload');
      const again = await game.storage();
      check(again[records[0][0]] === records[0][1], `best time after reload: ${again[records[0][0]]}`);
    });
  }],

  ['phone: Hint and Undo answer a finger; the counts follow in GamePlay\'s fields', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: true });
      await game.startRound();
      const fields = async () => (await game.automation({ cmd: 'object', name: 'GamePlay' }))
        .object.behaviours.find((b) => b.type === 'GamePlay').fields;
      const move = await game.nextMove();
      check(move.ok && !move.solved, `no plan: ${JSON.stringify(move)}`);
      await game.drag(move.route);
      let now = await fields();
      check(now.moves === 1 && now.hints === 0, `after a move: ${JSON.stringify(now)}`);
      const before = (await game.probe()).round.timespend;
      await game.tap('Hint Button');
      now = await fields();
      check(now.hints === 1, `after the Hint button: ${JSON.stringify(now)}`);
      const after = (await game.probe()).round.timespend;
      check(after - before >= 5, `a hint took ${after - before} s of the clock`);
      const mark = await game.object('Hint Ball Mark');
      check(mark, 'the hinted ball is not marked');
      await game.tap('Undo Button');
      await game.page.waitForTimeout(300);
      now = await fields();
      check(now.moves === 0, `after the Undo button: ${JSON.stringify(now)}`);
      // The par search runs in the page's slices between frames and settles
      // on this Normal board within a few seconds.
      for (let i = 0; i < 50 && now.par === 0; ++i) {
        await game.page.waitForTimeout(100);
        now = await fields();
      }
      check(now.par >= 5 && now.par <= 20, `par after the search: ${JSON.stringify(now)}`);
    });
  }],

  ['phone: the Daily entry plays today\'s board at two minutes, keeps the first win and shares it; again is practice', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: setup.address });
      const game = await GamePage.open(context, setup.address, { touch: true });
      const today = await game.page.evaluate(() => {
        const d = new Date();
        const two = (n) => String(n).padStart(2, '0');
        return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
      });
      let probe = await game.waitFor('the daily entry', (p) => p.scene === 0 && names(p).has('Daily Normal'));
      const status = () => game.object('Daily Status Normal').then((o) => o?.text);
      check((await status()) === `Daily ${today}: not played yet \u00B7 streak 0`, `status "${await status()}"`);
      check(!names(probe).has('Share Daily Normal'), 'a share before any daily was played');

      const startDaily = async () => {
        await game.tap('Daily Normal');
        const loaded = await game.waitFor('the daily round', (p) => p.scene === 1, 15);
        return game.waitFor('a running daily round', (p) => p.frame > loaded.frame + 1 && p.round.usingTimer &&
                            p.objects.filter((o) => o.ball).length === 16);
      };
      const ballsOf = (p) => p.objects.filter((o) => o.ball).map((o) => `${o.text ?? ''}@${Math.round(o.x)},${Math.round(o.y)}`).sort();
      probe = await startDaily();
      const board = ballsOf(probe);
      check((await game.storage())['quartet/Time'] === 'i:120', `stored limit ${(await game.storage())['quartet/Time']}`);
      check((await game.object('Daily Banner'))?.text === `Daily ${today}`, 'the daily banner');
      const clock = seconds(probe.objects.find((o) => o.name === 'Clock Label')?.text);
      check(clock <= 120 && clock >= 117, `clock ${clock} s at the start of the daily`);

      let move = await game.nextMove();
      for (let made = 0; !move.solved; ++made) {
        check(move.ok, `the planner failed: ${JSON.stringify(move)}`);
        check(made < 60, 'the planned moves never solve the board');
        await game.drag(move.route);
        move = await game.nextMove();
      }
      await game.waitFor('the daily win', (p) => p.round.youWin, 5);
      await game.waitFor('the kept note', (p) => p.objects.some((o) => o.name === 'Daily Note' && o.text === "Today's daily result is kept"));
      const stored = await game.storage();
      check(stored['quartet/Daily1.Date'] === `s:${today}` && stored['quartet/Daily1.Won'] === 'i:1',
            `daily keys after the win: ${JSON.stringify(stored)}`);

      await game.tap('Home Button');
      await game.waitFor('the menu', (p) => p.scene === 0 && names(p).has('Share Daily Normal'), 15);
      check((await status()).startsWith('Daily done \u00B7 '), `status "${await status()}"`);
      await game.tap('Share Daily Normal');
      await game.page.waitForTimeout(300);
      const copied = await game.page.evaluate(() => navigator.clipboard.readText());
      check(copied.startsWith(`Quartet daily ${today} \u00B7 Normal \u00B7 `) && copied.includes('\n'),
            `clipboard holds "${copied}"`);

      probe = await startDaily();
      check(JSON.stringify(ballsOf(probe)) === JSON.stringify(board), 'the second daily dealt another board');
      check((await game.object('Daily Banner'))?.text === `Daily ${today} \u00B7 practice`, 'the practice banner');
      check(game.errors.length === 0, `page errors: ${game.errors}`);
    });
  }],

  ['phone: share falls back to the clipboard; a link opens the address of the build', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: setup.address });
      const game = await GamePage.open(context, setup.address, { touch: true });
      check(!(await game.page.evaluate(() => 'share' in navigator)), 'this Chromium has navigator.share');
      // Share and Rate are in the settings.
      await game.tap('Settings Button');
      await game.waitFor('the settings', (p) => names(p).has('Share Button'));
      await game.tap('Share Button');
      await game.page.waitForTimeout(300);
      const copied = await game.page.evaluate(() => navigator.clipboard.readText());
      check(copied.includes(setup.rateUrl), `clipboard holds "${copied}"`);

      const opened = context.waitForEvent('page', { timeout: 5000 });
      await game.tap('Rate Button');
      const popup = await opened;
      await popup.waitForLoadState('domcontentloaded');
      check(popup.url() === setup.rateUrl, `the link opened ${popup.url()}, not ${setup.rateUrl}`);
      check(await popup.evaluate(() => window.opener === null), 'the opened page can reach the game');
    });
  }],

  ['phone: a still screen draws nothing; a running round redraws only as its clock turns', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: true });
      await game.startRound();
      const over = async (ms) => {
        const before = await game.probe();
        await game.page.waitForTimeout(ms);
        const after = await game.probe();
        return { frames: after.frame - before.frame, drawn: after.drawn - before.drawn };
      };
      const running = await over(2000);
      check(running.frames >= 30, `only ${running.frames} frames in 2 s`);
      check(running.drawn >= 1 && running.drawn <= 6, `${running.drawn} of ${running.frames} frames drawn in 2 s of play`);
      await game.tap('Pause Button');
      await game.waitFor('the pause', (p) => p.round.pause);
      await game.page.waitForTimeout(200);
      const paused = await over(1500);
      check(paused.frames >= 20 && paused.drawn === 0, `${paused.drawn} of ${paused.frames} frames drawn while paused`);
    });
  }],

  ['phone: a hidden page does not advance the round and pauses it; the player continues from the panel', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: true });
      await game.startRound();
      // Headless Chromium never hides a page: the page is told it is hidden, as a switched-away tab is.
      const setHidden = (hidden) => game.page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await setHidden(true);
      const hidden = await game.probe();
      await game.page.waitForTimeout(1500);
      const still = await game.probe();
      check(still.frame - hidden.frame <= 1, `${still.frame - hidden.frame} frames ran while hidden`);
      near(still.round.timespend, hidden.round.timespend, 0.05, 'clock while hidden');
      await setHidden(false);
      await game.page.waitForTimeout(300);
      const back = await game.probe();
      check(back.frame > still.frame + 5, 'the game did not go on once visible');
      // The 1.5 s away do not count; only the time since.
      check(back.round.timespend - still.round.timespend < 0.6,
            `clock jumped ${back.round.timespend - still.round.timespend} s on coming back`);
      // Hidden, the round paused as the pause button pauses it: back, the
      // board stays hidden and the clock held until the player continues.
      check(back.round.pause, 'the round was not paused while the page was hidden');
      check(!back.objects.some((o) => o.ball), 'the balls are in view on coming back');
      near(back.round.timespend, still.round.timespend, 0.05, 'clock after coming back, before continuing');
      await game.tap('Continue Button');
      await game.waitFor('the round going on', (p) => !p.round.pause && p.objects.filter((o) => o.ball).length === 16);
    });
  }],

  ['phone: a second visit starts from the saved copy with no network, in the game\'s own offline state', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: true });
      await game.page.evaluate(() => navigator.serviceWorker.ready);
      await game.page.waitForFunction(() => navigator.serviceWorker.controller || caches.keys().then((k) => k.length > 0));
      await context.setOffline(true);
      await game.load();
      const probe = await game.waitFor('the menu, offline', (p) => p.scene === 0);
      check(probe.objects.some((o) => o.name === 'Play Normal'), 'no menu offline');
      await game.tap('Play Normal');
      await game.waitFor('the round with its board hidden', (p) => p.scene === 1 && p.round.noInternet &&
                         !p.objects.some((o) => o.ball), 15);
    });
  }],

  ['phone: without WebAssembly the page says so instead of loading', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      await context.addInitScript(() => { delete window.WebAssembly; });
      const page = await context.newPage();
      await page.goto(setup.address);
      const message = await page.locator('#message').textContent();
      check(/needs WebAssembly/.test(message), `the page says "${message}"`);
      check(await page.locator('#state').isVisible(), 'the message is hidden');
      const loaded = await page.evaluate(() => Boolean(document.querySelector('script[src="quartet.js"]')));
      check(!loaded, 'the game script was still loaded');
    });
  }],

  ['phone: the first tap starts WebAudio and a tap plays its click; muting turns the global gain down', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: true });
      // QWSound is the sound script's state, a global of the page's script.
      check(await game.page.evaluate(() => QWSound.audio === null), 'sound started before any gesture');
      await game.page.evaluate(() => {
        window.voices = [];
        const start = AudioBufferSourceNode.prototype.start;
        AudioBufferSourceNode.prototype.start = function (...args) {
          window.voices.push(this.buffer.duration);
          return start.apply(this, args);
        };
      });
      await game.tap('Settings Button');
      await game.page.waitForTimeout(200);
      const heard = await game.page.evaluate(() => ({ state: QWSound.audio.state, voices: window.voices, gain: QWSound.gain.gain.value }));
      check(heard.state === 'running', `audio context ${heard.state} after a tap`);
      check(heard.voices.length === 1 && heard.voices[0] > 0 && heard.voices[0] < 0.5, `voices ${heard.voices}`);
      check(heard.gain === 1, `global gain ${heard.gain}`);
      await game.tap('Close Settings');
      await game.tap('Sound Button');
      await game.waitFor('the sound off', (p) => p.objects.some((o) => o.name === 'Sound Off'));
      check(await game.page.evaluate(() => QWSound.gain.gain.value) === 0, 'muted, the global gain is not 0');
    });
  }],

  ['phone: two seconds after the last sound WebAudio is suspended, and the next cue, tapped or not, resumes it and plays', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: true });
      await game.page.evaluate(() => {
        window.voices = 0;
        const start = AudioBufferSourceNode.prototype.start;
        AudioBufferSourceNode.prototype.start = function (...args) {
          ++window.voices;
          return start.apply(this, args);
        };
      });
      const state = () => game.page.evaluate(() => QWSound.audio.state);
      const voices = () => game.page.evaluate(() => window.voices);
      const suspendedWithin = async (ms) => {
        const started = Date.now();
        await game.page.waitForFunction(() => QWSound.audio.state === 'suspended', null, { timeout: ms });
        return Date.now() - started;
      };
      await game.tap('Settings Button');
      check(await voices() === 1, `${await voices()} voices after a tap`);
      check(await state() === 'running', `audio context ${await state()} after a tap`);
      const rested = await suspendedWithin(5000);
      check(rested > 1500, `suspended ${rested} ms after the click, before its two seconds of silence`);

      // A cue with no press behind it, as the clock's last beeps are.
      await game.page.evaluate(() => _qw_audio_play(77, Number(Object.keys(QWSound.buffers)[0]), 1));
      await game.page.waitForFunction(() => QWSound.audio.state === 'running', null, { timeout: 3000 });
      check(await voices() === 2, `${await voices()} voices after a cue on the suspended context`);
      await suspendedWithin(5000);

      await game.tap('Close Settings');
      await game.page.waitForFunction(() => QWSound.audio.state === 'running', null, { timeout: 3000 });
      check(await voices() === 3, `${await voices()} voices after a tap on the suspended context`);
    });
  }],

  ['phone: the statistics pop-up shows the stored figures, pages by touch and resets only after a confirmation', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      // Two wins (30 s and 50 s, 28 moves) and a round left, in the first mode; a best time beside them.
      await context.addInitScript(() => {
        if (sessionStorage.getItem('seeded')) return;
        sessionStorage.setItem('seeded', 'yes');
        const figures = { Played: 'i:3', Won: 'i:2', Streak: 'i:0', BestStreak: 'i:2', WinSeconds: 'f:80',
                          FastestWin: 'f:30', WinMoves: 'i:28', Hints: 'i:1', SecondsPlayed: 'f:95' };
        for (const [name, value] of Object.entries(figures)) localStorage.setItem(`quartet/Stats1.${name}`, value);
        localStorage.setItem('quartet/1TimeRecord2min', 'f:30');
      });
      const game = await GamePage.open(context, setup.address, { touch: true });
      await game.waitFor('the menu', (p) => p.scene === 0 && names(p).has('Statistics Button'));
      await game.tap('Statistics Button');
      await game.waitFor('the pop-up', (p) => names(p).has('Statistics Value 0'));
      // Measured once it has eased in to its full size.
      await game.page.waitForTimeout(300);
      let probe = await game.probe();
      const text = (p, name) => p.objects.find((o) => o.name === name)?.text;
      const fields = async () => {
        const reply = await game.automation({ cmd: 'object', name: 'Statistics PopUp' });
        return reply.object.behaviours.find((b) => b.type === 'StatisticsPopUp').fields;
      };
      let f = await fields();
      check(f.page === 1 && f.played === 3 && f.won === 2 && f.bestStreak === 2, `fields ${JSON.stringify(f)}`);
      const shown = [0, 1, 3, 4, 7, 8, 9, 11].map((row) => text(probe, `Statistics Value ${row}`));
      check(JSON.stringify(shown) === JSON.stringify(['3', '2', '1', '67%', '00:40', '00:30', '14.0', '01:35']),
            `values shown ${JSON.stringify(shown)}`);
      // Every line lies inside the picture, the values' boxes flush on one right edge, the labels' on one
      // left edge, and each line is tall enough to read at a phone's size.
      const v = probe.viewport;
      const rightEdges = new Set(), leftEdges = new Set();
      for (let row = 0; row < 12; ++row) {
        const value = probe.objects.find((o) => o.name === `Statistics Value ${row}`);
        const label = probe.objects.find((o) => o.name === `Statistics Label ${row}`);
        check(value && label, `line ${row} is not shown`);
        rightEdges.add(Math.round(value.x + value.w / 2));
        leftEdges.add(Math.round(label.x - label.w / 2));
        check(label.x - label.w / 2 > v.x && value.x + value.w / 2 < v.x + v.w, `line ${row} outside the picture`);
        check(value.h / game.scale >= 20, `line ${row} only ${value.h / game.scale} CSS pixels high`);
      }
      check(rightEdges.size === 1 && leftEdges.size === 1, `edges ${[...rightEdges]} and ${[...leftEdges]}`);
      if (process.env.QUARTET_SHOTS) await game.page.screenshot({ path: `${process.env.QUARTET_SHOTS}/statistics-phone.png` });

      for (let page = 1; page <= 4; ++page) await game.tap('Statistics Right');
      probe = await game.waitFor('the summary', (p) => text(p, 'Statistics Page') === 'All modes');
      check(!names(probe).has('Statistics Right'), 'the right arrow shows on the last page');
      check((await fields()).page === 5, 'not on the fifth page');

      await game.tap('Reset Statistics');
      await game.waitFor('the question', (p) => names(p).has('Confirm Reset'));
      await game.tap('Keep Statistics');
      await game.waitFor('the question gone', (p) => names(p).has('Reset Statistics'));
      check((await game.storage())['quartet/Stats1.Played'] === 'i:3', 'Keep changed the figures');
      await game.tap('Reset Statistics');
      await game.waitFor('the question', (p) => names(p).has('Confirm Reset'));
      if (process.env.QUARTET_SHOTS) await game.page.screenshot({ path: `${process.env.QUARTET_SHOTS}/statistics-phone-reset.png` });
      await game.tap('Confirm Reset');
      probe = await game.waitFor('the figures reset', (p) => text(p, 'Statistics Value 0') === '0');
      const stored = await game.storage();
      check(stored['quartet/Stats1.Played'] === 'i:0' && stored['quartet/Stats1.WinSeconds'] === 'f:0',
            `stored after the reset: ${stored['quartet/Stats1.Played']}, ${stored['quartet/Stats1.WinSeconds']}`);
      check(stored['quartet/1TimeRecord2min'] === 'f:30', `the best time became ${stored['quartet/1TimeRecord2min']}`);
      // It survives a reload: the page keeps it where it keeps the rest.
      await game.load();
      await game.tap('Statistics Button');
      probe = await game.waitFor('the pop-up again', (p) => names(p).has('Statistics Value 0'));
      check(text(probe, 'Statistics Value 0') === '0', `after a reload ${text(probe, 'Statistics Value 0')}`);
      await game.tap('Close Statistics');
      await game.waitFor('the pop-up closed', (p) => !names(p).has('Statistics Value 0'));
      check(game.errors.length === 0, `page errors: ${game.errors}`);
    });
  }],

  ['phone: a round hidden mid-play, as a closing tab is, keeps its time played in the statistics', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: true });
      await game.startRound();
      await game.page.waitForTimeout(2500);
      const ran = (await game.probe()).round.timespend;
      await game.page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await game.page.waitForTimeout(200);
      const stored = await game.storage();
      const seconds = Number(stored['quartet/Stats1.SecondsPlayed']?.replace(/^f:/, ''));
      check(stored['quartet/Stats1.Played'] === 'i:1' && stored['quartet/Stats1.Won'] === 'i:0',
            `stored ${stored['quartet/Stats1.Played']}, ${stored['quartet/Stats1.Won']}`);
      check(seconds >= ran - 0.01 && seconds < ran + 1, `time played ${seconds} s of a round that ran ${ran} s`);
      // Opened again, the menu's pop-up shows it as left unfinished.
      await game.load();
      await game.tap('Statistics Button');
      const probe = await game.waitFor('the pop-up', (p) => names(p).has('Statistics Value 0'));
      const text = (name) => probe.objects.find((o) => o.name === name)?.text;
      check(text('Statistics Value 0') === '1' && text('Statistics Value 3') === '1',
            `played ${text('Statistics Value 0')}, left unfinished ${text('Statistics Value 3')}`);
      check(game.errors.length === 0, `page errors: ${game.errors}`);
    });
  }],

  ['phone: turned on its side, the canvas and the letterbox are fitted again', async (setup) => {
    await withContext(setup, 'phone', async (context) => {
      const game = await GamePage.open(context, setup.address, { touch: true });
      await game.startRound();
      await game.page.setViewportSize({ width: 844, height: 390 });
      const probe = await game.waitFor('the new size', (p) => p.screen[0] === 844 * 3 && p.screen[1] === 390 * 3);
      await game.page.waitForTimeout(100);
      await checkLetterbox(game, await game.probe());
      check(probe.viewport.x > 0 && probe.viewport.y === 0, `bars at the sides: ${JSON.stringify(probe.viewport)}`);
      // The board follows: a drag still lands where the game says.
      const board = readBoard(await game.probe());
      const ball = board.balls.find((b) => board.neighbours(board.nearestCell(b)).some((c) => !board.ballOn(c)));
      const from = board.nearestCell(ball), to = board.neighbours(from).find((c) => !board.ballOn(c));
      await game.drag([from, to]);
      near(board.distance(await game.object(ball.name), to), 0, 2, `${ball.name} after a drag in landscape`);
    });
  }],
];
