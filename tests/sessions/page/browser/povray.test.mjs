// POV-Ray for the page (build-web/povray/, built from Debian's source
// packages by tools/povray-wasm) against Debian's native povray on scene
// files that torvex make wrote: the same picture, pixel for pixel, and the
// same reason for a scene it refuses (C++ exceptions reach their handlers
// in every thread).  Its browser build runs in Chromium as the page will
// run it, its node build under node.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pixels } from './files.mjs';
import { launchChromium } from './harness.mjs';

const torvex = process.env.TORVEX_PROGRAM;
const povrayDir = process.env.TORVEX_POVRAY_DIR;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'torvex-povray-test-'));
const width = 160;
const height = 120;
const version2 = ['+MV2.0'];
const common = ['-D', `+W${width}`, `+H${height}`, '+A0.3', '+FN', '+WT2'];

const designs = [
  { what: 'the default spiral', make: [], scene: 'TRVX005.pov' },
  // Its levels lie on one another: which surface shows depends on the
  // order in which POV-Ray sorted the shapes.
  { what: 'the default spiral\'s first frame, whose levels coincide', make: [], scene: 'TRVX000.pov' },
  {
    what: 'a heptagon spiral turning about Y',
    make: ['--sides', '7', '--levels', '14', '--layers', '3', '--frames', '12', '--rotation', 'y',
      '--sphere-radius', '4', '--cone-radius', '2', '--outer-color', 'gold',
      '--middle-color', 'steelblue', '--inner-color', 'firebrick', '--name', 'SPIR'],
    scene: 'SPIR004.pov',
  },
];

// Scenes POV-Ray stops on: in its renderer's threads and in its parser.
const refusals = [
  {
    what: 'radii that put the camera inside too many spheres',
    make: ['--sphere-radius', '3000', '--layers', '5', '--levels', '50', '--frames', '1'],
    scene: 'TRVX000.pov',
    options: version2,
    reason: /nesting limit/,
  },
  {
    what: 'a version 2 scene read in the current language',
    make: ['--frames', '1'],
    scene: 'TRVX000.pov',
    options: [],
    reason: /Parse Error/,
  },
];

let server;
let browser;
before(async () => {
  server = await servePovray(povrayDir);
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

// The browser build with the headers its threads need
// (cross-origin isolation), and a page that loads it.
async function servePovray(folder) {
  const types = { '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const served = http.createServer((request, response) => {
    const headers = {
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
    };
    const name = path.basename(new URL(request.url, 'http://localhost').pathname);
    if (name === '' || name === 'index.html') {
      response.writeHead(200, { ...headers, 'Content-Type': 'text/html' });
      response.end('<!doctype html><title>povray</title><script src="povray.js"></script>');
      return;
    }
    const file = path.join(folder, name);
    if (!types[path.extname(name)] || !fs.existsSync(file)) {
      response.writeHead(404, headers);
      response.end();
      return;
    }
    response.writeHead(200, { ...headers, 'Content-Type': types[path.extname(name)] });
    fs.createReadStream(file).pipe(response);
  });
  served.listen(0, '127.0.0.1');
  await once(served, 'listening');
  served.url = `http://127.0.0.1:${served.address().port}/`;
  return served;
}

// A fresh folder with the scene files torvex make wrote for the settings.
const made = new Map();
function makeScenes(settings) {
  const key = settings.join(' ');
  if (!made.has(key)) {
    const folder = fs.mkdtempSync(path.join(scratch, 'make-'));
    const result = spawnSync(torvex, ['make', '--quiet', '--dir', folder, ...settings]);
    assert.equal(result.status, 0, `torvex make ${key}: ${result.stderr}`);
    made.set(key, folder);
  }
  return made.get(key);
}

// Each renderer gives { status, output, picture } for a scene in a folder.
// Native povray renders each scene with its options once, for both of the
// page's builds, into a picture of its own.
const nativeRenders = new Map();
function renderNatively(folder, scene, options) {
  const key = [folder, scene, ...options].join(' ');
  if (!nativeRenders.has(key)) {
    const picture = `native-${nativeRenders.size}.png`;
    const run = () => spawnSync('povray', [`+I${scene}`, `+O${picture}`, ...options], {
      cwd: folder,
      env: { ...process.env, HOME: folder },
      encoding: 'latin1',
    });
    // POV-Ray 3.7 now and then crashes on a frame it renders well the next
    // time; a crash is tried once more.
    let result = run();
    if (result.status === null || result.status > 128) {
      result = run();
    }
    nativeRenders.set(key,
      finished(result.status, result.stdout + result.stderr, path.join(folder, picture)));
  }
  return nativeRenders.get(key);
}

function renderUnderNode(folder, scene, options) {
  // Emscripten 3.1.6 takes node's fetch() for a browser's.
  const result = spawnSync(
    'node',
    ['--no-experimental-fetch', path.join(povrayDir, 'node', 'povray.js'), `+I${scene}`, '+Onode.png', ...options],
    { cwd: folder, encoding: 'latin1' },
  );
  return finished(result.status, result.stdout + result.stderr, path.join(folder, 'node.png'));
}

// As the page will: a module per render, the scene files in its memory
// file system, POV-Ray's lines collected, the picture read back.
async function renderInChromium(folder, scene, options) {
  const files = {};
  for (const name of fs.readdirSync(folder).filter((name) => /\.(pov|inc)$/.test(name))) {
    files[name] = fs.readFileSync(path.join(folder, name), 'latin1');
  }
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  try {
    await page.goto(server.url);
    assert.equal(await page.evaluate(() => window.crossOriginIsolated), true);
    const result = await page.evaluate(async ({ files, args }) => {
      const lines = [];
      let exited;
      const exit = new Promise((resolve) => { exited = resolve; });
      const povray = await createPovray({
        print: (line) => lines.push(line),
        printErr: (line) => lines.push(line),
        onExit: (status) => exited(status),
      });
      for (const [name, text] of Object.entries(files)) {
        povray.FS.writeFile(name, text);
      }
      povray.callMain(args);
      const status = await exit;
      let picture = null;
      if (povray.FS.analyzePath('/out.png').exists) {
        const bytes = povray.FS.readFile('/out.png');
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) {
          text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        }
        picture = btoa(text);
      }
      return { status, output: lines.join('\n'), picture };
    }, { files, args: [`+I${scene}`, '+O/out.png', ...options] });
    assert.deepEqual(errors, []);
    const file = path.join(folder, 'chromium.png');
    fs.rmSync(file, { force: true });
    if (result.picture !== null) {
      fs.writeFileSync(file, Buffer.from(result.picture, 'base64'));
    }
    return finished(result.status, result.output, file);
  } finally {
    await page.close();
  }
}

function finished(status, output, file) {
  return { status, output, picture: fs.existsSync(file) ? file : null };
}

// The lines in which POV-Ray gives its reasons.
function reasons(output) {
  return [...new Set(output.split('\n').filter((line) => /error/i.test(line)).map((line) => line.trim()))];
}

const renderers = [
  { where: 'in Chromium', render: renderInChromium },
  { where: 'under node', render: renderUnderNode },
];

for (const { where, render } of renderers) {
  for (const design of designs) {
    test(`POV-Ray's build for the page ${where} renders ${design.what} as native povray does`, async () => {
      const folder = makeScenes(design.make);
      const options = [...version2, ...common];
      const native = renderNatively(folder, design.scene, options);
      assert.equal(native.status, 0, native.output);
      const wasm = await render(folder, design.scene, options);
      assert.equal(wasm.status, 0, wasm.output);
      assert.match(wasm.output, /POV-Ray finished/);
      const expected = pixels(native.picture);
      assert.equal(expected.length, width * height * 3, 'an RGB picture of the size asked for');
      assert.ok(pixels(wasm.picture).equals(expected), 'the same pixels as native povray');
    });
  }

  for (const refusal of refusals) {
    test(`POV-Ray's build for the page ${where} refuses ${refusal.what} with povray's reason`, async () => {
      const folder = makeScenes(refusal.make);
      const options = [...refusal.options, ...common];
      const native = renderNatively(folder, refusal.scene, options);
      assert.notEqual(native.status, 0, native.output);
      assert.match(native.output, refusal.reason);
      const wasm = await render(folder, refusal.scene, options);
      assert.equal(wasm.status, native.status, wasm.output);
      assert.deepEqual(reasons(wasm.output), reasons(native.output));
      assert.doesNotMatch(wasm.output, /Uncategorized/);
    });
  }
}
