// Timed script (not a test): how soon the page shows its menu, and a MAKE
// run of a large spiral in the page against the same run of the native
// program on the headless device.  Run it from the top folder after
// ./test.sh (or a release build and the web preset):
//   node bench/web/measure_page.mjs
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
process.env.TORVEX_PAGE_DIR ??= path.join(top, 'build-web/page');
const { openBrowser, openTorvex } = await import(
  path.join(top, 'tests/sessions/page/browser/harness.mjs'));
const referenceTool = path.join(top, 'build/tests/sessions/page/web_reference_page');

// Sides 60, Levels 100, Frames 60, then Run and MAKE; moves in picture
// pixels, arrow keys five pixels a press.
const settings = [['Enter'], ['type', '60'], ['Enter'], ['ArrowDown'], ['ArrowDown'],
  ['ArrowDown'], ['Enter'], ['type', '100'], ['Enter'], ['move', 35], ['ArrowDown'], ['Enter'],
  ['type', '60'], ['Enter'], ['move', 175], ['Enter'], ['across', 100]];
const nativeSteps = ['enter', 'type:60', 'enter', 'down', 'down', 'down', 'enter', 'type:100',
  'enter', 'move:0,35', 'down', 'enter', 'type:60', 'enter', 'move:0,175', 'enter', 'move:100,0',
  'enter'];

async function settle(page) {
  const waits = await page.evaluate(() => window.torvex.idleWaits);
  await page.waitForFunction(
    (before) => window.torvex.idleWaits >= before + 2 && window.torvex.upToDate, waits);
}

async function pageRun() {
  const session = await openBrowser();
  try {
    const { page } = await openTorvex(session, { width: 1100, height: 900 });
    const firstMenuFrameMs = await page.evaluate(() => window.torvex.firstMenuFrameMs);
    const box = await page.locator('#screen').boundingBox();
    let at = { x: box.x + 100, y: box.y + 100 };
    await page.mouse.move(at.x, at.y);
    for (const [what, value] of settings) {
      if (what === 'type') {
        await page.keyboard.type(value);
      } else if (what === 'move' || what === 'across') {
        at = what === 'move' ? { x: at.x, y: at.y + (value / 35) * 72 }
          : { x: at.x + value * 1.5, y: at.y };
        await page.mouse.move(at.x, at.y);
      } else {
        await page.keyboard.press(what);
      }
      await settle(page);
    }
    const start = await page.evaluate(() => performance.now());
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.torvex.zips.length === 1, null, { timeout: 600000 });
    const zip = await page.evaluate(() => window.torvex.zips[0]);
    return { firstMenuFrameMs, makeMs: zip.offeredMs - start, zipBytes: zip.size };
  } finally {
    await session.close();
  }
}

function nativeRun() {
  const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'torvex-measure-')), 'page.rgba');
  const start = process.hrtime.bigint();
  execFileSync(referenceTool, [out, ...nativeSteps]);
  return Number(process.hrtime.bigint() - start) / 1e6;
}

const wasm = fs.readFileSync(path.join(process.env.TORVEX_PAGE_DIR, 'torvex.wasm'));
const gzipped = execFileSync('gzip', ['-9c'], { input: wasm, maxBuffer: 1 << 26 });
console.log(`torvex.wasm: ${wasm.length} bytes, ${gzipped.length} gzipped`);
// The native run first, after an untimed pass, while no browser is about.
nativeRun();
const nativeMs = nativeRun();
const web = await pageRun();
console.log(`page load to first menu frame: ${web.firstMenuFrameMs.toFixed(0)} ms`);
console.log(`MAKE of 60 sides, 100 levels, 60 frames in the page (until the zip is offered): `
  + `${web.makeMs.toFixed(0)} ms, zip ${(web.zipBytes / 1e6).toFixed(1)} MB`);
console.log(`the same MAKE natively on the headless device (whole program run): `
  + `${nativeMs.toFixed(0)} ms`);
