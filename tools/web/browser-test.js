// The browser build in a real browser: headless Chromium driven by
// puppeteer-core over the page that tools/web.sh built, served on 127.0.0.1
// only. Plays title → battle with real pointer clicks, kills a monster,
// reloads the page and finds the same gold and kill count; keeps a second tab
// off the save; saves a screenshot of the battle screen and checks that it
// shows a picture. Every wait is bounded, and a watchdog ends the run.
//
//   node tools/web/browser-test.js BUILD_WEB_DIR SCREENSHOT_DIR
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const webDir = path.resolve(process.argv[2] || 'build-web');
const shotDir = path.resolve(process.argv[3] || path.join(webDir, 'test'));
const kWatchdogMs = 300000;

let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) {
    passed++;
    console.log('browser: ok   ' + what);
  } else {
    failed++;
    console.log('browser: FAIL ' + what);
  }
  return ok;
}

const watchdog = setTimeout(() => {
  console.log('browser: FAIL the test did not finish within ' + kWatchdogMs / 1000 + ' s');
  console.log(`browser: ${passed} passed, ${failed + 1} failed`);
  process.exit(1);
}, kWatchdogMs);

// A static server for the page, on the loopback address and a free port.
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream' };
function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.join(webDir, path.normalize(name));
    if (!file.startsWith(webDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

/// Polls `fn` in the page until it returns something truthy, for at most `ms`.
async function waitIn(page, what, fn, arg, ms = 60000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await page.evaluate(fn, arg).catch(() => null);
    if (v) return v;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await new Promise((r) => setTimeout(r, 100));
  }
}

const stored = (page, key) => page.evaluate((k) => Module.ccall('tapblade_stored', 'string', ['string'], [k]), key);
const scene = (page) => page.evaluate(() => (window.tapbladeReady ? Module.ccall('tapblade_scene', 'string', [], []) : ''));

/// Where a named object is on the page, and whether it is shown.
async function pointOf(page, name) {
  const text = await page.evaluate((n) => Module.ccall('tapblade_point', 'string', ['string'], [n]), name);
  if (!text) throw new Error('the scene has no ' + name);
  const [x, y, shown] = text.split(' ').map(Number);
  const box = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, top: r.top };
  });
  return { x: box.left + x, y: box.top + y, shown: shown === 1 };
}

async function click(page, p) {
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await new Promise((r) => setTimeout(r, 40));
  await page.mouse.up();
}

async function openGame(page, url) {
  await page.goto(url, { waitUntil: 'load', timeout: 60000 });
  await waitIn(page, 'the game to start', () => window.tapbladeReady || window.tapbladeError);
  const error = await page.evaluate(() => window.tapbladeError || '');
  if (error) throw new Error('the page stopped: ' + error);
  await waitIn(page, 'the title scene', () => Module.ccall('tapblade_scene', 'string', [], []) === 'Title');
}

/// Closes the attendance panel that covers the screen at every start, at its button.
async function closeAttendance(page) {
  await waitIn(page, 'the attendance panel', () => {
    const t = Module.ccall('tapblade_point', 'string', ['string'], ['AttendanceCloseBtn']);
    return t && t.endsWith(' 1');
  });
  await new Promise((r) => setTimeout(r, 300));
  await click(page, await pointOf(page, 'AttendanceCloseBtn'));
  await waitIn(page, 'the attendance panel to close', () =>
    Module.ccall('tapblade_point', 'string', ['string'], ['AttendanceCheckPanel']).endsWith(' 0'), null, 10000);
}

/// Taps the title to start, and waits for the battle.
async function startBattle(page) {
  const view = page.viewport();
  const end = Date.now() + 30000;
  while ((await scene(page)) !== 'Main') {
    if (Date.now() > end) throw new Error('the title never opened the battle');
    await click(page, { x: view.width / 2, y: view.height / 2 });
    await new Promise((r) => setTimeout(r, 500));
  }
}

// A PNG's pixels (8-bit RGB or RGBA, not interlaced: what Chromium writes).
function decodePng(buf) {
  let pos = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('latin1', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('unexpected PNG format');
      channels = { 2: 3, 6: 4 }[data[9]];
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const px = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? px[y * stride + x - channels] : 0;
      const b = y > 0 ? px[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? px[(y - 1) * stride + x - channels] : 0;
      let p = v;
      if (f === 1) p = v + a;
      else if (f === 2) p = v + b;
      else if (f === 3) p = v + ((a + b) >> 1);
      else if (f === 4) {
        const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        p = v + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
      }
      px[y * stride + x] = p & 255;
    }
  }
  return { width, height, channels, px };
}

/// Distinct colours and the share of pixels that are not the letterbox's black.
function pictureStats(png) {
  const colours = new Set();
  let lit = 0;
  const n = png.width * png.height;
  for (let i = 0; i < n; i++) {
    const o = i * png.channels;
    const r = png.px[o], g = png.px[o + 1], b = png.px[o + 2];
    colours.add((r << 16) | (g << 8) | b);
    if (r + g + b > 30) lit++;
  }
  return { colours: colours.size, litShare: lit / n };
}

/// The share of lit pixels in the columns [x0, x1).
function litShare(png, x0, x1) {
  let lit = 0;
  for (let y = 0; y < png.height; y++)
    for (let x = x0; x < x1; x++) {
      const o = (y * png.width + x) * png.channels;
      if (png.px[o] + png.px[o + 1] + png.px[o + 2] > 30) lit++;
    }
  return lit / (png.height * (x1 - x0));
}

async function main() {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/index.html?lang=English`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tapblade-browser-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=no-user-gesture-required', '--mute-audio', '--no-first-run', '--disable-extensions'],
  });
  try {
    const page = await browser.newPage();
    page.on('console', (m) => { if (process.env.TAPBLADE_BROWSER_LOG) console.log('page> ' + m.text()); });
    await page.setViewport({ width: 540, height: 960 });
    await openGame(page, url);
    check(true, 'the page loads and shows the title');
    await startBattle(page);
    check(true, 'a tap on the title opens the battle');

    await closeAttendance(page);
    check(true, 'the attendance panel closes at its button');

    // Tap the monster until a kill pays gold.
    const goldBefore = Number(await stored(page, 'gold') || 0);
    const end = Date.now() + 90000;
    let kills = 0;
    while (Date.now() < end) {
      kills = Number(await stored(page, 'monsterKill') || 0);
      if (kills >= 1 && Number(await stored(page, 'gold') || 0) > goldBefore) break;
      const monster = await pointOf(page, 'Monster');
      await click(page, monster);
      await new Promise((r) => setTimeout(r, 120));
    }
    const gold = await stored(page, 'gold');
    kills = await stored(page, 'monsterKill');
    check(Number(kills) >= 1 && Number(gold) > goldBefore, `taps on the monster kill it and pay gold (gold ${gold}, kills ${kills})`);

    // The battle screen as the player sees it.
    fs.mkdirSync(shotDir, { recursive: true });
    const shot = path.join(shotDir, 'browser-battle.png');
    await page.screenshot({ path: shot });
    const stats = pictureStats(decodePng(fs.readFileSync(shot)));
    check(stats.colours > 200 && stats.litShare > 0.3,
      `the battle screen's screenshot shows a picture (${stats.colours} colours, ${Math.round(stats.litShare * 100)} % lit): ${shot}`);

    // A second tab on the same save is refused, and says so.
    const second = await browser.newPage();
    await second.goto(url, { waitUntil: 'load', timeout: 60000 });
    const refusal = await waitIn(second, 'the second tab to answer', () => window.tapbladeError || (window.tapbladeReady && 'started'));
    check(/another tab/.test(refusal), 'a second tab on the same save is refused: ' + refusal);
    // The refused tab goes as a closed tab does (its pagehide, with time for
    // what that starts): it must leave the save alone.
    await second.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    await new Promise((r) => setTimeout(r, 1000));
    await second.close();

    // The save reaches IndexedDB within the write-back's second; reloading finds it.
    const gameNow = { gold: await stored(page, 'gold'), kills: await stored(page, 'monsterKill') };
    await waitIn(page, 'the save to be written back', () => {
      const s = Module.tapbladeStorage;
      return !s.dirty && !s.busy && s.timer === null && s.flushes > 0;
    }, null, 10000);
    await page.reload({ waitUntil: 'load', timeout: 60000 });
    await waitIn(page, 'the game to start again', () => window.tapbladeReady || window.tapbladeError);
    await waitIn(page, 'the title scene again', () => Module.ccall('tapblade_scene', 'string', [], []) === 'Title');
    const after = { gold: await stored(page, 'gold'), kills: await stored(page, 'monsterKill') };
    check(after.gold === gameNow.gold && after.kills === gameNow.kills,
      `the reloaded page has the same gold and kills (${after.gold}/${after.kills}, before ${gameNow.gold}/${gameNow.kills})`);

    // A landscape browser window: the canvas follows it, the portrait screen letterboxed in the middle.
    await startBattle(page);
    await closeAttendance(page);
    await page.setViewport({ width: 1280, height: 720 });
    await new Promise((r) => setTimeout(r, 1500));
    const wide = path.join(shotDir, 'browser-page.png');
    await page.screenshot({ path: wide });
    const png = decodePng(fs.readFileSync(wide));
    // 720 high: the 9:16 screen is 405 wide, from x = 437 to 842.
    const left = litShare(png, 0, 400), middle = litShare(png, 480, 800), right = litShare(png, 880, 1280);
    check(left === 0 && right === 0 && middle > 0.5,
      `in a landscape window the screen is letterboxed (lit: left ${left}, middle ${middle.toFixed(2)}, right ${right}): ${wide}`);
  } catch (e) {
    check(false, e.message);
  } finally {
    await browser.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
    clearTimeout(watchdog);
  }
  console.log(`browser: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main();
