// The 3D view of a run's glTF file, over the program's screen: three.js's
// glTF loader reads the same NAME.glb the page offers, its animation plays
// and its own three point lights light it; a drag of the mouse or a finger
// turns it, the wheel or two fingers bring it nearer, the right button or
// two fingers move it aside (three.js's orbit controls).  Space pauses and
// plays, Esc closes.  glb.js loads this module when the view is first
// opened, and three.js with it.
import { AnimationMixer, InstancedMesh, PerspectiveCamera, WebGLRenderer } from 'three';
import { GLTFLoader } from 'three/addons/loaders/GLTFLoader.js';
import { OrbitControls } from 'three/addons/controls/OrbitControls.js';

// The most spheres and cones the view draws.  Stepping the animation of
// 20,000 (three.js's mixer and the nodes' matrices) took about 32 ms a
// frame in Chromium on this project's machines, 12,000 about 20 ms: a
// larger design would play in jerks.
export const largestView = 20000;

let parts = null;  // the view's elements, renderer and controls, made once
// The file shown: {file, scene, camera, mixer, action, frames, batches}.
let shown = null;
let loading = null;
let drawAsked = false;
let lastDrawMs = null;  // while playing: when the last frame was drawn

// What the view does, in window.torvex.view: its state ('loading',
// 'playing', 'paused', 'too large', 'no WebGL', 'failed' or 'closed'), the
// file, its frames and lights, the frame shown, the draws so far, and
// whether the canvas shows the view as it is (upToDate).
function state(page) {
  page.torvex.view ??= {
    state: 'closed', name: null, frames: 0, lights: 0, frame: 0, drawn: 0, upToDate: false,
  };
  return page.torvex.view;
}

function makeParts(page) {
  const panel = document.createElement('section');
  panel.id = 'view3d-panel';
  panel.hidden = true;
  panel.innerHTML = `
    <canvas id="view3d-canvas" tabindex="0"></canvas>
    <div id="view3d-bar">
      <span id="view3d-title"></span>
      <button id="view3d-pause" type="button">Pause</button>
      <button id="view3d-close" type="button">Close</button>
    </div>
    <p id="view3d-note" hidden></p>`;
  page.element('frame').append(panel);
  const canvas = panel.querySelector('canvas');
  // A browser without WebGL has no renderer: the view then says so.
  let renderer = null;
  try {
    renderer = new WebGLRenderer({ canvas, antialias: true, preserveDrawingBuffer: true });
    renderer.setClearColor(0x000000);
  } catch (error) {
    console.warn(error);
  }
  const controls = new OrbitControls(new PerspectiveCamera(), canvas);
  controls.addEventListener('change', () => askDraw(page));
  canvas.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') {
      close();
    } else if (event.key === ' ') {
      togglePause(page);
    } else {
      return;
    }
    event.preventDefault();
  });
  panel.querySelector('#view3d-pause').addEventListener('click', () => togglePause(page));
  panel.querySelector('#view3d-close').addEventListener('click', close);
  // The view takes the screen's place and size.
  const screen = page.element('screen');
  new ResizeObserver(() => fit(page)).observe(screen);
  parts = { page, panel, canvas, renderer, controls, screen };
}

function fit(page) {
  const { canvas, renderer, screen } = parts;
  const { width, height } = screen.getBoundingClientRect();
  if (width === 0 || height === 0) {
    return;
  }
  canvas.style.width = `${width}px`;
  canvas.style.height = `${height}px`;
  if (!renderer) {
    return;
  }
  renderer.setPixelRatio(window.devicePixelRatio || 1);
  renderer.setSize(width, height, false);
  if (shown) {
    shown.camera.aspect = width / height;
    shown.camera.updateProjectionMatrix();
  }
  askDraw(page);
}

function note(text) {
  const element = parts.panel.querySelector('#view3d-note');
  element.textContent = text;
  element.hidden = !text;
}

// The file's own camera, where the scene files' camera stands: the view
// opens on the picture POV-Ray renders, and turns about the spiral's
// centre from there.
function cameraFor(gltf, aspect) {
  const scene = gltf.cameras[0];
  const camera = new PerspectiveCamera(scene.fov, aspect, scene.near, scene.far);
  scene.getWorldPosition(camera.position);
  return camera;
}

// Every sphere and every cone of a level is a node of the level's sphere
// or cylinder mesh.  The view draws each of those meshes once, as
// instances where the animation puts its nodes, instead of a draw for
// each node.
function batchesOf(scene) {
  const users = new Map();
  scene.traverse((object) => {
    if (object.isMesh) {
      const key = `${object.geometry.uuid} ${object.material.uuid}`;
      if (!users.has(key)) {
        users.set(key, []);
      }
      users.get(key).push(object);
    }
  });
  const batches = [];
  for (const nodes of users.values()) {
    const { geometry, material } = nodes[0];
    const instances = new InstancedMesh(geometry, material, nodes.length);
    // The instances move every frame: no bounds to cull them by.
    instances.frustumCulled = false;
    nodes.forEach((node) => { node.visible = false; });
    batches.push({ instances, nodes });
  }
  batches.forEach(({ instances }) => scene.add(instances));
  return batches;
}

function place({ scene, batches }) {
  scene.updateMatrixWorld();
  for (const { instances, nodes } of batches) {
    nodes.forEach((node, i) => instances.setMatrixAt(i, node.matrixWorld));
    instances.instanceMatrix.needsUpdate = true;
  }
}

function dispose(old) {
  old.mixer.stopAllAction();
  old.batches.forEach(({ instances }) => instances.dispose());
  old.scene.traverse((object) => {
    object.geometry?.dispose();
    object.material?.dispose();
  });
}

async function load(page, file) {
  const view = state(page);
  view.state = 'loading';
  view.name = file.name;
  note(`Loading ${file.name}…`);
  const buffer = await file.blob.arrayBuffer();
  const gltf = await new GLTFLoader().parseAsync(buffer, '');
  const scene = gltf.scene;
  const clip = gltf.animations[0];
  const mixer = new AnimationMixer(scene);
  const action = mixer.clipAction(clip);
  action.play();
  const { canvas } = parts;
  const camera = cameraFor(gltf, (canvas.clientWidth || 4) / (canvas.clientHeight || 3));
  if (shown) {
    dispose(shown);
  }
  const batches = batchesOf(scene);
  shown = { file, scene, camera, mixer, action, frames: clip.tracks[0].times.length - 1, batches };
  parts.controls.object = camera;
  parts.controls.target.set(0, 0, 0);
  parts.controls.maxDistance = camera.far / 2;
  parts.controls.update();
  view.frames = shown.frames;
  view.lights = 0;
  scene.traverse((object) => { view.lights += object.isLight ? 1 : 0; });
  note('');
}

// The frame of the run the animation shows: its samples step from one
// frame to the next every 1/fps seconds.
function shownFrame() {
  const { action, frames } = shown;
  const duration = action.getClip().duration;
  return Math.min(frames - 1, Math.floor((action.time / duration) * frames + 1e-9));
}

function askDraw(page) {
  if (!drawAsked && shown && !parts.panel.hidden) {
    drawAsked = true;
    state(page).upToDate = false;
    requestAnimationFrame((nowMs) => draw(page, nowMs));
  }
}

function draw(page, nowMs) {
  drawAsked = false;
  if (!shown || parts.panel.hidden) {
    return;
  }
  const view = state(page);
  const playing = view.state === 'playing';
  if (playing) {
    shown.mixer.update(lastDrawMs === null ? 0 : (nowMs - lastDrawMs) / 1000);
    lastDrawMs = nowMs;
  }
  place(shown);
  parts.renderer.render(shown.scene, shown.camera);
  view.frame = shownFrame();
  view.drawn += 1;
  view.upToDate = true;
  if (playing) {
    askDraw(page);
  }
}

function togglePause(page) {
  const view = state(page);
  if (view.state !== 'playing' && view.state !== 'paused') {
    return;
  }
  view.state = view.state === 'playing' ? 'paused' : 'playing';
  parts.panel.querySelector('#view3d-pause').textContent = view.state === 'playing' ? 'Pause' : 'Play';
  lastDrawMs = null;
  askDraw(page);
}

// Opens the view on a file the page offers: {name, blob, elements}.
export async function open(page, file) {
  if (!parts) {
    makeParts(page);
  }
  const view = state(page);
  parts.panel.hidden = false;
  parts.panel.setAttribute('aria-label', `3D view of ${file.name}`);
  parts.panel.querySelector('#view3d-title').textContent = file.name;
  parts.panel.querySelector('#view3d-pause').textContent = 'Pause';
  parts.canvas.focus({ preventScroll: true });
  fit(page);
  if (!parts.renderer) {
    view.state = 'no WebGL';
    view.name = file.name;
    note(`This browser shows no 3D graphics here (its WebGL is off or missing). Open ${file.name} `
      + 'in Blender or another 3D tool instead.');
    return;
  }
  if (file.elements > largestView) {
    view.state = 'too large';
    view.name = file.name;
    note(`This design has ${file.elements.toLocaleString('en')} spheres and cones; the 3D view `
      + `shows up to ${largestView.toLocaleString('en')}. Open ${file.name} in Blender or another `
      + '3D tool instead.');
    return;
  }
  if (shown?.file !== file) {
    const current = load(page, file);
    loading = current;
    try {
      await current;
    } catch (error) {
      if (loading === current) {
        view.state = 'failed';
        note(`${file.name} could not be shown: ${error.message}`);
      }
      return;
    }
    if (loading !== current || parts.panel.hidden) {
      return;
    }
  }
  view.state = 'playing';
  lastDrawMs = null;
  fit(page);
  askDraw(page);
}

export function close() {
  if (!parts || parts.panel.hidden) {
    return;
  }
  state(parts.page).state = 'closed';
  parts.panel.hidden = true;
  parts.screen.focus({ preventScroll: true });
}
