// Timed script (not a test): how soon the page shows its menu, how much of
// the main thread an idle page takes, a MAKE run of 89 MB of files in the
// page (its time, its peak memory) against the same run of the native
// torvex make, the largest MAKE the page completes, and the glTF file of a
// run (its time and peak memory, up to the largest the page makes) with
// the 3D view's first frame.  Run it from the
// top folder after ./test.sh (or a release build and the web preset):
//   node bench/web/measure_page.mjs [--gltf | --make] [PAGE_FOLDER]
// A page folder given measures that page instead (an older build, say):
// the script works it by keys alone.  With --gltf it measures only the
// glTF files and their view; with --make, only the MAKE against native.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { sampleMemory } from './browser_memory.mjs';

const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const gltfOnly = process.argv.includes('--gltf');
const makeOnly = process.argv.includes('--make');
const pageFolder = process.argv.slice(2).find((arg) => !arg.startsWith('--'));
process.env.TORVEX_PAGE_DIR = pageFolder ? path.resolve(pageFolder)
  : (process.env.TORVEX_PAGE_DIR ?? path.join(top, 'build-web/page'));
const { openBrowser, openTorvex } = await import(
  path.join(top, 'tests/sessions/page/browser/harness.mjs'));
const torvexCommand = path.join(top, 'build/torvex');

// Until the program has dealt with the input given: this page rests once
// it has; an older one noted two waits for the user.
async function settle(page) {
  if (await page.evaluate(() => 'resting' in window.torvex)) {
    await page.waitForFunction(() => window.torvex.resting
      && window.torvex.restedAfter === window.torvex.inputs);
    return;
  }
  const waits = await page.evaluate(() => window.torvex.idleWaits);
  await page.waitForFunction(
    (before) => window.torvex.idleWaits >= before + 2 && window.torvex.upToDate, waits);
}

async function keys(page, list) {
  for (const key of list) {
    if (key.startsWith('type:')) {
      await page.keyboard.type(key.slice(5));
    } else {
      await page.keyboard.press(key);
    }
    await settle(page);
  }
}

const times = (n, key) => Array(n).fill(key);

// The ball starts on Sides; arrows move it five pixels, rows are 19 apart.
function settingKeys({ sides, levels, layers, frames }) {
  return ['Enter', `type:${sides}`, 'Enter',
    ...times(4, 'ArrowDown'), 'Enter', `type:${levels}`, 'Enter',
    ...times(4, 'ArrowDown'), 'Enter', `type:${layers}`, 'Enter',
    ...times(4, 'ArrowDown'), 'Enter', `type:${frames}`, 'Enter',
    // Down to Run (y 254), Enter, and over to MAKE.
    ...times(34, 'ArrowDown'), 'Enter', ...times(20, 'ArrowRight')];
}

// The main thread's busy share over a while, from the browser's own count.
async function mainThreadShare(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  const start = await busy();
  const startMs = Date.now();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const share = (await busy() - start) / ((Date.now() - startMs) / 1000);
  await cdp.detach();
  return share;
}

// A MAKE in the page with these settings: from its Enter to the zip
// offered or the run refused, with the memory of the browser's processes
// sampled meanwhile.
async function pageMake(session, settings) {
  const { page, context } = await openTorvex(session);
  try {
    await settle(page);
    await keys(page, settingKeys(settings));
    const memory = await sampleMemory(session, 20);
    const start = await page.evaluate(() => performance.now());
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.torvex.zips.length === 1
      || (window.torvex.notices?.length ?? 0) > 0, null, { timeout: 900000 });
    const peakMemory = memory.stop();
    const result = await page.evaluate(() => [window.torvex.zips[0], window.torvex.notices?.[0]]);
    const [zip, notice] = result;
    return {
      ms: (zip ? zip.offeredMs : await page.evaluate(() => performance.now())) - start,
      // Where the time went: until the program took the run (its screens
      // before the first file), its files written, and the zip's last part.
      phases: zip && [zip.startMs - start, zip.runEndMs - zip.startMs, zip.offeredMs - zip.runEndMs],
      zipBytes: zip?.size,
      fileBytes: zip?.fileBytes,
      peakMemory,
      notice,
    };
  } finally {
    await context.close();
  }
}

// A MAKE in the page, then its glTF file: from the zip offered to the file
// offered (or refused), with the memory of the browser's processes
// sampled meanwhile; then, with view, from the 3D view opened to its first
// frame drawn (or its refusal).
async function pageGlb(session, settings, { view = false } = {}) {
  const { page, context } = await openTorvex(session);
  try {
    await settle(page);
    await keys(page, settingKeys(settings));
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.torvex.zips.length === 1, null, { timeout: 900000 });
    const memory = await sampleMemory(session, 20);
    await page.waitForFunction(() => window.torvex.glbs.length === 1
      || window.torvex.notices.length > 0, null, { timeout: 900000 });
    const peakMemory = memory.stop();
    const [zip, glb, notice] = await page.evaluate(() => [window.torvex.zips[0],
      window.torvex.glbs[0], window.torvex.notices[0]]);
    const end = glb ? glb.offeredMs : await page.evaluate(() => performance.now());
    const result = { ms: end - zip.offeredMs, bytes: glb?.size, zipBytes: zip.size,
      sceneBytes: zip.fileBytes, peakMemory, notice };
    if (view && glb) {
      const start = await page.evaluate(() => performance.now());
      await page.locator('#view3d').click();
      await page.waitForFunction(() => window.torvex.view?.drawn > 0
        || ['too large', 'no WebGL', 'failed'].includes(window.torvex.view?.state), null,
        { timeout: 900000 });
      result.viewMs = await page.evaluate(() => performance.now()) - start;
      result.view = await page.evaluate(() => window.torvex.view.state);
      // Frames drawn a second while it plays, over three seconds.
      const drawn = await page.evaluate(() => window.torvex.view.drawn);
      await new Promise((resolve) => { setTimeout(resolve, 3000); });
      result.viewFps = (await page.evaluate(() => window.torvex.view.drawn) - drawn) / 3;
    }
    return result;
  } finally {
    await context.close();
  }
}

// The same run natively: torvex make into a fresh folder, each time.
function nativeMakes({ sides, levels, layers, frames }, passes) {
  const times = [];
  for (let pass = 0; pass < passes; pass += 1) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'torvex-measure-'));
    const start = process.hrtime.bigint();
    execFileSync(torvexCommand, ['make', '--sides', sides, '--levels', levels, '--layers',
      layers, '--frames', frames, '--quiet', '--dir', folder].map(String));
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
    fs.rmSync(folder, { recursive: true, force: true });
  }
  return times;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const mb = (bytes) => `${(bytes / 1e6).toFixed(1)} MB`;
const percent = (share) => `${(share * 100).toFixed(2)}%`;

const wasm = fs.readFileSync(path.join(process.env.TORVEX_PAGE_DIR, 'torvex.wasm'));
const gzipped = execFileSync('gzip', ['-9c'], { input: wasm, maxBuffer: 1 << 26 });
console.log(`torvex.wasm: ${wasm.length} bytes, ${gzipped.length} gzipped`);

const session = await openBrowser();
let current = true;  // the page of this tree, not an older one
try {
  if (!gltfOnly && !makeOnly) {
    const { page, context } = await openTorvex(session);
    current = await page.evaluate(() => 'resting' in window.torvex);
    console.log('page load to first menu frame: '
      + `${(await page.evaluate(() => window.torvex.firstMenuFrameMs)).toFixed(0)} ms`);
    await settle(page);
    console.log(`idle menu, main thread busy over 10 s: ${percent(await mainThreadShare(page, 10))}`
      + ' (goal at most 0.5%)');
    await page.keyboard.press('Escape');
    await settle(page);
    await page.keyboard.press('y');
    await page.waitForFunction(() => window.torvex.state === 'ended');
    console.log('after Quit, main thread busy over 10 s: '
      + `${percent(await mainThreadShare(page, 10))}`);
    await context.close();
  }

  if (!gltfOnly) {
    // Five on both sides, one after the other: a loaded machine slows
    // single runs by half or more, and the native run's time varies by a
    // third from run to run, so both the best and the median are given.
    const run = { sides: 60, levels: 100, layers: 1, frames: 60 };
    const passes = 5;
    const nativeTimes = nativeMakes(run, passes);
    const made = [];
    for (let pass = 0; pass < passes; pass += 1) {
      made.push(await pageMake(session, run));
    }
    const web = made.reduce((best, one) => (one.ms < best.ms ? one : best));
    const webMedian = median(made.map((one) => one.ms));
    const nativeBest = Math.min(...nativeTimes);
    const nativeMedian = median(nativeTimes);
    console.log(`MAKE of 60 sides, 100 levels, 60 frames (${mb(web.fileBytes ?? 88.9e6)} `
      + `of files) in the page, until the zip is offered, best of ${passes}: ${web.ms.toFixed(0)} ms `
      + `(median ${webMedian.toFixed(0)} ms), zip ${mb(web.zipBytes)}`);
    if (web.phases) {
      const [before, writing, zipping] = web.phases.map((ms) => ms.toFixed(0));
      console.log(`  of which ${before} ms until the run starts, ${writing} ms writing its files `
        + `and ${zipping} ms finishing the zip`);
    }
    console.log(`  torvex make, the same settings, into a fresh folder, best of ${passes}: `
      + `${nativeBest.toFixed(0)} ms (median ${nativeMedian.toFixed(0)} ms); the page takes `
      + `${(web.ms / nativeBest).toFixed(1)} times as long, best against best, and `
      + `${(webMedian / nativeMedian).toFixed(1)} times, median against median (goal at most 3)`);
    console.log(`  peak memory of the browser's processes above idle: ${mb(web.peakMemory)} `
      + `(goal under twice the zip, ${mb(2 * web.zipBytes)})`);

    // The largest runs: 500 sides, 500 levels, 5 layers, 363 MB a frame; an
    // older page could not hold them.
    for (const frames of current && !makeOnly ? [5, 6] : []) {
      const large = await pageMake(session, { sides: 500, levels: 500, layers: 5, frames });
      console.log(`MAKE of 500 sides, 500 levels, 5 layers, ${frames} frames: `
        + (large.zipBytes ? `${mb(large.fileBytes)} of files in ${(large.ms / 1000).toFixed(1)} s, `
          + `zip ${mb(large.zipBytes)}, peak memory above idle ${mb(large.peakMemory)}`
          : `${large.notice ? 'refused' : 'failed'} after ${large.ms.toFixed(0)} ms: ${large.notice}`));
    }
  }
  // The glTF file and its view: the heptagon of the README, a file of
  // 12,000 spheres and cones, the most the view shows (20,000), and about
  // the largest file the page makes.
  for (const [what, settings] of makeOnly ? [] : [
    ['7 sides, 14 levels, 3 layers, 36 frames', { sides: 7, levels: 14, layers: 3, frames: 36 }],
    ['60 sides, 100 levels, 60 frames', { sides: 60, levels: 100, layers: 1, frames: 60 }],
    ['100 sides, 100 levels, 120 frames', { sides: 100, levels: 100, layers: 1, frames: 120 }],
    ['999 sides, 229 levels, 1 frame', { sides: 999, levels: 229, layers: 1, frames: 1 }],
  ]) {
    const glb = await pageGlb(session, settings, { view: true });
    console.log(`glTF file of ${what} (scene files ${mb(glb.sceneBytes)}, zip `
      + `${mb(glb.zipBytes)}): `
      + (glb.bytes ? `${mb(glb.bytes)} in ${glb.ms.toFixed(0)} ms after the zip, peak memory `
        + `above the page's ${mb(glb.peakMemory)}; 3D view ${glb.view} after `
        + `${glb.viewMs.toFixed(0)} ms, ${glb.viewFps.toFixed(0)} frames a second`
        : `refused: ${glb.notice}`));
  }
} finally {
  await session.close();
}
