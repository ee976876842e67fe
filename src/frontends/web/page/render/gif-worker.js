// The looping GIF of a Render (main.js), made off the page's thread with
// gifenc: one palette of 256 colors from the pixels of all the frames, as
// ffmpeg's palettegen makes it for torvex render, each frame's pixels
// mapped to it, and the frames' delays keeping the frame rate on average.
//
// The page sends { pictures, fps }: the frames' PNG files in their order.
// The worker answers { kind: 'progress', fraction } as it goes and
// { kind: 'gif', bytes } or { kind: 'failed', message } at the end.
import { GIFEncoder, applyPalette, quantize } from '../gifenc.esm.js';

// Pixels the palette is made from, at most: every frame gives its share.
const mostSampled = 4 * 1024 ** 2;
// Decoded frames kept between the two passes, at most (bytes).
const keptPixels = 256 * 1024 ** 2;

// A PNG's own pixels, as RGBA: its colors as they are in the file, for
// ffmpeg reads them so.
async function pixelsOf(png) {
  const bitmap = await createImageBitmap(png, {
    colorSpaceConversion: 'none',
    premultiplyAlpha: 'none',
  });
  const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
  const context = canvas.getContext('2d', { willReadFrequently: true });
  context.drawImage(bitmap, 0, 0);
  bitmap.close();
  return context.getImageData(0, 0, canvas.width, canvas.height);
}

// GIF delays are in hundredths of a second: frame i lasts from its start
// to the next one's, each rounded, so that the whole keeps the rate.
function delayOf(frame, fps) {
  const at = (i) => Math.round((i * 100) / fps);
  return (at(frame + 1) - at(frame)) * 10;
}

async function makeGif(pictures, fps) {
  const total = pictures.length;
  const progress = (fraction) => postMessage({ kind: 'progress', fraction });
  const first = await pixelsOf(pictures[0]);
  const { width, height } = first;
  const keep = width * height * 4 * total <= keptPixels;
  const decoded = [];
  const stride = Math.max(1, Math.ceil((width * height * total) / mostSampled));
  // gifenc reads the whole buffer of the array it is given.
  const sample = new Uint8Array(Math.ceil((width * height) / stride) * 4 * total);
  const sample32 = new Uint32Array(sample.buffer);
  let sampled = 0;
  const sameSize = (image, i) => {
    if (image.width !== width || image.height !== height) {
      throw new Error(`frame ${i} is ${image.width}x${image.height}, not ${width}x${height}`);
    }
  };
  for (let i = 0; i < total; i += 1) {
    const image = i === 0 ? first : await pixelsOf(pictures[i]);
    sameSize(image, i);
    const pixels = new Uint32Array(image.data.buffer);
    for (let pixel = 0; pixel < pixels.length; pixel += stride) {
      sample32[sampled] = pixels[pixel];
      sampled += 1;
    }
    if (keep) {
      decoded.push(image);
    }
    progress((i + 1) / total / 2);
  }
  const palette = quantize(sample, 256);
  const gif = GIFEncoder();
  for (let i = 0; i < total; i += 1) {
    const image = keep ? decoded[i] : await pixelsOf(pictures[i]);
    sameSize(image, i);
    gif.writeFrame(applyPalette(image.data, palette), width, height, {
      palette: i === 0 ? palette : undefined,
      delay: delayOf(i, fps),
      repeat: 0,  // forever
    });
    if (keep) {
      decoded[i] = null;
    }
    progress(0.5 + (i + 1) / total / 2);
  }
  gif.finish();
  return gif.bytes();
}

self.onmessage = ({ data: { pictures, fps } }) => {
  makeGif(pictures, fps).then(
    (bytes) => postMessage({ kind: 'gif', bytes }, [bytes.buffer]),
    (error) => postMessage({ kind: 'failed', message: String(error) }),
  );
};
