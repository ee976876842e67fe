// Serves the built page on a free port of 127.0.0.1 and opens it in the
// installed Chromium, headless, as a user's browser would show it; the
// program in it driven as a user does.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const pageDir = process.env.TORVEX_PAGE_DIR;
// The top folder of the repository.
export const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../../..');
const chromiumPath = process.env.TORVEX_CHROMIUM || 'chromium';

async function freePort() {
  const server = net.createServer();
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');
  const { port } = server.address();
  server.close();
  await once(server, 'close');
  return port;
}

async function untilServing(port) {
  for (let attempt = 0; attempt < 100; attempt += 1) {
    try {
      const response = await fetch(`http://127.0.0.1:${port}/index.html`);
      if (response.ok) {
        return;
      }
    } catch {
      // not listening yet
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error('the page server did not start');
}

// Chromium without the services that would reach out of this machine.
const quietFlags = [
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-default-apps',
  '--disable-sync',
  '--metrics-recording-only',
  '--no-first-run',
  '--disable-features=Translate,OptimizationHints,MediaRouter',
];

// The page as ./run.sh --web serves it (tools/serve-page.py, cross-origin
// isolated), or, with isolated false, by a plain static server.
export async function openBrowser({ isolated = true } = {}) {
  if (!pageDir) {
    throw new Error('TORVEX_PAGE_DIR names the folder of the built page');
  }
  const port = await freePort();
  const command = isolated ? [path.join(top, 'tools/serve-page.py'), pageDir, String(port)]
    : ['-m', 'http.server', String(port), '--bind', '127.0.0.1'];
  const server = spawn('python3', command, { cwd: pageDir, stdio: 'ignore' });
  await untilServing(port);
  const browser = await launchChromium();
  return {
    url: `http://127.0.0.1:${port}/index.html`,
    browser,
    async close() {
      await browser.close();
      server.kill();
    },
  };
}

// WebGL for the 3D view from SwiftShader, Chromium's own software
// renderer, whatever GPU the machine has: the same pixels everywhere.
// (Headless Chromium 156 falls back to it anyway; the second flag is what
// Chromium asks for to use it for WebGL.)
const softwareWebGl = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

// The installed Chromium, headless, as a user's browser would show a page.
export async function launchChromium() {
  return chromium.launch({
    executablePath: await resolveExecutable(chromiumPath),
    headless: true,
    args: [...quietFlags, ...softwareWebGl],
  });
}

async function resolveExecutable(name) {
  if (name.includes('/')) {
    return name;
  }
  const { execFileSync } = await import('node:child_process');
  return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
}

// For the tests of one file: the page served and a browser on it, opened
// before them, and a scratch folder of theirs; both gone after them.
// session is there once the tests run.
export function browserTests(name) {
  const shared = {
    session: null,
    scratch: fs.mkdtempSync(path.join(os.tmpdir(), `torvex-${name}-test-`)),
  };
  before(async () => {
    shared.session = await openBrowser();
  });
  after(async () => {
    await shared.session?.close();
    fs.rmSync(shared.scratch, { recursive: true, force: true });
  });
  return shared;
}

async function untilMenuShown(page) {
  await page.waitForFunction(() => window.torvex.firstMenuFrameMs !== null);
}

// A fresh page with the program running and its menu shown; options are
// the browser context's (its viewport, a phone's touch screen).
export async function openTorvex(session, options = {}) {
  const context = await session.browser.newContext({
    acceptDownloads: true, viewport: { width: 1100, height: 900 }, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  await page.goto(session.url);
  await untilMenuShown(page);
  await page.locator('#screen').focus();
  return { page, context, errors };
}

// The same, once the program rests with its menu shown.
export async function freshTorvex(session, options = {}) {
  const opened = await openTorvex(session, options);
  await settle(opened.page);
  return opened;
}

// The page loaded again, until the program rests with its menu shown.
export async function reloadTorvex(page) {
  await page.reload();
  await untilMenuShown(page);
  await settle(page);
}

// Until the program rests, waiting for input with the canvas showing its
// screen, after all the input it was given: it has dealt with it.
export async function settle(page) {
  await page.waitForFunction(() => window.torvex.resting
    && window.torvex.restedAfter === window.torvex.inputs);
}

const keyNames = {
  up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight',
  enter: 'Enter', esc: 'Escape', space: 'Space', f1: 'F1',
};

// The point of the page over picture pixel (x, y) of the 640x350 screen.
export async function pagePoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return [box.x + ((x + 0.4) * box.width) / 640, box.y + ((y + 0.4) * box.height) / 350];
}

// The steps of web_reference_page, done in the page; at:X,Y puts the
// pointer over that picture pixel, click and rclick press where it is.
export async function perform(page, steps, { settleLast = true } = {}) {
  for (const [i, step] of steps.entries()) {
    if (keyNames[step]) {
      await page.keyboard.press(keyNames[step]);
    } else if (step.startsWith('type:')) {
      await page.keyboard.type(step.slice(5));
    } else if (step.startsWith('at:')) {
      const [x, y] = step.slice(3).split(',').map(Number);
      await page.mouse.move(...await pagePoint(page, x, y));
    } else if (step === 'click' || step === 'rclick') {
      const button = step === 'click' ? 'left' : 'right';
      await page.mouse.down({ button });
      await page.mouse.up({ button });
    } else {
      throw new Error(`unknown step ${step}`);
    }
    if (settleLast || i + 1 < steps.length) {
      await settle(page);
    }
  }
}

// The menu's rows: the label of item i is at (15, 24 + 19 i); the Run
// field's MAKE button at x 230.
export const row = (item) => 24 + 19 * item;
export const items = {
  sides: 0, levels: 1, layers: 2, frames: 3, sphereRadius: 4, rotation: 9, output: 10, name: 11,
  run: 12,
};
export const setField = (item, text) => [`at:15,${row(items[item])}`, 'click', `type:${text}`, 'enter'];
export const make = [`at:15,${row(items.run)}`, 'click', `at:230,${row(items.run)}`, 'enter'];

// The steps, then MAKE, without waiting for the run to end: it goes on
// while the page answers.
export async function startMake(page, steps = []) {
  await perform(page, [...steps, ...make], { settleLast: false });
}
