// Plays the browser build in the machine's own Chromium: the menu by touch, then the self-play
// bot through the vehicle's stages, then a reload that must still know the finished stage.
// Every wait is on a line of the game's log. Usage: node play.mjs SITE_DIR [SHOTS_DIR]
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { existsSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

const site = path.resolve(process.argv[2] || 'build-web/site');
const shots = process.argv[3] || process.env.RC_WEB_SHOTS || '';
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';
// Slot 0 of the selection, and the one a new player finds chosen.
const vehicle = 8;
// Generous guards against a hung page; no step waits for them when the game answers.
const stepLimitMs = 120000;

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
  // The first line matching re after the mark (default: any line so far).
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
  clear() { this.lines = []; }
}

// Touches in the 16:9 design space (1920x1080), scaled to the page like the game scales it.
async function tap(page, x, y) {
  const vp = page.viewportSize();
  const s = Math.min(vp.width / 1920, vp.height / 1080);
  await page.touchscreen.tap(vp.width / 2 + (x - 960) * s, vp.height / 2 + (y - 540) * s);
}
const kPlay = [960, 690], kFirstCard = [230, 140], kStage = [960, 560], kSkip = [1810, 110];

async function shot(page, name) {
  if (!shots) return;
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, name) });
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

async function chooseVehicle(page, log) {
  await log.wait(/GameStart/);
  await tap(page, ...kPlay);
  const chosen = await tapUntil(page, log, [kFirstCard, kStage], /Selected Level: \d+/);
  if (!chosen.endsWith('Selected Level: ' + vehicle)) throw new Error('chose the wrong vehicle: ' + chosen);
  return log.wait(/Scene: \S*Assembling/);
}

async function main() {
  if (!existsSync(path.join(site, 'index.html'))) throw new Error('no page in ' + site + ' (make web)');
  if (!existsSync(browserPath)) throw new Error('no browser at ' + browserPath + ' (scripts/bootstrap --web)');
  const server = await serve();
  const origin = 'http://127.0.0.1:' + server.address().port;
  const browser = await chromium.launch({
    executablePath: browserPath,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
  try {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true, isMobile: false });
    const page = await context.newPage();
    const foreign = [];
    page.on('request', (r) => { if (!r.url().startsWith(origin + '/')) foreign.push(r.url()); });
    const log = new GameLog(page);

    const started = Date.now();
    await page.goto(origin + '/index.html?bot=' + vehicle + '&mute=1&fullscreen=0');
    await log.wait(/GameStart/);
    console.log('test-web: menu after ' + (Date.now() - started) + ' ms');
    await shot(page, 'web-menu-1280x720.png');
    await chooseVehicle(page, log);
    await log.wait(/PageBot: playing vehicle/);
    await shot(page, 'web-assembly-1280x720.png');
    // The bot plays on; the first finished stage must reach the browser's storage.
    const done = await log.wait(/Assembling-Level1: value: Completed/);
    await log.wait(/storage: saved/, log.lines.indexOf(done));
    console.log('test-web: the bot finished the assembly, progress saved');

    log.clear();
    await page.goto(origin + '/index.html?mute=1&fullscreen=0');
    await chooseVehicle(page, log);
    // Skip is there only for a stage already done.
    await tapUntil(page, log, [kSkip], /value: Skip/, 15);
    console.log('test-web: after the reload the assembly offers Skip');
    if (foreign.length) throw new Error('requests left the page: ' + foreign.join(', '));
    const errors = log.lines.filter((l) => /^pageerror|Aborted|RuntimeError/.test(l));
    if (errors.length) throw new Error('the page failed: ' + errors.join('; '));
    console.log('test-web: passed');
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => { console.error('test-web: FAILED: ' + e.message); process.exit(1); });
