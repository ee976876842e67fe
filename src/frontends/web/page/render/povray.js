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

// fetchInParts is page.js's.
async function fetchPovray(progress) {
  let last = [0, 0];
  const bytes = await fetchInParts(new URL('../povray/povray.wasm', import.meta.url), 'POV-Ray',
    'povray/povray.wasm', (loaded, total) => {
      last = [loaded, total];
      progress(loaded, total);
    });
  progress(...last, true);
  return WebAssembly.compile(bytes);
}
