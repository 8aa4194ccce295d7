// The README's picture of the page at a phone's shape (390x844 points at
// pixel ratio 2): a fresh profile, the terms accepted, a few plates sent on
// the first day. Usage: node screenshot.mjs BUILD_DIR OUT.png
import path from 'node:path';
import { launch, serve } from './browser.mjs';
import { GamePage, sleep } from './game.mjs';

const site = path.resolve(process.argv[2] || 'build-web');
const out = path.resolve(process.argv[3] || 'docs/web-phone.png');
const server = await serve(site);
const { browser, close } = await launch({ width: 390, height: 844, scale: 2 });
try {
  const game = await GamePage.open(browser, server.url);
  await sleep(500);
  await game.tap(0.5, 0.668);  // accept the terms (where the card puts it at this shape)
  await sleep(1000);
  await game.tap(0.5, 0.928);  // play: the tutorial's first step
  await sleep(1500);
  for (let i = 0; i < 8; i++) {
    await game.tap(0.5, 0.6);
    await sleep(400);
  }
  await sleep(1500);
  await game.page.screenshot({ path: out, type: 'png' });
  console.log(`screenshot: ${out}`);
} finally {
  await close();
  server.stop();
}
