// Small assertions that say what they saw.
export function check(condition, message) {
  if (!condition) throw new Error(message);
}

export function near(actual, expected, tolerance, what) {
  check(Math.abs(actual - expected) <= tolerance, `${what}: ${actual}, expected ${expected} (within ${tolerance})`);
}

export function sameColour(a, b, what) {
  check(a.slice(0, 3).every((v, i) => Math.abs(v - b[i]) <= 2), `${what}: ${a} against ${b}`);
}

export function differentColour(a, b, what) {
  check(a.slice(0, 3).some((v, i) => Math.abs(v - b[i]) > 2), `${what}: both ${a}`);
}

// "mm:ss" in seconds.
export function seconds(text) {
  const match = /^(\d\d):(\d\d)$/.exec(text || '');
  check(match, `"${text}" is not mm:ss`);
  return Number(match[1]) * 60 + Number(match[2]);
}

// Runs `body` with a fresh context of `kind`, closing it whatever happens.
export async function withContext(setup, kind, body) {
  const context = await setup.context(kind);
  try {
    return await body(context);
  } finally {
    await context.close();
  }
}
