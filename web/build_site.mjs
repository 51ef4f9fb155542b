// Puts the page together next to the compiled game: copies the page files,
// draws the icons and writes the service worker with the list of files and a
// version taken from their contents.
// Usage: node build_site.mjs SOURCE_DIR SITE_DIR
import { createHash } from 'node:crypto';
import { copyFileSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const [source, site] = process.argv.slice(2);
if (!source || !site) {
  console.error('usage: node build_site.mjs SOURCE_DIR SITE_DIR');
  process.exit(2);
}

// --- PNG --------------------------------------------------------------------

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// RGBA pixels, row by row, into a PNG file.
function png(size, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; ++y) {
    rows[y * (size * 4 + 1)] = 0;  // no filter
    rgba.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// --- The icon: the four ball colours in a square, on the board's colour ------

const hex = (h) => [parseInt(h.slice(0, 2), 16), parseInt(h.slice(2, 4), 16), parseInt(h.slice(4, 6), 16)];
const background = hex('151A26');
const cell = hex('252C3E');
const balls = [hex('7FB2E8'), hex('F4E8CB'), hex('F2D060'), hex('F09A5C')];

// Coverage of a pixel by a shape from its signed distance (negative inside).
const cover = (d) => Math.min(1, Math.max(0, 0.5 - d));

function roundedBox(px, py, cx, cy, half, radius) {
  const qx = Math.abs(px - cx) - (half - radius), qy = Math.abs(py - cy) - (half - radius);
  return Math.hypot(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0) - radius;
}

function icon(size) {
  const rgba = Buffer.alloc(size * size * 4);
  // Full bleed, so the icon survives any mask; the picture stays inside the
  // middle 60%, the part every mask keeps.
  const unit = size / 10;
  const centres = [[-1, -1], [1, -1], [-1, 1], [1, 1]].map(([x, y]) => [size / 2 + x * 1.45 * unit, size / 2 + y * 1.45 * unit]);
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      const px = x + 0.5, py = y + 0.5;
      let colour = background.slice();
      const blend = (c, a) => { colour = colour.map((v, i) => v + (c[i] - v) * a); };
      for (const [cx, cy] of centres) blend(cell, cover(roundedBox(px, py, cx, cy, 1.3 * unit, 0.35 * unit)));
      centres.forEach(([cx, cy], i) => blend(balls[i], cover(Math.hypot(px - cx, py - cy) - 1.0 * unit)));
      const at = (y * size + x) * 4;
      rgba[at] = Math.round(colour[0]);
      rgba[at + 1] = Math.round(colour[1]);
      rgba[at + 2] = Math.round(colour[2]);
      rgba[at + 3] = 255;
    }
  }
  return png(size, rgba);
}

// --- The site ---------------------------------------------------------------

for (const file of ['index.html', 'manifest.webmanifest']) copyFileSync(join(source, file), join(site, file));
for (const size of [192, 512]) writeFileSync(join(site, `icon-${size}.png`), icon(size));

const files = ['index.html', 'manifest.webmanifest', 'quartet.js', 'quartet.wasm', 'icon-192.png', 'icon-512.png'];
const hash = createHash('sha256');
for (const file of files) hash.update(readFileSync(join(site, file)));
const worker = readFileSync(join(source, 'sw.js.in'), 'utf8')
  .replace('@VERSION@', hash.digest('hex').slice(0, 16))
  .replace('@FILES@', JSON.stringify(['./', ...files]));
writeFileSync(join(site, 'sw.js'), worker);
