'use strict';
// One POV-Ray at work for the page's Render (pass.js): a run of frames of
// a MAKE, rendered through POV-Ray's animation loop, each picture handed to
// the page as soon as POV-Ray has written it.
//
// The page sends one job: { module, files, name, frames: [first, last],
// frameCount, options, memoryPages }, with POV-Ray's compiled WebAssembly,
// the scene files the frames need and POV-Ray's options.  The worker
// answers { kind: 'frame', frame, png, memoryBytes } for each picture
// (with the bytes of memory POV-Ray has grown to), { kind: 'done' } after
// the last, and
// { kind: 'failed', status, reasons, memory } when POV-Ray stopped short.
// The page ends the worker when it is done with it.

importScripts('../povray/povray.js');

const pictureFolder = '/pictures';
// POV-Ray's lines kept for a failure's reasons.
const linesKept = 400;

// POV-Ray's animation loop reads frame N's scene file, NAME and N in three
// digits; the scene files are in POV-Ray's version 2 language, as +MV2.0
// reads the wrapper too.  A name holds no double quote or backslash.
function loopScene(name) {
  return '#version 3.7;\n'
    + `#declare TorvexFrame = concat("${name}", str(frame_number, -3, 0), ".pov");\n`
    + '#version 2.0;\n'
    + '#include TorvexFrame\n';
}

// The lines in which POV-Ray gives its reasons, as torvex render quotes
// them: those that say "error", with the lines that go on from them
// (POV-Ray wraps its messages: a line that starts with a blank goes on the
// one before), or else its last lines.
function reasons(lines) {
  const found = [];
  let inError = false;
  for (const line of lines) {
    inError = /error/i.test(line) || /^render failed/i.test(line)
      || (inError && line.startsWith(' '));
    if (inError && found.length < 12) {
      found.push(line);
    }
  }
  return found.length > 0 ? found : lines.slice(-5);
}

// A PNG file is whole once its last chunk, IEND, is in it.
function wholePng(bytes) {
  const end = [0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82];
  return bytes.length > 20 && end.every((byte, i) => bytes[bytes.length - 8 + i] === byte);
}

async function render(job) {
  const lines = [];
  const keep = (text) => {
    // Progress is redrawn with carriage returns; its last state counts.
    const line = text.slice(text.lastIndexOf('\r') + 1);
    if (line.trim() !== '') {
      lines.push(line);
      if (lines.length > linesKept) {
        lines.splice(0, lines.length - linesKept);
      }
    }
  };
  let finished = false;
  const fail = (status, memory) => {
    if (!finished) {
      finished = true;
      const said = reasons(lines);
      postMessage({
        kind: 'failed',
        status,
        reasons: said,
        memory: memory || said.some((line) => /bad_alloc|out of memory/i.test(line)),
      });
    }
  };

  let memory;
  try {
    memory = new WebAssembly.Memory({ initial: 1024, maximum: job.memoryPages, shared: true });
  } catch (error) {
    lines.push(`The browser gave POV-Ray no memory: ${error.message}`);
    fail(null, true);
    return;
  }
  const base = new URL('../povray/', self.location.href).href;
  const povray = await createPovray({
    print: keep,
    printErr: keep,
    onExit: (status) => fail(status, false),
    onAbort: (what) => {
      keep(String(what));
      fail(null, false);
    },
    wasmMemory: memory,
    mainScriptUrlOrBlob: `${base}povray.js`,
    locateFile: (file) => base + file,
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(job.module, imports).then((instance) => receive(instance, job.module));
      return {};
    },
  });
  const { FS } = povray;
  for (const [file, bytes] of Object.entries(job.files)) {
    FS.writeFile(file, bytes);
  }
  FS.writeFile('torvex-frames.pov', loopScene(job.name));
  FS.mkdir(pictureFolder);

  // Each picture leaves the in-memory file system for the page as soon as
  // POV-Ray closes it; its frame's scene file goes too, long since read.
  const [first, last] = job.frames;
  let next = first;
  const close = FS.close;
  FS.close = (stream) => {
    const path = stream.path;
    const written = (stream.flags & 3) !== 0;
    close.call(FS, stream);
    if (!written || !path.startsWith(`${pictureFolder}/`) || !path.endsWith('.png')) {
      return;
    }
    const png = FS.readFile(path);
    if (!wholePng(png)) {
      return;
    }
    FS.unlink(path);
    const number = /(\d+)\.png$/.exec(path);
    const frame = number ? Number(number[1]) : next;
    next = frame + 1;
    postMessage({ kind: 'frame', frame, png, memoryBytes: memory.buffer.byteLength }, [png.buffer]);
    const scene = `${job.name}${String(frame).padStart(3, '0')}.pov`;
    if (FS.analyzePath(scene).exists) {
      FS.unlink(scene);
    }
    if (frame === last && !finished) {
      finished = true;
      postMessage({ kind: 'done' });
    }
  };

  povray.callMain([
    '+Itorvex-frames.pov',
    `+O${pictureFolder}/frame.png`,
    ...job.options,
    '+KFI0',
    `+KFF${job.frameCount - 1}`,
    `+SF${first}`,
    `+EF${last}`,
  ]);
}

self.onmessage = ({ data }) => {
  render(data).catch((error) => {
    postMessage({ kind: 'failed', status: null, reasons: [String(error)], memory: error instanceof RangeError });
  });
};
