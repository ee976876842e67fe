// The run Render works on: the page's last MAKE, its scene files as they
// are in the MAKE's zip, and the pictures rendered of them at one size
// and quality.

export function pictureName(name, frame) {
  return `${name}${String(frame).padStart(3, '0')}.png`;
}

export function sceneName(name, frame) {
  return `${name}${String(frame).padStart(3, '0')}.pov`;
}

// The run of a MAKE's zip, NAME.zip: NAME000.pov, NAME001.pov, ... as
// long as they go on, and NAME.inc (or NAME.vo for Vivid's files).
export async function readRun(zipLibrary, zip, zipName, makeCommand) {
  const name = zipName.replace(/\.zip$/, '');
  const entries = await new zipLibrary.ZipReader(new zipLibrary.BlobReader(zip)).getEntries();
  const byName = new Map(entries.map((entry) => [entry.filename, entry]));
  const scenes = [];
  while (byName.has(sceneName(name, scenes.length))) {
    scenes.push(byName.get(sceneName(name, scenes.length)));
  }
  return {
    zipLibrary,
    entries,
    name,
    makeCommand,
    setup: byName.get(`${name}.inc`),
    scenes,
    vivid: byName.has(`${name}.vo`),
    pictures: new Map(),  // frame number: its PNG, a Blob
    settings: null,       // {width, height, quality} of the pictures
    gif: null,            // a Blob, once made of all the pictures
  };
}

export function sameSettings(a, b) {
  return a !== null && a.width === b.width && a.height === b.height && a.quality === b.quality;
}

export function missingFrames(run) {
  const missing = [];
  for (let frame = 0; frame < run.scenes.length; frame += 1) {
    if (!run.pictures.has(frame)) {
      missing.push(frame);
    }
  }
  return missing;
}

// The bytes of a file of the run, from its zip.
export function fileBytes(run, entry) {
  return entry.getData(new run.zipLibrary.Uint8ArrayWriter());
}

// The commands that render the run on a computer with TORVEX installed.
export function commandsOnComputer(run, { width, height, quality }) {
  return `${run.makeCommand}, then torvex render ${run.name} --size ${width}x${height}`
    + ` --quality ${quality}`;
}

// The MAKE's zip again, with the pictures rendered so far (stored: a PNG
// is deflated already).  The MAKE's own files go in as they are in its zip.
export async function zipWithPictures(run, pictures) {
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
  return writer.close();
}
