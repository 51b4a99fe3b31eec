// Plays the browser build in the machine's own Chromium: the menu by touch, then the self-play
// bot through the vehicle's whole road, with a reload in the middle of a save on the way, and
// a last reload that must still know the finished stages. Every wait is on a line of the
// game's log or on the page's own state, never on a clock.
// Usage: node play.mjs SITE_DIR [SHOTS_DIR]
import { createServer } from 'node:http';
import { readFile, readdir } from 'node:fs/promises';
import { existsSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

const site = path.resolve(process.argv[2] || 'build-web/site');
const shots = process.argv[3] || process.env.RC_WEB_SHOTS || '';
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';
// The first card of the selection, and the one a new player finds chosen.
const vehicle = 0;
// The bot's road is nearly three minutes of game time; played this many times as fast (the
// most the game allows), it is the same play in a fraction of the wait. The small window below
// keeps the frames, and so the bot's steps, short.
const botSpeed = Number(process.env.RC_WEB_BOT_SPEED || 16);
const progressFile = '/home/web_user/.local/share/rescue-crew/RescueCrew_0.pso';
// Guards against a hung page; no step waits for them when the game answers.
const stepLimitMs = 120000;
const roadLimitMs = 20 * 60000;
const sizes = [[1024, 768], [1920, 1080]];

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

function serve() {
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const rel = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname).replace(/^\/+/, '');
    const file = path.resolve(site, rel);
    // Only the site's own files, nothing beside or above it.
    if (!file.startsWith(site + path.sep)) { res.writeHead(404).end(); return; }
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' }).end(body);
    } catch { res.writeHead(404).end(); }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

class GameLog {
  constructor(page) {
    this.lines = [];
    this.waiters = [];
    page.on('console', (m) => this.add(m.text()));
    page.on('pageerror', (e) => this.add('pageerror: ' + e.message));
  }
  add(line) {
    this.lines.push(line);
    if (process.env.RC_TEST_LOG) console.log('  page: ' + line);
    this.waiters = this.waiters.filter((w) => !(w.re.test(line) && (w.resolve(line), true)));
  }
  mark() { return this.lines.length; }
  // The first line matching re from the mark on (default: any line so far).
  wait(re, from = 0, ms = stepLimitMs) {
    const seen = this.lines.slice(from).find((l) => re.test(l));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const w = { re, resolve: (l) => { clearTimeout(w.timer); resolve(l); } };
      w.timer = setTimeout(() => {
        this.waiters = this.waiters.filter((x) => x !== w);
        reject(new Error('the game never logged ' + re));
      }, ms);
      this.waiters.push(w);
    });
  }
  async maybe(re, from, ms) { try { return await this.wait(re, from, ms); } catch { return null; } }
}

// Touches in the 16:9 design space (1920x1080), scaled to the page like the game scales it.
async function tap(page, x, y) {
  const vp = page.viewportSize();
  const s = Math.min(vp.width / 1920, vp.height / 1080);
  await page.touchscreen.tap(vp.width / 2 + (x - 960) * s, vp.height / 2 + (y - 540) * s);
}
const kPlay = [960, 690], kFirstCard = [230, 140], kStage = [960, 560];

// Skip keeps to the screen's top right corner a fingertip in from both edges, measured on the
// glass rather than on the design area, so it is looked for along the corner's diagonal.
async function tapSkip(page, log) {
  const vp = page.viewportSize();
  for (let i = 0; i < 10; ++i) {
    // Nearest the button's middle first: each miss waits for an answer that does not come.
    for (const d of [110, 130, 90, 70, 50]) {
      const from = log.mark();
      await page.touchscreen.tap(vp.width - d, d);
      if (await log.maybe(/value: Skip/, from, 500)) return;
    }
  }
  throw new Error('no Skip in the top right corner');
}

// A tap that the game may not take yet (a cover still lifting) is repeated until it answers.
async function tapUntil(page, log, points, re, tries = 30) {
  for (let i = 0; i < tries; ++i) {
    const from = log.mark();
    for (const [x, y] of points) await tap(page, x, y);
    const line = await log.maybe(re, from, 1000);
    if (line) return line;
  }
  throw new Error('no answer ' + re + ' to the taps');
}

// A card tap drops the stage in from the top again, so the stage is tapped only once it has
// come down; a card tap the selection was not ready for is made again.
async function chooseFirstCard(page, log) {
  for (let i = 0; i < 5; ++i) {
    await tap(page, ...kFirstCard);
    try {
      return await tapUntil(page, log, [kStage], /Selected Level: \d+/, 6);
    } catch {
      // the stage never answered: the card again
    }
  }
  throw new Error('no answer /Selected Level/ to the first card and the stage');
}

// From a fresh page to the vehicle's first stage, as a child gets there.
async function chooseVehicle(page, log, from) {
  await log.wait(/Scene: MainMenu/, from);
  const opened = log.lines.indexOf(await tapUntil(page, log, [kPlay], /Ads: ShowBigBannnerAll/));
  // The selection takes touches once its loading cover is gone.
  await log.wait(/Ads: HideBigBannnerAll/, opened);
  const chosen = await chooseFirstCard(page, log);
  if (!chosen.endsWith('Selected Level: ' + vehicle)) throw new Error('chose the wrong vehicle: ' + chosen);
  return log.lines.indexOf(await log.wait(/Scene: \S*Assembling/, log.lines.indexOf(chosen)));
}

// The game follows a resize: the canvas takes the page's new size before anything is judged.
async function resize(page, width, height) {
  await page.setViewportSize({ width, height });
  await page.waitForFunction(([w, h]) => {
    const c = document.getElementById('canvas');
    return c.width === w && c.height === h;
  }, [width, height], { timeout: stepLimitMs });
  // Two frames: one drawn at the new size, one shown.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// Frames at the big sizes are slow in software: the page stays at the last size only when
// nothing but a tap follows.
async function shotsAtEverySize(page, name, { stay = false } = {}) {
  const back = page.viewportSize();
  for (const [w, h] of sizes) {
    await resize(page, w, h);
    if (shots) {
      mkdirSync(shots, { recursive: true });
      await page.screenshot({ path: path.join(shots, `web-${name}-${w}x${h}.png`) });
    }
  }
  if (!stay) await resize(page, back.width, back.height);
}

// Every save the game makes is in IndexedDB once no flush runs or waits.
const storageIdle = (page) =>
  page.waitForFunction(() => !Module.rcFlushing && !Module.rcFlushAgain, null, { timeout: stepLimitMs });

// Arms the page to reload right after the game starts writing the progress record to the
// browser's storage; the records before and after are kept in sessionStorage to compare.
function armReloadMidSave(page) {
  return page.evaluate((file) => {
    const read = () => {
      if (!Module.FS.analyzePath(file).exists) return '';
      return Array.from(Module.FS.readFile(file), (b) => b.toString(16).padStart(2, '0')).join('');
    };
    const old = read();
    sessionStorage.setItem('rc-old', old);
    const flush = Module.rcFlush;
    Module.rcFlush = function () {
      flush();
      const now = read();
      if (now === old) return;
      Module.rcFlush = flush;
      sessionStorage.setItem('rc-new', now);
      console.log('test-web: reloading in the middle of a save');
      location.reload();
    };
  }, progressFile);
}

async function keptRecord(page) {
  return page.evaluate((file) => {
    const exists = Module.FS.analyzePath(file).exists;
    const bytes = exists ? Array.from(Module.FS.readFile(file), (b) => b.toString(16).padStart(2, '0')).join('') : '';
    const old = sessionStorage.getItem('rc-old'), fresh = sessionStorage.getItem('rc-new');
    const which = exists && !bytes ? 'neither' : bytes === fresh ? 'new' : bytes === old ? 'old' : 'neither';
    return { size: bytes.length / 2, which };
  }, progressFile);
}

async function main() {
  if (!existsSync(path.join(site, 'index.html'))) throw new Error('no page in ' + site + ' (make web)');
  if (!existsSync(browserPath)) throw new Error('no browser at ' + browserPath + ' (scripts/bootstrap --web)');
  const ownFiles = new Set((await readdir(site)).map((f) => '/' + f));
  const started = Date.now();
  // Where the run's time goes, for the CI budget; nothing waits on these.
  let lap = started;
  const took = (what) => {
    const now = Date.now();
    console.log(`test-web: ${what} in ${((now - lap) / 1000).toFixed(1)} s`);
    lap = now;
  };
  const server = await serve();
  const origin = 'http://127.0.0.1:' + server.address().port;
  const browser = await chromium.launch({
    executablePath: browserPath,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
  try {
    // Chromium draws WebGL in software here: the bot plays in a small phone's window, where a
    // frame costs a fraction of one at 1280x720, and the loading covers, which fill a step a
    // frame, lift sooner; the pictures are taken at full sizes afterwards.
    const context = await browser.newContext({ viewport: { width: 480, height: 270 }, hasTouch: true, isMobile: false });
    const page = await context.newPage();
    const strangers = [];
    page.on('request', (r) => {
      const url = new URL(r.url());
      if (url.origin !== origin || !(url.pathname === '/' || ownFiles.has(url.pathname))) strangers.push(r.url());
    });
    page.on('response', (r) => { if (r.status() >= 400) strangers.push(r.status() + ' ' + r.url()); });
    const log = new GameLog(page);
    took('the browser started');

    await page.goto(origin + '/index.html?bot=' + vehicle + '&speed=' + botSpeed + '&mute=1&fullscreen=0');
    await log.wait(/GameStart/);
    took('browser and page up, the menu');
    await chooseVehicle(page, log, 0);
    await log.wait(/PageBot: playing vehicle/);
    took('a vehicle chosen by touch');

    // The bot finishes the assembly; the page goes away while that record is being stored.
    await armReloadMidSave(page);
    const reloading = log.lines.indexOf(await log.wait(/test-web: reloading in the middle of a save/));
    const second = log.lines.indexOf(await log.wait(/GameStart/, reloading));
    const kept = await keptRecord(page);
    if (kept.which === 'neither') throw new Error('a reload in the middle of a save left a damaged record (' + kept.size + ' bytes)');
    console.log('test-web: a reload in the middle of a save kept the ' + kept.which + ' record');
    took('the bot through the assembly, the reload mid-save');

    // The same page plays the whole road now.
    await chooseVehicle(page, log, second);
    await log.wait(/PageBot: vehicle \d+ is back at the menu/, second, roadLimitMs);
    await storageIdle(page);
    console.log('test-web: the bot played vehicle ' + vehicle + ' through, progress saved');
    took('the bot\'s whole road');

    const third = log.mark();
    await page.goto(origin + '/index.html?mute=1&fullscreen=0');
    await log.wait(/Scene: MainMenu/, third);
    await shotsAtEverySize(page, 'menu');
    took('a fresh page, the menu at every size');
    const stage = await chooseVehicle(page, log, third);
    // The stage's own loading cover goes first.
    await log.wait(/Ads: HideBigBannnerAll/, stage);
    await shotsAtEverySize(page, 'assembly', { stay: true });
    took('the assembly at every size');
    // Skip is there only for a stage already done.
    await tapSkip(page, log);
    console.log('test-web: after the reload the assembly offers Skip');
    took('Skip found');

    if (strangers.length) throw new Error('requests beyond the page\'s own files: ' + strangers.join(', '));
    const errors = log.lines.filter((l) => /^pageerror|Aborted|RuntimeError|not loaded|not saved/.test(l));
    if (errors.length) throw new Error('the page failed: ' + errors.join('; '));
    console.log('test-web: passed in ' + Math.round((Date.now() - started) / 1000) + ' s');
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => { console.error('test-web: FAILED: ' + e.message); process.exit(1); });
