'use strict';
// Deflates the files of a MAKE run for its zip, off the page's own
// thread, with the browser's zlib (CompressionStream).  Its gzip form
// carries what a zip entry needs besides the deflated data: the CRC-32 of
// the file, in the gzip trailer, as zlib computed it.

// The deflated data inside a gzip member, and its CRC-32.
function fromGzip(gzip) {
  const flags = gzip[3];
  let start = 10;
  if (flags & 4) {  // FEXTRA
    start += 2 + (gzip[start] | (gzip[start + 1] << 8));
  }
  for (const bit of [8, 16]) {  // FNAME, FCOMMENT: zero-terminated
    if (flags & bit) {
      while (gzip[start] !== 0) {
        start += 1;
      }
      start += 1;
    }
  }
  if (flags & 2) {  // FHCRC
    start += 2;
  }
  const end = gzip.length - 8;
  const trailer = new DataView(gzip.buffer, gzip.byteOffset + end, 8);
  return { deflated: gzip.subarray(start, end), crc32: trailer.getUint32(0, true) };
}

// The deflated files go to the run's zip (zip-worker.js) through the
// port the page gives first.
let zip = null;

// Each file comes as the pieces the program wrote, with its run, its
// place in the run, its name, size and time.
self.onmessage = async ({ data }) => {
  if (data.zipPort) {
    zip = data.zipPort;
    return;
  }
  const { run, place, name, size, lastModDate, pieces } = data;
  try {
    const input = new ReadableStream({
      start(controller) {
        pieces.forEach((piece) => controller.enqueue(piece));
        controller.close();
      },
    });
    const gzip = new Uint8Array(
      await new Response(input.pipeThrough(new CompressionStream('gzip'))).arrayBuffer());
    const { deflated, crc32 } = fromGzip(gzip);
    zip.postMessage({ run, place, name, size, lastModDate, deflated, crc32 }, [gzip.buffer]);
    // The pieces' buffers go back to the page to be written into again.
    const buffers = [...new Set(pieces.map((piece) => piece.buffer))];
    self.postMessage({ run, place, buffers }, buffers);
  } catch (error) {
    self.postMessage({ run, place, error: { name: error.name, message: error.message } });
  }
};
