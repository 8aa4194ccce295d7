// The browser build's figures, each the median of 5 fresh launches (a new
// browser with an empty profile each time), in headless Chromium with
// SwiftShader. Usage: node bench.mjs BUILD_DIR [RUNS]
import path from 'node:path';
import { launch, serve } from './browser.mjs';
import { GamePage, sleep } from './game.mjs';

const site = path.resolve(process.argv[2] || 'build-web');
const runs = Number(process.argv[3] || 5);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };
const percentile = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(p * s.length))]; };

// One fresh launch: the first frame, the bytes of the first visit, and a
// few seconds of play sampled from the page's frame record.
async function once(url, { width, height, scale }) {
  const { browser, close } = await launch({ width, height, scale });
  try {
    const page = await browser.newPage();
    const client = await page.createCDPSession();
    await client.send('Network.enable');
    let bytes = 0;
    client.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    const game = new GamePage(page);
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && Module.tovaraFrames && Module.tovaraFrames.count > 0, { polling: 5 });
    const firstFrameMs = await page.evaluate(() => Module.tovaraFrames.firstAt);
    await sleep(1000);
    const transferred = bytes;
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
      const ends = f.ends.slice(-take), work = f.work.slice(-take);
      const intervals = ends.slice(1).map((e, i) => e - ends[i]);
      const canvas = document.getElementById('canvas');
      return { fps: n / ((performance.now() - t0) / 1000), intervals, work, drawable: [canvas.width, canvas.height],
        memoryMiB: HEAP8.length / 1048576 };
    });
    await tapping;
    return { firstFrameMs, transferred, ...sample };
  } finally {
    await close();
  }
}

const server = await serve(site);
const shapes = [
  { name: '540x960 at pixel ratio 1', width: 540, height: 960, scale: 1 },
  { name: '390x844 at pixel ratio 3', width: 390, height: 844, scale: 3 },
];
const rows = [];
try {
  for (const shape of shapes) {
    const all = [];
    for (let i = 0; i < runs; i++) all.push(await once(server.url, shape));
    const m = (f) => median(all.map(f));
    rows.push({
      shape: shape.name,
      firstFrameMs: m((r) => r.firstFrameMs),
      transferredMB: m((r) => r.transferred) / 1e6,
      fps: m((r) => r.fps),
      p90FrameMs: m((r) => percentile(r.intervals, 0.9)),
      workMs: m((r) => median(r.work)),
      drawable: all[0].drawable.join('x'),
      memoryMiB: m((r) => r.memoryMiB),
    });
  }
} finally {
  server.stop();
}
for (const r of rows) {
  console.log(`${r.shape} (drawable ${r.drawable}): first frame of the menu ${r.firstFrameMs.toFixed(0)} ms after navigation, ` +
    `${r.transferredMB.toFixed(2)} MB transferred on the first visit, ${r.fps.toFixed(1)} frames/s in play, ` +
    `90th-percentile frame ${r.p90FrameMs.toFixed(1)} ms, game work ${r.workMs.toFixed(2)} ms/frame (median), ` +
    `wasm memory ${r.memoryMiB.toFixed(1)} MiB`);
}
