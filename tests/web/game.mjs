// Drives the game's page as a player would (taps on the canvas) and reads
// what it keeps: the files in its data folder and the log of its states.
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export class GamePage {
  constructor(page) {
    this.page = page;
    this.states = [];
    this.errors = [];
    page.on('console', (message) => {
      const text = message.text();
      const state = /StateChangedEvent => (\w+)/.exec(text);
      if (state) this.states.push(state[1]);
      if (message.type() === 'error') this.errors.push(text);
    });
    page.on('pageerror', (error) => this.errors.push(String(error)));
  }

  // setUp, if given, runs in the page before any of its scripts.
  static async open(browser, url, setUp) {
    const page = await browser.newPage();
    const game = new GamePage(page);
    if (setUp) await page.evaluateOnNewDocument(setUp);
    // The game logs its state changes, which the tests follow.
    await page.evaluateOnNewDocument(() => { window.tovaraExtraArguments = ['--log-state-changes']; });
    await game.goto(url);
    return game;
  }

  async goto(url) {
    this.states = [];
    await this.page.goto(url, { waitUntil: 'load' });
    await this.waitForFrames(5);
  }

  async reload() {
    this.states = [];
    await this.page.reload({ waitUntil: 'load' });
    await this.waitForFrames(5);
  }

  frames() {
    return this.page.evaluate(() => (window.Module && Module.tovaraFrames ? Module.tovaraFrames.count : 0));
  }

  async waitForFrames(count, timeoutMs = 90000) {
    const start = await this.frames().catch(() => 0);
    await this.page.waitForFunction((n) => window.Module && Module.tovaraFrames && Module.tovaraFrames.count >= n,
      { timeout: timeoutMs, polling: 50 }, start + count);
  }

  async waitForState(names, timeoutMs) {
    const deadline = Date.now() + timeoutMs;
    while (Date.now() < deadline) {
      const found = this.states.find((s) => names.includes(s));
      if (found) return found;
      await sleep(100);
    }
    return null;
  }

  // A tap at a point given as fractions of the canvas.
  async tap(fx, fy) {
    const { width, height } = this.page.viewport();
    await this.page.touchscreen.tap(Math.round(fx * width), Math.round(fy * height));
  }

  readFile(name) {
    return this.page.evaluate((n) => {
      try { return FS.readFile('/data/' + n, { encoding: 'utf8' }); } catch (e) { return null; }
    }, name);
  }

  // The saved preferences as key -> value.
  async prefs() {
    const text = await this.readFile('prefs.json');
    if (!text) return {};
    const values = {};
    const walk = (node) => {
      if (!node || typeof node !== 'object') return;
      for (const [key, value] of Object.entries(node)) {
        if (value && typeof value === 'object' && ('int' in value || 'float' in value || 'string' in value))
          values[key] = value.int ?? value.float ?? value.string;
        else walk(value);
      }
    };
    walk(JSON.parse(text));
    return values;
  }

  // Waits until the IndexedDB copy has caught up with every save so far.
  async waitForSavesCopied(timeoutMs = 10000) {
    await this.page.waitForFunction(() => !Module.tovaraSync || (!Module.tovaraSync.running && !Module.tovaraSync.again),
      { timeout: timeoutMs, polling: 20 });
  }

  // The canvas as RGB pixels: { width, height, at(fx, fy) -> [r, g, b] }.
  async pixels(file) {
    const png = await this.page.screenshot({ path: file, type: 'png' });
    const { width, height, rgb } = await this.page.evaluate(async (base64) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + base64;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const data = context.getImageData(0, 0, image.width, image.height).data;
      const rgb = [];
      for (let i = 0; i < data.length; i += 4) rgb.push(data[i], data[i + 1], data[i + 2]);
      return { width: image.width, height: image.height, rgb };
    }, Buffer.from(png).toString('base64'));
    const at = (fx, fy) => {
      const x = Math.min(width - 1, Math.round(fx * width)), y = Math.min(height - 1, Math.round(fy * height));
      const i = (y * width + x) * 3;
      return [rgb[i], rgb[i + 1], rgb[i + 2]];
    };
    // The share of pixels in a region (fractions) that a test of their colour accepts.
    const share = (x0, y0, x1, y1, test) => {
      let hits = 0, all = 0;
      for (let y = Math.round(y0 * height); y < Math.round(y1 * height); y += 2)
        for (let x = Math.round(x0 * width); x < Math.round(x1 * width); x += 2) {
          const i = (y * width + x) * 3;
          all++;
          if (test(rgb[i], rgb[i + 1], rgb[i + 2])) hits++;
        }
      return all ? hits / all : 0;
    };
    return { width, height, at, share };
  }
}
