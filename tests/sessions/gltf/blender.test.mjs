// Blender, a real client, imports the file headless: every sphere and
// cylinder as a mesh object, the three lights, the camera, and the
// animation as actions over the run's frames.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { test } from 'node:test';

import { makeGlb } from './support.mjs';

const blender = process.env.TORVEX_BLENDER || 'blender';

function blenderReport(file) {
  const script = path.join(import.meta.dirname, 'blender_report.py');
  const out = execFileSync(blender,
    ['-b', '--factory-startup', '--python-exit-code', '1', '--python', script, '--', file],
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  const line = out.split('\n').find((l) => l.startsWith('TORVEX-REPORT '));
  assert.ok(line, out);
  return JSON.parse(line.slice('TORVEX-REPORT '.length));
}

test('Blender imports the heptagon with its lights, camera and animation', () => {
  const sides = 7;
  const levels = 14;
  const layers = 3;
  const frames = 36;
  const { file } = makeGlb('blender', ['--sides', `${sides}`, '--levels', `${levels}`,
    '--layers', `${layers}`, '--frames', `${frames}`, '--rotation', 'y']);
  const report = blenderReport(file);

  // Per corner a sphere and a side cylinder in each layer, and the
  // cylinder joining the layers; one sphere and one cylinder mesh a level.
  assert.equal(report.meshObjects, sides * levels * (2 * layers + 1));
  assert.equal(report.meshes, 2 * levels);
  // Blender's y is glTF's -z and its z glTF's y.
  const close = (a, b) => a.every((v, k) => Math.abs(v - b[k]) < 1e-3);
  const lights = [
    [[280, -220, 425], [1, 1, 1]],
    [[-130, -2850, 210], [1, 1, 1]],
    [[330, -1850, 3810], [0.4, 0.6, 0.6]],
  ];
  assert.equal(report.lights.length, 3);
  for (const [at, color] of lights) {
    assert.ok(report.lights.some(([a, c, type]) => type === 'POINT' && close(a, at) &&
      close(c, color)), `no light at ${at}: ${JSON.stringify(report.lights)}`);
  }
  assert.equal(report.cameras.length, 1);
  assert.ok(close(report.cameras[0].at, [0, -550, 0]), JSON.stringify(report.cameras));
  assert.ok(Math.abs(report.cameras[0].angleY - 2 * Math.atan(0.25)) < 1e-6);
  // An action per moving object, each from the first frame to the frame
  // that closes the loop (Blender's 24 frames a second, as the file's).
  assert.equal(report.fps, 24);
  assert.equal(report.actions, 2 * sides * levels);
  assert.deepEqual(report.actionRanges, [[0, frames]]);
});
