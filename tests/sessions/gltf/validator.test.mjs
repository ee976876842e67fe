// The Khronos glTF validator finds nothing wrong, not even a warning, in
// the files of designs that take every path of the writer.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { test } from 'node:test';

import { makeGlb } from './support.mjs';

const validator = createRequire(import.meta.url)('gltf-validator');

const designs = [
  { name: 'no turn, one layer', args: ['--rotation', 'none', '--layers', '1'] },
  { name: 'about x, five layers', args: ['--rotation', 'x', '--layers', '5', '--sides', '5'] },
  { name: 'about y, five layers', args: ['--rotation', 'y', '--layers', '5', '--levels', '9'] },
  { name: 'about z, one layer', args: ['--rotation', 'z', '--sides', '12', '--levels', '20'] },
  // A quarter turn about x flattens the square: two of its sides have no
  // length in frames 1 and 3.
  { name: 'a side of no length', args: ['--sides', '4', '--rotation', 'x', '--frames', '4'] },
  { name: 'one frame', args: ['--frames', '1', '--layers', '3'] },
  { name: 'one level', args: ['--levels', '1', '--layers', '2', '--fps', '60'] },
  { name: 'spheres only', args: ['--cone-radius', '0', '--layers', '2'] },
  { name: 'cones only', args: ['--sphere-radius', '0', '--layers', '2'] },
  {
    name: 'the heptagon of the README',
    args: ['--sides', '7', '--levels', '14', '--layers', '3', '--frames', '36', '--rotation', 'y'],
  },
];

for (const design of designs) {
  test(`the validator accepts ${design.name}`, async () => {
    const { file } = makeGlb('validator', design.args);
    const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)));
    const shown = JSON.stringify(report.issues.messages, null, 1);
    assert.equal(report.issues.numErrors, 0, shown);
    assert.equal(report.issues.numWarnings, 0, shown);
    assert.equal(report.info.animationCount, 1);
    assert.deepEqual(report.info.extensionsUsed, ['KHR_lights_punctual']);
  });
}
