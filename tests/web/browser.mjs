// What the browser tour and the browser's frame benchmark share: headless Chromium with software
// WebGL on a server of our own on 127.0.0.1, touches through the DevTools protocol, and waits
// that judge by what the page's test hook reports (window.tinselTest, see web/site/loader.js).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

/// web/serve.mjs on a free port of 127.0.0.1: resolves to {server, url}.
export function startServer(siteDir) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(here, '../../web/serve.mjs'), siteDir],
      { env: { ...process.env, HOST: '127.0.0.1', PORT: '0' }, stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (chunk) => {
      const found = /serving (http:\/\/\S+)/.exec(chunk.toString());
      if (found) resolve({ server, url: found[1] });
    });
    server.on('exit', (code) => reject(new Error('the server ended: ' + code)));
  });
}

/// Headless Chromium drawing WebGL in software, a fresh profile in `profileParent`, a 1136 × 640
/// window; `extraArgs` are added to its command line.
export function launchBrowser(profileParent, extraArgs = []) {
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  return puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    userDataDir: fs.mkdtempSync(path.join(profileParent, 'profile-')),
    args: [
      ...(root ? ['--no-sandbox'] : []),
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--window-size=1136,640',
      ...extraArgs,
    ],
  });
}

/// A landscape touch screen of the browser's window size.
export async function touchPage(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1136, height: 640, hasTouch: true, isLandscape: true });
  return page;
}

/// Polls the page until `test` (run in the page) gives a truthy value, then resolves to it; null
/// when the generous deadline (a busy machine) passes first.
export async function until(page, test, arg, seconds = 90) {
  const handle = await page.waitForFunction(test, { timeout: seconds * 1000, polling: 100 }, arg)
    .catch(() => null);
  return handle ? handle.jsonValue() : null;
}

export const state = (page) => page.evaluate(() => window.tinselTest && window.tinselTest.state());
export const centre = (page, name) =>
  page.evaluate((n) => window.tinselTest && window.tinselTest.centre(n), name);

/// True in the page when `scene` is on screen and no slide is running.
export const sceneSettled = (page, scene, wait, what = scene + ' is on screen') =>
  wait(page, what, (name) => { const s = window.tinselTest && window.tinselTest.state(); return s && s.scene === name && !s.transitioning && s; }, scene);

/// Waits until the objects named `names` stand still (the same place while the app stepped at
/// least three frames: on a busy machine two looks can fall between the same two frames), the
/// way a child taps what has stopped moving; resolves to their centres. `wait` is `until` or a
/// checking wrapper of it taking (page, what, test, arg).
export function waitStill(page, wait, what, names, { listening = false } = {}) {
  return wait(page, what, ([list, listen]) => {
    const centres = list.map((n) => window.tinselTest.centre(n));
    const key = JSON.stringify(centres);
    const frame = window.tinselTest.state().framesStepped;
    // The first look at this place is kept, so that the frames since it add up.
    if (!window.lastLook || window.lastLook.key !== key) window.lastLook = { key, frame };
    const still = centres.every((c) => c && (!listen || c.listens)) && frame - window.lastLook.frame >= 3;
    return still && centres;
  }, [names, listening]);
}

/// Loads the page; the app starts behind the start button and shows its menu there; then the
/// button is pressed (sound may begin) and the cover goes. Resolves to the app's state then.
export async function openGame(page, url, wait) {
  await page.goto(url, { waitUntil: 'load' });
  const menu = await sceneSettled(page, 'menuScene', wait, 'the menu is on screen');
  await wait(page, 'the start button is ready', () => !document.getElementById('start').disabled);
  await page.click('#start');
  await wait(page, 'the start button lets the game through',
    () => getComputedStyle(document.getElementById('cover')).display === 'none');
  return menu;
}

// Touches through the DevTools protocol: several fingers at once when asked.
export async function touch(client, type, points) {
  await client.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 8, radiusY: 8, force: 1 })),
  });
}
export async function tap(client, at) {
  await touch(client, 'touchStart', [at]);
  await touch(client, 'touchEnd', []);
}
// A finger's drag as a real one reports it: small steps, the first one sideways (a first step far
// both ways would read as a scroll of the box the finger started in).
export async function drag(client, from, to) {
  await touch(client, 'touchStart', [from]);
  const side = Math.sign(to.x - from.x) || 1;
  const start = { x: from.x + 20 * side, y: from.y };
  await touch(client, 'touchMove', [start]);
  const steps = Math.max(1, Math.ceil(Math.hypot(to.x - start.x, to.y - start.y) / 8));
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await touch(client, 'touchMove', [{ x: start.x + (to.x - start.x) * t, y: start.y + (to.y - start.y) * t }]);
  }
  await touch(client, 'touchEnd', []);
}
