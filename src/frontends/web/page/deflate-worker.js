'use strict';
// Deflates one file of a MAKE run for the page's zip, off the page's own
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

// The file comes as the pieces the program wrote.
self.onmessage = async ({ data: { id, pieces } }) => {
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
    // The pieces' buffers go back to the page to be written into again.
    const buffers = [...new Set(pieces.map((piece) => piece.buffer))];
    self.postMessage({ id, deflated, crc32, buffers }, [gzip.buffer, ...buffers]);
  } catch (error) {
    self.postMessage({ id, error: { name: error.name, message: error.message } });
  }
};
