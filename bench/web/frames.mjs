// The browser's frame cost, timed from inside the page in headless Chromium with software WebGL
// (1136 × 640): the menu with its swinging signs, and song 3 at its busiest (outside in the snow,
// 60 decorations, the scene bench/song3 measures on the desktop).
//
//   node bench/web/frames.mjs SITE_DIR OUT_DIR
//
// For every frame the app's main loop runs, the page records the app's own work (the time from
// the start of the app's frame to its end: input, logic, the draw list and the WebGL calls) and
// the interval since the previous frame began (what the app steps by). Two pacings: the
// browser's own (60 frames a second, as on a phone), and unpaced (no frame-rate limit, no vsync),
// where the interval is the whole pipeline's cost of a frame, the software rasteriser in the GPU
// process included. BENCH_WEB_RUNS (3) runs of BENCH_WEB_FRAMES (600) frames each, every run in
// a fresh browser; prints a table and writes OUT_DIR/frames.json.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  launchBrowser, openGame, sceneSettled, startServer, tap, touchPage, until, waitStill,
} from '../../tests/web/browser.mjs';

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error('usage: frames.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const runs = Number(process.env.BENCH_WEB_RUNS || 3);
const frames = Number(process.env.BENCH_WEB_FRAMES || 600);
const pacings = [
  { name: '60 Hz', args: [] },
  { name: 'unpaced', args: ['--disable-frame-rate-limit', '--disable-gpu-vsync'] },
];
// The desktop's busy song 3 lets its snow reach a steady state for 20 s of app time.
const snowSettleMs = 20000;

// A benchmark has no checks to fail: what never comes ends the run with its name.
async function need(page, what, test, arg, seconds) {
  const value = await until(page, test, arg, seconds);
  if (value === null) throw new Error('never happened: ' + what);
  return value;
}

// Records the next `count` frames of the app's main loop (emscripten's loop calls the module's
// preMainLoop and postMainLoop around each frame).
function recordFrames(page, count) {
  return page.evaluate((n) => new Promise((resolve) => {
    const work = [], intervals = [];
    const before = window.tinselTest.state();
    let began = 0;
    Module.preMainLoop = () => {
      const now = performance.now();
      if (began) intervals.push(now - began);
      began = now;
    };
    Module.postMainLoop = () => {
      work.push(performance.now() - began);
      if (work.length < n) return;
      delete Module.preMainLoop;
      delete Module.postMainLoop;
      const after = window.tinselTest.state();
      resolve({ work, intervals, stepped: after.framesStepped - before.framesStepped,
        drawn: after.framesDrawn - before.framesDrawn });
    };
  }), count);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}
const summary = (r) => ({
  workMedian: median(r.work), workWorst: Math.max(...r.work),
  intervalMedian: median(r.intervals), intervalWorst: Math.max(...r.intervals),
  over33: r.intervals.filter((ms) => ms > 33).length, drawn: r.drawn, stepped: r.stepped,
});

// One run: a fresh browser, the menu measured, then song 3 made busy and measured.
async function oneRun(url, pacing, run) {
  const browser = await launchBrowser(outDir, pacing.args);
  try {
    const page = await touchPage(browser);
    page.on('pageerror', (e) => console.error('page error: ' + e));
    const client = await page.createCDPSession();
    await openGame(page, url, need);
    const [sign3] = await waitStill(page, need, 'sign 3 hangs still', ['sign3'], { listening: true });
    const menu = summary(await recordFrames(page, frames));

    await tap(client, sign3);
    await sceneSettled(page, 'song3Scene', need);
    // Settled as the desktop's benchmark has it: the box has glided back and takes touches.
    await waitStill(page, need, 'an ornament stands still in the box', ['boxItem'], { listening: true });
    const dressed = await page.evaluate(() => window.tinselTest.song3Busy());
    if (!dressed || dressed.decorations < 60) throw new Error('song 3 was not dressed: ' + JSON.stringify(dressed));
    await new Promise((resolve) => setTimeout(resolve, snowSettleMs));
    const counts = await page.evaluate(() => window.tinselTest.song3Counts());
    if (!counts || counts.snow === 0) throw new Error('no snow falls outside: ' + JSON.stringify(counts));
    const song3 = { ...summary(await recordFrames(page, frames)), ...counts };
    if (run === 1) await page.screenshot({ path: path.join(outDir, `song3-busy-${pacing.name.replace(/\W+/g, '')}.png`) });
    return { menu, song3 };
  } finally {
    await browser.close();
  }
}

const ms = (v) => v.toFixed(2).padStart(6);
function row(scene, pacing, run, s) {
  console.log(`${scene.padEnd(12)} ${pacing.padEnd(8)} ${String(run).padEnd(5)} ${ms(s.workMedian)} / ${ms(s.workWorst)}` +
    `    ${ms(s.intervalMedian)} / ${ms(s.intervalWorst)}   ${String(s.over33).padStart(6)}   ${s.drawn}/${s.stepped}`);
}

const { server, url } = await startServer(siteDir);
const results = [];
let exitCode = 0;
try {
  console.log(`browser frames: headless Chromium, software WebGL, 1136 × 640; ${runs} runs of ${frames} frames;` +
    ` load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores at the start`);
  console.log('scene        pacing   run   app\'s work ms          interval ms            >33 ms   drawn/stepped');
  console.log('                              median / worst         median / worst');
  for (const pacing of pacings) {
    for (let run = 1; run <= runs; ++run) {
      const result = await oneRun(url, pacing, run);
      results.push({ pacing: pacing.name, run, ...result });
      row('menu', pacing.name, run, result.menu);
      row(`song 3 busy`, pacing.name, run, result.song3);
    }
  }
  console.log('over all runs (median of the medians / worst of all):');
  for (const pacing of pacings) {
    for (const scene of ['menu', 'song3']) {
      const mine = results.filter((r) => r.pacing === pacing.name).map((r) => r[scene]);
      row(scene === 'menu' ? 'menu' : 'song 3 busy', pacing.name, 'all', {
        workMedian: median(mine.map((s) => s.workMedian)), workWorst: Math.max(...mine.map((s) => s.workWorst)),
        intervalMedian: median(mine.map((s) => s.intervalMedian)),
        intervalWorst: Math.max(...mine.map((s) => s.intervalWorst)),
        over33: mine.reduce((n, s) => n + s.over33, 0),
        drawn: mine.reduce((n, s) => n + s.drawn, 0), stepped: mine.reduce((n, s) => n + s.stepped, 0),
      });
    }
  }
  const song3 = results[0].song3;
  console.log(`song 3 busy: ${song3.decorations} decorations, ${song3.snow} snowflakes;` +
    ` load average ${os.loadavg()[0].toFixed(1)} at the end`);
  fs.writeFileSync(path.join(outDir, 'frames.json'), JSON.stringify(results, null, 1) + '\n');
} catch (error) {
  console.error(error);
  exitCode = 1;
} finally {
  server.kill();
}
process.exit(exitCode);
