// The page's glTF file against the native program's of the same settings.
// Both come from the same numbers as the scene files, which the browser
// build prints with a zero's sign now and then different (its sine and
// cosine round differently in the last bit); in a glTF file that is the
// sign of a zero coordinate of a corner.  Nothing else may differ: not the
// text, not a byte of any other number.
import assert from 'node:assert/strict';

// The file's text and its binary data.
function chunks(file) {
  const bytes = Buffer.from(file);
  assert.equal(bytes.toString('latin1', 0, 4), 'glTF', 'a binary glTF file');
  const textBytes = bytes.readUInt32LE(12);
  const text = bytes.toString('utf8', 20, 20 + textBytes);
  const binary = bytes.subarray(28 + textBytes);
  assert.equal(binary.length, bytes.readUInt32LE(20 + textBytes), 'the binary chunk\'s length');
  return { text, binary };
}

// The byte ranges of the binary chunk that hold the corners' translations.
function translationViews(text) {
  const document = JSON.parse(text);
  const { samplers, channels } = document.animations[0];
  const views = new Set(channels.filter((c) => c.target.path === 'translation')
    .map((c) => document.accessors[samplers[c.sampler].output].bufferView));
  return [...views].map((i) => {
    const view = document.bufferViews[i];
    return [view.byteOffset ?? 0, (view.byteOffset ?? 0) + view.byteLength];
  });
}

// How many of the web file's numbers are zeros of the other sign than the
// native file's; throws at any other difference.
export function zeroSignsApart(web, native, what) {
  const a = chunks(web);
  const b = chunks(native);
  assert.ok(a.text === b.text, `${what}: the glTF text`);
  assert.equal(a.binary.length, b.binary.length, `${what}: the binary chunk's length`);
  if (a.binary.equals(b.binary)) {
    return 0;
  }
  const translations = translationViews(b.text);
  let zeros = 0;
  for (let at = 0; at < a.binary.length; at += 4) {
    const x = a.binary.readUInt32LE(at);
    const y = b.binary.readUInt32LE(at);
    if (x !== y) {
      const where = `${what}: bytes ${at} to ${at + 3}`;
      assert.ok(translations.some(([from, to]) => at >= from && at < to),
        `${where} differ outside the corners' translations`);
      assert.ok(a.binary.readFloatLE(at) === 0 && b.binary.readFloatLE(at) === 0,
        `${where}: ${a.binary.readFloatLE(at)} against ${b.binary.readFloatLE(at)}`);
      zeros += 1;
    }
  }
  return zeros;
}
