// The page's glTF maker (torvex-glb.js, the program's glTF writer built
// for the browser) under node, against torvex make --format gltf on a
// table of settings: the same files but for the sign of a zero here and
// there (glb_compare.mjs); and what it tells the page beforehand.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import { zeroSignsApart } from './glb_compare.mjs';

const pageDir = process.env.TORVEX_PAGE_DIR;
const program = process.env.TORVEX_PROGRAM;

// sides levels layers frames sphere-radius cone-radius rotation
const designs = [
  [3, 3, 1, 10, 1, 1, 'none'],
  [7, 14, 3, 36, 4, 2, 'y'],
  [4, 9, 1, 56, 1, 0, 'x'],
  [15, 30, 3, 40, 0, 0, 'y'],
  [15, 29, 3, 112, 4, 2, 'z'],
  [19, 20, 2, 27, 0, 1, 'y'],
  [10, 23, 1, 9, 0, 2, 'z'],
  [6, 10, 2, 109, 2, 1, 'z'],
  [21, 27, 1, 15, 1, 2, 'x'],
  [12, 16, 5, 72, 0.8, 0.4, 'x'],
  [36, 10, 1, 90, 0.2, 0.05, 'y'],
  [100, 5, 1, 1, 1, 1, 'z'],
  [9, 9, 2, 18, 1, 1, 'none'],
];

const keys = ['sides', 'levels', 'layers', 'frames', 'sphere-radius', 'cone-radius', 'rotation'];

async function pageMaker() {
  const require = createRequire(import.meta.url);
  const createTorvexGlb = require(path.join(pageDir, 'torvex-glb.js'));
  const lines = [];
  const maker = await createTorvexGlb({
    wasmBinary: fs.readFileSync(path.join(pageDir, 'torvex-glb.wasm')),
    print: (line) => lines.push(line),
    printErr: (line) => lines.push(`error: ${line}`),
    // The end of a run as in a worker, not of node's process.
    quit: (status, end) => { throw end; },
  });
  // Runs the maker as glb-worker.js does: its status and what it printed.
  return (args) => {
    lines.length = 0;
    const status = maker.callMain(args.map(String));
    return { status, lines: [...lines], read: (name) => maker.FS.readFile(name) };
  };
}

test('the page makes torvex make\'s glTF files but for the sign of a zero', async (t) => {
  assert.ok(pageDir && program, 'TORVEX_PAGE_DIR and TORVEX_PROGRAM name the page and torvex');
  const make = await pageMaker();
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'torvex-glb-'));
  let same = 0;
  let zeros = 0;
  try {
    designs.forEach((design, i) => {
      const name = `G${i}`;
      const settings = [...keys.flatMap((key, k) => [key, design[k]]), 'name', name];
      const made = make([1e9, ...settings]);
      const command = `torvex make ${settings.map((word, k) => (k % 2 ? word : `--${word}`))
        .join(' ')} --format gltf`;
      assert.equal(made.status, 0, made.lines.join('\n'));
      execFileSync(program, [...command.split(' ').slice(1), '--dir', folder, '--quiet']);
      const native = fs.readFileSync(path.join(folder, `${name}.glb`));
      const web = made.read(`${name}.glb`);
      const apart = zeroSignsApart(web, native, design.join(' '));
      same += apart === 0 ? 1 : 0;
      zeros += apart;
      // What the page is told first: at least the file's size, the file's
      // name, and the command that makes it without a browser.
      assert.ok(Number(made.lines[0]) >= native.length && Number(made.lines[0]) < native.length * 1.15);
      assert.equal(made.lines[1], `${name}.glb`);
      execFileSync(program, [...made.lines[2].split(' ').slice(1), '--dir', path.join(folder, 'again'),
        '--quiet']);
      assert.ok(fs.readFileSync(path.join(folder, 'again', `${name}.glb`)).equals(native),
        `${made.lines[2]} makes the same file`);
    });
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
  t.diagnostic(`${same} of ${designs.length} files the same; ${zeros} zeros of the other sign in `
    + 'the rest');
});

test('the maker refuses a file larger than the page takes, before it makes it', async () => {
  const make = await pageMaker();
  // 999 sides, 250 levels, one frame: about 250 MB of glTF text.
  const made = make([250e6, 'sides', 999, 'levels', 250, 'frames', 1, 'name', 'BIG']);
  assert.equal(made.status, 3);
  assert.ok(Number(made.lines[0]) > 250e6);
  assert.deepEqual(made.lines.slice(1), ['BIG.glb',
    'torvex make --sides 999 --levels 250 --frames 1 --format gltf --name BIG']);
  assert.throws(() => made.read('BIG.glb'), 'nothing written');
  // Settings it cannot take are refused as torvex make refuses them.
  const wrong = make([1e9, 'sides', 2]);
  assert.equal(wrong.status, 2);
  assert.match(wrong.lines.join('\n'), /^error: torvex-glb: sides must be/);
});
