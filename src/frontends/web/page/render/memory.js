// The memory of the POV-Rays at work: each one's counts against the page,
// and only as many run at once as fit in the budget.

// What a POV-Ray at work takes, as bench/web/render_page.mjs measures it:
// its WebAssembly memory starts at 64 MB and grows by about 24 bytes a
// pixel and 8 bytes a byte of the frame's scene file; beside it, its
// threads' workers take about 32 MB and the pictures on their way to the
// page about 32 bytes a pixel of the browser's memory.  The estimate
// keeps some room above those figures.
const MB = 1024 ** 2;
const memoryOfThreads = 32 * MB;
const povrayFixed = 64 * MB;
const memoryPerPixel = 24;
const memoryBesidePerPixel = 32;
const memoryPerSceneByte = 9;
const pageSize = 64 * 1024;  // of WebAssembly memory
export const mostPovrayMemory = 2048 * MB;  // POV-Ray's build allows no more

// The POV-Rays at work take at most a quarter of the device's memory, as
// far as the browser tells it (Chromium says at most 8 GB), and 2 GB.
export function memoryBudget() {
  const device = (navigator.deviceMemory || 4) * 1024 * MB;
  return Math.min(device / 4, mostPovrayMemory);
}

// What a POV-Ray takes that renders a chunk of frames ({bytes} of scene
// files in all, the {largest} of them) beside a setup file of setupBytes.
export function memoryNeed(chunk, setupBytes, { width, height }) {
  return povrayFixed + memoryOfThreads + (memoryPerPixel + memoryBesidePerPixel) * width * height
    + memoryPerSceneByte * (chunk.largest + setupBytes) + chunk.bytes + setupBytes;
}

// The part of a need that is POV-Ray's own WebAssembly memory.
export function povrayPart(need, chunk) {
  return need - memoryOfThreads - chunk.bytes;
}

// The WebAssembly memory a POV-Ray given this much may grow to, in pages.
export function memoryPages(reserved, chunk) {
  const pages = Math.floor(povrayPart(reserved, chunk) / pageSize);
  return Math.min(Math.max(pages, povrayFixed / pageSize), mostPovrayMemory / pageSize);
}
