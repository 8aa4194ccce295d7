// Starts the build's server and Debian's Chromium for the browser tests and
// the browser benchmark: headless, WebGL2 on SwiftShader, a fresh profile,
// no traffic but to the local server.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const here = path.dirname(new URL(import.meta.url).pathname);
export const repo = path.resolve(here, '..', '..');

// Serves DIR on a free local port; resolves to { url, stop }.
export function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(repo, 'scripts/web/serve.py'), dir, '--port', '0', '--quiet'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      const match = /http:\/\/[^ ]+\//.exec(text);
      if (match) resolve({ url: match[0], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
}

export const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

// A browser with a profile of its own (removed by close()).
export async function launch({ width = 540, height = 960, scale = 1, profile } = {}) {
  const userDataDir = profile || mkdtempSync(path.join(tmpdir(), 'tovara-chromium-'));
  const args = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--disable-default-apps', '--disable-extensions', '--mute-audio',
    '--autoplay-policy=no-user-gesture-required', '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows',
    `--user-data-dir=${userDataDir}`, `--window-size=${width},${height}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath, headless: true, args,
    defaultViewport: { width, height, deviceScaleFactor: scale, isMobile: true, hasTouch: true },
    protocolTimeout: 120000,
  });
  const close = async () => {
    await browser.close().catch(() => {});
    if (!profile) rmSync(userDataDir, { recursive: true, force: true });
  };
  return { browser, close, userDataDir };
}
