// Makes the browser site from the program the browser build made and the generated assets:
//   node web/make-site.mjs --program build-web/app --assets build/assets --out build-web/site
// The assets go into packs by top folder: "core" (what the menu and every scene share) and one
// per song folder ("song1" ...), each split into the plain pictures and sounds and an "@2x" twin
// with the dense pictures. packs/index.json lists every file's place in its pack. The service
// worker's list of files and its version (a hash of every file) are written last.
import { createHash } from 'node:crypto';
import zlib from 'node:zlib';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) =>
  (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
for (const need of ['program', 'assets', 'out'])
  if (!args[need]) { console.error(`make-site: --${need} is missing`); process.exit(2); }

const out = path.resolve(args.out);
fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(path.join(out, 'packs'), { recursive: true });
fs.mkdirSync(path.join(out, 'icons'), { recursive: true });

function copy(from, to) {
  if (!fs.existsSync(from)) { console.error(`make-site: ${from} is missing`); process.exit(1); }
  fs.copyFileSync(from, path.join(out, to));
}
for (const f of ['index.html', 'loader.js', 'sw.js', 'manifest.webmanifest'])
  copy(path.join(here, 'site', f), f);
for (const f of ['tinselhop.js', 'tinselhop.wasm']) copy(path.join(args.program, f), f);
copy(path.join(args.assets, 'icon.png'), 'icons/icon-256.png');
copy(path.join(args.assets, 'icon@2x.png'), 'icons/icon-512.png');
copy(path.join(args.assets, 'menu/images/bg.jpg'), 'cover.jpg');

// Every asset file, relative to the asset root, in a stable order.
function walk(dir, prefix = '') {
  return fs.readdirSync(dir, { withFileTypes: true })
    .sort((a, b) => (a.name < b.name ? -1 : 1))
    .flatMap((e) => (e.isDirectory() ? walk(path.join(dir, e.name), prefix + e.name + '/')
      : e.isFile() ? [prefix + e.name] : []));
}
const packOf = (file) => {
  const top = file.split('/')[0];
  const base = /^song\d+$/.test(top) ? top : 'core';
  return /@2x\.[a-z]+$/.test(file) ? base + '@2x' : base;
};

const groups = new Map();
for (const file of walk(args.assets)) {
  const name = packOf(file);
  if (!groups.has(name)) groups.set(name, []);
  groups.get(name).push(file);
}

// The fonts the app's texts name, from the system, placed at the same paths in the page's files.
const systemFonts = [
  '/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf',
  '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf',
  '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf',
];
groups.get('core').push(...systemFonts);
const sourceOf = (file) => (file.startsWith('/') ? file : path.join(args.assets, file));

const packs = [];
for (const [name, files] of [...groups].sort()) {
  const buffers = [];
  const list = [];
  let offset = 0;
  for (const file of files) {
    const data = fs.readFileSync(sourceOf(file));
    list.push([file, offset, data.length]);
    buffers.push(data);
    offset += data.length;
  }
  const body = Buffer.concat(buffers);
  const hash = createHash('sha256').update(body).digest('hex').slice(0, 12);
  const fileName = `${name.replace('@', '-at-')}.${hash}.bin`;
  fs.writeFileSync(path.join(out, 'packs', fileName), body);
  packs.push({ name, file: fileName, bytes: body.length, files: list });
}
fs.writeFileSync(path.join(out, 'packs', 'index.json'), JSON.stringify({ packs }));

// The service worker's list: every file of the site.
const siteFiles = walk(out).filter((f) => f !== 'sw.js');
const version = createHash('sha256');
for (const f of siteFiles) version.update(f).update(fs.readFileSync(path.join(out, f)));
const sw = fs.readFileSync(path.join(out, 'sw.js'), 'utf8')
  .replace('__TINSEL_SITE_VERSION__', version.digest('hex').slice(0, 16))
  .replace('__TINSEL_SITE_FILES__', JSON.stringify(['./', ...siteFiles]));
fs.writeFileSync(path.join(out, 'sw.js'), sw);

// A gzip twin beside every file that it shrinks by a tenth or more, for servers that send such
// twins (web/serve.mjs does); pictures and sounds inside the packs hardly shrink, the program does.
let plain = 0, sent = 0;
for (const f of walk(out)) {
  const data = fs.readFileSync(path.join(out, f));
  const packed = zlib.gzipSync(data, { level: 9 });
  plain += data.length;
  if (packed.length < data.length * 0.9) {
    fs.writeFileSync(path.join(out, f + '.gz'), packed);
    sent += packed.length;
  } else {
    sent += data.length;
  }
}

const mb = (n) => (n / 1e6).toFixed(1) + ' MB';
console.log(`make-site: ${mb(plain)} in all, ${mb(sent)} sent where the server sends the gzip twins`);
for (const p of packs) console.log(`make-site: pack ${p.name.padEnd(10)} ${String(p.files.length).padStart(4)} files ${mb(p.bytes)}`);
const wasm = fs.statSync(path.join(out, 'tinselhop.wasm')).size;
console.log(`make-site: ${out} (wasm ${mb(wasm)})`);
