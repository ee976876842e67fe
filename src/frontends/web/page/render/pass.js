// One Render: the frames missing, rendered by several POV-Rays at once,
// each in a worker of its own (povray-worker.js) that renders a chunk of
// consecutive frames through POV-Ray's animation loop.  The scene files
// are read from the MAKE's zip as a POV-Ray needs them, so the page holds
// no more of them than the POV-Rays at work do.
//
// sizeText comes from page.js.
import { memoryNeed, memoryPages, mostPovrayMemory, povrayPart } from './memory.js';
import { commandsOnComputer, fileBytes, sceneName } from './run.js';

// torvex render's quality levels, as POV-Ray's antialiasing options.
const qualityOptions = {
  draft: ['-A'],
  normal: ['+A0.3'],
  high: ['+A0.1', '+AM2', '+R3'],
};

// Scene files handed to one POV-Ray at once, at most, besides one frame.
const chunkSceneBytes = 16 * 1024 ** 2;

// The frames as chunks for POV-Ray's animation loop: consecutive frames,
// spread evenly over as many POV-Rays as run at once, each chunk's scene
// files not too many bytes.
export function chunksOf(frames, count, sizeOf) {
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
        chunk = { first: frame, last: frame, bytes: 0, largest: 0, alone: false, oneThread: false };
        chunks.push(chunk);
      }
      chunk.last = frame;
      chunk.bytes += sizeOf(frame);
      chunk.largest = Math.max(chunk.largest, sizeOf(frame));
    }
  }
  return chunks;
}

// A chunk of one frame, which a POV-Ray renders with all the memory there is.
function aloneChunk(frame, bytes) {
  return { first: frame, last: frame, bytes, largest: bytes, alone: true, oneThread: false };
}

// POV-Ray in the page now and then stops a frame it renders well the next
// time, saying no more than "Uncategorized error" (seen with 15 render
// threads on a loaded machine, where it says why natively); such a frame
// is rendered once more with one render thread, which gives the frame or
// POV-Ray's own reason.
function saysNothing(reasons) {
  return reasons.some((line) => /Uncategorized error/.test(line));
}

// The lines POV-Ray gave for a scene it refused, with a word on the one
// refusal a design of TORVEX can cause.
function refusalLines(reasons) {
  const lines = [...reasons];
  if (lines.some((line) => line.includes('internal nesting limit'))) {
    lines.push('(POV-Ray says so when the camera is inside too many of the scene\'s spheres '
      + 'or cones: radii under 550 keep the camera outside.)');
  }
  return lines;
}

// pass.finished settles with { how: 'done' | 'stopped' | 'failed', text,
// reasons } (text and reasons for a failure); onFrame(frame, png) hears of
// each picture as it comes, onChange() of POV-Rays started and ended.
export class RenderPass {
  constructor({ run, module, settings, frames, budget, onFrame, onChange }) {
    this.run = run;
    this.module = module;
    this.settings = settings;
    this.budget = budget;
    this.onFrame = onFrame;
    this.onChange = onChange;
    this.cores = navigator.hardwareConcurrency || 2;
    this.setupBytes = run.setup.uncompressedSize;
    this.running = new Set();
    this.reserved = 0;
    this.ended = false;
    // What the page tells of this Render (window.torvex.render.passes):
    // the frames as they came, the POV-Rays started, at once at most, and
    // the most memory one of them grew to.
    this.record = {
      frames: [], jobs: 0, slots: 0, povrayMemory: 0, startMs: performance.now(), endMs: null,
    };
    const sizeOf = (frame) => run.scenes[frame].uncompressedSize;
    const largest = Math.max(...frames.map(sizeOf));
    this.largestFrame = { bytes: largest, largest };
    const atOnce = Math.floor(budget / memoryNeed(this.largestFrame, this.setupBytes, settings));
    this.slots = Math.min(this.cores, Math.max(1, atOnce));
    this.record.slots = this.slots;
    this.queue = chunksOf(frames, Math.min(this.slots, frames.length), sizeOf);
    this.finished = new Promise((resolve) => { this.finish = resolve; });
  }

  // Why the largest frame cannot be rendered here, or null.
  tooLarge() {
    const need = memoryNeed(this.largestFrame, this.setupBytes, this.settings);
    const own = povrayPart(need, this.largestFrame);
    if (need <= this.budget && own <= mostPovrayMemory) {
      return null;
    }
    const limit = own > mostPovrayMemory
      ? `more than POV-Ray can have in a page (${sizeText(mostPovrayMemory)})`
      : `more than this page lets POV-Ray have (${sizeText(this.budget)}, a quarter of this `
        + 'device\'s memory)';
    return `A frame of this MAKE needs about ${sizeText(need)} of memory to render at `
      + `${this.settings.width}x${this.settings.height}, ${limit}. Render it on your computer `
      + `instead: ${commandsOnComputer(this.run, this.settings)}`;
  }

  start() {
    this.fill();
    return this.finished;
  }

  stop() {
    this.end({ how: 'stopped' });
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
      const need = chunk.alone ? this.budget : memoryNeed(chunk, this.setupBytes, this.settings);
      if (this.running.size > 0 && this.reserved + need > this.budget) {
        break;
      }
      this.queue.shift();
      this.launch(chunk, need);
    }
    if (!this.ended && this.queue.length === 0 && this.running.size === 0) {
      this.end({ how: 'done' });
    }
  }

  async launch(chunk, need) {
    const job = { chunk, reserved: need, worker: null, next: chunk.first };
    this.running.add(job);
    this.reserved += need;
    this.record.jobs += 1;
    this.onChange();
    // More render threads for each POV-Ray while there are fewer of them
    // than cores.
    const threads = chunk.oneThread ? 1
      : Math.max(1, Math.floor(this.cores / (this.running.size + this.queue.length)));
    const { run } = this;
    const files = {};
    try {
      files[`${run.name}.inc`] = await fileBytes(run, run.setup);
      for (let frame = chunk.first; frame <= chunk.last; frame += 1) {
        files[sceneName(run.name, frame)] = await fileBytes(run, run.scenes[frame]);
      }
    } catch (error) {
      this.fail(`The scene files could not be read back from the zip (${error}).`);
      return;
    }
    if (this.ended) {
      return;
    }
    const { width, height, quality } = this.settings;
    job.worker = new Worker(new URL('povray-worker.js', import.meta.url));
    job.worker.onmessage = ({ data }) => this.heard(job, data);
    job.worker.onerror = (event) => {
      event.preventDefault();
      this.fail(`POV-Ray stopped in this browser: ${event.message || 'its worker failed'}.`);
    };
    job.worker.postMessage({
      module: this.module,
      files,
      name: run.name,
      frames: [chunk.first, chunk.last],
      frameCount: run.scenes.length,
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
        this.record.povrayMemory = Math.max(this.record.povrayMemory, data.memoryBytes);
        this.onFrame(data.frame, new Blob([data.png], { type: 'image/png' }));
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
    this.onChange();
  }

  // A POV-Ray that said nothing of why it stopped renders its frames again
  // with one thread; one that ran out of memory beside others renders them
  // again alone, with all the memory there is; any other failure, or one
  // alone, ends the Render with POV-Ray's reasons.
  jobFailed(job, { status, reasons, memory }) {
    this.release(job);
    const frame = job.next;
    const scene = sceneName(this.run.name, frame);
    if (!memory && !job.chunk.oneThread && saysNothing(reasons)) {
      this.queue.unshift({ ...job.chunk, first: frame, oneThread: true });
      this.fill();
    } else if (memory && !job.chunk.alone) {
      const again = [];
      for (let f = frame; f <= job.chunk.last; f += 1) {
        again.push(aloneChunk(f, this.run.scenes[f].uncompressedSize));
      }
      this.queue.unshift(...again);
      this.fill();
    } else if (memory) {
      this.fail(`${scene} needs more memory than this page could give POV-Ray `
        + `(${sizeText(job.reserved)}). Render it on your computer instead: `
        + `${commandsOnComputer(this.run, this.settings)}`, reasons);
    } else {
      const said = status === null ? 'POV-Ray stopped' : `POV-Ray ended with status ${status}`;
      this.fail(`${said} on ${scene}:`, refusalLines(reasons));
    }
  }

  fail(text, reasons = []) {
    this.end({ how: 'failed', text, reasons });
  }

  end(outcome) {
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
    this.record.endMs = performance.now();
    this.onChange();
    this.finish(outcome);
  }
}
