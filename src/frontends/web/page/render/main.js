// Render: the frames of the page's last MAKE rendered by POV-Ray in the
// page itself, several at once, each shown as it arrives, then made into
// a looping GIF; the pictures go into the MAKE's zip.  Stop keeps the
// frames rendered, and Render again renders only the others.
//
// page.js calls window.renderTakesRun when it offers a MAKE's zip, and
// gives zipModule, sizeText, offerZipAgain and fetchInParts; window.torvex.render tells
// what happened so far, for whoever wants to know (the tests and the
// benchmark).
import { makeGif } from './gif.js';
import { memoryBudget } from './memory.js';
import { RenderPass } from './pass.js';
import { loadPovray } from './povray.js';
import { missingFrames, readRun, sameSettings, zipWithPictures } from './run.js';
import * as view from './view.js';

const info = {
  state: 'none',     // 'ready' after a MAKE, 'loading', 'rendering', 'stopped', 'failed', 'gif', 'done'
  name: null,        // of the run's files, NAME
  total: 0,          // frames of the run
  done: 0,           // frames rendered at the size and quality asked
  inFlight: 0,       // frames being rendered now
  loadedBytes: 0,    // of povray.wasm, while it loads
  memoryBudget: 0,   // bytes the POV-Rays at work may take together
  passes: [],        // each Render's record (pass.js)
  gif: null,         // {name, size, frames, fps} of the GIF offered
  zipPictures: 0,    // pictures in the zip offered
  notices: [],       // what the Render said went wrong, in order
};
torvex.render = info;

const framesPerSecond = 24;  // as torvex render's GIF

let run = null;   // the last MAKE's (run.js)
let pass = null;  // the Render at work

function show() {
  view.showRun(info, run, { record: pass?.record ?? null, slots: pass?.slots ?? 0 });
}

function notice(text, reasons = []) {
  info.notices.push([text, ...reasons].join('\n'));
  view.showNotice(text, reasons);
}

async function takesRun(zip, zipName, makeCommand) {
  pass?.stop();
  run = null;
  view.clearNotice();
  view.offerGif(null, null);
  view.showPicture(null);
  let taken;
  try {
    taken = await readRun(await zipModule(), zip, zipName, makeCommand);
  } catch (error) {
    show();
    console.error('the zip of the MAKE could not be read', error);
    return;
  }
  run = taken;
  Object.assign(info, {
    state: 'ready', name: run.name, total: run.scenes.length, done: 0, inFlight: 0, gif: null,
    zipPictures: 0,
  });
  show();
}

function dropPictures() {
  run.pictures.clear();
  run.gif = null;
  info.done = 0;
  info.gif = null;
  view.offerGif(null, null);
  view.showPicture(null);
}

function framePictured(frame, png) {
  run.pictures.set(frame, png);
  info.done = run.pictures.size;
  view.showPicture(png);
  view.showProgress(info, pass.record);
}

async function startRender() {
  const taken = run;
  if (taken === null || pass !== null || ['loading', 'gif'].includes(info.state)
    || !crossOriginIsolated) {
    return;
  }
  const settings = view.wishedSettings();
  if (!sameSettings(taken.settings, settings)) {
    dropPictures();
    taken.settings = settings;
  }
  view.clearNotice();
  const missing = missingFrames(taken);
  if (missing.length === 0) {
    await finishRun();
    return;
  }
  info.state = 'loading';
  show();
  let module;
  view.showLoading(true);
  try {
    module = await loadPovray((loaded, total, compiling) => {
      info.loadedBytes = loaded;
      view.showLoaded(loaded, total, compiling);
    });
  } catch (error) {
    if (taken === run) {
      info.state = 'failed';
      notice(error.message);
      show();
    }
    return;
  } finally {
    view.showLoading(false);
  }
  if (taken !== run) {
    return;
  }
  info.memoryBudget = memoryBudget();
  const started = new RenderPass({
    run: taken,
    module,
    settings,
    frames: missing,
    budget: info.memoryBudget,
    onFrame: framePictured,
    onChange: () => {
      info.inFlight = started.running.size;
      view.showProgress(info, started.record);
    },
  });
  const refusal = started.tooLarge();
  if (refusal) {
    info.state = 'failed';
    notice(refusal);
    show();
    return;
  }
  pass = started;
  info.passes.push(started.record);
  info.state = 'rendering';
  show();
  const clock = setInterval(() => view.showProgress(info, started.record), 1000);
  const outcome = await started.start();
  clearInterval(clock);
  pass = null;
  if (taken !== run) {
    return;
  }
  if (outcome.how === 'done' && missingFrames(taken).length === 0) {
    await finishRun();
    return;
  }
  if (outcome.how === 'failed') {
    notice(outcome.text, outcome.reasons);
  }
  info.state = outcome.how === 'done' ? 'stopped' : outcome.how;
  show();
  updateZip();
}

// The GIF of all the frames (made once for them), offered and shown.
async function finishRun() {
  const taken = run;
  if (taken.gif === null) {
    info.state = 'gif';
    show();
    try {
      const pictures = taken.scenes.map((_, frame) => taken.pictures.get(frame));
      const gif = await makeGif(pictures, framesPerSecond,
        (fraction) => view.showGifMade(`${taken.name}.gif`, fraction));
      if (taken !== run) {
        return;
      }
      taken.gif = gif;
    } catch (error) {
      if (taken === run) {
        info.state = 'failed';
        notice(`The GIF could not be made: ${error.message}`);
        show();
      }
      return;
    }
  }
  const name = `${taken.name}.gif`;
  view.offerGif(name, taken.gif);
  view.showPicture(taken.gif);
  info.gif = { name, size: taken.gif.size, frames: taken.scenes.length, fps: framesPerSecond };
  info.state = 'done';
  show();
  updateZip();
}

// The zip offered again with the pictures so far, one update after another.
let zipUpdates = Promise.resolve();

function updateZip() {
  const taken = run;
  const pictures = new Map(taken.pictures);
  zipUpdates = zipUpdates.then(async () => {
    if (taken !== run || pictures.size === 0) {
      return;
    }
    const zip = await zipWithPictures(taken, pictures);
    if (taken === run) {
      offerZipAgain(zip);
      info.zipPictures = pictures.size;
      show();
    }
  }).catch((error) => notice(`The pictures could not go into the zip: ${error}`));
}

view.listen({
  start: startRender,
  stop: () => pass?.stop(),
  settingsChanged: () => {
    if (run !== null && !view.noticeShown()) {
      show();
    }
  },
});
// Leaving while POV-Ray renders loses what it is at: the browser asks.
window.addEventListener('beforeunload', (event) => {
  if (pass !== null) {
    event.preventDefault();
    event.returnValue = '';
  }
});
window.renderTakesRun = takesRun;
