// The browser build played in headless Chromium as a player would: taps on
// the canvas of a phone-shaped page. Prints one line per scenario and
// "N passed, N failed". Usage: node run.mjs BUILD_DIR
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { launch, serve } from './browser.mjs';
import { GamePage, sleep } from './game.mjs';

const site = path.resolve(process.argv[2] || 'build-web');
const shots = path.join(site, 'test-web');
mkdirSync(shots, { recursive: true });

const ACCEPT = [0.5, 0.705];   // the terms prompt's accept button
const PLAY = [0.5, 0.91];      // "tap to play" on the menu
const TABLE = [0.5, 0.6];      // anywhere in play: a tap sends a plate
const DAY_LIMIT_MS = 180000;

const results = [];
function check(name, ok, detail = '') {
  results.push({ name, ok });
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ' (' + detail + ')' : ''}`);
}

// Colour tests for the regions of a screenshot.
const isGreen = (r, g, b) => g > r + 50 && g > b + 30;
const isBeltTop = (r, g, b) => r > 200 && g > 120 && g < 200 && b < 150;  // the orange belt
const isBeltSide = (r, g, b) => Math.max(r, g, b) < 70;                    // its dark rails
const isSeat = (r, g, b) => r > 180 && r - g > 80 && b > 70;               // pink cushions
const isCoin = (r, g, b) => r > 190 && g > 140 && b < 90;                  // the HUD's gold coin
// Behind the tutorial's first step the menu is dimmed.
const isDimBelt = (r, g, b) => r > 90 && r < 170 && r - b > 35 && g - b > 10;
const isDimGold = (r, g, b) => r > 80 && r - b > 60 && g - b > 25;

// A fresh profile: the terms prompt, then the tutorial, then a whole day by taps.
async function firstDay(browser, url) {
  const game = await GamePage.open(browser, url);
  await sleep(500);
  const prompt = await game.pixels(path.join(shots, 'terms.png'));
  const promptShare = prompt.share(0.3, 0.68, 0.7, 0.73, isGreen);
  check('a fresh profile shows the terms prompt', promptShare > 0.5 && game.states.includes('Menu'),
    `accept button ${(promptShare * 100).toFixed(0)} % green`);

  await game.tap(...ACCEPT);
  await sleep(1500);
  const accepted = (await game.prefs()).TermsAndPrivacyAccepted === 1;
  const menu = await game.pixels(path.join(shots, 'menu.png'));
  check('accepting the terms saves it and shows the menu', accepted && menu.share(0.3, 0.68, 0.7, 0.73, isGreen) < 0.1);
  const menuRegions = {
    belt: menu.share(0.46, 0.58, 0.56, 0.66, isDimBelt), rails: menu.share(0.1, 0.2, 0.6, 0.65, isBeltSide),
    coin: menu.share(0.7, 0.02, 0.82, 0.07, isDimGold), title: menu.share(0.15, 0.2, 0.85, 0.3, isDimGold),
  };
  check('the menu shows the belt, the title and the HUD', menuRegions.belt > 0.5 && menuRegions.rails > 0.05 &&
    menuRegions.coin > 0.1 && menuRegions.title > 0.1,
    JSON.stringify(roundAll(menuRegions)));

  await game.tap(...PLAY);  // the tutorial's first step; play starts behind it
  const started = await game.waitForState(['InGame'], 10000);
  await sleep(2500);
  const play = await game.pixels(path.join(shots, 'play.png'));
  const playRegions = {
    belt: play.share(0.46, 0.40, 0.56, 0.70, isBeltTop), rails: play.share(0.1, 0.2, 0.6, 0.65, isBeltSide),
    seats: play.share(0.55, 0.25, 0.8, 0.65, isSeat), coin: play.share(0.0, 0.0, 1.0, 0.08, isCoin),
  };
  check('play shows the belt, the seats and the HUD', started && playRegions.belt > 0.2 && playRegions.rails > 0.05 &&
    playRegions.seats > 0.002 && playRegions.coin > 0.005, JSON.stringify(roundAll(playRegions)));

  const began = Date.now();
  let taps = 0, result = null;
  while (!result && Date.now() - began < DAY_LIMIT_MS) {
    await game.tap(...TABLE);
    taps++;
    await sleep(250);
    result = game.states.find((s) => s === 'Win' || s === 'Fail');
  }
  await sleep(3000);
  await game.pixels(path.join(shots, 'result.png'));
  const prefs = await game.prefs();
  check('one whole day played by taps reaches a result', Boolean(result),
    `${result || 'no result'} after ${taps} taps in ${((Date.now() - began) / 1000).toFixed(0)} s`);
  await game.waitForSavesCopied();
  return { game, prefs };
}

function roundAll(values) {
  return Object.fromEntries(Object.entries(values).map(([k, v]) => [k, Number(v.toFixed(3))]));
}

// The saves are read back from IndexedDB on a reload.
async function reloadKeeps(game, before) {
  await game.reload();
  await sleep(500);
  const after = await game.prefs();
  const kept = ['currentLevel', 'MoneyAmount', 'TermsAndPrivacyAccepted'].every((k) => after[k] === before[k]);
  const shot = await game.pixels(path.join(shots, 'reloaded.png'));
  check('a reload keeps the day, the money and the accepted terms',
    kept && before.currentLevel > 1 && shot.share(0.3, 0.68, 0.7, 0.73, isGreen) < 0.1,
    `day ${after.currentLevel}, money ${after.MoneyAmount}, terms ${after.TermsAndPrivacyAccepted}`);
}

// After the first visit the service worker holds the build.
async function offlineStart(game) {
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 }).catch(() => {});
  await game.page.evaluate(async () => {  // the worker has cached every file of the build
    const names = await caches.keys();
    for (let i = 0; i < 100 && !(names.length && (await (await caches.open(names[0])).keys()).length >= 6); i++)
      await new Promise((r) => setTimeout(r, 100));
  });
  await game.page.setOfflineMode(true);
  let ok = false, detail = '';
  try {
    await game.reload();
    await game.waitForFrames(30);
    ok = true;
  } catch (e) {
    detail = String(e).slice(0, 120);
  }
  await game.page.setOfflineMode(false);
  check('with the network off, a reload still starts the game', ok, detail);
}

// A save holds the game still until its copy to IndexedDB is done: the copy
// is slowed here so that the wait can be seen. Then the page is closed at
// once, while the game still waits, and the save is there when it reopens.
async function saveThenClose(browser, url) {
  const slowCopies = () => {
    const wrap = setInterval(() => {
      if (typeof FS === 'undefined' || !FS.syncfs) return;
      clearInterval(wrap);
      const copy = FS.syncfs;
      FS.syncfs = (populate, done) => copy.call(FS, populate, (e) => (populate ? done(e) : setTimeout(() => done(e), 1500)));
    }, 0);
  };
  const game = await GamePage.open(browser, url, slowCopies);
  await sleep(300);
  await game.tap(...ACCEPT);
  await game.page.waitForFunction(() => {
    try { return FS.readFile('/data/prefs.json', { encoding: 'utf8' }).includes('TermsAndPrivacyAccepted'); } catch (e) { return false; }
  }, { timeout: 10000, polling: 10 });
  const frames = () => game.page.evaluate(() => ({ called: Module.tovaraFrames.count, stepped: Module.tovaraFrames.count - Module.tovaraFrames.held }));
  const before = await frames();
  await sleep(500);
  const after = await frames();
  check('after a save the game waits for its copy to IndexedDB, the page still calling its frames',
    after.called - before.called >= 5 && after.stepped - before.stepped <= 1,
    `${after.called - before.called} frames called, ${after.stepped - before.stepped} stepped`);
  await game.page.close();  // at once: the copy to IndexedDB is still under way
  const again = await GamePage.open(browser, url);
  await sleep(300);
  const prefs = await again.prefs();
  check('a save followed at once by closing the page is kept', prefs.TermsAndPrivacyAccepted === 1);
  return again;
}

// The icons phones ask for: the manifest's at 192 and 512 pixels and the
// page's apple-touch-icon at 180, each a PNG of the size it is named with.
async function icons(game) {
  const found = await game.page.evaluate(async () => {
    const size = async (src) => {
      const bytes = new DataView(await (await fetch(src)).arrayBuffer());
      const png = bytes.byteLength > 24 && bytes.getUint32(0) === 0x89504e47 && bytes.getUint32(12) === 0x49484452;
      return png ? `${bytes.getUint32(16)}x${bytes.getUint32(20)}` : 'not a PNG';
    };
    const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const listed = [];
    for (const icon of manifest.icons) listed.push({ named: icon.sizes, type: icon.type, is: await size(new URL(icon.src, location.href)) });
    const touch = document.querySelector('link[rel=apple-touch-icon]');
    listed.push({ named: touch.getAttribute('sizes'), type: 'image/png', is: await size(touch.href) });
    return listed;
  });
  const named = found.map((f) => f.named).sort();
  check('the manifest and the page name PNG icons at 180, 192 and 512 pixels, each of its size',
    JSON.stringify(named) === JSON.stringify(['180x180', '192x192', '512x512']) &&
    found.every((f) => f.type === 'image/png' && f.is === f.named), JSON.stringify(found.map((f) => f.is)));
}

const server = await serve(site);
const pages = [];
try {
  {
    const { browser, close } = await launch();
    try {
      const { game, prefs } = await firstDay(browser, server.url);
      pages.push(game);
      await icons(game);
      await reloadKeeps(game, prefs);
      await offlineStart(game);
    } finally {
      await close();
    }
  }
  {
    const { browser, close } = await launch();
    try {
      pages.push(await saveThenClose(browser, server.url));
    } finally {
      await close();
    }
  }
} catch (e) {
  check('the scenarios ran to their end', false, String(e).slice(0, 300));
} finally {
  server.stop();
}
const errors = pages.flatMap((p) => p.errors);
check('the page logs no error to the console', errors.length === 0, errors.slice(0, 3).join(' | '));

const passed = results.filter((r) => r.ok).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(results.length === passed ? 0 : 1);
