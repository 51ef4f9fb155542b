// Puts the page together next to the compiled game: copies the page files,
// draws the icons and writes the service worker with the list of files and a
// version taken from their contents.
// Usage: node build_site.mjs SOURCE_DIR SITE_DIR ICON_PAINTER_JS
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const [source, site, painter] = process.argv.slice(2);
if (!source || !site || !painter) {
  console.error('usage: node build_site.mjs SOURCE_DIR SITE_DIR ICON_PAINTER_JS');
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

// --- The icon: the desktop's own drawing, painted by the game's code --------

// `painter` is the compiled icon painter (a node script): it prints the size,
// then one line of hexadecimal RGBA per row.
function icon(painter, size) {
  const text = execFileSync(process.execPath, ['--no-experimental-fetch', painter, String(size)],
                            { encoding: 'utf8', maxBuffer: 64 << 20 });
  const [head, ...rows] = text.trim().split('\n');
  if (Number(head) !== size || rows.length !== size) throw new Error(`the icon painter gave ${head}, ${rows.length} rows`);
  return png(size, Buffer.from(rows.join(''), 'hex'));
}

// --- The site ---------------------------------------------------------------

for (const file of ['index.html', 'manifest.webmanifest']) copyFileSync(join(source, file), join(site, file));
for (const size of [192, 512]) writeFileSync(join(site, `icon-${size}.png`), icon(painter, size));

const files = ['index.html', 'manifest.webmanifest', 'quartet.js', 'quartet.wasm', 'icon-192.png', 'icon-512.png'];
const hash = createHash('sha256');
for (const file of files) hash.update(readFileSync(join(site, file)));
const worker = readFileSync(join(source, 'sw.js.in'), 'utf8')
  .replace('@VERSION@', hash.digest('hex').slice(0, 16))
  .replace('@FILES@', JSON.stringify(['./', ...files]));
writeFileSync(join(site, 'sw.js'), worker);
