// The processes a browser test run starts for itself: the static server and
// Chromium. Each is started as a child, known by its PID and stopped by it.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = fileURLToPath(new URL('.', import.meta.url));

// Resolves with the first match of `pattern` in the child's output.
function waitForLine(child, pattern, what, seconds = 20) {
  return new Promise((done, fail) => {
    let seen = '';
    const timer = setTimeout(() => fail(new Error(`${what}: no sign of life in ${seconds} s:\n${seen}`)), seconds * 1000);
    const look = (data) => {
      seen += data.toString();
      const match = seen.match(pattern);
      if (match) {
        clearTimeout(timer);
        done(match);
      }
    };
    child.stdout?.on('data', look);
    child.stderr?.on('data', look);
    child.on('exit', (code) => {
      clearTimeout(timer);
      fail(new Error(`${what} ended (${code}) before it was ready:\n${seen}`));
    });
  });
}

// A negative PID is the process group of that child.
function stopByPid(pid) {
  try {
    process.kill(pid, 'SIGTERM');
  } catch {
    // already gone
  }
}

export async function startServer(site) {
  const child = spawn(process.execPath, [join(here, '..', '..', 'web', 'serve.mjs'), resolve(site), '0'], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const [, address] = await waitForLine(child, /serving (http:\/\/127\.0\.0\.1:\d+\/)/, 'static server');
  return { address, pid: child.pid, stop: () => stopByPid(child.pid) };
}

export function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (Debian package chromium)');
}

// Debian's Chromium, headless, with a fresh profile and nothing of its own
// reaching the network; playwright talks to it over its debugging port.
export async function startChromium() {
  const profile = mkdtempSync(join(tmpdir(), 'quartet-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', '--remote-debugging-address=127.0.0.1',
  ];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  args.push('about:blank');
  // A process group of its own: its helper processes end with it.
  const child = spawn(findChromium(), args, { stdio: ['ignore', 'pipe', 'pipe'], detached: true });
  const [, endpoint] = await waitForLine(child, /DevTools listening on (ws:\/\/\S+)/, 'chromium');
  return {
    endpoint,
    pid: child.pid,
    stop: async () => {
      stopByPid(-child.pid);
      await new Promise((done) => {
        if (child.exitCode !== null) return done();
        const timer = setTimeout(() => { try { process.kill(-child.pid, 'SIGKILL'); } catch {} done(); }, 5000);
        child.on('exit', () => { clearTimeout(timer); done(); });
      });
      // Its helper processes may still be closing files in the profile.
      try {
        rmSync(profile, { recursive: true, force: true, maxRetries: 30, retryDelay: 200 });
      } catch (error) {
        console.log(`note: could not remove the browser profile ${profile} (${error.code})`);
      }
    },
  };
}
