'use strict';
// The page around the program.  The program (torvex.js) calls the functions
// of the object makePage returns: to show a picture, to wait for a display
// frame, to give the page a turn while it works, to offer the zip of a MAKE
// run.  The state object window.torvex tells what happened so far, for
// whoever wants to know: the browser tests read it.

const torvex = {
  state: 'loading',         // then 'running', 'ended'
  firstMenuFrameMs: null,   // from the start of the page load to the first frame showing the menu
  idleWaits: 0,             // times the program waited for the user
  upToDate: false,          // whether the canvas showed the program's screen as it was then
  exitStatus: null,
  output: '',               // what the program printed
  zips: [],                 // {name, size, offeredMs} of each zip offered, in order
  screenshots: 0,
};
window.torvex = torvex;

function element(id) {
  return document.getElementById(id);
}

function setStatus(text) {
  element('status').textContent = text;
}

function offerDownload(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

function makePage(canvas) {
  const context = canvas.getContext('2d', { alpha: false });
  let frame = 0;
  let frameWaiters = [];
  let idleWaiters = [];
  const turnWaiters = [];
  let zipParts = [];

  const wakeIdle = () => {
    const waiters = idleWaiters;
    idleWaiters = [];
    waiters.forEach((resolve) => resolve());
  };
  const onFrame = () => {
    frame += 1;
    const waiters = frameWaiters;
    frameWaiters = [];
    waiters.forEach((resolve) => resolve());
    wakeIdle();
    requestAnimationFrame(onFrame);
  };
  requestAnimationFrame(onFrame);

  // A message through a channel comes back as a task of its own, at once:
  // the browser handles input and draws before it, and no timer's minimum
  // delay applies.
  const channel = new MessageChannel();
  channel.port1.onmessage = () => turnWaiters.shift()();

  return {
    present(rgba) {
      const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
      context.putImageData(new ImageData(pixels, canvas.width, canvas.height), 0, 0);
    },
    frameNumber: () => frame,
    nextFrame: () => new Promise((resolve) => frameWaiters.push(resolve)),
    nextFrameOrInput: () => new Promise((resolve) => idleWaiters.push(resolve)),
    wake: wakeIdle,
    yieldToPage: () => new Promise((resolve) => {
      turnWaiters.push(resolve);
      channel.port2.postMessage(0);
    }),
    idle(upToDate) {
      torvex.idleWaits += 1;
      torvex.upToDate = upToDate;
      if (torvex.state === 'loading' && upToDate) {
        torvex.state = 'running';
        setStatus('');
        requestAnimationFrame(() => { torvex.firstMenuFrameMs = performance.now(); });
      }
    },
    addZipPart(bytes) {
      zipParts.push(bytes);
    },
    offerZip(name) {
      const blob = new Blob(zipParts, { type: 'application/zip' });
      zipParts = [];
      const link = element('download');
      if (link.href) {
        URL.revokeObjectURL(link.href);
      }
      link.href = URL.createObjectURL(blob);
      link.download = name;
      link.textContent = `Download ${name}`;
      link.hidden = false;
      torvex.zips.push({ name, size: blob.size, offeredMs: performance.now() });
      setStatus(`The files of the last MAKE: ${name}, ${Math.ceil(blob.size / 1024)} KB`);
    },
    zipFailed(reason) {
      zipParts = [];
      setStatus(reason);
    },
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

let page = null;

function programEnded(status) {
  torvex.state = 'ended';
  torvex.exitStatus = status;
  setStatus(status === 0 ? 'TORVEX has ended.' : 'TORVEX stopped with an error.');
  element('restart').hidden = false;
  element('restart').focus();
}

function startTorvex() {
  const canvas = element('screen');
  if (page === null) {
    page = makePage(canvas);
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    canvas.addEventListener('pointerdown', () => canvas.focus());
    element('fullscreen').addEventListener('click', () => {
      page.toggleFullscreen();
      canvas.focus();
    });
    element('restart').addEventListener('click', startTorvex);
    // Leaving the program ends its run by throwing out of it.
    window.addEventListener('unhandledrejection', (event) => {
      if (event.reason && event.reason.name === 'ExitStatus') {
        event.preventDefault();
      }
    });
  }
  torvex.state = 'loading';
  torvex.exitStatus = null;
  torvex.output = '';
  element('restart').hidden = true;
  element('output').hidden = true;
  setStatus('Loading…');
  // The console's colors are escape sequences, which a page does not show.
  const print = (text) => {
    torvex.output += `${text.replace(/\x1b\[[0-9;]*[A-Za-z]/g, '')}\n`;
    const output = element('output');
    output.textContent = torvex.output.trim();
    output.hidden = output.textContent === '';
  };
  createTorvex({ page, print, printErr: print, onExit: programEnded })
    .catch((error) => setStatus(`TORVEX could not start: ${error}`));
  canvas.focus();
}
