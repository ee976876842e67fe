'use strict';
// The page around the program.  The program (torvex.js, torvex.wasm) calls
// the functions of the object makePage returns: to show a picture, to wait
// for a display frame or for input, to give the page a turn while it
// works, to hand over each finished file of a MAKE run.  The page hands
// the program the pointer and typed text through the functions the program
// exports.  The state object window.torvex tells what happened so far, for
// whoever wants to know: the browser tests and the benchmark read it.

const torvex = {
  state: 'loading',         // then 'running' and 'ended', or 'failed' when it could not start
  loadedBytes: 0,           // of torvex.wasm, while it loads
  firstMenuFrameMs: null,   // from the start of the page load to the first frame showing the menu
  inputs: 0,                // input handed to the program so far
  idleWaits: 0,             // times the program waited for the user
  upToDate: false,          // whether the canvas showed the program's screen as it was then
  resting: false,           // the program sleeps until input comes
  restedAfter: -1,          // the input count when it last went to rest
  wakeups: 0,               // times the program woke from a wait
  frames: 0,                // display frames the page asked for and had
  longPresses: 0,           // touches held long enough to be the right button
  textEntry: false,         // a field of the program takes typed text
  exitStatus: null,
  output: '',               // what the program printed
  make: null,               // the MAKE run under way: {bytes, files, written}
  zips: [],                 // {name, size, offeredMs} of each zip offered, in order
  downloaded: true,         // whether the last zip offered was downloaded
  glbs: [],                 // {name, size, offeredMs} of each glTF file offered (glb.js)
  view: null,               // the 3D view, once opened: {state, name, frames, frame, drawn}
  notices: [],              // the refusals and failures said, in order
  screenshots: 0,
};
window.torvex = torvex;

const screenWidth = 640;
const screenHeight = 350;

// The most a MAKE run may write for this page to take it.  The page holds
// only a run's zip, in the browser's blob storage; the scene files deflate
// 12 to 30 times.  Chromium 156 made the zip of a 10.9 GB run (526 MB, in
// 136 s) with no limit, but some pages' blobs could not be read back past
// 512 MB; runs up to this size make zips of at most about 170 MB in under
// half a minute, with room for the zip before and on smaller machines.
const largestRun = 2e9;
// While finished files holding more than this many bytes wait to be
// deflated, the run waits for the deflating to catch up.
const zipBacklog = 16 * 1024 ** 2;
// The program writes its files in pieces of up to 2 MiB.  Large pieces go
// into buffers of that size that come back from the deflating to be used
// again, so a run's memory stays what its backlog holds.
const pieceSize = 2 * 1024 ** 2;
let spareBuffers = [];

// A copy of what the program wrote, out of its memory.
function piece(written) {
  if (written.length < pieceSize / 2 || written.length > pieceSize) {
    const copy = new Uint8Array(written.length);
    copy.set(written);
    return copy;
  }
  const buffer = spareBuffers.pop() ?? new Uint8Array(pieceSize).buffer;
  const copy = new Uint8Array(buffer, 0, written.length);
  copy.set(written);
  return copy;
}

// Kept while a run writes, as many as its backlog and the deflate workers
// hold, so that the run makes no more than those: a fresh buffer costs
// fifteen times a copy into a used one.  A finished run's buffers go.
function spare(buffers) {
  if (run === null) {
    return;
  }
  const most = zipBacklog / pieceSize + (zipWorkers?.count ?? 0);
  for (const buffer of buffers) {
    if (buffer.byteLength === pieceSize && spareBuffers.length < most) {
      spareBuffers.push(buffer);
    }
  }
}

function element(id) {
  return document.getElementById(id);
}

function setStatus(text) {
  element('status').textContent = text;
  element('status').classList.remove('warning');
}

// A refusal or a failure, said until the next MAKE starts.
function warn(text) {
  torvex.notices.push(text);
  element('status').textContent = text;
  element('status').classList.add('warning');
}

function sizeText(bytes) {
  const units = ['bytes', 'KB', 'MB', 'GB', 'TB', 'PB', 'EB'];
  let value = bytes;
  let unit = 0;
  while (value >= 1000 && unit + 1 < units.length) {
    value /= 1000;
    unit += 1;
  }
  return unit === 0 ? `${value} bytes`
    : `${Number(value.toFixed(value < 10 ? 1 : 0))} ${units[unit]}`;
}

function offerDownload(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// The program, once it is there: its exported functions.
let program = null;

function tellProgram(call) {
  if (program !== null && torvex.state === 'running') {
    call(program);
  }
}

// ---- A MAKE run's zip ----------------------------------------------------

// zip.js for Render's zip (render/main.js), asked for when it is needed;
// a load that failed is tried again the next time.
let zipLibrary = null;

function zipModule() {
  zipLibrary ??= import('./zip-core-external.min.js').catch((error) => {
    zipLibrary = null;
    throw error;
  });
  return zipLibrary;
}

// The workers that make the runs' zips, kept from run to run: deflate
// workers (deflate-worker.js) deflate a run's files while it goes on, each
// file going to the next one free, and hand them to the zip worker
// (zip-worker.js), which puts them into the zip in their order.  One a
// core but one, up to twelve, keep up with the program (with six it
// waited for them a sixth of a run); each costs memory.  They are made
// while the page is idle after the program starts, so that a MAKE does
// not wait for them, and again after a run that failed.
class ZipWorkers {
  constructor() {
    this.run = null;  // the RunZip they work for
    this.zip = new Worker('zip-worker.js', { type: 'module' });
    this.zip.onmessage = ({ data }) => {
      if (this.run?.number === data.run) {
        this.run.heard(data);
      }
    };
    this.zip.onerror = (event) => {
      event.preventDefault();
      this.run?.failed(new Error(event.message || 'the zip worker failed'));
    };
    this.count = Math.max(1, Math.min((navigator.hardwareConcurrency || 2) - 1, 12));
    this.idle = [];
    this.queue = [];
    this.jobs = new Map();
    for (let i = 0; i < this.count; i += 1) {
      const worker = new Worker('deflate-worker.js');
      const channel = new MessageChannel();
      worker.postMessage({ zipPort: channel.port1 }, [channel.port1]);
      this.zip.postMessage({ port: channel.port2 }, [channel.port2]);
      worker.onmessage = ({ data }) => this.done(worker, data);
      worker.onerror = (event) => {
        event.preventDefault();
        this.run?.failed(new Error(event.message || 'a deflate worker failed'));
      };
      this.idle.push(worker);
    }
  }

  // Deflates a file for the zip: its run, its place in the run, name,
  // size, time and the pieces the program wrote, which go to the worker.
  // Settles once the worker is done with it.
  deflate(file) {
    return new Promise((resolve, reject) => {
      this.jobs.set(`${file.run}:${file.place}`, { resolve, reject });
      this.queue.push(file);
      this.next();
    });
  }

  next() {
    while (this.idle.length > 0 && this.queue.length > 0) {
      const file = this.queue.shift();
      this.idle.pop().postMessage(file, [...new Set(file.pieces.map((part) => part.buffer))]);
    }
  }

  done(worker, data) {
    const key = `${data.run}:${data.place}`;
    const job = this.jobs.get(key);
    this.jobs.delete(key);
    this.idle.push(worker);
    this.next();
    spare(data.buffers ?? []);
    if (data.error) {
      job?.reject(errorOf(data.error));
    } else {
      job?.resolve();
    }
  }

  // The zip of the run once it has its files.
  finish(run, filesInRun) {
    this.zip.postMessage({ run, filesInRun });
  }

  close() {
    this.zip.terminate();
    this.idle.forEach((worker) => worker.terminate());
    this.idle = [];
    this.queue = [];
  }
}

let zipWorkers = null;

function startZipWorkers() {
  if (torvex.state === 'running') {
    zipWorkers ??= new ZipWorkers();
  }
}

// Once the program has ended and no zip is being made.
function stopZipWorkers() {
  if (zipWorkers && zipWorkers.run === null && torvex.state !== 'running') {
    zipWorkers.close();
    zipWorkers = null;
  }
}

function zipWorkersFor(runZip) {
  zipWorkers ??= new ZipWorkers();
  zipWorkers.run = runZip;
  return zipWorkers;
}

// An error as a worker told it.
function errorOf({ name, message }) {
  return name === 'RangeError' ? new RangeError(message) : new Error(message);
}

let runsMade = 0;

// The files of one MAKE run as one zip, made off the page's own thread.
class RunZip {
  constructor(command, settings) {
    this.command = command;
    this.settings = settings;
    this.failure = null;
    this.files = 0;
    this.waiting = 0;      // memory held by files handed over, not yet deflated
    this.roomWaiters = [];
    runsMade += 1;
    this.number = runsMade;
    this.workers = zipWorkersFor(this);
    this.zip = new Promise((resolve, reject) => {
      this.zipArrived = resolve;
      this.zipFailed = reject;
    });
    this.zip.catch(() => {});
  }

  // What the zip worker said of this run's zip.
  heard({ blob, error }) {
    if (error) {
      this.failed(errorOf(error));
    } else {
      this.zipArrived(blob);
    }
  }

  failed(error) {
    if (this === run) {
      runFailed(error);
    } else {
      this.fail(error);
    }
  }

  // A finished file, as the pieces the program wrote.
  add(name, pieces, size) {
    if (this.failure) {
      return;
    }
    const held = pieces.reduce((sum, part) => sum + part.buffer.byteLength, 0);
    this.waiting += held;
    torvex.make.files += 1;
    torvex.make.written += size;
    const place = this.files;
    this.files += 1;
    this.workers.deflate({ run: this.number, place, name, size, lastModDate: Date.now(), pieces })
      .catch((error) => this.failed(error))
      .finally(() => {
        this.waiting -= held;
        this.wakeWaiters();
      });
  }

  hasRoom() {
    return this.waiting <= zipBacklog || this.failure !== null;
  }

  room() {
    if (this.hasRoom()) {
      return Promise.resolve();
    }
    return new Promise((resolve) => this.roomWaiters.push(resolve));
  }

  wakeWaiters() {
    if (this.hasRoom()) {
      const waiters = this.roomWaiters;
      this.roomWaiters = [];
      waiters.forEach((resolve) => resolve());
    }
  }

  // The workers go with a failed run, whatever they still hold.
  fail(error) {
    if (!this.failure) {
      this.failure = error;
      this.workers.close();
      if (zipWorkers === this.workers) {
        zipWorkers = null;
      }
      this.zipFailed(error);
      this.wakeWaiters();
    }
  }

  // The zip as a blob, read back at its end: a blob the browser could not
  // hold cannot be read.
  async finish() {
    if (!this.failure) {
      this.workers.finish(this.number, this.files);
    }
    const blob = await this.zip;
    await blob.slice(Math.max(0, blob.size - 22)).arrayBuffer();
    return blob;
  }
}

let run = null;

function tooLargeText(bytes, command) {
  return `This MAKE would write ${sizeText(bytes)} of scene files; the page holds at most `
    + `${sizeText(largestRun)}. Make them on your computer instead: ${command}`;
}

function failedText(error, command) {
  const memory = error instanceof RangeError || (error && error.name === 'NotReadableError');
  const reason = memory ? 'the browser ran out of memory for its files'
    : `its zip could not be made (${error})`;
  return `This MAKE stopped: ${reason}, and they were dropped. Make them on your computer `
    + `instead: ${command}`;
}

function takeRun(bytes, command, settings) {
  if (bytes > largestRun) {
    warn(tooLargeText(bytes, command));
    return false;
  }
  run = new RunZip(command, settings);
  torvex.make = { bytes, files: 0, written: 0, startMs: performance.now(), endMs: null };
  setStatus(`MAKE is writing up to ${sizeText(bytes)} of scene files…`);
  return true;
}

function runFailed(error) {
  if (run && !run.failure) {
    run.fail(error);
    tellProgram((p) => p._torvex_refuse_run_files());
  }
}

async function finishZip(name) {
  torvex.make.endMs = performance.now();
  const finished = run;
  run = null;
  spareBuffers = [];
  try {
    const blob = await finished.finish();
    offerZip(blob, name);
    glbOf(finished.settings);
    if (typeof renderTakesRun === 'function') {
      renderTakesRun(blob, name, finished.command);  // render/main.js
    }
  } catch (error) {
    warn(failedText(finished.failure || error, finished.command));
  } finally {
    torvex.make = null;
    if (zipWorkers?.run === finished) {
      zipWorkers.run = null;
    }
    stopZipWorkers();
  }
}

function offerZip(blob, name) {
  const link = element('download');
  if (link.href) {
    URL.revokeObjectURL(link.href);
  }
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.textContent = `Download ${name}`;
  link.hidden = false;
  torvex.downloaded = false;
  torvex.zips.push({
    name,
    size: blob.size,
    offeredMs: performance.now(),
    fileBytes: torvex.make.written,
    startMs: torvex.make.startMs,
    runEndMs: torvex.make.endMs,
  });
  setStatus(`The files of the last MAKE: ${name}, ${sizeText(blob.size)}`);
}

// ---- The run's glTF file and its 3D view (glb.js) --------------------

// What glb.js shares with the page.
const glbPage = {
  torvex,
  element,
  sizeText,
  notice: (text) => torvex.notices.push(text),
};

// glb.js, loaded at the end of the first MAKE; a load that failed is tried
// again at the next.
let glbLibrary = null;

function glbOf(settings) {
  glbLibrary ??= import('./glb.js');
  glbLibrary.then((glb) => glb.makeRunGlb(glbPage, settings), (error) => {
    glbLibrary = null;
    element('glb-status').textContent = `The run's glTF file could not be made: ${error.message}`;
  });
}

// The last MAKE's zip again, with more in it: Render's pictures.
function offerZipAgain(blob) {
  const link = element('download');
  URL.revokeObjectURL(link.href);
  link.href = URL.createObjectURL(blob);
  torvex.downloaded = false;
}

// ---- The page the program calls ----------------------------------------

function makePage(canvas) {
  const context = canvas.getContext('2d', { alpha: false });
  let frame = 0;
  let frameAsked = false;
  let frameWaiters = [];
  let inputWaiters = [];
  const turnWaiters = [];

  // Display frames come only while something waits for one: a page at
  // rest asks the browser for nothing.
  const onFrame = () => {
    frameAsked = false;
    frame += 1;
    torvex.frames += 1;
    const waiters = frameWaiters;
    frameWaiters = [];
    waiters.forEach((resolve) => resolve());
  };
  const askFrame = () => {
    if (!frameAsked) {
      frameAsked = true;
      requestAnimationFrame(onFrame);
    }
  };
  // Every input the program is handed wakes it.
  const wake = () => {
    torvex.inputs += 1;
    const waiters = inputWaiters;
    inputWaiters = [];
    waiters.forEach((resolve) => resolve());
  };
  const woken = (resolve) => () => {
    torvex.resting = false;
    torvex.wakeups += 1;
    resolve();
  };

  // A message through a channel comes back as a task of its own, at once:
  // the browser handles input and draws before it, and no timer's minimum
  // delay applies.
  const channel = new MessageChannel();
  channel.port1.onmessage = () => turnWaiters.shift()();

  return {
    present(rgba) {
      const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
      context.putImageData(new ImageData(pixels, canvas.width, canvas.height), 0, 0);
      askFrame();
    },
    frameNumber: () => frame,
    nextFrame: () => new Promise((resolve) => {
      frameWaiters.push(resolve);
      askFrame();
    }),
    nextFrameOrInput: () => new Promise((resolve) => {
      let done = false;
      const wakeOnce = woken(resolve);
      const once = () => {
        if (!done) {
          done = true;
          wakeOnce();
        }
      };
      frameWaiters.push(once);
      inputWaiters.push(once);
      askFrame();
    }),
    nextInput: () => new Promise((resolve) => {
      torvex.resting = true;
      inputWaiters.push(woken(resolve));
    }),
    wake,
    yieldToPage: () => new Promise((resolve) => {
      turnWaiters.push(resolve);
      channel.port2.postMessage(0);
    }),
    idle(upToDate) {
      torvex.idleWaits += 1;
      torvex.upToDate = upToDate;
      if (upToDate) {
        torvex.restedAfter = torvex.inputs;
      }
      if (torvex.firstMenuFrameMs === null && upToDate) {
        requestAnimationFrame(() => { torvex.firstMenuFrameMs = performance.now(); });
      }
    },
    takeRun,
    piece,
    zipFile: (name, pieces, size) => run?.add(name, pieces, size),
    zipHasRoom: () => !run || run.hasRoom(),
    zipRoom: () => (run ? run.room() : Promise.resolve()),
    finishZip,
    runFailed,
    textEntry,
    saveScreen() {
      const name = `torvex-screen-${String(torvex.screenshots).padStart(3, '0')}.png`;
      torvex.screenshots += 1;
      canvas.toBlob((blob) => offerDownload(blob, name), 'image/png');
    },
    toggleFullscreen() {
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else {
        element('frame').requestFullscreen().catch(() => {});
      }
    },
  };
}

// ---- Pointer, touch and the text field ---------------------------------

// The picture pixel under a point of the page.
function picturePoint(canvas, event) {
  const box = canvas.getBoundingClientRect();
  const x = Math.floor(((event.clientX - box.left) * screenWidth) / box.width);
  const y = Math.floor(((event.clientY - box.top) * screenHeight) / box.height);
  return [Math.min(Math.max(x, 0), screenWidth - 1), Math.min(Math.max(y, 0), screenHeight - 1)];
}

function pointAt(canvas, event) {
  const [x, y] = picturePoint(canvas, event);
  tellProgram((p) => p._torvex_point_at(x, y));
}

function press(button, down) {
  tellProgram((p) => p._torvex_press(button, down ? 1 : 0));
}

// The buttons of a mouse by the bits of PointerEvent.buttons, with the
// numbers the program takes them by (0 left, 1 middle, 2 right).
const mouseButtons = [[1, 0], [2, 2], [4, 1]];
// A touch held this long, without moving away, is the right button.
const longPressMs = 500;
const touchSlop = 12;  // CSS pixels a touch may wander and still press

function listenToPointer(canvas) {
  let heldButtons = 0;
  let touch = null;  // {id, x, y, timer, right}

  // Pressed or released buttons, however they came: chorded presses of a
  // mouse come as moves.
  const mouseButtonsNow = (event) => {
    for (const [bit, button] of mouseButtons) {
      if ((event.buttons & bit) !== (heldButtons & bit)) {
        press(button, (event.buttons & bit) !== 0);
      }
    }
    heldButtons = event.buttons;
  };

  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch') {
      if (touch !== null) {
        return;  // one finger at a time
      }
      event.preventDefault();
      if (!torvex.textEntry) {
        canvas.focus({ preventScroll: true });
      } else {
        element('typing').focus({ preventScroll: true });
      }
      pointAt(canvas, event);
      touch = { id: event.pointerId, x: event.clientX, y: event.clientY, right: false };
      touch.timer = setTimeout(() => {
        touch.right = true;
        torvex.longPresses += 1;
        press(2, true);
      }, longPressMs);
      canvas.setPointerCapture(event.pointerId);
      return;
    }
    canvas.focus({ preventScroll: true });
    event.preventDefault();
    canvas.setPointerCapture(event.pointerId);
    pointAt(canvas, event);
    mouseButtonsNow(event);
  });
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerType === 'touch') {
      if (touch === null || event.pointerId !== touch.id) {
        return;
      }
      if (Math.hypot(event.clientX - touch.x, event.clientY - touch.y) > touchSlop) {
        clearTimeout(touch.timer);
      }
      pointAt(canvas, event);
      return;
    }
    pointAt(canvas, event);
    if (event.buttons !== heldButtons) {
      mouseButtonsNow(event);
    }
  });
  const touchEnded = (event, cancelled) => {
    if (touch === null || event.pointerId !== touch.id) {
      return;
    }
    clearTimeout(touch.timer);
    if (touch.right) {
      press(2, false);
    } else if (!cancelled) {
      press(0, true);  // a tap is a click where it touched
      press(0, false);
    }
    touch = null;
  };
  canvas.addEventListener('pointerup', (event) => {
    if (event.pointerType === 'touch') {
      touchEnded(event, false);
    } else {
      mouseButtonsNow(event);
    }
  });
  canvas.addEventListener('pointercancel', (event) => {
    if (event.pointerType === 'touch') {
      touchEnded(event, true);
    } else {
      mouseButtonsNow({ buttons: 0 });
    }
  });
  canvas.addEventListener('lostpointercapture', (event) => {
    if (event.pointerType !== 'touch') {
      mouseButtonsNow({ buttons: 0 });
    }
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
}

function typeText(text) {
  for (const character of text || '') {
    tellProgram((p) => p._torvex_type(character.codePointAt(0)));
  }
}

// While a field is edited, typed text comes through a text field over the
// canvas, so that on-screen keyboards and input methods reach the program;
// its keys come to the program as the canvas's do.
function listenToTyping(typing) {
  typing.addEventListener('beforeinput', (event) => {
    switch (event.inputType) {
      case 'insertText':
      case 'insertReplacementText':
        typeText(event.data);
        break;
      case 'insertFromPaste':
      case 'insertFromDrop':
        typeText(event.dataTransfer?.getData('text/plain'));
        break;
      case 'insertLineBreak':
      case 'insertParagraph':
        typeText('\r');
        break;
      case 'deleteContentBackward':
        typeText('\b');
        break;
      case 'insertCompositionText':
        return;  // the input method's text so far; it comes when composed
      default:
        break;
    }
    event.preventDefault();
  });
  typing.addEventListener('compositionend', (event) => {
    typeText(event.data);
    typing.value = '';
  });
}

function textEntry(on) {
  torvex.textEntry = on;
  const typing = element('typing');
  const canvas = element('screen');
  if (on) {
    typing.value = '';
    if (document.activeElement === canvas) {
      typing.focus({ preventScroll: true });
    }
  } else if (document.activeElement === typing) {
    canvas.focus({ preventScroll: true });
  }
}

// ---- Focus, size and leaving -------------------------------------------

// The canvas (or its text field) has the keys; otherwise a notice over the
// canvas says how to give them back.  focused is what has the keys now.
function showFocus(focused = document.activeElement) {
  const away = torvex.state === 'running' && !element('frame').contains(focused);
  element('resume').hidden = !away;
}

// Narrow windows and phones stack the screen over the panel (style.css).
const stacked = matchMedia('(max-aspect-ratio: 4/3), (max-width: 720px)');

// Where the screen may spread: the frame beside the panel or filling the
// screen; stacked, the window's width and its height but for the panel's
// first lines.
function screenRoom() {
  const frame = element('frame');
  if (document.fullscreenElement === frame || !stacked.matches) {
    return [frame.clientWidth, frame.clientHeight];
  }
  const em = parseFloat(getComputedStyle(document.body).fontSize);
  return [document.documentElement.clientWidth, Math.max(window.innerHeight - 8 * em, 100)];
}

// The picture keeps the 4:3 of the monitor it was made for, as large as
// there is room, a whole number of screen pixels to each picture column
// once a column is at least one CSS pixel wide.
function fitCanvas() {
  const canvas = element('screen');
  const ratio = window.devicePixelRatio || 1;
  const [width, height] = screenRoom();
  const fit = Math.max(Math.min(width / screenWidth, (height * 4) / 3 / screenWidth), 0.1) * ratio;
  const whole = Math.floor(fit);
  const scale = whole >= ratio ? whole : fit;
  canvas.style.width = `${(screenWidth * scale) / ratio}px`;
  canvas.style.height = `${(screenWidth * 3 * scale) / 4 / ratio}px`;
}

function watchSize() {
  new ResizeObserver(fitCanvas).observe(element('frame'));
  window.addEventListener('resize', fitCanvas);
  stacked.addEventListener('change', fitCanvas);
  // A move to a screen of another pixel density changes no size.
  const watchRatio = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener('change', () => {
        fitCanvas();
        watchRatio();
      }, { once: true });
  };
  watchRatio();
}

// Leaving during a MAKE, or before its zip was downloaded, loses it: the
// browser asks first.
function holdOnLeaving(event) {
  if (torvex.make || !torvex.downloaded) {
    event.preventDefault();
    event.returnValue = '';
  }
}

// ---- Loading and running -----------------------------------------------

class LoadFailure extends Error {}

// A file fetched in parts, progress(loaded, total) hearing of each piece
// (total is 0 when the server does not say).  A failure says in a plain
// sentence that what (named as the server has it) could not be loaded,
// and why.  Render's POV-Ray is fetched so too (render/povray.js).
async function fetchInParts(url, what, name, progress) {
  let response;
  try {
    response = await fetch(url);
  } catch {
    throw new LoadFailure(`${what} could not be loaded: the server did not answer.`);
  }
  if (!response.ok) {
    throw new LoadFailure(`${what} could not be loaded: the server answered `
      + `${response.status} for ${name}.`);
  }
  const total = Number(response.headers.get('Content-Length')) || 0;
  const parts = [];
  let loaded = 0;
  const reader = response.body.getReader();
  for (;;) {
    const { done, value } = await reader.read();
    if (done) {
      break;
    }
    parts.push(value);
    loaded += value.length;
    progress(loaded, total);
  }
  return new Blob(parts).arrayBuffer();
}

async function fetchProgram() {
  const progress = element('progress');
  const bytes = await fetchInParts('torvex.wasm', 'The program', 'torvex.wasm', (loaded, total) => {
    torvex.loadedBytes = loaded;
    if (total > 0) {
      progress.max = total;
      progress.value = loaded;
    }
    element('loading-text').textContent = total > 0
      ? `Loading TORVEX… ${Math.round(loaded / 1024)} of ${Math.round(total / 1024)} KB`
      : `Loading TORVEX… ${Math.round(loaded / 1024)} KB`;
  });
  return new Uint8Array(bytes);
}

let page = null;

function programEnded(status) {
  torvex.state = 'ended';
  torvex.exitStatus = status;
  torvex.resting = false;
  program = null;
  // A run the program did not finish leaves no zip.
  if (run) {
    run.fail(new Error('the program ended'));
    run = null;
    torvex.make = null;
  }
  stopZipWorkers();
  setStatus(status === 0 ? 'TORVEX has ended.' : 'TORVEX stopped with an error.');
  element('ended-text').textContent = status === 0 ? 'TORVEX has ended.'
    : 'TORVEX stopped with an error.';
  element('ended').hidden = false;
  element('resume').hidden = true;
  element('restart').focus();
}

function loadFailed(message) {
  torvex.state = 'failed';
  element('loading').hidden = true;
  warn(message);
}

function setUpPage() {
  const canvas = element('screen');
  page = makePage(canvas);
  listenToPointer(canvas);
  listenToTyping(element('typing'));
  element('fullscreen').addEventListener('click', () => {
    page.toggleFullscreen();
    canvas.focus();
  });
  element('restart').addEventListener('click', startTorvex);
  // The notice gives the keys back at the press, before it would take the
  // focus itself; the press goes no further.
  element('resume').addEventListener('pointerdown', (event) => {
    event.preventDefault();
    canvas.focus({ preventScroll: true });
  });
  element('resume').addEventListener('click', () => canvas.focus({ preventScroll: true }));
  element('download').addEventListener('click', () => { torvex.downloaded = true; });
  document.addEventListener('focusin', (event) => showFocus(event.target));
  document.addEventListener('focusout', (event) => showFocus(event.relatedTarget));
  window.addEventListener('beforeunload', holdOnLeaving);
  // Leaving the program ends its run by throwing out of it.
  window.addEventListener('unhandledrejection', (event) => {
    if (event.reason && event.reason.name === 'ExitStatus') {
      event.preventDefault();
    }
  });
  watchSize();
  fitCanvas();
}

async function startTorvex() {
  if (location.protocol === 'file:') {
    loadFailed('TORVEX cannot run from a file opened in the browser: open it through a web '
      + 'server, ./run.sh --web, and the address it prints.');
    return;
  }
  if (typeof createTorvex !== 'function') {
    loadFailed('The program could not be loaded: the server did not send torvex.js.');
    return;
  }
  if (page === null) {
    setUpPage();
  }
  torvex.state = 'loading';
  torvex.exitStatus = null;
  torvex.output = '';
  element('ended').hidden = true;
  element('output').hidden = true;
  element('loading').hidden = false;
  setStatus('');
  // What the program prints; the console's colors are escape sequences,
  // which a page does not show.  The browser runtime's own messages go to
  // the console only.
  const print = (text) => {
    torvex.output += `${text.replace(/\x1b\[[0-9;]*[A-Za-z]/g, '')}\n`;
    const output = element('output');
    output.textContent = torvex.output.trim();
    output.hidden = output.textContent === '';
  };
  const canvas = element('screen');
  try {
    const wasmBinary = await fetchProgram();
    const module = {
      page,
      print,
      printErr: (text) => console.warn(text),
      onExit: programEnded,
      // The runtime's own words about a failure go to the console.
      onAbort: () => programEnded(1),
      wasmBinary,
      onRuntimeInitialized() {
        program = module;
        torvex.state = 'running';
        element('loading').hidden = true;
      },
    };
    await createTorvex(module);
  } catch (error) {
    if (error instanceof LoadFailure) {
      loadFailed(error.message);
    } else {
      console.error(error);
      loadFailed('TORVEX could not start in this browser.');
    }
    return;
  }
  canvas.focus({ preventScroll: true });
  showFocus();
  const idle = window.requestIdleCallback ?? ((call) => setTimeout(call, 0));
  idle(startZipWorkers);
}
