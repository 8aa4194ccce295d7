// The browser build's figures, each the median of RUNS fresh launches (a new
// browser with an empty profile each time), in headless Chromium with
// SwiftShader. Given more than one build, their launches take turns, so that
// the builds are compared under the same load.
// Usage: node bench.mjs RUNS BUILD_DIR [BUILD_DIR...]
import path from 'node:path';
import { launch, serve } from './browser.mjs';
import { GamePage, sleep } from './game.mjs';

const runs = Number(process.argv[2] || 5);
const sites = process.argv.slice(3).map((dir) => path.resolve(dir));
if (!sites.length) sites.push(path.resolve('build-web'));
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };
const percentile = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(p * s.length))]; };

// Notes when the runtime is ready (main is called), whatever the build's page.
function markStartUp() {
  const marks = (window.tovaraBench = {});
  let module;
  Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: (value) => {
    module = value;
    const ready = value.onRuntimeInitialized;
    value.onRuntimeInitialized = () => { marks.mainMs = performance.now(); if (ready) ready(); };
  } });
}

// Counts the bytes a browser's service workers fetch (their install copies the build).
function countWorkerBytes(browser) {
  const counted = { bytes: 0 };
  browser.on('targetcreated', async (target) => {
    if (target.type() !== 'service_worker') return;
    const session = await target.createCDPSession();
    session.on('Network.loadingFinished', (e) => { counted.bytes += e.encodedDataLength; });
    await session.send('Network.enable');
  });
  return counted;
}

// One fresh launch: the first frame and where its time went, the bytes of
// the first visit, and a few seconds of play sampled from the page's frame record.
async function once(url, { width, height, scale }) {
  const { browser, close } = await launch({ width, height, scale });
  try {
    const worker = countWorkerBytes(browser);
    const page = await browser.newPage();
    const client = await page.createCDPSession();
    await client.send('Network.enable');
    let bytes = 0;
    client.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    await page.evaluateOnNewDocument(markStartUp);
    const game = new GamePage(page);
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && Module.tovaraFrames && Module.tovaraFrames.count > 0, { polling: 5 });
    const startUp = await page.evaluate(() => {
      const f = Module.tovaraFrames;
      const fetched = (name) => { const e = performance.getEntriesByType('resource').find((r) => r.name.endsWith('/' + name)); return e ? e.responseEnd : 0; };
      return { firstFrameMs: f.firstAt, wasmMs: fetched('index.wasm'), dataMs: fetched('index.data'),
        mainMs: window.tovaraBench.mainMs || 0, firstWorkMs: f.work[0] };
    });
    await sleep(3000);  // the service worker copies the build meanwhile
    const transferred = bytes, workerBytes = worker.bytes;
    await game.tap(0.5, 0.705);  // accept the terms
    await sleep(800);
    await game.tap(0.5, 0.91);   // play
    await sleep(2500);
    const tapping = (async () => { for (let i = 0; i < 20; i++) { await game.tap(0.5, 0.6); await sleep(250); } })();
    await sleep(1000);
    const sample = await page.evaluate(async () => {
      const f = Module.tovaraFrames, from = f.count, t0 = performance.now();
      await new Promise((r) => setTimeout(r, 3000));
      const n = f.count - from, take = Math.min(n, f.ends.length);
      const gaps = (times) => times.slice(1).map((t, i) => t - times[i]);
      const ends = f.ends.slice(-take), work = f.work.slice(-take);
      // Frames as the display paces them: from one call to the next (a build
      // that does not record the calls gives the time from end to end).
      const intervals = gaps(f.starts ? f.starts.slice(-take) : ends), endIntervals = gaps(ends);
      const canvas = document.getElementById('canvas');
      return { fps: n / ((performance.now() - t0) / 1000), intervals, endIntervals, work, drawable: [canvas.width, canvas.height],
        memoryMiB: HEAP8.length / 1048576 };
    });
    await tapping;
    return { ...startUp, transferred, workerBytes, ...sample };
  } finally {
    await close();
  }
}

const servers = [];
for (const site of sites) servers.push(await serve(site));
// WEB_SHAPES=540 (or 390) measures one of the two shapes only.
const shapes = [
  { name: '540x960 at pixel ratio 1', width: 540, height: 960, scale: 1 },
  { name: '390x844 at pixel ratio 3', width: 390, height: 844, scale: 3 },
].filter((shape) => !process.env.WEB_SHAPES || shape.name.startsWith(process.env.WEB_SHAPES));
const rows = [];
try {
  for (const shape of shapes) {
    const all = sites.map(() => []);
    for (let i = 0; i < runs; i++)
      for (let s = 0; s < sites.length; s++) all[s].push(await once(servers[s].url, shape));
    sites.forEach((site, s) => {
      const m = (f) => median(all[s].map(f));
      rows.push({
        site, shape: shape.name,
        firstFrameMs: m((r) => r.firstFrameMs), wasmMs: m((r) => r.wasmMs), dataMs: m((r) => r.dataMs),
        mainMs: m((r) => r.mainMs), firstWorkMs: m((r) => r.firstWorkMs),
        transferredMB: m((r) => r.transferred) / 1e6, workerMB: m((r) => r.workerBytes) / 1e6,
        fps: m((r) => r.fps),
        p90FrameMs: m((r) => percentile(r.intervals, 0.9)),
        p90EndsMs: m((r) => percentile(r.endIntervals, 0.9)),
        // At the display's 60 Hz a frame comes every 16.7 ms give or take the
        // browser's timer jitter; one that missed its turn took 25 ms or more.
        missedShare: m((r) => r.intervals.filter((t) => t >= 25).length / Math.max(1, r.intervals.length)),
        workMs: m((r) => median(r.work)),
        drawable: all[s][0].drawable.join('x'),
        memoryMiB: m((r) => r.memoryMiB),
      });
    });
  }
} finally {
  for (const server of servers) server.stop();
}
for (const r of rows) {
  console.log(`${sites.length > 1 ? r.site + ': ' : ''}${r.shape} (drawable ${r.drawable}): first frame of the menu ${r.firstFrameMs.toFixed(0)} ms after navigation ` +
    `(wasm fetched ${r.wasmMs.toFixed(0)}, data ${r.dataMs.toFixed(0)}, main at ${r.mainMs.toFixed(0)}, first frame's work ${r.firstWorkMs.toFixed(0)} ms), ` +
    `${r.transferredMB.toFixed(2)} MB transferred on the first visit (+${r.workerMB.toFixed(2)} MB by the service worker), ${r.fps.toFixed(1)} frames/s in play, ` +
    `90th-percentile frame ${r.p90FrameMs.toFixed(1)} ms (end to end ${r.p90EndsMs.toFixed(1)} ms), ${(r.missedShare * 100).toFixed(1)} % of frames late by a turn or more, game work ${r.workMs.toFixed(2)} ms/frame (median), ` +
    `wasm memory ${r.memoryMiB.toFixed(1)} MiB`);
}
