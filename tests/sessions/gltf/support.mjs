// What the glTF tests share: torvex make run as a user runs it, into a
// fresh folder, and the files it wrote.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after } from 'node:test';

const torvex = process.env.TORVEX_BINARY;
if (!torvex) {
  throw new Error('TORVEX_BINARY names the built torvex command');
}

const folders = [];
after(() => {
  for (const folder of folders) {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

export function freshFolder(name) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `torvex-gltf-${name}-`));
  folders.push(folder);
  return folder;
}

// torvex make with the arguments into a fresh folder; the folder.
export function make(name, args) {
  const folder = freshFolder(name);
  execFileSync(torvex, ['make', '--quiet', '--dir', folder, ...args], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  return folder;
}

// The glTF file of the settings, and the folder it is in.
export function makeGlb(name, args) {
  const folder = make(name, ['--format', 'gltf', '--name', 'SPIR', ...args]);
  return { folder, file: path.join(folder, 'SPIR.glb') };
}

// The .glb file's bytes as an ArrayBuffer of its own.
export function readArrayBuffer(file) {
  const bytes = fs.readFileSync(file);
  return bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
}
