// Serves the built page on a free port of 127.0.0.1 and opens it in the
// installed Chromium, headless, as a user's browser would show it.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import net from 'node:net';
import { chromium } from 'playwright-core';

export const pageDir = process.env.TORVEX_PAGE_DIR;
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

export async function openBrowser() {
  if (!pageDir) {
    throw new Error('TORVEX_PAGE_DIR names the folder of the built page');
  }
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1'], {
    cwd: pageDir,
    stdio: 'ignore',
  });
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

// A fresh page with the program running and its menu shown; options are
// the browser context's (its viewport, a phone's touch screen).
export async function openTorvex(session, options = {}) {
  const context = await session.browser.newContext({
    acceptDownloads: true, viewport: { width: 1100, height: 900 }, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  await page.goto(session.url);
  await page.waitForFunction(() => window.torvex.firstMenuFrameMs !== null);
  await page.locator('#screen').focus();
  return { page, context, errors };
}
