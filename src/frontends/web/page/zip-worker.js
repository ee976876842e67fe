// Puts the deflated files of each MAKE run into its zip, off the page's
// own thread: zip.js writes the archive (with Zip64 records once it
// passes 4 GB) into blobs of a few megabytes as the run goes.  The files
// come from the deflate workers (deflate-worker.js), each through a port
// of its own, in any order; they go into the zip in the order the run
// wrote them.  The page asks for the zip once the run has handed over its
// last file, and hears of it, or of what failed, as one message.  Every
// message names its run: a run begins with the first message naming it,
// and what is left of an earlier one goes.
import { Uint8ArrayReader, ZipWriter } from './zip-core-external.min.js';

const sealedBlobBytes = 4 * 1024 ** 2;

class RunZip {
  constructor(run) {
    this.run = run;
    this.chunks = [];
    this.chunkBytes = 0;
    this.blobs = [];
    this.waiting = new Map();  // deflated files by their place in the run
    this.nextFile = 0;
    this.filesInRun = null;    // known once the page asks for the zip
    this.adding = Promise.resolve();
    this.failed = false;
    this.zip = new ZipWriter(new WritableStream({ write: (chunk) => this.keep(chunk) }),
      { useWebWorkers: false });
  }

  keep(chunk) {
    this.chunks.push(chunk);
    this.chunkBytes += chunk.length;
    if (this.chunkBytes >= sealedBlobBytes) {
      this.seal();
    }
  }

  seal() {
    if (this.chunks.length > 0) {
      this.blobs.push(new Blob(this.chunks));
      this.chunks = [];
      this.chunkBytes = 0;
    }
  }

  take(file) {
    this.waiting.set(file.place, file);
    this.addWaitingFiles();
  }

  finishAfter(filesInRun) {
    this.filesInRun = filesInRun;
    this.addWaitingFiles();
  }

  addWaitingFiles() {
    while (this.waiting.has(this.nextFile)) {
      const { name, size, lastModDate, deflated, crc32 } = this.waiting.get(this.nextFile);
      this.waiting.delete(this.nextFile);
      this.nextFile += 1;
      this.adding = this.adding.then(() => this.zip.add(name, new Uint8ArrayReader(deflated), {
        passThrough: true,
        compressionMethod: 8,
        crc32,
        uncompressedSize: size,
        lastModDate: new Date(lastModDate),
      }));
    }
    if (this.filesInRun !== null && this.nextFile === this.filesInRun) {
      this.filesInRun = null;
      this.adding = this.adding.then(() => this.finish());
    }
    this.adding.catch((error) => this.fail(error));
  }

  async finish() {
    await this.zip.close();
    this.seal();
    self.postMessage({ run: this.run, blob: new Blob(this.blobs, { type: 'application/zip' }) });
    this.blobs = [];
  }

  fail(error) {
    if (!this.failed) {
      this.failed = true;
      this.blobs = [];
      this.chunks = [];
      self.postMessage({ run: this.run, error: { name: error.name, message: error.message } });
    }
  }
}

let current = null;

function runZip(run) {
  if (current === null || current.run < run) {
    current = new RunZip(run);
  }
  return current.run === run ? current : null;
}

self.onmessage = ({ data }) => {
  if (data.port) {
    data.port.onmessage = (event) => runZip(event.data.run)?.take(event.data);
  } else {
    runZip(data.run)?.finishAfter(data.filesInRun);
  }
};
