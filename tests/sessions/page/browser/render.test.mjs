// Render in the page, in a real Chromium, as a person would use it: a MAKE
// in the menu, then Render.  Every frame arrives and is the picture
// Debian's native povray makes of the same scene file with the same
// options, pixel for pixel; the GIF has the run's frames and loops; the
// zip gets the pictures; Stop keeps the frames rendered and Render goes on
// with the others; another size or quality renders them all again;
// POV-Ray's own reasons for a scene it refuses, frames too large for the
// page, a server without cross-origin isolation, the license and POV-Ray
// loaded only when Render is first pressed.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { download, pixels, zipEntries } from './files.mjs';
import {
  browserTests, freshTorvex, items, openBrowser, reloadTorvex, row, setField, startMake, top,
} from './harness.mjs';

const tests = browserTests('render');
const { scratch } = tests;
// torvex render's options for each quality (steps.cpp), one thread each.
const quality = { draft: ['-A'], normal: ['+A0.3'], high: ['+A0.1', '+AM2', '+R3'] };

// A MAKE in the menu, until Render has taken its files.
async function makeRun(page, steps = []) {
  await startMake(page, steps);
  await page.waitForFunction(() => window.torvex.zips.length > 0
    && window.torvex.render.state === 'ready');
}

async function render(page, { size, quality: level = 'normal' }) {
  await page.selectOption('#render-size', size);
  await page.selectOption('#render-quality', level);
  await page.click('#render-start');
}

const renderState = (page) => page.evaluate(() => JSON.parse(JSON.stringify(window.torvex.render)));

function run(command, args, options) {
  return new Promise((resolve) => {
    const child = spawn(command, args, options);
    let output = '';
    child.stdout.on('data', (data) => { output += data; });
    child.stderr.on('data', (data) => { output += data; });
    child.on('close', (status) => resolve({ status, output }));
  });
}

// Debian's povray on the page's own scene files, with torvex render's
// options, several at once; each picture next to its scene file.
async function renderNatively(folder, frames, { width, height, level }) {
  const renderFrame = async (scene) => {
    const args = ['+MV2.0', '-D', '+WT1', `+W${width}`, `+H${height}`, ...quality[level], '+FN',
      `+I${scene}`, `+O${scene.replace(/\.pov$/, '.native.png')}`];
    const options = { cwd: folder, env: { ...process.env, HOME: folder } };
    // POV-Ray 3.7 now and then crashes on a frame it renders well the next
    // time; a crash is tried once more.
    let result = await run('povray', args, options);
    if (result.status === null || result.status > 128) {
      result = await run('povray', args, options);
    }
    return result;
  };
  const queue = [...frames];
  const results = new Map();
  const workers = Array.from({ length: Math.min(os.availableParallelism(), queue.length) }, async () => {
    while (queue.length > 0) {
      const scene = queue.shift();
      results.set(scene, await renderFrame(scene));
    }
  });
  await Promise.all(workers);
  return results;
}

// The zip's pictures against native povray's of its scene files.
async function assertNativePixels(zip, name, frames, settings) {
  const folder = fs.mkdtempSync(path.join(scratch, 'native-'));
  for (const [file, { data }] of zip) {
    fs.writeFileSync(path.join(folder, file), data);
  }
  const scenes = frames.map((frame) => `${name}${String(frame).padStart(3, '0')}.pov`);
  const results = await renderNatively(folder, scenes, settings);
  for (const scene of scenes) {
    assert.equal(results.get(scene).status, 0, results.get(scene).output);
    const page = pixels(path.join(folder, scene.replace(/\.pov$/, '.png')));
    const native = pixels(path.join(folder, scene.replace(/\.pov$/, '.native.png')));
    assert.equal(page.length, settings.width * settings.height * 3, `${scene}: an RGB picture`);
    assert.ok(page.equals(native), `${scene}: the page's picture has native povray's pixels`);
  }
}

// The GIF's frames as ffprobe decodes them, its size, and its loop count
// (NETSCAPE2.0 application extension; 0 is forever).
function gifFacts(file) {
  const probe = execFileSync('ffprobe', ['-v', 'error', '-count_frames', '-select_streams', 'v:0',
    '-show_entries', 'stream=width,height,nb_read_frames', '-of', 'csv=p=0', file]).toString();
  const [width, height, frames] = probe.trim().split(',').map(Number);
  const bytes = fs.readFileSync(file);
  const at = bytes.indexOf('NETSCAPE2.0');
  const loops = at < 0 ? null : bytes.readUInt16LE(at + 13);
  return { width, height, frames, loops, trailer: bytes.at(-1) };
}

const range = (n) => [...Array(n).keys()];

test('after the default MAKE, Render loads POV-Ray, renders every frame with native povray\'s '
  + 'pixels, and offers a looping GIF of them and a zip with the pictures', async () => {
  const { page, context, errors } = await freshTorvex(tests.session);
  await makeRun(page);
  const fetched = await page.evaluate(() => performance.getEntriesByType('resource')
    .map((entry) => new URL(entry.name).pathname));
  assert.ok(fetched.some((file) => file.endsWith('/torvex.wasm')), fetched.join(' '));
  assert.deepEqual(fetched.filter((file) => file.startsWith('/povray/')), [],
    'nothing of POV-Ray is loaded before Render is pressed');
  assert.equal(await renderState(page).then((state) => state.total), 10);

  // POV-Ray's load is held until the loading indicator shows.
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route('**/povray/povray.wasm', async (route) => {
    await held;
    await route.continue();
  });
  // What the progress line and the picture show, each time they change.
  await page.evaluate(() => {
    window.shown = { progress: [], pictures: [] };
    const text = document.getElementById('render-text');
    const picture = document.getElementById('render-picture');
    new MutationObserver(() => window.shown.progress.push(text.textContent))
      .observe(text, { childList: true, characterData: true, subtree: true });
    new MutationObserver(() => window.shown.pictures.push([window.torvex.render.done, picture.src]))
      .observe(picture, { attributes: true, attributeFilter: ['src'] });
  });
  await render(page, { size: '160x120' });
  await page.locator('#render-loading').waitFor({ state: 'visible' });
  assert.match(await page.locator('#render-load-text').textContent(), /^Loading POV-Ray…/);
  release();
  await page.waitForFunction(() => window.torvex.render.state !== 'loading');
  assert.ok(await page.locator('#render-loading').isHidden());
  await page.waitForFunction(() => window.torvex.render.state === 'done'
    && window.torvex.render.zipPictures === 10, null, { timeout: 120000 });
  // One progress line with the frames done, in flight and the time left;
  // each frame shown as it came, then the GIF.
  const shown = await page.evaluate(() => window.shown);
  assert.ok(shown.progress.some((line) => /^[1-9] of 10 frames, [1-9]\d* rendering, .* left$/.test(line)),
    shown.progress.join('\n'));
  const pictures = shown.pictures.filter(([, src]) => src.startsWith('blob:'));
  assert.deepEqual(pictures.map(([done]) => done), [...range(10).map((f) => f + 1), 10]);
  assert.equal(new Set(pictures.map(([, src]) => src)).size, 11);
  assert.ok(await page.locator('#render-picture').isVisible());
  const state = await renderState(page);
  assert.equal(state.passes.length, 1);
  assert.deepEqual([...state.passes[0].frames].sort((a, b) => a - b), range(10),
    'every frame once');
  assert.equal(await page.locator('#render-gif').textContent(), 'Download TRVX.gif');
  assert.match(await page.locator('#render-picture').getAttribute('src'), /^blob:/);

  const gifFile = path.join(scratch, 'TRVX.gif');
  assert.equal(await download(page, '#render-gif', gifFile), 'TRVX.gif');
  assert.deepEqual(gifFacts(gifFile), { width: 160, height: 120, frames: 10, loops: 0, trailer: 0x3b });

  const zipFile = path.join(scratch, 'TRVX.zip');
  assert.equal(await download(page, '#download', zipFile), 'TRVX.zip');
  const zip = zipEntries(zipFile);
  const names = (extension) => range(10).map((f) => `TRVX${String(f).padStart(3, '0')}.${extension}`);
  assert.deepEqual([...zip.keys()].sort(), ['TRVX.inc', ...names('png'), ...names('pov')].sort());
  await assertNativePixels(zip, 'TRVX', range(10), { width: 160, height: 120, level: 'normal' });
  assert.deepEqual(errors, []);
  await context.close();
});

test('Stop keeps the frames rendered, and Render again renders only the others', async () => {
  const { page, context, errors } = await freshTorvex(tests.session);
  const frames = 60;
  await makeRun(page, setField('frames', frames));
  const settings = { width: 160, height: 120, level: 'high' };
  await page.selectOption('#render-size', '160x120');
  await page.selectOption('#render-quality', 'high');
  // Stop is pressed as the second frame is shown, before the page hears of
  // any other: each frame comes in a task of its own.
  const stopped = await page.evaluate(() => new Promise((resolve) => {
    const observer = new MutationObserver(() => {
      const { done } = window.torvex.render;
      if (done >= 2) {
        observer.disconnect();
        document.getElementById('render-stop').click();
        resolve(done);
      }
    });
    observer.observe(document.getElementById('render-text'),
      { childList: true, characterData: true, subtree: true });
    document.getElementById('render-start').click();
  }));
  assert.equal(stopped, 2);
  await page.waitForFunction(() => window.torvex.render.state === 'stopped');
  let state = await renderState(page);
  assert.equal(state.done, stopped, 'the frames rendered stay, and no more come');
  assert.equal(state.inFlight, 0);
  await page.waitForFunction((count) => window.torvex.render.zipPictures === count, stopped);
  assert.match(await page.locator('#render-status').textContent(),
    new RegExp(`^Stopped: ${stopped} of ${frames} frames rendered`));
  assert.ok(await page.locator('#render-gif').isHidden(), 'no GIF of a part of the frames');

  await page.click('#render-start');
  // 58 frames at high quality: minutes on a loaded machine.
  await page.waitForFunction(() => window.torvex.render.state === 'done', null, { timeout: 480000 });
  state = await renderState(page);
  const first = state.passes[0].frames;
  const second = state.passes[1].frames;
  assert.equal(first.length, stopped);
  assert.deepEqual([...first, ...second].sort((a, b) => a - b), range(frames),
    'the second Render renders exactly the frames the first did not');
  const gifFile = path.join(scratch, 'stopped.gif');
  await download(page, '#render-gif', gifFile);
  assert.equal(gifFacts(gifFile).frames, frames);
  await page.waitForFunction((count) => window.torvex.render.zipPictures === count, frames);
  const zipFile = path.join(scratch, 'stopped.zip');
  await download(page, '#download', zipFile);
  await assertNativePixels(zipEntries(zipFile), 'TRVX', second, settings);
  assert.deepEqual(errors, []);
  await context.close();
});

test('at another size or quality Render renders every frame again, as native povray does at '
  + 'that size and quality', async () => {
  const { page, context, errors } = await freshTorvex(tests.session);
  await makeRun(page, setField('frames', 3));
  await render(page, { size: '160x120' });
  await page.waitForFunction(() => window.torvex.render.state === 'done', null, { timeout: 120000 });
  await page.selectOption('#render-size', '320x240');
  await page.selectOption('#render-quality', 'draft');
  assert.match(await page.locator('#render-status').textContent(),
    /^Render renders all 3 frames again at 320x240, draft \(the pictures so far are 160x120, normal\)/);
  await page.click('#render-start');
  await page.waitForFunction(() => window.torvex.render.state === 'done'
    && window.torvex.render.passes.length === 2 && window.torvex.render.zipPictures === 3,
  null, { timeout: 120000 });
  const state = await renderState(page);
  assert.deepEqual([...state.passes[1].frames].sort(), range(3));
  const gifFile = path.join(scratch, 'again.gif');
  await download(page, '#render-gif', gifFile);
  assert.deepEqual(gifFacts(gifFile), { width: 320, height: 240, frames: 3, loops: 0, trailer: 0x3b });
  const zipFile = path.join(scratch, 'again.zip');
  await download(page, '#download', zipFile);
  await assertNativePixels(zipEntries(zipFile), 'TRVX', range(3),
    { width: 320, height: 240, level: 'draft' });
  assert.deepEqual(errors, []);
  await context.close();
});

test('a scene POV-Ray refuses ends the Render with POV-Ray\'s reason on the page', async () => {
  const { page, context, errors } = await freshTorvex(tests.session);
  // Spheres of radius 3000 hold the camera, more of them than POV-Ray follows.
  await makeRun(page, [...setField('sphereRadius', 3000), ...setField('layers', 5),
    ...setField('levels', 50), ...setField('frames', 1)]);
  await render(page, { size: '160x120' });
  await page.waitForFunction(() => window.torvex.render.state === 'failed', null, { timeout: 120000 });
  assert.equal(await page.locator('#render-status').textContent(),
    'POV-Ray ended with status 1 on TRVX000.pov:');
  const reasons = await page.locator('#render-reasons').textContent();
  assert.match(reasons, /A POV-Ray internal nesting limit was reached/);
  assert.match(reasons, /radii under 550 keep the camera outside/);
  assert.ok(await page.locator('#render-start').isVisible(), 'Render can be pressed again');
  assert.deepEqual(errors, []);
  await context.close();
});

test('frames too large for the memory the page gives POV-Ray are refused at once, naming the '
  + 'commands that render them on a computer', async () => {
  const { page, context, errors } = await freshTorvex(tests.session);
  // A device of 256 MB: POV-Ray may have 64 MB, less than a frame needs.
  await page.addInitScript(() => Object.defineProperty(Navigator.prototype, 'deviceMemory',
    { get: () => 0.25 }));
  await reloadTorvex(page);
  await makeRun(page, setField('sides', 7));
  await render(page, { size: '640x480' });
  await page.waitForFunction(() => window.torvex.render.state === 'failed');
  assert.match(await page.locator('#render-status').textContent(), new RegExp(
    '^A frame of this MAKE needs about \\d+ MB of memory to render at 640x480, more than this '
    + 'page lets POV-Ray have \\(67 MB, a quarter of this device\'s memory\\)\\. Render it on '
    + 'your computer instead: torvex make --sides 7, then torvex render TRVX --size 640x480 '
    + '--quality normal$'));
  assert.deepEqual((await renderState(page)).passes, [], 'no POV-Ray started');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a Vivid MAKE: Render says it takes POV-Ray\'s scene files', async () => {
  const { page, context, errors } = await freshTorvex(tests.session);
  await makeRun(page, [...setField('frames', 1), `at:15,${row(items.output)}`, 'click',
    `at:230,${row(items.output)}`, 'enter']);
  assert.match(await page.locator('#render-status').textContent(),
    /^Render takes POV-Ray's scene files, and this MAKE wrote Vivid's/);
  assert.ok(await page.locator('#render-start').isDisabled());
  assert.deepEqual(errors, []);
  await context.close();
});

test('served without cross-origin isolation, the page says plainly what Render needs and how '
  + 'to have it', async () => {
  const plain = await openBrowser({ isolated: false });
  try {
    const { page, context, errors } = await freshTorvex(plain);
    assert.equal(await page.evaluate(() => crossOriginIsolated), false);
    await makeRun(page, setField('frames', 1));
    assert.match(await page.locator('#render-status').textContent(),
      /"Cross-Origin-Opener-Policy: same-origin" and "Cross-Origin-Embedder-Policy: require-corp".*\.\/run\.sh --web/);
    assert.ok(await page.locator('#render-start').isDisabled());
    assert.deepEqual(errors, []);
    await context.close();
  } finally {
    await plain.close();
  }
});

test('the page names POV-Ray\'s version and license and offers its source as built', async () => {
  const { page, context, errors } = await freshTorvex(tests.session);
  const text = await page.locator('#povray-license').textContent();
  const packages = fs.readFileSync(path.join(top, 'tools/povray-wasm/packages'), 'utf8');
  const debian = /^povray (\S+)$/m.exec(packages)[1];
  const upstream = /^\d+:([\d.]+)-/.exec(debian)[1];
  assert.match(text, new RegExp(`POV-Ray ${upstream.replaceAll('.', '\\.')}`));
  assert.ok(text.replace(/\s+/g, ' ').includes(`Debian's source package povray ${debian}`), text);
  assert.match(text, /GNU Affero General Public License 3\.0/);
  const fetched = await page.evaluate(async () => Promise.all(
    [...document.querySelectorAll('#povray-license a')].map(async (link) => {
      const response = await fetch(link.href);
      const bytes = new Uint8Array(await response.arrayBuffer());
      return [link.getAttribute('href'), response.status, new TextDecoder().decode(bytes.subarray(0, 60))];
    })));
  const license = fetched.find(([href]) => href.endsWith('LICENSE.txt'));
  assert.equal(license[1], 200);
  assert.match(license[2], /GNU AFFERO GENERAL PUBLIC LICENSE/);
  const source = fetched.find(([href]) => href.endsWith('.tar.gz'));
  assert.equal(source[1], 200);
  const tarFile = path.join(scratch, 'source.tar.gz');
  fs.writeFileSync(tarFile, await page.evaluate(async (href) => {
    const bytes = new Uint8Array(await (await fetch(href)).arrayBuffer());
    return Array.from(bytes);
  }, source[0]).then((bytes) => Buffer.from(bytes)));
  const listed = execFileSync('tar', ['tzf', tarFile]).toString().split('\n');
  for (const file of ['tools/povray-wasm/packages', 'tools/povray-wasm/build.sh',
    'tools/povray-wasm/patches/01-emscripten-flavour.patch']) {
    assert.ok(listed.includes(file), `the source has ${file}`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});
