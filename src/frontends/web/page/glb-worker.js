'use strict';
// Makes one glTF file with the page's glTF maker (torvex-glb.js, the
// program's own writer) in its in-memory file system, and hands it over;
// glb.js ends the worker after, and its memory with it.
//
// Message in: {settings, limit}: the run's settings as words, the most
// bytes the page takes.  Message out: {name, most, command} with pieces,
// the file's bytes in order, or with tooLarge; or {error: {name,
// message}, command} when it failed (command once the maker told it).
importScripts('torvex-glb.js');

// The files of the maker's file system keep what is written to their end
// as the pieces written, each copied once out of the maker's memory,
// instead of one array copied anew as it grows (as the page keeps a MAKE's
// files).  The maker writes its file from the start to the end, once.
function keepWrittenPieces(FS) {
  FS.writeFile('/probe', '');
  const ops = FS.lookupPath('/probe').node.stream_ops;
  FS.unlink('/probe');
  const write = ops.write;
  ops.write = function keep(stream, buffer, offset, length, position, canOwn) {
    const { node } = stream;
    if (position !== node.usedBytes || (node.usedBytes > 0 && !node.pieces)) {
      return write(stream, buffer, offset, length, position, canOwn);
    }
    node.pieces ??= [];
    node.pieces.push(buffer.slice(offset, offset + length));
    node.usedBytes += length;
    node.timestamp = Date.now();
    return length;
  };
}

self.onmessage = async ({ data: { settings, limit } }) => {
  const lines = [];
  const complaints = [];
  try {
    const maker = await createTorvexGlb({
      noInitialRun: true,
      print: (line) => lines.push(line),
      printErr: (line) => complaints.push(line),
    });
    keepWrittenPieces(maker.FS);
    const status = maker.callMain([String(limit), ...settings]);
    const [most, name, command] = lines;
    const facts = { name, most: Number(most), command };
    if (status === 0) {
      const pieces = maker.FS.lookupPath(name).node.pieces ?? [maker.FS.readFile(name)];
      self.postMessage({ ...facts, pieces }, pieces.map((piece) => piece.buffer));
    } else if (status === 3) {
      self.postMessage({ ...facts, tooLarge: true });
    } else {
      const message = complaints.join(' ') || `status ${status}`;
      self.postMessage({ error: { name: 'Error', message }, command });
    }
  } catch (error) {
    const { name = 'Error', message = String(error) } = error ?? {};
    self.postMessage({ error: { name, message: String(message) }, command: lines[2] });
  }
};
