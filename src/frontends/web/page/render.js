'use strict';
// Render: the frames of the page's last MAKE rendered by POV-Ray in the
// page itself, several at once, each shown as it arrives, then made into
// a looping GIF; the pictures go into the MAKE's zip.
//
// POV-Ray (povray/, built from Debian's sources) is loaded when Render is
// first pressed.  Each POV-Ray at work is a worker of its own
// (render-worker.js) that renders a run of frames through POV-Ray's
// animation loop, and the GIF is made in another (gif-worker.js).  The
// scene files are read back from the MAKE's zip as the frames need them,
// so the page holds no more of them than the POV-Rays at work do.
//
// page.js calls renderTakesRun when a MAKE's zip is offered; window.torvex.render
// tells what happened so far, for whoever wants to know (the tests and the
// benchmark).

const renderInfo = {
  state: 'none',     // 'ready' after a MAKE, 'loading', 'rendering', 'stopped', 'failed', 'gif', 'done'
  name: null,        // of the run's files, NAME
  total: 0,          // frames of the run
  done: 0,           // frames rendered at the size and quality asked
  inFlight: 0,       // frames being rendered now
  loadedBytes: 0,    // of povray.wasm, while it loads
  memoryBudget: 0,   // bytes the POV-Rays at work may take together
  passes: [],        // each Render: {frames (rendered, as they came), jobs, startMs, endMs}
  gif: null,         // {name, size, frames, fps} of the GIF offered
  zipPictures: 0,    // pictures in the zip offered
  notices: [],       // what the Render said went wrong, in order
};
torvex.render = renderInfo;

const framesPerSecond = 24;

// The quality levels of torvex render, as POV-Ray's antialiasing options.
const qualityOptions = {
  draft: ['-A'],
  normal: ['+A0.3'],
  high: ['+A0.1', '+AM2', '+R3'],
};

// What a POV-Ray at work takes, measured (README): its memory starts at
// 64 MB and grows by about 20 bytes a pixel and 8 bytes a byte of the
// frame's scene file; its threads' workers take about 32 MB beside it.
// The estimate keeps some room above those figures.
const MB = 1024 ** 2;
const memoryOfThreads = 32 * MB;
const povrayFixed = 64 * MB;
const memoryPerPixel = 24;
const memoryPerSceneByte = 9;
const pageSize = 64 * 1024;       // of WebAssembly memory
const mostPovrayMemory = 2048 * MB;  // POV-Ray's build allows no more
// Scene files handed to one POV-Ray at once, at most, besides one frame.
const chunkSceneBytes = 16 * MB;

// The POV-Rays at work take at most a quarter of the device's memory, as
// far as the browser tells it (Chromium says at most 8 GB), and 2 GB.
function memoryBudget() {
  const device = (navigator.deviceMemory || 4) * 1024 * MB;
  return Math.min(device / 4, 2048 * MB);
}

function renderElement(id) {
  return document.getElementById(id);
}

function pictureName(name, frame) {
  return `${name}${String(frame).padStart(3, '0')}.png`;
}

function sceneName(name, frame) {
  return `${name}${String(frame).padStart(3, '0')}.pov`;
}

function secondsText(seconds) {
  if (!Number.isFinite(seconds)) {
    return '…';
  }
  const whole = Math.max(0, Math.round(seconds));
  return whole < 60 ? `${whole} s` : `${Math.floor(whole / 60)} min ${whole % 60} s`;
}

// ---- The run and its pictures ------------------------------------------

// The last MAKE: its zip, its scene files in it, and the pictures
// rendered of them at one size and quality.
let renderRun = null;

async function renderTakesRun(zip, zipName, makeCommand) {
  stopRender();
  renderRun = null;
  const name = zipName.replace(/\.zip$/, '');
  let zipLibrary;
  let entries;
  try {
    zipLibrary = await zipModule();
    entries = await new zipLibrary.ZipReader(new zipLibrary.BlobReader(zip)).getEntries();
  } catch (error) {
    renderRun = null;
    showRun();
    console.error('the zip of the MAKE could not be read', error);
    return;
  }
  const byName = new Map(entries.map((entry) => [entry.filename, entry]));
  const scenes = [];
  while (byName.has(sceneName(name, scenes.length))) {
    scenes.push(byName.get(sceneName(name, scenes.length)));
  }
  renderRun = {
    zip,
    zipLibrary,
    entries,
    name,
    makeCommand,
    setup: byName.get(`${name}.inc`),
    scenes,
    vivid: byName.has(`${name}.vo`),
    pictures: new Map(),  // frame number: its PNG, a Blob
    settings: null,       // {width, height, quality} of the pictures
    gif: null,
  };
  renderInfo.state = 'ready';
  renderInfo.name = name;
  renderInfo.total = scenes.length;
  renderInfo.done = 0;
  renderInfo.inFlight = 0;
  renderInfo.gif = null;
  renderInfo.zipPictures = 0;
  showRun();
}

function wishedSettings() {
  const [width, height] = renderElement('render-size').value.split('x').map(Number);
  return { width, height, quality: renderElement('render-quality').value };
}

function sameSettings(a, b) {
  return a !== null && a.width === b.width && a.height === b.height && a.quality === b.quality;
}

function missingFrames() {
  const missing = [];
  for (let frame = 0; frame < renderRun.scenes.length; frame += 1) {
    if (!renderRun.pictures.has(frame)) {
      missing.push(frame);
    }
  }
  return missing;
}

async function sceneBytes(entry) {
  return entry.getData(new renderRun.zipLibrary.Uint8ArrayWriter());
}

// ---- Loading POV-Ray ---------------------------------------------------

// POV-Ray's compiled WebAssembly, fetched and compiled once, when Render
// is first pressed; a load that failed is tried again at the next.
let povrayModule = null;

function loadPovray() {
  povrayModule ??= fetchPovray().catch((error) => {
    povrayModule = null;
    throw error;
  });
  return povrayModule;
}

async function fetchPovray() {
  const bar = renderElement('render-load-bar');
  const text = renderElement('render-load-text');
  renderElement('render-loading').hidden = false;
  try {
    let response;
    try {
      response = await fetch('povray/povray.wasm');
    } catch {
      throw new Error('POV-Ray could not be loaded: the server did not answer.');
    }
    if (!response.ok) {
      throw new Error(`POV-Ray could not be loaded: the server answered ${response.status} `
        + 'for povray/povray.wasm.');
    }
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (total > 0) {
      bar.max = total;
    }
    const parts = [];
    const reader = response.body.getReader();
    renderInfo.loadedBytes = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) {
        break;
      }
      parts.push(value);
      renderInfo.loadedBytes += value.length;
      if (total > 0) {
        bar.value = renderInfo.loadedBytes;
      }
      const kilobytes = Math.round(renderInfo.loadedBytes / 1024);
      text.textContent = total > 0
        ? `Loading POV-Ray… ${kilobytes} of ${Math.round(total / 1024)} KB`
        : `Loading POV-Ray… ${kilobytes} KB`;
    }
    text.textContent = 'Starting POV-Ray…';
    return await WebAssembly.compile(await new Blob(parts).arrayBuffer());
  } finally {
    renderElement('render-loading').hidden = true;
  }
}

// ---- One Render: the frames missing, several POV-Rays at once ------------

// What a POV-Ray rendering these frames takes, by the estimate above.
function memoryNeed(chunk, settings) {
  return povrayFixed + memoryOfThreads + memoryPerPixel * settings.width * settings.height
    + memoryPerSceneByte * (chunk.largest + renderRun.setup.uncompressedSize)
    + chunk.bytes + renderRun.setup.uncompressedSize;
}

// The WebAssembly memory a POV-Ray given this much may grow to.
function memoryPages(reserved, chunk) {
  const pages = Math.floor((reserved - memoryOfThreads - chunk.bytes) / pageSize);
  return Math.min(Math.max(pages, povrayFixed / pageSize), mostPovrayMemory / pageSize);
}

// The frames as runs for POV-Ray's animation loop: consecutive frames,
// spread evenly over as many POV-Rays as run at once, each run's scene
// files not too many bytes.
function chunksOf(frames, count) {
  const sizeOf = (frame) => renderRun.scenes[frame].uncompressedSize;
  const chunks = [];
  const shortest = Math.floor(frames.length / count);
  const longer = frames.length % count;
  let at = 0;
  for (let i = 0; i < count && at < frames.length; i += 1) {
    const share = frames.slice(at, at + shortest + (i < longer ? 1 : 0));
    at += share.length;
    let chunk = null;
    for (const frame of share) {
      const joins = chunk !== null && frame === chunk.last + 1
        && chunk.bytes + sizeOf(frame) <= chunkSceneBytes;
      if (!joins) {
        chunk = { first: frame, last: frame, bytes: 0, largest: 0, alone: false };
        chunks.push(chunk);
      }
      chunk.last = frame;
      chunk.bytes += sizeOf(frame);
      chunk.largest = Math.max(chunk.largest, sizeOf(frame));
    }
  }
  return chunks;
}

class RenderPass {
  constructor(module, settings, frames, budget) {
    this.module = module;
    this.settings = settings;
    this.budget = budget;
    this.cores = navigator.hardwareConcurrency || 2;
    this.running = new Set();
    this.reserved = 0;
    this.ended = false;
    this.record = { frames: [], jobs: 0, startMs: performance.now(), endMs: null };
    renderInfo.passes.push(this.record);
    const oneFrame = { bytes: 0, largest: 0 };
    for (const frame of frames) {
      oneFrame.largest = Math.max(oneFrame.largest, renderRun.scenes[frame].uncompressedSize);
    }
    oneFrame.bytes = oneFrame.largest;
    const atOnce = Math.max(1, Math.floor(budget / memoryNeed(oneFrame, settings)));
    this.slots = Math.min(this.cores, atOnce);
    this.queue = chunksOf(frames, Math.min(this.slots, frames.length));
    this.finished = new Promise((resolve) => { this.finish = resolve; });
  }

  // Why the largest frame cannot be rendered here, or nothing.
  tooLarge() {
    let largest = this.queue[0];
    for (const chunk of this.queue) {
      if (chunk.largest > largest.largest) {
        largest = chunk;
      }
    }
    const frame = { bytes: largest.largest, largest: largest.largest };
    const need = memoryNeed(frame, this.settings);
    const povrayPart = need - memoryOfThreads - frame.bytes;
    if (need <= this.budget && povrayPart <= mostPovrayMemory) {
      return null;
    }
    const limit = povrayPart > mostPovrayMemory
      ? `more than POV-Ray can have in a page (${sizeText(mostPovrayMemory)})`
      : `more than this page lets POV-Ray have (${sizeText(this.budget)}, a quarter of this `
        + 'device\'s memory)';
    return `A frame of this MAKE needs about ${sizeText(need)} of memory to render at `
      + `${this.settings.width}x${this.settings.height}, ${limit}. Render it on your computer `
      + `instead: ${commandsOnComputer(this.settings)}`;
  }

  start() {
    this.fill();
    return this.finished;
  }

  // Starts POV-Rays while there are frames for them, slots and memory.
  fill() {
    while (!this.ended && this.queue.length > 0) {
      const chunk = this.queue[0];
      const aloneRunning = [...this.running].some((job) => job.chunk.alone);
      if (aloneRunning || (chunk.alone && this.running.size > 0)
        || this.running.size >= this.slots) {
        break;
      }
      const need = chunk.alone ? this.budget : memoryNeed(chunk, this.settings);
      if (this.running.size > 0 && this.reserved + need > this.budget) {
        break;
      }
      this.queue.shift();
      this.launch(chunk, need);
    }
    if (!this.ended && this.queue.length === 0 && this.running.size === 0) {
      this.end('done');
    }
  }

  async launch(chunk, need) {
    const job = { chunk, reserved: need, worker: null, next: chunk.first };
    this.running.add(job);
    this.reserved += need;
    this.record.jobs += 1;
    renderInfo.inFlight = this.running.size;
    showProgress();
    // More render threads for each POV-Ray while there are fewer of them
    // than cores.
    const threads = Math.max(1, Math.floor(this.cores / (this.running.size + this.queue.length)));
    const files = {};
    try {
      files[`${renderRun.name}.inc`] = await sceneBytes(renderRun.setup);
      for (let frame = chunk.first; frame <= chunk.last; frame += 1) {
        files[sceneName(renderRun.name, frame)] = await sceneBytes(renderRun.scenes[frame]);
      }
    } catch (error) {
      this.fail(`The scene files could not be read back from the zip (${error}).`);
      return;
    }
    if (this.ended) {
      return;
    }
    const { width, height, quality } = this.settings;
    job.worker = new Worker('render-worker.js');
    job.worker.onmessage = ({ data }) => this.heard(job, data);
    job.worker.onerror = (event) => {
      event.preventDefault();
      this.fail(`POV-Ray stopped in this browser: ${event.message || 'its worker failed'}.`);
    };
    job.worker.postMessage({
      module: this.module,
      files,
      name: renderRun.name,
      frames: [chunk.first, chunk.last],
      frameCount: renderRun.scenes.length,
      options: ['+MV2.0', '-D', `+WT${threads}`, `+W${width}`, `+H${height}`,
        ...qualityOptions[quality], '+FN'],
      memoryPages: memoryPages(need, chunk),
    }, Object.values(files).map((bytes) => bytes.buffer));
  }

  heard(job, data) {
    if (this.ended || !this.running.has(job)) {
      return;
    }
    switch (data.kind) {
      case 'frame':
        job.next = data.frame + 1;
        this.record.frames.push(data.frame);
        framePictured(data.frame, new Blob([data.png], { type: 'image/png' }));
        break;
      case 'done':
        this.release(job);
        this.fill();
        break;
      case 'failed':
        this.jobFailed(job, data);
        break;
      default:
        break;
    }
  }

  release(job) {
    job.worker?.terminate();
    this.running.delete(job);
    this.reserved -= job.reserved;
    renderInfo.inFlight = this.running.size;
    showProgress();
  }

  // A POV-Ray that ran out of memory beside others renders its frames
  // again alone, with all the memory there is; any other failure, or one
  // alone, ends the Render with POV-Ray's reasons.
  jobFailed(job, { status, reasons, memory }) {
    this.release(job);
    const frame = job.next;
    if (memory && !job.chunk.alone) {
      const again = [];
      for (let f = frame; f <= job.chunk.last; f += 1) {
        again.push({ first: f, last: f, bytes: 0, largest: 0, alone: true });
      }
      for (const chunk of again) {
        chunk.bytes = renderRun.scenes[chunk.first].uncompressedSize;
        chunk.largest = chunk.bytes;
      }
      this.queue.unshift(...again);
      this.fill();
      return;
    }
    const scene = sceneName(renderRun.name, frame);
    if (memory) {
      this.fail(`${scene} needs more memory than this page could give POV-Ray `
        + `(${sizeText(job.reserved)}). Render it on your computer instead: `
        + `${commandsOnComputer(this.settings)}`, reasons);
      return;
    }
    const said = status === null ? 'POV-Ray stopped' : `POV-Ray ended with status ${status}`;
    const lines = [...reasons];
    if (lines.some((line) => line.includes('internal nesting limit'))) {
      lines.push('(POV-Ray says so when the camera is inside too many of the scene\'s spheres '
        + 'or cones: radii under 550 keep the camera outside.)');
    }
    this.fail(`${said} on ${scene}:`, lines);
  }

  fail(text, reasons = []) {
    if (!this.ended) {
      renderNotice(text, reasons);
      this.end('failed');
    }
  }

  stop() {
    this.end('stopped');
  }

  end(how) {
    if (this.ended) {
      return;
    }
    this.ended = true;
    for (const job of this.running) {
      job.worker?.terminate();
    }
    this.running.clear();
    this.reserved = 0;
    this.queue = [];
    renderInfo.inFlight = 0;
    this.record.endMs = performance.now();
    this.finish(how);
  }
}

// The commands that render the run on a computer with TORVEX installed.
function commandsOnComputer({ width, height, quality }) {
  return `${renderRun.makeCommand}, then torvex render ${renderRun.name} --size ${width}x${height}`
    + ` --quality ${quality}`;
}

let renderPass = null;

async function startRender() {
  const run = renderRun;
  if (run === null || renderPass !== null || renderInfo.state === 'loading'
    || renderInfo.state === 'gif') {
    return;
  }
  if (!crossOriginIsolated) {
    showRun();
    return;
  }
  const settings = wishedSettings();
  if (!sameSettings(renderRun.settings, settings)) {
    dropPictures();
    renderRun.settings = settings;
  }
  clearNotice();
  const missing = missingFrames();
  if (missing.length === 0) {
    if (run.gif === null) {
      await finishRun();
    }
    return;
  }
  renderInfo.state = 'loading';
  showRun();
  let module;
  try {
    module = await loadPovray();
  } catch (error) {
    if (run === renderRun) {
      renderInfo.state = 'failed';
      renderNotice(error.message);
      showRun();
    }
    return;
  }
  if (run !== renderRun) {
    return;
  }
  renderInfo.memoryBudget = memoryBudget();
  const pass = new RenderPass(module, settings, missing, renderInfo.memoryBudget);
  const refusal = pass.tooLarge();
  if (refusal) {
    renderInfo.passes.pop();
    renderInfo.state = 'failed';
    renderNotice(refusal);
    showRun();
    return;
  }
  renderPass = pass;
  renderInfo.state = 'rendering';
  showRun();
  const progressClock = setInterval(showProgress, 1000);
  const how = await pass.start();
  clearInterval(progressClock);
  renderPass = null;
  if (run !== renderRun) {
    return;
  }
  if (how === 'done' && missingFrames().length === 0) {
    await finishRun();
    return;
  }
  renderInfo.state = how === 'done' ? 'stopped' : how;
  showRun();
  updateZip();
}

function stopRender() {
  renderPass?.stop();
}

function dropPictures() {
  renderRun.pictures.clear();
  renderRun.gif = null;
  renderInfo.done = 0;
  renderInfo.gif = null;
  renderElement('render-gif').hidden = true;
  showPicture(null);
}

function framePictured(frame, png) {
  renderRun.pictures.set(frame, png);
  renderInfo.done = renderRun.pictures.size;
  showPicture(png);
  showProgress();
}

// ---- The GIF and the zip -------------------------------------------------

async function finishRun() {
  if (renderRun.gif === null) {
    renderInfo.state = 'gif';
    showRun();
    const run = renderRun;
    try {
      const gif = await makeGif([...Array(run.scenes.length).keys()].map((f) => run.pictures.get(f)));
      if (run !== renderRun) {
        return;
      }
      run.gif = gif;
    } catch (error) {
      if (run === renderRun) {
        renderInfo.state = 'failed';
        renderNotice(`The GIF could not be made: ${error.message}`);
        showRun();
      }
      return;
    }
  }
  offerGif(renderRun.gif);
  renderInfo.state = 'done';
  showRun();
  updateZip();
}

function makeGif(pictures) {
  return new Promise((resolve, reject) => {
    const worker = new Worker('gif-worker.js', { type: 'module' });
    const text = renderElement('render-text');
    worker.onmessage = ({ data }) => {
      if (data.kind === 'progress') {
        text.textContent = `Making ${renderRun.name}.gif… ${Math.round(data.fraction * 100)}%`;
        return;
      }
      worker.terminate();
      if (data.kind === 'gif') {
        resolve(new Blob([data.bytes], { type: 'image/gif' }));
      } else {
        reject(new Error(data.message));
      }
    };
    worker.onerror = (event) => {
      event.preventDefault();
      worker.terminate();
      reject(new Error(event.message || 'its worker failed'));
    };
    worker.postMessage({ pictures, fps: framesPerSecond });
  });
}

function offerGif(gif) {
  const name = `${renderRun.name}.gif`;
  const link = renderElement('render-gif');
  if (link.href) {
    URL.revokeObjectURL(link.href);
  }
  link.href = URL.createObjectURL(gif);
  link.download = name;
  link.textContent = `Download ${name}`;
  link.hidden = false;
  renderInfo.gif = { name, size: gif.size, frames: renderRun.scenes.length, fps: framesPerSecond };
  showPicture(gif);
}

// The MAKE's zip again, with the pictures rendered so far (stored: a PNG
// is deflated already).  The MAKE's own files go in as they are in its zip.
let zipUpdates = Promise.resolve();

function updateZip() {
  const run = renderRun;
  const pictures = new Map(run.pictures);
  zipUpdates = zipUpdates.then(async () => {
    if (run !== renderRun || pictures.size === 0) {
      return;
    }
    const lib = run.zipLibrary;
    const writer = new lib.ZipWriter(new lib.BlobWriter('application/zip'), { useWebWorkers: false });
    for (const entry of run.entries) {
      const raw = await entry.getData(new lib.Uint8ArrayWriter(), { passThrough: true });
      await writer.add(entry.filename, new lib.Uint8ArrayReader(raw), {
        passThrough: true,
        compressionMethod: entry.compressionMethod,
        crc32: entry.signature,
        uncompressedSize: entry.uncompressedSize,
        lastModDate: entry.lastModDate,
      });
    }
    for (const frame of [...pictures.keys()].sort((a, b) => a - b)) {
      await writer.add(pictureName(run.name, frame), new lib.BlobReader(pictures.get(frame)),
        { level: 0 });
    }
    const zip = await writer.close();
    if (run === renderRun) {
      offerZipAgain(zip);
      renderInfo.zipPictures = pictures.size;
      showRun();
    }
  }).catch((error) => renderNotice(`The pictures could not go into the zip: ${error}`));
}

// ---- What the page shows -------------------------------------------------

function renderNotice(text, reasons = []) {
  renderInfo.notices.push([text, ...reasons].join('\n'));
  const status = renderElement('render-status');
  status.textContent = text;
  status.classList.add('warning');
  const lines = renderElement('render-reasons');
  lines.textContent = reasons.join('\n');
  lines.hidden = reasons.length === 0;
}

function clearNotice() {
  renderElement('render-status').classList.remove('warning');
  renderElement('render-status').textContent = '';
  renderElement('render-reasons').hidden = true;
}

function showPicture(blob) {
  const view = renderElement('render-view');
  const picture = renderElement('render-picture');
  if (view.href) {
    URL.revokeObjectURL(view.href);
    view.removeAttribute('href');
  }
  view.hidden = blob === null;
  if (blob !== null) {
    view.href = URL.createObjectURL(blob);
    picture.src = view.href;
  } else {
    picture.removeAttribute('src');
  }
}

function showProgress() {
  const pass = renderPass;
  const total = renderInfo.total;
  const bar = renderElement('render-bar');
  bar.max = Math.max(total, 1);
  bar.value = renderInfo.done;
  const text = `${renderInfo.done} of ${total} frames, ${renderInfo.inFlight} rendering`;
  if (pass === null) {
    renderElement('render-text').textContent = text;
    return;
  }
  // The time left from this Render's pace: the frames rendered before it
  // say nothing about it.
  const elapsed = (performance.now() - pass.record.startMs) / 1000;
  const renderedNow = pass.record.frames.length;
  const left = total - renderInfo.done;
  const seconds = renderedNow > 0 ? (elapsed / renderedNow) * left : NaN;
  renderElement('render-text').textContent = `${text}, ${secondsText(elapsed)} so far, `
    + `${secondsText(seconds)} left`;
}

function showRun() {
  const section = renderElement('render');
  if (renderRun === null) {
    section.hidden = true;
    return;
  }
  section.hidden = false;
  const start = renderElement('render-start');
  const stop = renderElement('render-stop');
  const busy = ['loading', 'rendering', 'gif'].includes(renderInfo.state);
  start.hidden = busy;
  stop.hidden = renderInfo.state !== 'rendering';
  const settings = [renderElement('render-size'), renderElement('render-quality')];
  settings.forEach((select) => { select.disabled = busy; });
  renderElement('render-progress').hidden = !(busy || renderInfo.done > 0);
  showProgress();
  const status = renderElement('render-status');
  if (status.classList.contains('warning')) {
    return;
  }
  start.disabled = false;
  if (renderRun.vivid || !renderRun.setup) {
    start.disabled = true;
    status.textContent = 'Render takes POV-Ray\'s scene files, and this MAKE wrote Vivid\'s: '
      + 'set Output to POV-Ray and MAKE again.';
  } else if (renderRun.scenes.length === 0) {
    start.disabled = true;
    status.textContent = 'This MAKE wrote no frame to render.';
  } else if (!crossOriginIsolated) {
    start.disabled = true;
    status.classList.add('warning');
    status.textContent = 'Rendering needs threads, which the browser allows only on a page '
      + 'served with the headers "Cross-Origin-Opener-Policy: same-origin" and '
      + '"Cross-Origin-Embedder-Policy: require-corp", and this server sends them not. '
      + 'Serve the page with ./run.sh --web (tools/serve-page.py), or have your server send '
      + 'those two headers.';
  } else {
    status.textContent = statusText();
  }
}

function statusText() {
  const total = renderRun.scenes.length;
  const frames = total === 1 ? '1 frame' : `${total} frames`;
  switch (renderInfo.state) {
    case 'loading':
      return 'Loading POV-Ray…';
    case 'rendering':
      return `POV-Ray renders ${frames} of ${renderRun.name}, ${renderPass?.slots ?? 1} at a time.`;
    case 'stopped':
      return `Stopped: ${renderInfo.done} of ${frames} rendered; Render goes on with the others.`;
    case 'gif':
      return `Making ${renderRun.name}.gif…`;
    case 'done': {
      const pass = renderInfo.passes.at(-1);
      const took = pass?.endMs ? ` in ${secondsText((pass.endMs - pass.startMs) / 1000)}` : '';
      const zipped = renderInfo.zipPictures === total ? ` ${renderRun.name}.zip has the pictures.`
        : '';
      return `${renderRun.name}.gif: ${frames} rendered${took}, looping at ${framesPerSecond} `
        + `frames a second, ${sizeText(renderRun.gif.size)}.${zipped}`;
    }
    default: {
      const settings = wishedSettings();
      if (renderRun.pictures.size > 0 && !sameSettings(renderRun.settings, settings)) {
        return `Render renders all ${frames} again at ${settings.width}x${settings.height}, `
          + `${settings.quality} (the pictures so far are ${renderRun.settings.width}x`
          + `${renderRun.settings.height}, ${renderRun.settings.quality}).`;
      }
      return `Render makes ${renderRun.name}.gif of the ${frames} of the last MAKE with POV-Ray, `
        + 'here in the page.';
    }
  }
}

function setUpRender() {
  renderElement('render-start').addEventListener('click', startRender);
  renderElement('render-stop').addEventListener('click', stopRender);
  for (const id of ['render-size', 'render-quality']) {
    renderElement(id).addEventListener('change', () => {
      if (renderRun !== null && !renderElement('render-status').classList.contains('warning')) {
        showRun();
      }
    });
  }
  // Leaving while POV-Ray renders loses what it is at: the browser asks.
  window.addEventListener('beforeunload', (event) => {
    if (renderPass !== null) {
      event.preventDefault();
      event.returnValue = '';
    }
  });
}

setUpRender();
