// The looping GIF of a Render, made in a worker of its own (gif-worker.js)
// from the frames' PNGs in their order.

// progress(fraction) hears how far it has come.
export function makeGif(pictures, fps, progress) {
  return new Promise((resolve, reject) => {
    const worker = new Worker(new URL('gif-worker.js', import.meta.url), { type: 'module' });
    worker.onmessage = ({ data }) => {
      if (data.kind === 'progress') {
        progress(data.fraction);
        return;
      }
      worker.terminate();
      if (data.kind === 'gif') {
        resolve(new Blob([data.bytes], { type: 'image/gif' }));
      } else {
        reject(new Error(data.message));
      }
    };
    worker.onerror = (event) => {
      event.preventDefault();
      worker.terminate();
      reject(new Error(event.message || 'its worker failed'));
    };
    worker.postMessage({ pictures, fps });
  });
}
