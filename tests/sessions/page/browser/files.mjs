// The files the page gives a user, read back: a download saved, a zip's
// entries, a picture's pixels.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';

// Clicks what selector names and saves the download it starts as file;
// the name the page suggested for it.
export async function download(page, selector, file) {
  const downloading = page.waitForEvent('download');
  await page.click(selector);
  const done = await downloading;
  await done.saveAs(file);
  return done.suggestedFilename();
}

// A zip's entries as Python's zipfile reads them, after its own check of
// every entry: name to { method, data } (8 is deflate).
export function zipEntries(file) {
  const script = 'import base64, json, sys, zipfile\n'
    + 'z = zipfile.ZipFile(sys.argv[1])\n'
    + 'assert z.testzip() is None\n'
    + 'print(json.dumps({i.filename: [i.compress_type, base64.b64encode(z.read(i)).decode()]'
    + ' for i in z.infolist()}))\n';
  const entries = JSON.parse(execFileSync('python3', ['-c', script, file], { maxBuffer: 1 << 28 }));
  return new Map(Object.entries(entries)
    .map(([name, [method, data]]) => [name, { method, data: Buffer.from(data, 'base64') }]));
}

// A picture's pixels as ffmpeg decodes them, in the file's own pixel
// format: the PNG's metadata (its times, POV-Ray's comment) says nothing
// of them.
export function pixels(file) {
  const result = spawnSync('ffmpeg', ['-v', 'error', '-i', file, '-f', 'rawvideo', '-']);
  assert.equal(result.status, 0, `ffmpeg reads ${file}: ${result.stderr}`);
  return result.stdout;
}
