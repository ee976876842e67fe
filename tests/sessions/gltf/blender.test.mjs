// Blender, a real client, imports the file headless: every sphere and
// cylinder as a mesh object, the setup file's three lights and camera, and
// the animation as actions over the run's frames.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { test } from 'node:test';

import { readSetup } from './pov_scene.mjs';
import { make, makeGlb } from './support.mjs';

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
  const design = ['--sides', `${sides}`, '--levels', `${levels}`, '--layers', `${layers}`,
    '--frames', `${frames}`, '--rotation', 'y'];
  const { file } = makeGlb('blender', design);
  const setup = readSetup(path.join(make('blender-pov', ['--name', 'SPIR', ...design]), 'SPIR.inc'));
  const report = blenderReport(file);

  // Per corner a sphere and a side cylinder in each layer, and the
  // cylinder joining the layers; one sphere and one cylinder mesh a level.
  assert.equal(report.meshObjects, sides * levels * (2 * layers + 1));
  assert.equal(report.meshes, 2 * levels);
  // Blender's z is up and its y goes into the picture, as POV-Ray's y and
  // z do (glTF's y and -z).
  const inBlender = ([x, y, z]) => [x, z, y];
  const close = (a, b) => a.every((v, k) => Math.abs(v - b[k]) < 1e-3);
  assert.equal(setup.lights.length, 3);
  assert.equal(report.lights.length, setup.lights.length);
  for (const { location, color } of setup.lights) {
    const at = inBlender(location);
    assert.ok(report.lights.some(([a, c, type]) => type === 'POINT' && close(a, at) &&
      close(c, color)), `no light at ${at}: ${JSON.stringify(report.lights)}`);
  }
  // The picture plane |direction| away and one unit high.
  const { location, direction } = setup.camera;
  assert.equal(report.cameras.length, 1);
  assert.ok(close(report.cameras[0].at, inBlender(location)), JSON.stringify(report.cameras));
  assert.ok(Math.abs(report.cameras[0].angleY - 2 * Math.atan(0.5 / Math.hypot(...direction)))
    < 1e-6);
  // An action per moving object, each from the first frame to the frame
  // that closes the loop (Blender's 24 frames a second, as the file's).
  assert.equal(report.fps, 24);
  assert.equal(report.actions, 2 * sides * levels);
  assert.deepEqual(report.actionRanges, [[0, frames]]);
});
