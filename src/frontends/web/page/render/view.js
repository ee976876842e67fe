// What the page shows of Render (the section #render of index.html): its
// settings, buttons, progress line, status and POV-Ray's reasons, the
// last frame rendered or the GIF.
//
// sizeText comes from page.js.
import { sameSettings } from './run.js';

function element(id) {
  return document.getElementById(id);
}

function secondsText(seconds) {
  if (!Number.isFinite(seconds)) {
    return '…';
  }
  const whole = Math.max(0, Math.round(seconds));
  return whole < 60 ? `${whole} s` : `${Math.floor(whole / 60)} min ${whole % 60} s`;
}

export function wishedSettings() {
  const [width, height] = element('render-size').value.split('x').map(Number);
  return { width, height, quality: element('render-quality').value };
}

export function listen({ start, stop, settingsChanged }) {
  element('render-start').addEventListener('click', start);
  element('render-stop').addEventListener('click', stop);
  for (const id of ['render-size', 'render-quality']) {
    element(id).addEventListener('change', settingsChanged);
  }
}

// ---- Loading POV-Ray ---------------------------------------------------

export function showLoading(on) {
  element('render-loading').hidden = !on;
}

export function showLoaded(loaded, total, compiling) {
  const bar = element('render-load-bar');
  const text = element('render-load-text');
  if (total > 0) {
    bar.max = total;
    bar.value = loaded;
  }
  const kilobytes = Math.round(loaded / 1024);
  if (compiling) {
    text.textContent = 'Starting POV-Ray…';
  } else {
    text.textContent = total > 0
      ? `Loading POV-Ray… ${kilobytes} of ${Math.round(total / 1024)} KB`
      : `Loading POV-Ray… ${kilobytes} KB`;
  }
}

// ---- What went wrong ---------------------------------------------------

export function showNotice(text, reasons = []) {
  const status = element('render-status');
  status.textContent = text;
  status.classList.add('warning');
  const lines = element('render-reasons');
  lines.textContent = reasons.join('\n');
  lines.hidden = reasons.length === 0;
}

export function clearNotice() {
  element('render-status').classList.remove('warning');
  element('render-status').textContent = '';
  element('render-reasons').hidden = true;
}

export function noticeShown() {
  return element('render-status').classList.contains('warning');
}

// ---- The pictures ------------------------------------------------------

// The link at the blob's own address, shown, or hidden for null; the
// address it had goes.
function linkTo(link, blob) {
  if (link.href) {
    URL.revokeObjectURL(link.href);
    link.removeAttribute('href');
  }
  link.hidden = blob === null;
  if (blob !== null) {
    link.href = URL.createObjectURL(blob);
  }
}

// The picture shown (a frame, or the GIF), or none for null.
export function showPicture(blob) {
  const view = element('render-view');
  const picture = element('render-picture');
  linkTo(view, blob);
  if (blob !== null) {
    picture.src = view.href;
  } else {
    picture.removeAttribute('src');
  }
}

// The GIF's download, NAME.gif, or none for null.
export function offerGif(name, gif) {
  const link = element('render-gif');
  linkTo(link, gif);
  if (gif !== null) {
    link.download = name;
    link.textContent = `Download ${name}`;
  }
}

export function showGifMade(name, fraction) {
  element('render-text').textContent = `Making ${name}… ${Math.round(fraction * 100)}%`;
}

// ---- Progress and status -----------------------------------------------

// One line: frames done, in flight, and while a Render runs the time so
// far and the time left at its pace (the frames rendered before it say
// nothing of that pace).
export function showProgress(info, record) {
  const bar = element('render-bar');
  bar.max = Math.max(info.total, 1);
  bar.value = info.done;
  const text = `${info.done} of ${info.total} frames, ${info.inFlight} rendering`;
  if (record === null) {
    element('render-text').textContent = text;
    return;
  }
  const elapsed = (performance.now() - record.startMs) / 1000;
  const renderedNow = record.frames.length;
  const left = info.total - info.done;
  const seconds = renderedNow > 0 ? (elapsed / renderedNow) * left : NaN;
  element('render-text').textContent = `${text}, ${secondsText(elapsed)} so far, `
    + `${secondsText(seconds)} left`;
}

// The whole section for the run (null: none, the section hidden); record
// and slots are the running Render's, or null.
export function showRun(info, run, { record, slots }) {
  const section = element('render');
  section.hidden = run === null;
  if (run === null) {
    return;
  }
  const start = element('render-start');
  const busy = ['loading', 'rendering', 'gif'].includes(info.state);
  start.hidden = busy;
  element('render-stop').hidden = info.state !== 'rendering';
  for (const id of ['render-size', 'render-quality']) {
    element(id).disabled = busy;
  }
  element('render-progress').hidden = !(busy || info.done > 0);
  showProgress(info, record);
  if (noticeShown()) {
    return;
  }
  const status = element('render-status');
  start.disabled = true;
  if (run.vivid || !run.setup) {
    status.textContent = 'Render takes POV-Ray\'s scene files, and this MAKE wrote Vivid\'s: '
      + 'set Output to POV-Ray and MAKE again.';
  } else if (run.scenes.length === 0) {
    status.textContent = 'This MAKE wrote no frame to render.';
  } else if (!crossOriginIsolated) {
    showNotice('Rendering needs threads, which the browser allows only on a page served with '
      + 'the headers "Cross-Origin-Opener-Policy: same-origin" and '
      + '"Cross-Origin-Embedder-Policy: require-corp", and this server sends them not. '
      + 'Serve the page with ./run.sh --web (tools/serve-page.py), or have your server send '
      + 'those two headers.');
  } else {
    start.disabled = false;
    status.textContent = statusText(info, run, slots);
  }
}

function statusText(info, run, slots) {
  const total = run.scenes.length;
  const frames = total === 1 ? '1 frame' : `${total} frames`;
  const settings = wishedSettings();
  const busy = ['loading', 'rendering', 'gif'].includes(info.state);
  if (!busy && run.pictures.size > 0 && !sameSettings(run.settings, settings)) {
    return `Render renders all ${frames} again at ${settings.width}x${settings.height}, `
      + `${settings.quality} (the pictures so far are ${run.settings.width}x`
      + `${run.settings.height}, ${run.settings.quality}).`;
  }
  switch (info.state) {
    case 'loading':
      return 'Loading POV-Ray…';
    case 'rendering':
      return `POV-Ray renders ${frames} of ${run.name}, ${slots} at a time.`;
    case 'stopped':
      return `Stopped: ${info.done} of ${frames} rendered; Render goes on with the others.`;
    case 'gif':
      return `Making ${run.name}.gif…`;
    case 'done': {
      const pass = info.passes.at(-1);
      const took = pass?.endMs ? ` in ${secondsText((pass.endMs - pass.startMs) / 1000)}` : '';
      const zipped = info.zipPictures === total ? ` ${run.name}.zip has the pictures.` : '';
      return `${info.gif.name}: ${frames} rendered${took}, looping at ${info.gif.fps} `
        + `frames a second, ${sizeText(info.gif.size)}.${zipped}`;
    }
    default:
      return `Render makes ${run.name}.gif of the ${frames} of the last MAKE with POV-Ray, `
        + 'here in the page.';
  }
}
