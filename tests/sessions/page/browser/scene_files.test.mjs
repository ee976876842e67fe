// The browser build writes the native program's scene files for a table of
// settings, but for what its sine and cosine (the browser build's C
// library) round differently in the last bit from the native ones: a
// printed zero may differ in its sign ("-0.000000" against "0.000000") and
// a number next to a rounding boundary in its last decimal.  Nothing else
// may differ: not a file, a line, a word, or a number by more.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';

const nativeTool = process.env.TORVEX_SCENE_FILES;
const webTool = process.env.TORVEX_WEB_SCENE_FILES;

// sides levels layers frames sphere cone outer middle inner rotation output name
const settings = [
  [3, 3, 1, 10, 1, 1, 81, 107, 33, 0, 0, 'TRVX'],
  [3, 3, 1, 10, 1, 1, 81, 107, 33, 0, 1, 'TRVX'],
  [4, 5, 2, 36, 0.5, 0.25, 1, 2, 3, 1, 0, 'SQR'],
  [5, 8, 1, 24, 2, 1, 10, 60, 120, 2, 0, 'PENT'],
  [5, 8, 1, 24, 2, 1, 10, 60, 120, 2, 1, 'PENT'],
  [6, 12, 3, 30, 1.25, 0.75, 40, 41, 42, 3, 1, 'HEX'],
  [7, 20, 1, 60, 1, 0.1, 81, 107, 33, 3, 0, 'SEPT'],
  [8, 4, 1, 45, 3.5, 2, 100, 50, 0, 1, 1, 'OCT'],
  [9, 9, 2, 18, 1, 1, 5, 6, 7, 2, 0, 'NON'],
  [12, 16, 1, 72, 0.8, 0.4, 81, 107, 33, 1, 0, 'DODE'],
  [12, 16, 1, 72, 0.8, 0.4, 81, 107, 33, 2, 1, 'DODE'],
  [17, 30, 2, 20, 1, 1, 30, 31, 32, 3, 0, 'P17'],
  [36, 10, 1, 90, 0.2, 0.05, 81, 107, 33, 2, 0, 'RING'],
  [3, 60, 1, 120, 1, 1, 81, 107, 33, 0, 1, 'TRI'],
  [100, 5, 1, 12, 1, 1, 81, 107, 33, 3, 1, 'C100'],
  [11, 11, 11, 11, 11, 11, 11, 11, 11, 1, 0, 'E'],
  [13, 6, 1, 180, 1, 0.5, 81, 107, 33, 1, 1, 'T13'],
  [24, 6, 1, 120, 1, 0.5, 81, 107, 33, 2, 1, 'T24'],
  [5, 10, 2, 90, 1.5, 0.5, 12, 24, 48, 3, 0, 'T5'],
];

function makeFiles(command, args, folder) {
  execFileSync(command[0], [...command.slice(1), folder, ...args.map(String)]);
  const files = new Map();
  for (const name of fs.readdirSync(folder).sort()) {
    files.set(name, fs.readFileSync(path.join(folder, name), 'latin1'));
  }
  return files;
}

const number = /-?[0-9]+\.[0-9]{6}(?![0-9])/g;
const millionths = (text) => Number(text.replace('.', ''));

// 'same', 'zero sign' or 'last digit'; throws on any other difference.
function difference(web, native, what) {
  if (web === native) {
    return 'same';
  }
  assert.equal(web.replace(number, '#'), native.replace(number, '#'), `the words of ${what}`);
  const webNumbers = web.match(number);
  const nativeNumbers = native.match(number);
  let kind = 'zero sign';
  webNumbers.forEach((text, i) => {
    const apart = Math.abs(millionths(text) - millionths(nativeNumbers[i]));
    assert.ok(apart <= 1, `${what}: ${text} against ${nativeNumbers[i]}`);
    if (apart === 1) {
      kind = 'last digit';
    }
  });
  return kind;
}

test('the browser build writes the native files but for last-bit roundings', (t) => {
  assert.ok(nativeTool && webTool, 'TORVEX_SCENE_FILES and TORVEX_WEB_SCENE_FILES name the tools');
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'torvex-web-files-'));
  const kinds = { same: 0, 'zero sign': 0, 'last digit': 0 };
  try {
    settings.forEach((row, i) => {
      const native = makeFiles([nativeTool], row, path.join(root, `native-${i}`));
      const web = makeFiles(['node', '--no-experimental-fetch', webTool], row,
        path.join(root, `web-${i}`));
      assert.deepEqual([...web.keys()], [...native.keys()], `file names for ${row}`);
      for (const [name, text] of native) {
        kinds[difference(web.get(name), text, `${name} of ${row}`)] += 1;
      }
    });
  } finally {
    fs.rmSync(root, { recursive: true, force: true });
  }
  t.diagnostic(`files: ${kinds.same} the same, ${kinds['zero sign']} differ in the sign of a `
    + `printed zero, ${kinds['last digit']} in a last decimal too`);
  const files = kinds.same + kinds['zero sign'] + kinds['last digit'];
  assert.ok(files > 1000 && kinds.same > 0.95 * files);
});
