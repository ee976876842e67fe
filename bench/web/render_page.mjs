// Timed script (not a test): Render in the page against torvex render on
// the same machine, one run each: the default design with 36 frames at
// 640x480, normal quality, from the Render button to the GIF offered, and
// torvex render of the same MAKE's files from its start to its GIF.  Then
// what one POV-Ray in the page takes, at 640x480 and at 1920x1440: the
// memory it grew to, how many ran at once, and the browser's processes'
// resident memory at the peak.  Run it from the top folder after ./test.sh
// (or a release build and the web preset):
//   node bench/web/render_page.mjs
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { sampleMemory } from './browser_memory.mjs';

const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
process.env.TORVEX_PAGE_DIR ??= path.join(top, 'build-web/page');
const {
  make, openBrowser, openTorvex, perform, setField, settle,
} = await import(path.join(top, 'tests/sessions/page/browser/harness.mjs'));
const torvexCommand = path.join(top, 'build/torvex');
const frames = 36;

const mb = (bytes, digits = 0) => `${(bytes / 1024 ** 2).toFixed(digits)} MB`;
const seconds = (ms) => `${(ms / 1000).toFixed(2)} s`;

// A MAKE of the default design with this many frames, then Render at this
// size, until the GIF is offered; the browser's memory sampled meanwhile.
async function pageRender(session, { frameCount, size, quality }) {
  const { page, context } = await openTorvex(session);
  try {
    await settle(page);
    await perform(page, [...setField('frames', frameCount), ...make], { settleLast: false });
    await page.waitForFunction(() => window.torvex.render.state === 'ready');
    await page.selectOption('#render-size', size);
    await page.selectOption('#render-quality', quality);
    const memory = await sampleMemory(session, 50);
    const start = await page.evaluate(() => performance.now());
    await page.click('#render-start');
    await page.waitForFunction(() => !['loading', 'rendering'].includes(window.torvex.render.state),
      null, { timeout: 1800000 });
    const renderPeak = memory.growth();
    await page.waitForFunction(() => ['done', 'failed'].includes(window.torvex.render.state),
      null, { timeout: 1800000 });
    const gifPeak = memory.stop();
    const { state, notices, passes, gif, memoryBudget } = await page.evaluate(
      () => JSON.parse(JSON.stringify(window.torvex.render)));
    if (state !== 'done') {
      throw new Error(`Render failed: ${notices.join('\n')}`);
    }
    const end = await page.evaluate(() => performance.now());
    const [pass] = passes;
    // Load and compile of POV-Ray: from the click to the pass's start.
    return {
      loadMs: pass.startMs - start,
      framesMs: pass.endMs - start,
      gifMs: end - start,
      slots: pass.slots,
      povrayMemory: pass.povrayMemory,
      budget: memoryBudget,
      renderPeak,
      gifPeak,
      gifBytes: gif.size,
    };
  } finally {
    await context.close();
  }
}

function nativeRender(frameCount) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'torvex-render-bench-'));
  try {
    execFileSync(torvexCommand, ['make', '--frames', String(frameCount), '--quiet', '--dir', folder]);
    const start = process.hrtime.bigint();
    execFileSync(torvexCommand, ['render', 'TRVX', '--size', '640x480', '--dir', folder],
      { stdio: 'ignore' });
    return Number(process.hrtime.bigint() - start) / 1e6;
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

const wasm = fs.readFileSync(path.join(process.env.TORVEX_PAGE_DIR, 'povray/povray.wasm'));
const gzipped = execFileSync('gzip', ['-9c'], { input: wasm, maxBuffer: 1 << 26 });
console.log(`${os.availableParallelism()} cores; povray.wasm ${mb(wasm.length, 2)}, `
  + `${mb(gzipped.length, 2)} gzipped`);

const session = await openBrowser();
try {
  const web = await pageRender(session, { frameCount: frames, size: '640x480', quality: 'normal' });
  const nativeMs = nativeRender(frames);
  console.log(`${frames} default frames at 640x480, normal quality, one run each:`);
  console.log(`  page: ${seconds(web.gifMs)} from Render to the GIF (POV-Ray loaded and compiled `
    + `in ${seconds(web.loadMs)}, frames done at ${seconds(web.framesMs)}), `
    + `${web.slots} POV-Rays at once`);
  console.log(`  torvex render: ${seconds(nativeMs)} to the GIF`);
  console.log(`  page / native: ${(web.gifMs / nativeMs).toFixed(2)}`);
  for (const [size, web2] of [['640x480', web],
    ['1920x1440', await pageRender(session, { frameCount: 15, size: '1920x1440', quality: 'draft' })]]) {
    console.log(`at ${size}: each POV-Ray's memory grew to ${mb(web2.povrayMemory)}; `
      + `${web2.slots} at once in a budget of ${mb(web2.budget)}; the browser's processes' `
      + `resident memory rose by ${mb(web2.renderPeak)} at most while they rendered, `
      + `${mb(web2.gifPeak)} with the GIF`);
  }
} finally {
  await session.close();
}
