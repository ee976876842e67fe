// Makes docs/web-3d-view.png, the README's picture of the page's 3D view:
// in headless Chromium, the heptagon spiral of the README made in the
// page, its glTF file offered beside the zip and playing in the 3D view,
// paused and photographed with the page around it, then reduced to 128
// colors by ffmpeg.  Run from the top folder after ./test.sh (it uses
// build-web/page/ and the browser tests' playwright-core):
//   node tools/web-3d-picture.mjs [PNG]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
process.env.TORVEX_PAGE_DIR ??= path.join(top, 'build-web/page');
const output = path.resolve(process.argv[2] ?? path.join(top, 'docs/web-3d-view.png'));
const {
  items, make, openBrowser, openTorvex, perform, row, setField,
} = await import(path.join(top, 'tests/sessions/page/browser/harness.mjs'));

const session = await openBrowser();
try {
  const { page, errors } = await openTorvex(session, { viewport: { width: 1000, height: 620 } });
  await perform(page, [
    ...setField('sides', '7'), ...setField('levels', '14'), ...setField('layers', '3'),
    ...setField('frames', '36'), `at:15,${row(items.rotation)}`, 'click', 'type:y',
    ...setField('name', 'SPIR'), ...make,
  ], { settleLast: false });
  await page.waitForFunction(() => window.torvex.glbs.length === 1, null, { timeout: 120000 });
  await page.locator('#view3d').click();
  await page.waitForFunction(() => window.torvex.view?.state === 'playing'
    && window.torvex.view.frame >= 4, null, { timeout: 120000 });
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.torvex.view.state === 'paused'
    && window.torvex.view.upToDate);
  await page.mouse.move(0, 0);
  await page.evaluate(() => document.activeElement.blur());
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'torvex-picture-'));
  try {
    const shot = path.join(work, 'page.png');
    await page.screenshot({ path: shot });
    execFileSync('ffmpeg', ['-loglevel', 'error', '-y', '-i', shot, '-vf',
      'split[a][b];[a]palettegen=max_colors=128[p];[b][p]paletteuse=dither=none', output]);
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
  if (errors.length > 0) {
    throw errors[0];
  }
  console.log(`${output}: frame ${await page.evaluate(() => window.torvex.view.frame)}`);
} finally {
  await session.close();
}
