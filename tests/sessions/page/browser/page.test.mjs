// The web page in a real Chromium, used as a person would: its screen
// against the native program's on the headless device after the same
// steps, the menu by keys, mouse and touch, a TEST run, the zip and the
// glTF file of a MAKE run against the native program's files, the 3D view,
// runs too large for the page, focus and keys, loading, leaving and
// resting.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { test } from 'node:test';
import { download, zipEntries } from './files.mjs';
import { zeroSignsApart } from './glb_compare.mjs';
import {
  browserTests, freshTorvex, items, make, pageDir, pagePoint, perform, reloadTorvex, row,
  setField, settle, startMake, top,
} from './harness.mjs';

const referenceTool = process.env.TORVEX_REFERENCE_PAGE;
const sceneFilesTool = process.env.TORVEX_SCENE_FILES;
const program = process.env.TORVEX_PROGRAM;
const width = 640;
const height = 350;
const tests = browserTests('page');
const { scratch } = tests;
// The most bytes of files a MAKE in the page may write (page.js).
const largestRun = 2e9;

// The native program's shown page after the steps, as RGBA.
function referencePage(steps) {
  const file = path.join(scratch, 'reference.rgba');
  execFileSync(referenceTool, [file, ...steps]);
  return fs.readFileSync(file);
}

async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    }
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

function assertSameScreen(actual, expected, what) {
  assert.equal(actual.length, width * height * 4);
  const differing = [];
  for (let i = 0; i < actual.length && differing.length < 5; i += 4) {
    if (actual.readUInt32LE(i) !== expected.readUInt32LE(i)) {
      differing.push(`(${(i / 4) % width}, ${Math.floor(i / 4 / width)})`);
    }
  }
  assert.deepEqual(differing, [], `${what}: pixels that differ from the native screen`);
}

// Waits for n display frames of the test's own, which the page does not
// count: time for a page that is not at rest to show it.
async function displayFrames(page, n) {
  await page.evaluate((count) => new Promise((resolve) => {
    let left = count;
    const tick = () => {
      left -= 1;
      if (left === 0) {
        resolve();
      } else {
        requestAnimationFrame(tick);
      }
    };
    requestAnimationFrame(tick);
  }), n);
}

async function restingCounts(page) {
  return page.evaluate(() => ({ wakeups: window.torvex.wakeups, frames: window.torvex.frames }));
}

test('the start screen is the native program\'s start page, pixel for pixel', async () => {
  const { page, context, errors } = await freshTorvex(tests.session);
  assertSameScreen(await canvasPixels(page), referencePage([]), 'start');
  assert.equal(await page.title(), 'TORVEX');
  assert.deepEqual(errors, []);
  await context.close();
});

test('keys, typing and the pointer work the menu as on the native device; Esc and YES end '
  + 'it and leave the page at rest', async () => {
  const { page, context, errors } = await freshTorvex(tests.session);
  // The ball onto Layers by the pointer and an arrow key (five pixels a
  // press), Layers to 2; then the pointer onto Filename, a click, a name.
  const steps = ['at:15,59', 'down', 'enter', 'type:2', 'enter'];
  await perform(page, steps);
  assertSameScreen(await canvasPixels(page), referencePage(steps), 'Layers set to 2');
  const toName = ['at:15,239', 'click', 'type:ab', 'enter'];
  steps.push(...toName);
  await perform(page, toName);
  assertSameScreen(await canvasPixels(page), referencePage(steps), 'Filename set to AB');
  steps.push('esc');
  await perform(page, ['esc']);
  assertSameScreen(await canvasPixels(page), referencePage(steps), 'the Quit buttons');

  // At rest the program sleeps until input: it neither wakes nor asks for
  // display frames.
  const resting = await restingCounts(page);
  await displayFrames(page, 30);
  assert.deepEqual(await restingCounts(page), resting, 'an idle menu stays asleep');

  // PrintScreen saves the screen as a PNG download.
  const screenshot = page.waitForEvent('download');
  await page.keyboard.press('PrintScreen');
  const download = await screenshot;
  assert.equal(download.suggestedFilename(), 'torvex-screen-000.png');
  const png = fs.readFileSync(await download.path());
  assert.equal(png.subarray(1, 4).toString(), 'PNG');

  await page.keyboard.press('y');
  await page.waitForFunction(() => window.torvex.state === 'ended');
  assert.equal(await page.evaluate(() => window.torvex.exitStatus), 0);
  assert.match(await page.evaluate(() => window.torvex.output), /Thanks for using TORVEX!/);
  // The end shows over the canvas, and then nothing runs.
  assert.ok(await page.locator('#ended').isVisible());
  assert.equal(await page.locator('#ended-text').textContent(), 'TORVEX has ended.');
  const ended = await restingCounts(page);
  await displayFrames(page, 30);
  assert.deepEqual(await restingCounts(page), ended, 'an ended program asks for nothing');
  // Starting again brings the start screen back.
  await page.locator('#restart').click();
  await page.waitForFunction(() => window.torvex.state === 'running');
  assert.ok(await page.locator('#ended').isHidden());
  await settle(page);
  assertSameScreen(await canvasPixels(page), referencePage([]), 'started again');
  assert.deepEqual(errors, []);
  await context.close();
});

// The preview well, inside the frame from (264, 19) to (639, 302).
async function previewPixels(page) {
  const pixels = await canvasPixels(page);
  const rows = [];
  for (let y = 22; y < 300; y += 1) {
    rows.push(pixels.subarray((y * width + 267) * 4, (y * width + 636) * 4));
  }
  return Buffer.concat(rows);
}

function outsidePreview(pixels) {
  const copy = Buffer.from(pixels);
  for (let y = 19; y <= 302; y += 1) {
    copy.fill(0, (y * width + 264) * 4, (y * width + 640) * 4);
  }
  return copy;
}

test('TEST animates while the page stays responsive, and a key stops it', async () => {
  const { page, context, errors } = await freshTorvex(tests.session);
  // The ball onto Run, Enter, and Enter on TEST.
  const toTest = ['at:15,234', 'down', 'down', 'down', 'down', 'enter', 'enter'];
  await perform(page, toTest, { settleLast: false });
  const pictures = new Set();
  // A loaded machine may show few frames a second: look for up to ten
  // seconds.
  for (let look = 0; look < 200 && pictures.size < 4; look += 1) {
    // A timer of the page runs between frames of the run.
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
    pictures.add((await previewPixels(page)).toString('base64'));
  }
  assert.ok(pictures.size >= 4, `the preview changes while TEST runs (${pictures.size} pictures)`);
  assert.notEqual(await page.evaluate(() => window.torvex.state), 'ended');

  await page.keyboard.press('x');
  await settle(page);
  const stopped = await previewPixels(page);
  await displayFrames(page, 12);
  assert.ok(stopped.equals(await previewPixels(page)), 'the preview stands still after the key');
  const expected = referencePage([...toTest, 'flips:30', 'type:x']);
  assertSameScreen(outsidePreview(await canvasPixels(page)), outsidePreview(expected),
    'the menu after TEST');
  assert.deepEqual(errors, []);
  await context.close();
});

function nativeFiles(settings) {
  const folder = fs.mkdtempSync(path.join(scratch, 'native-'));
  execFileSync(sceneFilesTool, [folder, ...settings.map(String)]);
  return new Map(fs.readdirSync(folder).sort()
    .map((name) => [name, fs.readFileSync(path.join(folder, name), 'latin1')]));
}

// The entries of a downloaded zip against the native program's files.
function assertZipOfNativeFiles(file, settings, count) {
  const zipped = zipEntries(file);
  const native = nativeFiles(settings);
  assert.deepEqual([...zipped.keys()].sort(), [...native.keys()]);
  assert.equal(native.size, count);
  for (const [name, text] of native) {
    assert.equal(zipped.get(name).method, 8, `${name} is deflated`);
    assert.ok(zipped.get(name).data.toString('latin1') === text,
      `${name} is the native program's`);
  }
}

test('MAKE offers a zip of deflated entries that are exactly the native program\'s files, '
  + 'run after run', async () => {
  const { page, context, errors } = await freshTorvex(tests.session);
  // Sides 7, Frames 24, Rotation about Y, Output Vivid, then Run and MAKE.
  await startMake(page, [...setField('sides', 7), ...setField('frames', 24),
    `at:15,${row(items.rotation)}`, 'click', 'type:y',
    `at:15,${row(items.output)}`, 'click', `at:230,${row(items.output)}`, 'enter']);
  await page.waitForFunction(() => window.torvex.zips.length === 1, null, { timeout: 60000 });
  const link = page.locator('#download');
  assert.equal(await link.textContent(), 'Download TRVX.zip');
  const first = path.join(scratch, 'TRVX.zip');
  assert.equal(await download(page, '#download', first), 'TRVX.zip');
  assertZipOfNativeFiles(first, [7, 3, 1, 24, 1, 1, 81, 107, 33, 2, 1, 'TRVX'], 25);

  // The workers that made it make the next run's zip, of other files.
  await settle(page);
  await startMake(page, setField('frames', 9));
  await page.waitForFunction(() => window.torvex.zips.length === 2, null, { timeout: 60000 });
  const second = path.join(scratch, 'TRVX-again.zip');
  await download(page, '#download', second);
  assertZipOfNativeFiles(second, [7, 3, 1, 9, 1, 1, 81, 107, 33, 2, 1, 'TRVX'], 10);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a MAKE lets go of its files once their zip is offered', async (t) => {
  const { page, context, errors } = await freshTorvex(tests.session);
  const cdp = await context.newCDPSession(page);
  // The script's heap and the array buffers behind it, after a collection.
  const memory = async () => {
    await cdp.send('HeapProfiler.collectGarbage');
    const usage = await cdp.send('Runtime.getHeapUsage');
    return usage.usedSize + usage.backingStorageSize;
  };
  const before = await memory();
  // 60 sides, 100 levels, 60 frames: 89 MB of files.
  await startMake(page, [...setField('sides', 60), ...setField('levels', 100),
    ...setField('frames', 60)]);
  await page.waitForFunction(() => window.torvex.zips.length === 1, null, { timeout: 120000 });
  const files = await page.evaluate(() => window.torvex.zips[0].fileBytes);
  assert.ok(files > 85e6, `${files} bytes of files`);
  const held = (await memory()) - before;
  t.diagnostic(`${held} bytes held after ${files} bytes of files`);
  assert.ok(held < files / 20, `${held} bytes still held after a run of ${files} bytes`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a MAKE too large for the page is refused at once, naming torvex make, and the menu '
  + 'goes on', async () => {
  const { page, context, errors } = await freshTorvex(tests.session);
  // 500 sides, 500 levels, 5 layers, 30 frames: about 10.9 GB of files.
  const steps = [...setField('sides', 500), ...setField('levels', 500),
    ...setField('layers', 5), ...setField('frames', 30), ...make];
  await perform(page, steps);
  const notice = await page.locator('#status').textContent();
  assert.match(notice, /^This MAKE would write 11 GB of scene files; the page holds at most 2 GB\./);
  assert.match(notice, /torvex make --sides 500 --levels 500 --layers 5 --frames 30$/);
  assert.deepEqual(await page.evaluate(() => [window.torvex.zips.length, window.torvex.make]),
    [0, null]);
  // The menu is back as the native program shows it after a refused run.
  assertSameScreen(await canvasPixels(page), referencePage([`room:${largestRun}`, ...steps]),
    'the menu after the refusal');
  assert.deepEqual(errors, []);
  await context.close();
});

test('memory running out during a MAKE stops it with a plain word, and the page goes on',
  async () => {
    const { page, context, errors } = await freshTorvex(tests.session);
    // From now on the browser's memory runs out once the page has taken
    // 20 MB more for arrays, as a full machine's would; the run of 200
    // sides, 300 levels and 3 frames writes 36 MB.
    await page.evaluate(() => {
      let taken = 0;
      window.memoryLeft = 20 << 20;
      window.Uint8Array = new Proxy(Uint8Array, {
        construct(target, args) {
          if (typeof args[0] === 'number') {
            taken += args[0];
            if (taken > window.memoryLeft) {
              throw new RangeError('Array buffer allocation failed');
            }
          }
          return Reflect.construct(target, args);
        },
      });
    });
    await perform(page, [...setField('sides', 200), ...setField('levels', 300),
      ...setField('frames', 3), ...make]);
    await page.waitForFunction(() => window.torvex.notices.length === 1 && !window.torvex.make);
    assert.match(await page.locator('#status').textContent(),
      /ran out of memory.*torvex make --sides 200 --levels 300 --frames 3$/);
    assert.equal(await page.evaluate(() => window.torvex.zips.length), 0);

    // With memory back, the next MAKE ends in a zip.
    await page.evaluate(() => { window.memoryLeft = Infinity; });
    await startMake(page, [...setField('sides', 3), ...setField('levels', 3)]);
    await page.waitForFunction(() => window.torvex.zips.length === 1);
    assert.equal(await page.evaluate(() => window.torvex.state), 'running');
    assert.deepEqual(errors, []);
    await context.close();
  });

// The 3D view's canvas as RGBA, with what the view said it showed then.
async function viewPicture(page) {
  const { view, base64 } = await page.evaluate(() => {
    const canvas = document.getElementById('view3d-canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    const data = context.getImageData(0, 0, copy.width, copy.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    }
    return { view: { ...window.torvex.view }, base64: btoa(text) };
  });
  return { ...view, pixels: Buffer.from(base64, 'base64') };
}

// Pixels that are not the black of the background.
function litPixels(pixels) {
  let lit = 0;
  for (let i = 0; i < pixels.length; i += 4) {
    lit += pixels[i] + pixels[i + 1] + pixels[i + 2] > 0 ? 1 : 0;
  }
  return lit;
}

function differentPixels(a, b) {
  let different = 0;
  for (let i = 0; i < a.length; i += 4) {
    different += a.readUInt32LE(i) !== b.readUInt32LE(i) ? 1 : 0;
  }
  return different;
}

// Until the view has drawn what it was asked to since the last input.
async function viewDrawn(page) {
  await page.waitForFunction(() => window.torvex.view.upToDate);
}

// Opens the view, and waits until it plays its first frame or says why not.
async function openView(page, open) {
  const drawn = await page.evaluate(() => window.torvex.view?.drawn ?? 0);
  await open();
  await page.waitForFunction((before) => {
    const view = window.torvex.view;
    return view && (view.state === 'playing' ? view.drawn > before
      : ['too large', 'no WebGL', 'failed'].includes(view.state));
  }, drawn, { timeout: 60000 });
  return viewPicture(page);
}

test('after a MAKE the page offers NAME.glb, torvex make --format gltf of the same settings, '
  + 'and a 3D view of it that plays, is lit and turns under the mouse', async () => {
  const { page, context, errors } = await freshTorvex(tests.session);
  // The heptagon of the README: 7 sides, 14 levels, 3 layers, 36 frames
  // about Y, named SPIR.
  await startMake(page, [...setField('sides', 7), ...setField('levels', 14),
    ...setField('layers', 3), ...setField('frames', 36), `at:15,${row(items.rotation)}`, 'click',
    'type:y', ...setField('name', 'SPIR')]);
  await page.waitForFunction(() => window.torvex.glbs.length === 1, null, { timeout: 60000 });
  assert.equal(await page.locator('#download-glb').textContent(), 'Download SPIR.glb');
  const file = path.join(scratch, 'SPIR.glb');
  assert.equal(await download(page, '#download-glb', file), 'SPIR.glb');
  const folder = fs.mkdtempSync(path.join(scratch, 'native-glb-'));
  execFileSync(program, ['make', '--format', 'gltf', '--sides', '7', '--levels', '14',
    '--layers', '3', '--frames', '36', '--rotation', 'y', '--name', 'SPIR', '--dir', folder]);
  zeroSignsApart(fs.readFileSync(file), fs.readFileSync(path.join(folder, 'SPIR.glb')),
    'the page\'s SPIR.glb');
  const kilobytes = Math.round(fs.statSync(file).size / 1000);
  assert.equal(await page.locator('#glb-status').textContent(),
    `Its glTF animation, for 3D tools: SPIR.glb, ${kilobytes} KB`);

  // The view plays the animation under the scene's three lights: the
  // spiral, and a frame later another picture of it.
  const first = await openView(page, () => page.locator('#view3d').click());
  assert.deepEqual([first.state, first.name, first.frames, first.lights],
    ['playing', 'SPIR.glb', 36, 3]);
  const pixels = first.pixels.length / 4;
  assert.ok(litPixels(first.pixels) > pixels / 50, `the spiral shows (${litPixels(first.pixels)} `
    + `of ${pixels} pixels)`);
  await page.waitForFunction((shown) => window.torvex.view.frame !== shown, first.frame);
  const later = await viewPicture(page);
  assert.ok(differentPixels(first.pixels, later.pixels) > pixels / 500,
    `frame ${later.frame} is another picture than frame ${first.frame}`);

  // Paused, it stays; a drag of the mouse turns it.
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.torvex.view.state === 'paused');
  await viewDrawn(page);
  const still = await viewPicture(page);
  const box = await page.locator('#view3d-canvas').boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width / 2 + 120, box.y + box.height / 2 + 30, { steps: 6 });
  await page.mouse.up();
  await viewDrawn(page);
  const turned = await viewPicture(page);
  assert.equal(turned.frame, still.frame, 'paused');
  assert.ok(differentPixels(still.pixels, turned.pixels) > pixels / 500, 'the drag turned it');

  // Esc closes it, and the keys are the program's again.
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.torvex.view.state === 'closed');
  assert.ok(await page.locator('#view3d-panel').isHidden());
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  assert.deepEqual(errors, []);
  await context.close();
});

test('on a phone the 3D view takes the screen\'s place and a finger turns it', async () => {
  const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true };
  const { page, context, errors } = await freshTorvex(tests.session, phone);
  await startMake(page);
  await page.waitForFunction(() => window.torvex.glbs.length === 1, null, { timeout: 60000 });
  await openView(page, () => page.locator('#view3d').tap());
  const screen = await page.locator('#screen').boundingBox();
  assert.deepEqual(await page.locator('#view3d-canvas').boundingBox(), screen);
  await page.locator('#view3d-pause').tap();
  await page.waitForFunction(() => window.torvex.view.state === 'paused');
  await viewDrawn(page);
  const still = await viewPicture(page);
  const cdp = await context.newCDPSession(page);
  const [x, y] = [screen.x + screen.width / 2, screen.y + screen.height / 2];
  await touch(cdp, 'touchStart', [x, y]);
  for (let step = 1; step <= 5; step += 1) {
    await touch(cdp, 'touchMove', [x + step * 15, y]);
  }
  await touch(cdp, 'touchEnd');
  await viewDrawn(page);
  const turned = await viewPicture(page);
  assert.equal(turned.frame, still.frame, 'paused');
  assert.ok(differentPixels(still.pixels, turned.pixels) > still.pixels.length / 4 / 500,
    'the finger turned it');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a glTF file too large for the page, and a design too large for its 3D view, are said '
  + 'plainly', async () => {
  const { page, context, errors } = await freshTorvex(tests.session);
  // 150 sides, 100 levels, one frame: 30,000 spheres and cones in a 16 MB
  // file.
  await startMake(page, [...setField('sides', 150), ...setField('levels', 100),
    ...setField('frames', 1)]);
  await page.waitForFunction(() => window.torvex.glbs.length === 1, null, { timeout: 60000 });
  await openView(page, () => page.locator('#view3d').click());
  assert.equal(await page.evaluate(() => window.torvex.view.state), 'too large');
  assert.equal(await page.locator('#view3d-note').textContent(), 'This design has 30,000 spheres '
    + 'and cones; the 3D view shows up to 20,000. Open TRVX.glb in Blender or another 3D tool '
    + 'instead.');
  await page.locator('#view3d-close').click();

  // 999 sides, 250 levels, one frame: 62 MB of scene files, over 250 MB
  // of glTF.
  await startMake(page, [...setField('sides', 999), ...setField('levels', 250)]);
  await page.waitForFunction(() => window.torvex.notices.length === 1, null, { timeout: 120000 });
  const refusal = await page.locator('#glb-status').textContent();
  const [, most, rest] = /^TRVX\.glb would take up to ([\d.,]+) MB; (.*)$/.exec(refusal) ?? [];
  assert.ok(Number(most?.replace(/,/g, '')) > 250, refusal);
  assert.equal(rest, 'the page makes glTF files of at most 250 MB. Make it on your computer '
    + 'instead: torvex make --sides 999 --levels 250 --frames 1 --format gltf');
  assert.equal(await page.evaluate(() => window.torvex.zips.length), 2, 'its zip is offered');
  assert.ok(await page.locator('#download-glb').isHidden(), 'the last run\'s file is not');
  assert.ok(await page.locator('#view3d').isHidden());
  assert.deepEqual(errors, []);
  await context.close();
});

test('a browser without WebGL offers the glTF file, and its 3D view says why it shows nothing',
  async () => {
    const { page, context, errors } = await freshTorvex(tests.session);
    // WebGL off, as a browser's setting or a machine without it leaves it.
    await page.evaluate(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function withoutWebGl(type, ...options) {
        return type.startsWith('webgl') ? null : getContext.call(this, type, ...options);
      };
    });
    await startMake(page);
    await page.waitForFunction(() => window.torvex.glbs.length === 1, null, { timeout: 60000 });
    await openView(page, () => page.locator('#view3d').click());
    assert.equal(await page.evaluate(() => window.torvex.view.state), 'no WebGL');
    assert.equal(await page.locator('#view3d-note').textContent(), 'This browser shows no 3D '
      + 'graphics here (its WebGL is off or missing). Open TRVX.glb in Blender or another 3D '
      + 'tool instead.');
    assert.ok(await page.locator('#download-glb').isVisible());
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.torvex.view.state === 'closed');
    assert.deepEqual(errors, []);
    await context.close();
  });

test('Tab leaves the canvas for the page\'s buttons and Shift+Tab comes back; away from it, '
  + 'the canvas says to click, and that click only gives the keys back', async () => {
  const { page, context, errors } = await freshTorvex(tests.session);
  await startMake(page);
  await page.waitForFunction(() => window.torvex.zips.length === 1);
  await settle(page);
  const focused = () => page.evaluate(() => document.activeElement.id);
  const resume = page.locator('#resume');
  assert.equal(await focused(), 'screen');
  await resume.waitFor({ state: 'hidden' });
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'fullscreen');
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'download', 'the Download link is reached by keys');
  await resume.waitFor({ state: 'visible' });
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(), 'screen');
  await resume.waitFor({ state: 'hidden' });
  assert.notEqual(await page.locator('#screen').evaluate((c) => getComputedStyle(c).boxShadow),
    'none', 'the canvas shows that it has the keys');

  // A click beside the canvas takes the keys away; the click on the notice
  // gives them back without reaching the program.
  const screen = await canvasPixels(page);
  await page.locator('#panel h1').click();
  await resume.waitFor({ state: 'visible' });
  const inputs = await page.evaluate(() => window.torvex.inputs);
  await resume.click();
  assert.equal(await focused(), 'screen');
  await resume.waitFor({ state: 'hidden' });
  assert.equal(await page.evaluate(() => window.torvex.inputs), inputs,
    'the click did not reach the program');
  await displayFrames(page, 3);
  assert.ok(screen.equals(await canvasPixels(page)), 'the click did not reach the program');
  assert.deepEqual(errors, []);
  await context.close();
});

test('only the program\'s own keys are kept from the browser', async () => {
  const { page, context, errors } = await freshTorvex(tests.session);
  // Whether the page let the browser act on a key pressed on the canvas.
  const browserActs = (init) => page.evaluate((event) => document.getElementById('screen')
    .dispatchEvent(new KeyboardEvent('keydown', { ...event, bubbles: true, cancelable: true })),
  init);
  const browsers = [{ code: 'F5', key: 'F5' }, { code: 'ArrowLeft', key: 'ArrowLeft', altKey: true },
    { code: 'KeyD', key: 'd', altKey: true }, { code: 'F3', key: 'F3' }, { code: 'F6', key: 'F6' },
    { code: 'F10', key: 'F10' }, { code: 'Tab', key: 'Tab' }, { code: 'KeyR', key: 'r', ctrlKey: true }];
  const inputs = await page.evaluate(() => window.torvex.inputs);
  for (const key of browsers) {
    assert.equal(await browserActs(key), true, `${JSON.stringify(key)} is the browser's`);
  }
  assert.equal(await page.evaluate(() => window.torvex.inputs), inputs, 'and not the program\'s');
  const programs = [{ code: 'ArrowDown', key: 'ArrowDown' }, { code: 'Space', key: ' ' },
    { code: 'Backspace', key: 'Backspace' }, { code: 'F1', key: 'F1' },
    { code: 'KeyA', key: 'a' }, { code: 'Escape', key: 'Escape' }];
  for (const key of programs) {
    assert.equal(await browserActs(key), false, `${JSON.stringify(key)} is the program's`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('the ball goes where the pointer is, also for a click right after a reload', async () => {
  const { page, context, errors } = await freshTorvex(tests.session);
  await perform(page, ['at:200,100']);
  assertSameScreen(await canvasPixels(page), referencePage(['at:200,100']), 'the ball at 200,100');
  // The pointer rests over Frames while the page loads again; a click
  // there, without a move, edits Frames.
  await perform(page, [`at:15,${row(items.frames)}`]);
  await reloadTorvex(page);
  await perform(page, ['click']);
  assertSameScreen(await canvasPixels(page),
    referencePage([`at:15,${row(items.frames)}`, 'click']), 'Frames being edited');
  assert.deepEqual(errors, []);
  await context.close();
});

// Touches through the browser's own touch input, in CSS pixels.
async function touch(cdp, type, point) {
  await cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: point ? [{ x: point[0], y: point[1] }] : [] });
}

test('on a phone a tap clicks where it touches, a field takes text from the on-screen '
  + 'keyboard, a long press is the right button, and the screen fills the width at 4:3',
async () => {
  const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true };
  const { page, context, errors } = await freshTorvex(tests.session, phone);
  const box = await page.locator('#screen').boundingBox();
  assert.equal(box.width, 390);
  assert.ok(Math.abs(box.height - 292.5) < 0.01, `4:3 (${box.height})`);

  await page.touchscreen.tap(...await pagePoint(page, 15, row(items.sides)));
  await page.waitForFunction(() => document.activeElement.id === 'typing');
  // An on-screen keyboard or an input method hands over text, then Enter.
  await page.keyboard.insertText('7');
  await page.keyboard.press('Enter');
  await settle(page);
  assertSameScreen(await canvasPixels(page), referencePage(setField('sides', 7)), 'Sides set to 7');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');

  const cdp = await context.newCDPSession(page);
  const point = await pagePoint(page, 40, row(items.layers));
  await touch(cdp, 'touchStart', point);
  await page.waitForFunction(() => window.torvex.longPresses === 1);
  await touch(cdp, 'touchEnd');
  await settle(page);
  assertSameScreen(await canvasPixels(page),
    referencePage([...setField('sides', 7), `at:40,${row(items.layers)}`, 'rclick']),
    'Quit after a long press');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the screen is 4:3 in whole screen pixels where the window allows', async () => {
  const { page, context, errors } = await freshTorvex(tests.session);
  const sizes = [
    [{ width: 1280, height: 500 }, [640, 480]],
    [{ width: 1920, height: 1080 }, [1280, 960]],
    [{ width: 2600, height: 1500 }, [1920, 1440]],
    [{ width: 1100, height: 900 }, [640, 480]],
    [{ width: 500, height: 700 }, [500, 375]],  // narrower than the picture: as wide as it can
  ];
  for (const [viewport, expected] of sizes) {
    await page.setViewportSize(viewport);
    await page.waitForFunction(([w, h]) => {
      const box = document.getElementById('screen').getBoundingClientRect();
      return box.width === w && box.height === h;
    }, expected);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('loading says what it does and what went wrong, in plain words', async () => {
  const context = await tests.session.browser.newContext();
  const page = await context.newPage();
  const failures = [];
  page.on('response', (response) => {
    if (response.status() >= 400) {
      failures.push(response.url());
    }
  });
  // A slow link: the indicator counts the program in.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 20, downloadThroughput: 200000, uploadThroughput: 200000 });
  await page.goto(tests.session.url);
  await page.waitForFunction(() => window.torvex.state === 'loading' && window.torvex.loadedBytes > 0);
  assert.ok(await page.locator('#loading').isVisible());
  assert.match(await page.locator('#loading-text').textContent(), /Loading TORVEX… \d+ of \d+ KB/);
  await page.waitForFunction(() => window.torvex.state === 'running');
  await page.waitForFunction(() => window.torvex.firstMenuFrameMs !== null);
  assert.ok(await page.locator('#loading').isHidden());
  assert.deepEqual(failures, [], 'nothing the page asks for is missing');
  const icon = await page.evaluate(async () => {
    const response = await fetch(document.querySelector('link[rel=icon]').href);
    return [response.status, response.headers.get('content-type')];
  });
  assert.deepEqual(icon, [200, 'image/svg+xml']);
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

  const statusAfter = async (prepare) => {
    await page.unrouteAll();
    await prepare();
    await page.goto(tests.session.url);
    await page.waitForFunction(() => window.torvex.state !== 'loading');
    return [await page.evaluate(() => window.torvex.state),
      await page.locator('#status').textContent()];
  };
  assert.deepEqual(await statusAfter(() => page.route('**/torvex.js', (r) => r.fulfill({ status: 404 }))),
    ['failed', 'The program could not be loaded: the server did not send torvex.js.']);
  assert.deepEqual(await statusAfter(() => page.route('**/torvex.wasm', (r) => r.fulfill({ status: 404 }))),
    ['failed', 'The program could not be loaded: the server answered 404 for torvex.wasm.']);
  // A server that calls the program text: it runs all the same, and the
  // browser runtime's words about it stay off the page.
  const [state, status] = await statusAfter(() => page.route('**/torvex.wasm', async (r) => {
    const response = await r.fetch();
    await r.fulfill({ response, headers: { ...response.headers(), 'content-type': 'text/plain' } });
  }));
  assert.deepEqual([state, status], ['running', '']);
  assert.ok(await page.locator('#output').isHidden());
  await page.unrouteAll();

  // Opened as a file, and without JavaScript.
  await page.goto(`file://${path.join(pageDir, 'index.html')}`);
  await page.waitForFunction(() => window.torvex.state === 'failed');
  assert.match(await page.locator('#status').textContent(), /web server, \.\/run\.sh --web/);
  await context.close();
  const noScript = await tests.session.browser.newContext({ javaScriptEnabled: false });
  const plain = await noScript.newPage();
  await plain.goto(tests.session.url);
  assert.match(await plain.locator('main').textContent(), /JavaScript, which is turned off/);
  assert.ok(await plain.locator('#loading').isHidden());
  await noScript.close();
});

test('leaving during a MAKE or before its zip was downloaded asks first', async () => {
  const { page, context, errors } = await freshTorvex(tests.session);
  const leaveAsked = async () => {
    const asking = page.waitForEvent('dialog');
    await page.close({ runBeforeUnload: true });
    const dialog = await asking;
    assert.equal(dialog.type(), 'beforeunload');
    await dialog.dismiss();
    assert.ok(!page.isClosed());
  };
  // 60 sides, 60 levels, 999 frames: about 0.8 GB, many seconds.
  await startMake(page, [...setField('sides', 60), ...setField('levels', 60),
    ...setField('frames', 999)]);
  await page.waitForFunction(() => window.torvex.make?.files > 2);
  await leaveAsked();
  // A key stops the run; its zip is offered.
  await page.keyboard.press('x');
  await page.waitForFunction(() => window.torvex.zips.length === 1);
  await leaveAsked();
  await download(page, '#download', path.join(scratch, 'stopped.zip'));
  const asked = [];
  page.on('dialog', (dialog) => {
    asked.push(dialog.type());
    dialog.accept();
  });
  const closed = new Promise((resolve) => page.once('close', resolve));
  await page.close({ runBeforeUnload: true });
  await closed;
  assert.deepEqual(asked, [], 'once downloaded, the page goes without asking');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the page server on a port in use says so in one line and ends with status 1',
  async () => {
    const taken = net.createServer();
    await new Promise((resolve) => taken.listen(0, '127.0.0.1', resolve));
    const { port } = taken.address();
    const served = spawnSync('python3', [path.join(top, 'tools/serve-page.py'), pageDir,
      String(port)], { encoding: 'utf8', timeout: 30000 });
    taken.close();
    assert.equal(served.status, 1);
    assert.equal(served.stdout, '');
    const lines = served.stderr.trim().split('\n');
    assert.equal(lines.length, 1, served.stderr);
    assert.match(lines[0], new RegExp(`port ${port} `));
  });
