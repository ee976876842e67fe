// three.js's glTF loader reads the file back and plays its animation: in
// the middle of every frame checked, each sphere's centre and each
// cylinder's ends are the points of that frame's POV-Ray scene file,
// converted to glTF's coordinates; a side without a cone there has its
// cylinders shrunk to nothing.  The camera and the lights are the setup
// file's.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';

import * as THREE from 'three';
import { GLTFLoader } from 'three/examples/jsm/loaders/GLTFLoader.js';

import { inGltf, readFrame, readSetup } from './pov_scene.mjs';
import { make, makeGlb, readArrayBuffer } from './support.mjs';

// glTF holds single-precision floats.  A sphere's centre is a translation
// of its corner's node: the float nearest the printed number.  A
// cylinder's far end goes through the side's turn and length as floats
// too: within a few of their roundings, relative to the side's reach.
const floatRounding = 2 ** -24;

// The same numbers, a zero of either sign being zero.
function expectSame(actual, expected, what) {
  assert.ok(actual.length === expected.length && actual.every((v, k) => v === expected[k]),
    `${what}: ${actual} against ${expected}`);
}

function expectSphereAt(actual, expected, what) {
  expectSame(actual, inGltf(expected).map(Math.fround), what);
}

function expectNear(actual, expected, reach, what) {
  const want = inGltf(expected);
  const tolerance = 8 * floatRounding * reach;
  for (let k = 0; k < 3; ++k) {
    assert.ok(Math.abs(actual[k] - want[k]) <= tolerance,
      `${what}: ${actual} against ${want} (within ${tolerance})`);
  }
}

const origin = new THREE.Vector3(0, 0, 0);
const alongY = new THREE.Vector3(0, 1, 0);

function worldPoint(node, local) {
  return local.clone().applyMatrix4(node.matrixWorld).toArray();
}

async function loadGlb(file) {
  const gltf = await new GLTFLoader().parseAsync(readArrayBuffer(file), '');
  const mixer = new THREE.AnimationMixer(gltf.scene);
  mixer.clipAction(gltf.animations[0]).play();
  return { gltf, mixer };
}

// Node names as three.js keeps them: blanks become underscores.
function node(scene, name) {
  const found = scene.getObjectByName(name.replaceAll(' ', '_'));
  assert.ok(found, `no node ${name}`);
  return found;
}

function expectFrame(scene, levels, layers) {
  let vanished = 0;
  levels.forEach((sides, level) => {
    sides.forEach((side, corner) => {
      const name = `L${level} C${corner}`;
      assert.equal(side.spheres.length, layers, name);
      side.spheres.forEach((sphere, d) => {
        expectSphereAt(worldPoint(node(scene, `${name} sphere D${d}`), origin), sphere,
          `${name} sphere D${d}`);
      });
      for (let d = 0; d < layers; ++d) {
        const cylinder = node(scene, `${name} side D${d}`);
        const start = worldPoint(cylinder, origin);
        const end = worldPoint(cylinder, alongY);
        if (side.cones.length === 0) {
          // Nothing left of it: every point of the cylinder on one.
          assert.deepEqual(cylinder.matrixWorld.elements.slice(0, 11).filter((e) => e !== 0)
            .length, 0, `${name} side D${d} has no cone in the scene file`);
          continue;
        }
        const cone = side.cones[d];
        const reach = Math.hypot(cone.start.x, cone.start.h) + Math.hypot(cone.end.x, cone.end.h);
        expectSphereAt(start, cone.start, `${name} side D${d} start`);
        expectNear(end, cone.end, reach, `${name} side D${d} end`);
      }
      vanished += side.cones.length === 0 ? 1 : 0;
      if (layers > 1) {
        const join = node(scene, `${name} join`);
        expectSphereAt(worldPoint(join, origin), side.join.start, `${name} join start`);
        expectNear(worldPoint(join, alongY), side.join.end, 50 * layers, `${name} join end`);
      }
    });
  });
  return vanished;
}

const designs = [
  {
    name: 'the heptagon about y in three layers',
    args: ['--sides', '7', '--levels', '14', '--layers', '3', '--frames', '36', '--rotation', 'y'],
    fps: 24, frames: 36, layers: 3, checked: [0, 1, 17, 35], vanishing: false,
  },
  {
    // A quarter turn about x flattens the square: two sides lose their
    // length in frames 1 and 3.
    name: 'a square about x in two layers at 30 frames a second',
    args: ['--sides', '4', '--levels', '3', '--layers', '2', '--frames', '4', '--rotation', 'x',
      '--fps', '30'],
    fps: 30, frames: 4, layers: 2, checked: [0, 1, 2, 3], vanishing: true,
  },
];

for (const design of designs) {
  test(`the glTF animation has the scene files' points: ${design.name}`, async () => {
    const { file } = makeGlb('geometry', design.args);
    const povArgs = design.args.filter((arg, i, all) => arg !== '--fps' && all[i - 1] !== '--fps');
    const pov = make('geometry-pov', ['--name', 'SPIR', ...povArgs]);
    const { gltf, mixer } = await loadGlb(file);

    const clip = gltf.animations[0];
    assert.equal(clip.duration, Math.fround(design.frames / design.fps));
    for (const track of clip.tracks) {
      // The sample after the last frame is the first again: a seamless loop.
      const size = track.getValueSize();
      assert.equal(track.times.length, design.frames + 1, track.name);
      assert.deepEqual(track.values.slice(-size), track.values.slice(0, size), track.name);
    }

    let vanished = 0;
    for (const frame of design.checked) {
      mixer.setTime((frame + 0.5) / design.fps);
      gltf.scene.updateMatrixWorld(true);
      const frameFile = path.join(pov, `SPIR${String(frame).padStart(3, '0')}.pov`);
      vanished += expectFrame(gltf.scene, readFrame(frameFile), design.layers);
    }
    assert.equal(vanished > 0, design.vanishing, `${vanished} sides without a cone`);
  });
}

test('the camera and the lights are the setup file\'s', async () => {
  const { file } = makeGlb('setup', []);
  const setup = readSetup(path.join(make('setup-pov', ['--name', 'SPIR']), 'SPIR.inc'));
  const { gltf } = await loadGlb(file);
  gltf.scene.updateMatrixWorld(true);

  const { location, direction, right, upIsY } = setup.camera;
  assert.ok(upIsY);
  assert.equal(gltf.cameras.length, 1);
  const camera = gltf.cameras[0];
  expectSame(camera.getWorldPosition(new THREE.Vector3()).toArray(),
    [location[0], location[1], -location[2]], 'the camera');
  // It looks along its -z, at the origin: POV-Ray's +z.
  expectSame(camera.getWorldDirection(new THREE.Vector3()).toArray(), [0, 0, -1], 'its view');
  // The picture plane lies |direction| away, |right| wide and 1 high.
  const yfov = 2 * Math.atan(0.5 / Math.hypot(...direction));
  assert.ok(Math.abs(camera.fov - THREE.MathUtils.radToDeg(yfov)) < 1e-12, `${camera.fov}`);
  assert.ok(Math.abs(camera.aspect - Math.hypot(...right)) < 1e-15, `${camera.aspect}`);

  const lights = [];
  gltf.scene.traverse((object) => object.isPointLight && lights.push(object));
  assert.equal(lights.length, setup.lights.length);
  lights.forEach((light, i) => {
    const { location: at, color } = setup.lights[i];
    expectSame(light.getWorldPosition(new THREE.Vector3()).toArray(), [at[0], at[1], -at[2]],
      light.name);
    assert.deepEqual(light.color.toArray().map(Math.fround), color.map(Math.fround));
    assert.equal(light.decay, 2);
    // As bright at the spiral's centre as POV-Ray's light is everywhere.
    assert.ok(Math.abs(light.intensity / (Math.PI * Math.hypot(...at) ** 2) - 1) < 1e-12);
  });
});
