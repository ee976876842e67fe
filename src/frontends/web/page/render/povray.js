// POV-Ray's compiled WebAssembly (povray/, built from Debian's sources),
// fetched and compiled once, when Render is first pressed; a load that
// failed is tried again at the next.

let povrayModule = null;

// progress(loaded, total, compiling) hears of each piece fetched (total
// is 0 when the server does not say), and once more when all are in.
export function loadPovray(progress) {
  povrayModule ??= fetchPovray(progress).catch((error) => {
    povrayModule = null;
    throw error;
  });
  return povrayModule;
}

async function fetchPovray(progress) {
  let response;
  try {
    response = await fetch(new URL('../povray/povray.wasm', import.meta.url));
  } catch {
    throw new Error('POV-Ray could not be loaded: the server did not answer.');
  }
  if (!response.ok) {
    throw new Error(`POV-Ray could not be loaded: the server answered ${response.status} `
      + 'for povray/povray.wasm.');
  }
  const total = Number(response.headers.get('Content-Length')) || 0;
  const parts = [];
  let loaded = 0;
  const reader = response.body.getReader();
  for (;;) {
    const { done, value } = await reader.read();
    if (done) {
      break;
    }
    parts.push(value);
    loaded += value.length;
    progress(loaded, total);
  }
  progress(loaded, total, true);
  return WebAssembly.compile(await new Blob(parts).arrayBuffer());
}
