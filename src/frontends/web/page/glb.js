// After a MAKE, the glTF file of the run's settings, NAME.glb: made by the
// page's glTF maker (torvex-glb.js, the program's own glTF writer) in a
// worker of its own, whose memory goes with it once the file is made;
// offered beside the zip, and shown in the 3D view (view3d.js), which
// loads three.js when it is first opened.
//
// page.js hands over what it shares: {torvex, element, sizeText, notice}.

// The largest glTF file the page makes.  The maker's memory peaks at about
// three times its file (the samples and the text, the file growing in its
// file system, the copy handed over); the page then holds the file in the
// browser's blob storage, and the 3D view reads it back whole.  Files up
// to this size take a few seconds and under a gigabyte, with room for
// smaller machines.
export const largestGlb = 250e6;

let making = null;   // {worker} of the file under way
let offered = null;  // {name, blob, url} of the file offered
let view = null;     // view3d.js, once the view was opened

// Sizes to a tenth of a megabyte, so that a file just over the limit
// does not read as the limit.
function megabytes(bytes) {
  return `${Number((bytes / 1e6).toFixed(1)).toLocaleString('en')} MB`;
}

function say(page, text, warning = false) {
  const status = page.element('glb-status');
  status.textContent = text;
  status.classList.toggle('warning', warning);
  if (warning) {
    page.notice(text);
  }
}

function withdraw(page) {
  making?.worker.terminate();
  making = null;
  if (offered) {
    URL.revokeObjectURL(offered.url);
    offered = null;
  }
  page.element('download-glb').hidden = true;
  page.element('view3d').hidden = true;
  view?.close();
}

function failedText(name, error, command) {
  const memory = error.name === 'RangeError' || /memory|abort|OOM/i.test(error.message);
  const reason = memory ? 'the browser ran out of memory for it'
    : `the page's glTF maker failed (${error.message})`;
  const instead = command ? `: ${command}` : ' with torvex make --format gltf and the same settings';
  return `${name} could not be made: ${reason}. Make it on your computer instead${instead}`;
}

// The spheres and cones of a design: a sphere at each corner in each
// layer, a cone along each side in each layer, and at each corner one
// joining its layers.
function elementsOf(settings) {
  const setting = (key) => Number(settings[settings.indexOf(key) + 1]);
  const corners = setting('sides') * setting('levels');
  const layers = Math.max(setting('layers'), 1);
  const spheres = setting('sphere-radius') > 0 ? layers : 0;
  const cones = setting('cone-radius') > 0 ? layers + (layers > 1 ? 1 : 0) : 0;
  return corners * (spheres + cones);
}

function offer(page, { name, pieces }, elements) {
  const blob = new Blob(pieces, { type: 'model/gltf-binary' });
  const url = URL.createObjectURL(blob);
  offered = { name, blob, url, elements };
  const link = page.element('download-glb');
  link.href = url;
  link.download = name;
  link.textContent = `Download ${name}`;
  link.hidden = false;
  const viewButton = page.element('view3d');
  viewButton.onclick = () => openView(page);
  viewButton.hidden = false;
  page.torvex.glbs.push({ name, size: blob.size, offeredMs: performance.now() });
  say(page, `Its glTF animation, for 3D tools: ${name}, ${page.sizeText(blob.size)}`);
}

// Makes the glTF file of a finished run's settings (words for the maker),
// in place of the last run's.
export function makeRunGlb(page, settings) {
  withdraw(page);
  const nameAt = settings.indexOf('name');
  const name = `${settings[nameAt + 1]}.glb`;
  say(page, `Making ${name}…`);
  const worker = new Worker('glb-worker.js');
  const job = { worker };
  making = job;
  const fail = (error, command) => {
    if (making === job) {
      making = null;
      worker.terminate();
      say(page, failedText(name, error, command), true);
    }
  };
  worker.onmessage = ({ data }) => {
    if (data.error) {
      fail(data.error, data.command);
      return;
    }
    if (making !== job) {
      return;
    }
    making = null;
    worker.terminate();
    if (data.tooLarge) {
      say(page, `${data.name} would take up to ${megabytes(data.most)}; the page makes glTF `
        + `files of at most ${megabytes(largestGlb)}. Make it on your computer instead: `
        + `${data.command}`, true);
    } else {
      offer(page, data, elementsOf(settings));
    }
  };
  worker.onerror = (event) => {
    event.preventDefault();
    fail(new Error(event.message || 'the worker could not start'));
  };
  worker.postMessage({ settings, limit: largestGlb });
}

// The 3D view of the file offered, over the program's screen.
export async function openView(page) {
  if (!offered) {
    return;
  }
  try {
    view ??= await import('./view3d.js');
    await view.open(page, offered);
  } catch (error) {
    say(page, `The 3D view could not be shown: ${error.message}`, true);
  }
}
