// The browser build's tour, in headless Chromium on a server of our own on 127.0.0.1:
//   node tests/web/web_tour.mjs SITE_DIR OUT_DIR
// Loads the page, presses start, waits for the menu (only the shared pack fetched), taps sign 3
// with touch events, pulls an ornament onto the tree, goes home; turns the page to portrait and
// to a tablet's 4:3 (the canvas follows, letterboxed); a two-finger chord in song 2 (when the
// build has song 2) left with the browser's back; the parents area held open, its local page
// and its store link in a new tab; then the launch counter after a reload, a broken record put
// aside, and a reload with the network cut (the offline cache). Screenshots go to OUT_DIR. Every
// step waits for what the app reports through the page's test hook, never for a fixed time.
// Exit status 0 when every check holds.
import fs from 'node:fs';
import path from 'node:path';
import {
  centre, drag, launchBrowser, openGame as open, startServer, state, tap, touch, touchPage, until,
  waitStill as still,
} from './browser.mjs';
import { cropRows, decodePng, meanDifference, rowsGrey, spread } from './png.mjs';

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error('usage: web_tour.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

// Every wait is a check: it fails when what the app reports never comes true.
async function waitFor(page, what, test, arg, seconds = 90) {
  const value = await until(page, test, arg, seconds);
  check(value !== null, what);
  return value;
}
const waitStill = (page, what, names, options) => still(page, waitFor, what, names, options);
const openGame = (page, url) => open(page, url, waitFor);

// A file of the documents folder in the browser's storage (null when there is none).
const readSaved = (page, name) => page.evaluate((file) => {
  try { return Module.FS.readFile('/saves/tinselhop/' + file, { encoding: 'utf8' }); } catch { return null; }
}, name);
const broken = '{"runCount": 3, "cut off';

async function shot(page, name) {
  const file = path.join(outDir, name + '.png');
  await page.screenshot({ path: file });
  return decodePng(fs.readFileSync(file));
}

const { server, url } = await startServer(siteDir);
const browser = await launchBrowser(outDir);
let exitCode = 1;
try {
  const page = await touchPage(browser);
  const consoleErrors = [];
  const consoleLines = [];
  page.on('console', (m) => {
    consoleLines.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error') consoleErrors.push(m.text());
  });
  page.on('pageerror', (e) => { consoleLines.push('pageerror: ' + e); consoleErrors.push(String(e)); });
  process.on('exit', () => fs.writeFileSync(path.join(outDir, 'console.log'), consoleLines.join('\n') + '\n'));
  const client = await page.createCDPSession();

  // 1. The first visit: the menu, song 3, an ornament on the tree, home.
  const first = await openGame(page, url);
  check(first && first.runCount === 1, `the first launch counts 1 (got ${first && first.runCount})`);
  check(await page.evaluate(() => document.fullscreenElement !== null), 'the start button takes the page fullscreen');
  // Everything the page downloaded until the menu showed, as the network counted it.
  const downloaded = await page.evaluate(() => performance.getEntriesByType('navigation')
    .concat(performance.getEntriesByType('resource'))
    .filter((e) => e.responseEnd <= performance.now())
    .reduce((sum, e) => sum + (e.transferSize || 0), 0));
  const startedMs = await page.evaluate(() => performance.now());
  console.log(`     downloaded before the menu: ${(downloaded / 1e6).toFixed(2)} MB; menu after ${startedMs.toFixed(0)} ms`);
  check(downloaded > 0 && downloaded < 8e6, 'the menu needs under 8 MB of downloads');
  const menu = await shot(page, '1-menu');
  check(spread(menu) > 20, 'the menu shows a picture, not a flat colour');
  const packsAtMenu = await page.evaluate(() => Object.keys(window.tinselPageInfo().packs));
  check(packsAtMenu.join() === 'core', `the menu needs only the shared pack (fetched: ${packsAtMenu.join(', ')})`);

  const [sign3] = (await waitStill(page, 'sign 3 hangs still in the menu and takes touches', ['sign3'], { listening: true })) || [null];
  if (sign3) await tap(client, sign3);
  await waitFor(page, 'song 3 is on screen after the tap',
    () => { const s = window.tinselTest.state(); return s && s.scene === 'song3Scene' && !s.transitioning; });
  // The box glides back to its top once the scene is on screen; wait until an ornament stands still.
  const song3 = await shot(page, '2-song3');
  check(meanDifference(menu, song3) > 10, 'song 3 looks different from the menu');
  check(await page.evaluate(() => window.tinselPageInfo().packs.song3 === 'ready'), 'song 3 came with its own pack');

  const tree = await waitFor(page, 'the tree stands in the room', () => window.tinselTest.centre('treeImage'));
  // The box glides back to its top once the scene is on screen: an ornament that stands still.
  const [item] = (await waitStill(page, 'an ornament stands still in the box', ['boxItem'], { listening: true })) || [null];
  if (item && tree) {
    const before = await shot(page, '3-before-decorating');
    await drag(client, item, { x: tree.x, y: tree.y });
    await waitFor(page, 'the ornament stays on the tree',
      () => window.tinselTest.centre('decoration') !== null, undefined, 20);
    const after = await shot(page, '4-decorated');
    check(meanDifference(before, after) > 0.2, 'the tree looks different with the ornament');
  }
  const home = await centre(page, 'homeButton');
  if (home) await tap(client, home);
  await waitFor(page, 'home returns to the menu',
    () => { const s = window.tinselTest.state(); return s.scene === 'menuScene' && !s.transitioning; });

  // 2. A tablet's shape (4:3), and a turn to portrait and back: the canvas follows the page, the
  //    picture keeps its shape between black bars, and the fingers still land (song 2's chord).
  await page.setViewport({ width: 768, height: 1024, hasTouch: true, isLandscape: false });
  await waitFor(page, 'portrait asks to turn the device sideways',
    () => getComputedStyle(document.getElementById('turn')).display !== 'none');
  await page.setViewport({ width: 1024, height: 768, hasTouch: true, isLandscape: true });
  await waitFor(page, 'the canvas follows the page to 1024 × 768', () => {
    const c = document.getElementById('canvas');
    return getComputedStyle(document.getElementById('turn')).display === 'none' &&
      c.width === 1024 * devicePixelRatio && c.height === 768 * devicePixelRatio;
  });
  // The area the app was laid out for (1136 × 640) scaled to 1024 wide: 577 rows, bars of 95.
  await waitStill(page, 'sign 2 settles at the new size', ['sign2'], { listening: true });
  const tablet = await shot(page, '5-tablet-menu');
  const bars = [rowsGrey(tablet, 0, 90), rowsGrey(tablet, 678, 768)];
  check(bars.every((g) => g < 2) && spread(cropRows(tablet, 100, 668)) > 20,
    `the menu is letterboxed at 4:3 (bars' grey ${bars.map((g) => g.toFixed(1)).join(', ')})`);

  // 3. Song 2's chord, when the build has song 2: two fingers on two notes start two voices.
  const [sign2] = (await waitStill(page, 'sign 2 hangs still in the menu and takes touches', ['sign2'], { listening: true })) || [null];
  const hasSong2 = await page.evaluate(() => window.tinselTest.hasScene('song2Scene'));
  if (sign2 && hasSong2) {
    await tap(client, sign2);
    await waitFor(page, 'song 2 is on screen',
      () => { const s = window.tinselTest.state(); return s.scene === 'song2Scene' && !s.transitioning; });
    // The notes drop in on their strings; they take fingers once they hang still.
    const notes = await waitStill(page, 'two notes hang still on their strings', ['note1', 'note5'], { listening: true });
    if (notes) {
      // A note hangs on its string from above the screen: fingers go on its picture, low down.
      const onPicture = (n) => ({ x: n.x, y: n.bottom - 25 });
      const quiet = (await state(page)).voices;
      await touch(client, 'touchStart', [{ ...onPicture(notes[0]), id: 1 }, { ...onPicture(notes[1]), id: 2 }]);
      await waitFor(page, 'a two-finger chord starts two voices',
        (q) => window.tinselTest.state().voices >= q + 2, quiet, 20);
      await touch(client, 'touchEnd', []);
    }
    // The browser's back (Android's back gesture) is the app's back key: it leaves the song.
    await page.goBack();
    await waitFor(page, "the browser's back leaves song 2 for the menu",
      () => { const s = window.tinselTest.state(); return s.scene === 'menuScene' && !s.transitioning; });
  } else {
    console.log('     (no song 2 in this build: the chord check waits for it)');
  }

  await page.setViewport({ width: 1136, height: 640, hasTouch: true, isLandscape: true });

  // 4. The parents area, held open: its local page shows, and its links open in a new tab.
  const [parents] = (await waitStill(page, 'the Parents button stands in its corner', ['parentsButton'], { listening: true })) || [null];
  if (parents) {
    await touch(client, 'touchStart', [parents]);
    await waitFor(page, 'holding Parents opens the parents area', () => window.tinselTest.centre('parentsPanel'));
    await touch(client, 'touchEnd', []);
    await waitFor(page, 'the parents area shows its local page', () => {
      const frame = document.getElementById('page');
      const body = frame.style.display === 'block' && frame.contentDocument && frame.contentDocument.body;
      return body && body.innerText.trim().length > 20;
    });
    const [more] = (await waitStill(page, 'More Games takes touches', ['moreGamesButtonPicture'], { listening: true })) || [null];
    const ourPage = page.target();
    const newTab = browser.waitForTarget((t) => t !== ourPage && t.type() === 'page' && t.url().startsWith('https://'),
      { timeout: 90000 }).catch(() => null);
    if (more) await tap(client, more);
    const tab = await newTab;
    check(tab !== null, `More Games opens the store page in a new tab (${tab && tab.url()})`);
    if (tab) await (await tab.page())?.close();
    // A laptop's mouse works as a finger does.
    const close = await centre(page, 'closeButton');
    if (close) await page.mouse.click(close.x, close.y);
    await waitFor(page, 'a mouse click on the cross closes the parents area and its page', () =>
      window.tinselTest.centre('parentsPanel') === null && document.getElementById('page').style.display === 'none');
  }

  // 5. A reload: the launch counter kept in the browser's storage counts 2.
  await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
  const second = await openGame(page, url);
  check(second && second.runCount === 2, `a reload counts 2 (got ${second && second.runCount})`);

  // 6. A broken record in the browser's storage is put aside, as on the desktop, and the count
  //    starts again.
  await page.evaluate((text) => new Promise((resolve) => {
    Module.FS.writeFile('/saves/tinselhop/gamedata.json', text);
    Module.FS.syncfs(false, resolve);
  }), broken);
  const afterBroken = await openGame(page, url);
  check(afterBroken && afterBroken.runCount === 1,
    `after a broken record the count starts at 1 (got ${afterBroken && afterBroken.runCount})`);
  check(await readSaved(page, 'gamedata.json.bad') === broken, 'the broken record is kept as gamedata.json.bad');

  // 7. Offline: with the network cut the page still starts from the offline cache, and what the
  //    storage holds came through the reload.
  await page.setOfflineMode(true);
  const third = await openGame(page, url);
  check(third && third.runCount === 2, `offline, the game starts and counts 2 (got ${third && third.runCount})`);
  check(await readSaved(page, 'gamedata.json.bad') === broken, 'the broken record is still kept after a reload');
  await shot(page, '6-offline-menu');
  await page.setOfflineMode(false);

  // Chromium says so when a synthetic touch cannot be cancelled; it is not the page's error.
  const pageErrors = consoleErrors.filter((e) => !e.startsWith('Ignored attempt to cancel a touch'));
  check(pageErrors.length === 0, `no console errors${pageErrors.length ? ': ' + pageErrors.join(' | ') : ''}`);
  exitCode = failures.length === 0 ? 0 : 1;
} catch (error) {
  console.error(error);
} finally {
  await browser.close();
  server.kill();
}
if (failures.length) console.log(`${failures.length} check(s) failed`);
process.exit(exitCode);
