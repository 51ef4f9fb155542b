// One page of the game in a browser context, seen through the automation
// driver on the page (window.quartetAutomation: its "view" of the game, its
// planner's next move) and played by touch or by mouse like a player would.

export class GamePage {
  constructor(context, page, touch) {
    this.context = context;
    this.page = page;
    this.touch = touch;
    this.errors = [];
    page.on('pageerror', (error) => this.errors.push(error.message));
  }

  static async open(context, address, { touch }) {
    const game = new GamePage(context, await context.newPage(), touch);
    await game.load(address);
    return game;
  }

  async load(address) {
    if (address) await this.page.goto(address);
    else await this.page.reload();
    await this.page.waitForFunction(() => window.quartetFirstFrame && window.quartetAutomation, null, { timeout: 15000 });
    // Canvas pixels per CSS pixel.
    this.scale = await this.page.evaluate(() => {
      const canvas = document.getElementById('game');
      return canvas.width / canvas.getBoundingClientRect().width;
    });
  }

  // The driver's view of the game: the scene, the objects as drawn, the round.
  probe() {
    return this.automation({ cmd: 'view' });
  }

  // One request to the automation driver (an object, or a raw line as a
  // string); the parsed reply.
  async automation(request) {
    const line = typeof request === 'string' ? request : JSON.stringify(request);
    return JSON.parse(await this.page.evaluate((l) => window.quartetAutomation(l), line));
  }

  // The planner's next move from the driver, its points in canvas pixels from
  // the top-left (the driver's screen points count from the bottom).
  async nextMove() {
    const move = await this.automation({ cmd: 'next_move' });
    if (!move.ok || move.solved) return move;
    const height = await this.page.evaluate(() => document.getElementById('game').height);
    return { ...move, route: move.screen.map(([x, y], k) => ({ cell: move.cells[k], x, y: height - y })) };
  }

  async object(name) {
    return (await this.probe()).objects.find((o) => o.name === name);
  }

  // Polls the probe until `test` holds; fails with `what` after `seconds`.
  async waitFor(what, test, seconds = 10) {
    const until = Date.now() + seconds * 1000;
    let last;
    while (Date.now() < until) {
      last = await this.probe();
      if (test(last)) return last;
      await this.page.waitForTimeout(50);
    }
    throw new Error(`timed out waiting for ${what}`);
  }

  css(point) {
    return { x: point.x / this.scale, y: point.y / this.scale };
  }

  async tap(name) {
    const target = await this.object(name);
    if (!target) throw new Error(`nothing named "${name}" is on screen`);
    const at = this.css(target);
    if (this.touch) await this.page.touchscreen.tap(at.x, at.y);
    else await this.page.mouse.click(at.x, at.y);
    // The press and release reach the game on its next frame.
    await this.page.waitForTimeout(80);
  }

  // Presses at the first point (canvas pixels), glides through the others in
  // small steps, a frame or so apart, and lets go at the last. With
  // `steps: 1` each stretch is one long move, as a flick sends it.
  async drag(points, { steps = 4 } = {}) {
    const css = points.map((p) => this.css(p));
    let press, move, lift;
    if (this.touch) {
      this.cdp ||= await this.context.newCDPSession(this.page);
      const send = (type, at) => this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: at ? [at] : [] });
      press = (at) => send('touchStart', at);
      move = (at) => send('touchMove', at);
      lift = () => send('touchEnd');
    } else {
      const mouse = this.page.mouse;
      press = async (at) => {
        await mouse.move(at.x, at.y);
        await mouse.down();
      };
      move = (at) => mouse.move(at.x, at.y);
      lift = () => mouse.up();
    }
    await press(css[0]);
    await this.page.waitForTimeout(40);
    for (let i = 1; i < css.length; ++i) {
      for (let k = 1; k <= steps; ++k) {
        await move({ x: css[i - 1].x + ((css[i].x - css[i - 1].x) * k) / steps,
                     y: css[i - 1].y + ((css[i].y - css[i - 1].y) * k) / steps });
        await this.page.waitForTimeout(20);
      }
    }
    await this.page.waitForTimeout(40);
    await lift();
    await this.page.waitForTimeout(100);
  }

  // From the menu: Play on the first mode, then the roulette's draw.
  async startRound() {
    await this.waitFor('the menu', (p) => p.scene === 0 && p.objects.some((o) => o.name === 'Play Normal'));
    await this.tap('Play Normal');
    const loaded = await this.waitFor('the game scene', (p) => p.scene === 1, 15);
    // A scene load lands between frames: the balls come with its first frame.
    return this.waitFor('a running round', (p) => p.frame > loaded.frame + 1 && p.round.usingTimer &&
                        p.objects.filter((o) => o.ball).length === 16);
  }

  storage() {
    return this.page.evaluate(() => Object.fromEntries(Object.keys(localStorage).map((k) => [k, localStorage.getItem(k)])));
  }

  // RGBA of one canvas pixel (canvas pixels from the top-left).
  pixel(x, y) {
    return this.page.evaluate(([px, py]) => {
      const data = document.getElementById('game').getContext('2d').getImageData(px, py, 1, 1).data;
      return Array.from(data);
    }, [Math.round(x), Math.round(y)]);
  }
}

// The board as the probe shows it: cells (group cells and parking cells),
// the balls and the cell each rests on, and which cells are neighbours
// (the nearest distance between cell centres).
export function readBoard(probe) {
  const cells = probe.objects.filter((o) => o.cell && o.label !== 'IncorrectPosition');
  const balls = probe.objects.filter((o) => o.ball);
  const distance = (a, b) => Math.hypot(a.x - b.x, a.y - b.y);
  const nearestCell = (point) => cells.reduce((best, c) => (distance(c, point) < distance(best, point) ? c : best));
  let pitch = Infinity;
  for (const a of cells) for (const b of cells) if (a !== b) pitch = Math.min(pitch, distance(a, b));
  const neighbours = (cell) => cells.filter((c) => c !== cell && Math.abs(distance(c, cell) - pitch) < pitch * 0.05);
  const ballOn = (cell) => balls.find((b) => distance(b, cell) < pitch * 0.25);
  return { cells, balls, pitch, nearestCell, neighbours, ballOn, distance };
}
