// The web page in a real Chromium, used as a person would: its screen
// against the native program's on the headless device after the same
// steps, the menu by keys and mouse, a TEST run, and the zip of a MAKE run
// against the native program's files.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { openBrowser, openTorvex } from './harness.mjs';

const referenceTool = process.env.TORVEX_REFERENCE_PAGE;
const sceneFilesTool = process.env.TORVEX_SCENE_FILES;
const width = 640;
const height = 350;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'torvex-page-test-'));

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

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

// Until the program has waited for the user twice with the canvas showing
// its screen: it has dealt with the input given before.
async function settle(page) {
  const waits = await page.evaluate(() => window.torvex.idleWaits);
  await page.waitForFunction(
    (before) => window.torvex.idleWaits >= before + 2 && window.torvex.upToDate, waits);
}

const keyNames = {
  up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight',
  enter: 'Enter', esc: 'Escape', space: 'Space', f1: 'F1',
};

// The steps of web_reference_page, done in the page.  Mouse motion is in
// picture pixels; the canvas is 1.5 CSS pixels a picture pixel across and
// 72 CSS pixels for 35 picture pixels down, so the steps here are whole.
async function perform(page, steps, { settleLast = true } = {}) {
  const box = await page.locator('#screen').boundingBox();
  assert.deepEqual([box.width, box.height], [960, 720], 'the canvas size the moves are made for');
  for (const [i, step] of steps.entries()) {
    if (keyNames[step]) {
      await page.keyboard.press(keyNames[step]);
    } else if (step.startsWith('type:')) {
      await page.keyboard.type(step.slice(5));
    } else if (step.startsWith('move:')) {
      const [dx, dy] = step.slice(5).split(',').map(Number);
      assert.ok(dx % 2 === 0 && dy % 35 === 0, `a move the canvas scale keeps whole: ${step}`);
      const at = await page.evaluate(() => window.pointerAt);
      await page.mouse.move(at.x + dx * 1.5, at.y + (dy / 35) * 72);
      await page.evaluate(([x, y]) => { window.pointerAt = { x, y }; },
        [at.x + dx * 1.5, at.y + (dy / 35) * 72]);
    } else if (step === 'click' || step === 'rclick') {
      await page.mouse.click(
        ...Object.values(await page.evaluate(() => window.pointerAt)),
        { button: step === 'click' ? 'left' : 'right' });
    } else {
      throw new Error(`unknown step ${step}`);
    }
    if (settleLast || i + 1 < steps.length) {
      await settle(page);
    }
  }
}

// A fresh page whose pointer rests over the canvas; the first motion over
// it moves nothing.
async function freshTorvex() {
  const opened = await openTorvex(session);
  const box = await opened.page.locator('#screen').boundingBox();
  const start = { x: Math.round(box.x + 100), y: Math.round(box.y + 100) };
  await opened.page.mouse.move(start.x, start.y);
  await opened.page.evaluate((at) => { window.pointerAt = at; }, start);
  await settle(opened.page);
  return opened;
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

test('the start screen is the native program\'s start page, pixel for pixel', async () => {
  const { page, context, errors } = await freshTorvex();
  assertSameScreen(await canvasPixels(page), referencePage([]), 'start');
  assert.equal(await page.title(), 'TORVEX');
  assert.deepEqual(errors, []);
  await context.close();
});

test('keys, typing and mouse clicks work the menu as on the native device; Esc and YES quit',
  async () => {
    const { page, context, errors } = await freshTorvex();
    // The ball onto Layers by mouse and arrow key (five pixels a press),
    // Layers to 2; then the mouse onto Filename, a click, a new name.
    const steps = ['move:0,35', 'down', 'enter', 'type:2', 'enter'];
    await perform(page, steps);
    assertSameScreen(await canvasPixels(page), referencePage(steps), 'Layers set to 2');
    const toName = ['move:0,175', 'click', 'type:ab', 'enter'];
    steps.push(...toName);
    await perform(page, toName);
    assertSameScreen(await canvasPixels(page), referencePage(steps), 'Filename set to AB');
    steps.push('esc');
    await perform(page, ['esc']);
    assertSameScreen(await canvasPixels(page), referencePage(steps), 'the Quit buttons');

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
    assert.equal(await page.locator('#status').textContent(), 'TORVEX has ended.');
    assert.match(await page.evaluate(() => window.torvex.output), /Thanks for using TORVEX!/);
    // Starting again brings the start screen back.
    await page.locator('#restart').click();
    await page.waitForFunction(() => window.torvex.state === 'running');
    await page.locator('#screen').focus();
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
  const { page, context, errors } = await freshTorvex();
  // The ball onto Run, Enter, and Enter on TEST.
  const toTest = ['move:0,210', 'down', 'down', 'down', 'down', 'enter', 'enter'];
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
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 200)));
  assert.ok(stopped.equals(await previewPixels(page)), 'the preview stands still after the key');
  const expected = referencePage([...toTest, 'flips:30', 'type:x']);
  assertSameScreen(outsidePreview(await canvasPixels(page)), outsidePreview(expected),
    'the menu after TEST');
  assert.deepEqual(errors, []);
  await context.close();
});

async function zipEntries(file) {
  const script = 'import json, sys, zipfile\n'
    + 'z = zipfile.ZipFile(sys.argv[1])\n'
    + 'assert z.testzip() is None\n'
    + 'print(json.dumps({i.filename: z.read(i).decode("latin1") for i in z.infolist()}))\n';
  return new Map(Object.entries(JSON.parse(execFileSync('python3', ['-c', script, file],
    { maxBuffer: 1 << 28 }).toString())));
}

function nativeFiles(settings) {
  const folder = fs.mkdtempSync(path.join(scratch, 'native-'));
  execFileSync(sceneFilesTool, [folder, ...settings.map(String)]);
  return new Map(fs.readdirSync(folder).sort()
    .map((name) => [name, fs.readFileSync(path.join(folder, name), 'latin1')]));
}

test('MAKE offers a zip that holds exactly the native program\'s files', async () => {
  const { page, context, errors } = await freshTorvex();
  // Sides 7, Frames 24, Rotation about Y, Output Vivid, then Run and MAKE.
  await perform(page, ['enter', 'type:7', 'enter', 'move:0,35', 'down', 'down', 'down', 'down',
    'enter', 'type:24', 'enter', 'move:0,105', 'down', 'down', 'enter', 'type:y',
    'down', 'down', 'down', 'down', 'enter', 'move:100,0', 'enter', 'move:0,35', 'down', 'enter',
    'move:100,0', 'enter'], { settleLast: false });
  await page.waitForFunction(() => window.torvex.zips.length === 1, null, { timeout: 60000 });
  const link = page.locator('#download');
  assert.equal(await link.textContent(), 'Download TRVX.zip');
  const downloading = page.waitForEvent('download');
  await link.click();
  const download = await downloading;
  assert.equal(download.suggestedFilename(), 'TRVX.zip');
  const file = path.join(scratch, 'TRVX.zip');
  await download.saveAs(file);

  const zipped = await zipEntries(file);
  const native = nativeFiles([7, 3, 1, 24, 1, 1, 81, 107, 33, 2, 1, 'TRVX']);
  assert.deepEqual([...zipped.keys()].sort(), [...native.keys()]);
  assert.equal(native.size, 25);
  for (const [name, text] of native) {
    assert.ok(zipped.get(name) === text, `${name} is the native program's`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});
