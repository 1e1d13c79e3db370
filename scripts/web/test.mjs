// make web-test: the web page from make web-serve's own server on 127.0.0.1, in headless Chromium
// as a phone (412x915, touch). It plays as a new player would and checks what a browser can show:
// the loading bar, the welcome, the daily reward on the server's time, one climb whose coins
// survive the page going to the background and the tab closing, a second tab that refuses to
// write and then takes over, the cloud copy after a reload, a moved clock that earns nothing,
// the install manifest and the service worker (a second load offline), and the message for a
// damaged download. It prints the download sizes and load times, first and return visit, on
// loopback and at 10 Mbit/s with 40 ms latency; the game's trace (--trace /dev/stdout) in each
// page's console is how it sees screens change.
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { keyboardPlays } from './keyboard_step.mjs';
import { serve } from './serve.mjs';

const require = createRequire(import.meta.url);
const puppeteer = require(path.join(process.env.NODE_PATH, 'puppeteer-core'));
const [pageDir, outDir] = process.argv.slice(2);
const PHONE = { width: 412, height: 915, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const PHONE_AGENT = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130.0 Mobile Safari/537.36';
const TRACE = '?arg=--trace&arg=/dev/stdout';

const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// A page with its own trace log and list of refused address flags.
async function phonePage(context, { moveClockDays = 0 } = {}) {
  const page = await context.newPage();
  await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
  page.events = [];
  page.refusedFlags = [];
  // The phone's vibrator, recorded.
  await page.evaluateOnNewDocument(() => {
    window.buzzes = [];
    navigator.vibrate = (ms) => { window.buzzes.push(ms); return true; };
  });
  if (moveClockDays) {
    // The device clock moved ahead, as a player would move it to earn the next day's reward.
    await page.evaluateOnNewDocument((ms) => {
      const RealDate = Date;
      const now = () => RealDate.now() + ms;
      globalThis.Date = class extends RealDate {
        constructor(...a) { super(...(a.length ? a : [now()])); }
        static now() { return now(); }
      };
    }, moveClockDays * 86400000);
  }
  page.on('pageerror', (e) => failures.push('page error: ' + e.message));
  page.on('console', (m) => {
    const text = m.text();
    if (process.env.WEB_TEST_VERBOSE) console.error('page: ' + text);
    if (text.startsWith('{"frame"')) { try { page.events.push(JSON.parse(text)); } catch { /* partial line */ } }
    else if (/moonhop: a flag from the address was ignored/.test(text)) page.refusedFlags.push(text);
    else if (page.expectErrors && /moonhop: /.test(text)) page.errors = (page.errors || []).concat(text);
    // The driver's synthetic touches are not cancelable; Chrome says so each time SDL cancels one.
    else if (/Ignored attempt to cancel a touch/.test(text)) return;
    // The time endpoint switched off, and the page with no network, are what those parts test.
    else if (/Failed to load resource/.test(text) && (page.offline || /\/time$/.test(m.location()?.url || ''))) return;
    else if (m.type() === 'error' || /moonhop: /.test(text)) failures.push('console: ' + text);
  });
  return page;
}

async function until(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const found = page.events.find(test);
    if (found) return found;
    await sleep(100);
  }
  throw new Error('timed out waiting for ' + what);
}

async function canvasPoint(page) {
  const box = await (await page.$('#canvas')).boundingBox();
  return (fx, fy) => ({ x: box.x + box.width * fx, y: box.y + box.height * fy });
}

/// Taps a point until the game traces what the tap should do: a screen still opening, or a
/// machine slower than this one, lets the first tap go by.
async function tapUntil(page, what, at, test, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    await page.touchscreen.tap(at.x, at.y);
    try { return await until(page, what, test, 3); } catch { /* not answered yet: tap again */ }
  }
  throw new Error('timed out waiting for ' + what);
}

/// A slingshot jump by touch: press, drag back (`dx` of the width to the side, a fifth of the
/// height down), release: straight down throws straight up, the column of coins above the start.
async function jump(page, at, dx) {
  const from = at(0.5, 0.6);
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= 10; i++) {
    const p = at(0.5 + dx * i / 10, 0.6 + 0.02 * i);
    await page.touchscreen.touchMove(p.x, p.y);
    await sleep(16);
  }
  await page.touchscreen.touchEnd();
}

/// Frames per second in the page: the game runs one frame per animation frame.
async function framesPerSecond(page, seconds) {
  return page.evaluate((ms) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const tick = () => {
      frames++;
      if (performance.now() - start < ms) requestAnimationFrame(tick);
      else resolve(frames / ((performance.now() - start) / 1000));
    };
    requestAnimationFrame(tick);
  }), seconds * 1000);
}

/// Closes a page; the origin's lock it held is free a moment later.
async function closed(page) {
  await page.close();
  await sleep(1000);
}

const statusText = (page) => page.$eval('#status', (s) => (s.hidden ? '' : s.innerText));
async function statusSays(page, pattern, seconds) {
  const end = Date.now() + seconds * 1000;
  let text = '';
  while (Date.now() < end) {
    text = await statusText(page).catch(() => '');
    if (pattern.test(text)) return text;
    await sleep(200);
  }
  throw new Error(`the page never said ${pattern} (it says "${text}")`);
}

/// Bytes the server sent and the time from navigation to the welcome notice (or, on a return
/// visit, the menu), for one load of a fresh page in `context`.
async function timedVisit(context, server, throttled) {
  const page = await phonePage(context);
  server.options.link = throttled ? { bitsPerSecond: 10e6, latencyMs: 40 } : null;
  const sentBefore = server.bytesSent;
  const started = Date.now();
  await page.goto(server.url + TRACE, { waitUntil: 'domcontentloaded' });
  await until(page, 'the first frame', () => true, 120);
  const running = (Date.now() - started) / 1000;
  await until(page, 'the first screen', (e) => (e.ev === 'startup' && e.step === 'notice_shown') ||
    (e.ev === 'ui' && /MENU/.test(e.value)), 120);
  const seconds = (Date.now() - started) / 1000;
  server.options.link = null;
  await sleep(500);
  return { page, running, seconds, kB: Math.round((server.bytesSent - sentBefore) / 1024) };
}

/// The loading bar, partly filled, on a slow link.
async function pictureTheLoadingBar(browser, server) {
  const context = await browser.createBrowserContext();
  try {
    const page = await phonePage(context);
    server.options.link = { bitsPerSecond: 2e6, latencyMs: 40 };
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => parseFloat(document.querySelector('#bar > div').style.width) > 15,
                               { polling: 100, timeout: 60000 });
    await page.screenshot({ path: path.join(outDir, 'loading.png') });
  } finally {
    server.options.link = null;
    await context.close();
  }
}

async function serviceWorkerReady(page) {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
}

/// One visit and a return visit in a fresh profile, on loopback or throttled.
async function measureVisits(browser, server, throttled) {
  const context = await browser.createBrowserContext();
  try {
    const sentBefore = server.bytesSent;
    const first = await timedVisit(context, server, throttled);
    await serviceWorkerReady(first.page);
    await sleep(1500);  // the service worker keeps its copy
    first.kB = Math.round((server.bytesSent - sentBefore) / 1024);  // its copy counted in
    await first.page.close();
    const again = await timedVisit(context, server, throttled);
    await again.page.close();
    return { firstKB: first.kB, firstRunning: first.running, firstSeconds: first.seconds,
             returnKB: again.kB, returnRunning: again.running, returnSeconds: again.seconds };
  } finally {
    await context.close();
  }
}

function fileSizes() {
  const sizes = {};
  for (const f of ['index.html', 'moonhop.js', 'moonhop.wasm', 'moonhop.data']) {
    const gz = path.join(pageDir, f + '.gz');
    sizes[f] = { kB: Math.round(fs.statSync(path.join(pageDir, f)).size / 1024),
                 gzippedKB: fs.existsSync(gz) ? Math.round(fs.statSync(gz).size / 1024) : null };
  }
  return sizes;
}

const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--window-size=412,915'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'moonhop-web-test-'));
const brokenDir = fs.mkdtempSync(path.join(os.tmpdir(), 'moonhop-web-broken-'));
const server = await serve(path.resolve(pageDir));
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM, args, userDataDir });
const figures = { sizes: fileSizes() };
let current;
try {
  // Loading a page for the first time and again, in fresh profiles.
  figures.loopback = await measureVisits(browser, server, false);
  figures.throttled10Mbit40ms = await measureVisits(browser, server, true);
  await pictureTheLoadingBar(browser, server);

  // A new player on a phone.
  const context = browser.defaultBrowserContext();
  const first = current = await phonePage(context);
  await first.goto(server.url + TRACE, { waitUntil: 'load' });
  let at = await canvasPoint(first);
  await until(first, 'the welcome notice', (e) => e.ev === 'startup' && e.step === 'notice_shown', 60);
  await sleep(1000);
  await tapUntil(first, 'the menu', at(0.5, 0.63), (e) => e.ev === 'ui' && /MENU/.test(e.value), 60);
  // The day is counted on the time the page's server answers.
  const time = await until(first, 'the server time', (e) => e.ev === 'time' && e.phase === 'result', 30);
  check(time.ok && time.source === 'server', 'the page should take its time from the server: ' + JSON.stringify(time));
  await until(first, 'the daily reward', (e) => e.ev === 'daily' && e.phase === 'offer', 60);
  await sleep(2500);
  await tapUntil(first, 'the daily reward collected', at(0.5, 0.754), (e) => e.ev === 'daily' && e.phase === 'collect', 20);
  await sleep(2500);  // the coins fly to the counter
  figures.menuFps = await framesPerSecond(first, 3);
  await first.screenshot({ path: path.join(outDir, 'menu.png') });

  // A climb: jumps until a coin is picked up, which is only in memory until the next save.
  await tapUntil(first, 'play', at(0.5, 0.59), (e) => e.ev === 'state' && /READY|PLAY/.test(e.value), 30);
  await sleep(1500);
  let coin;
  await jump(first, at, 0);
  await until(first, 'a jump', (e) => e.ev === 'jump', 15);
  // The first-jump tutorial then waits: its next jump is made by the keyboard.
  await keyboardPlays(first, (what, test, seconds) => until(first, what, test, seconds));
  await sleep(1500);
  coin = [...first.events].reverse().find((e) => e.ev === 'coin');
  // A later drag may meet a tutorial page holding the touch; the loop tries again.
  for (const dx of [0.03, -0.03, 0.06, -0.06, 0]) {
    if (coin) break;
    await jump(first, at, dx);
    await sleep(2000);
    coin = [...first.events].reverse().find((e) => e.ev === 'coin');
  }
  check(first.events.some((e) => e.ev === 'jump'), 'no jump in six drags');
  figures.climbFps = await framesPerSecond(first, 3);
  await first.screenshot({ path: path.join(outDir, 'climb.png') });
  check(coin, 'no coin was picked up in six jumps');
  const coins = coin ? coin.total : NaN;
  const buzzes = await first.evaluate(() => window.buzzes);
  check(!coin || buzzes.includes(20), 'a coin picked up did not buzz the phone: ' + JSON.stringify(buzzes));

  // A second tab on the same address refuses to write while the first plays. Opening it sends the
  // first to the background, as a player switching apps would: a hidden page runs no frames, yet
  // it saves at once (to IndexedDB) and pauses.
  const persisted = await first.evaluate(() => Module.persisted || 0);
  const climbing = [...first.events].reverse().find((e) => e.ev === 'state')?.value === 'PLAYING';
  const second = current = await phonePage(context);
  await second.goto(server.url + TRACE, { waitUntil: 'load' });
  await statusSays(second, /already open in another tab/, 15);
  await second.screenshot({ path: path.join(outDir, 'refusal.png') });
  await sleep(1500);
  check(!second.events.length, 'the refusing tab started the game');

  check(await first.evaluate(() => document.visibilityState) === 'hidden', 'the first tab is not in the background');
  await first.waitForFunction((n) => (Module.persisted || 0) > n, { timeout: 15000, polling: 100 }, persisted);
  check(first.events.some((e) => e.ev === 'app' && e.value === 'pause'), 'the hidden page did not pause the game');
  // Back in front, the first tab's game hears the return (during a climb that the first-jump
  // tutorial does not hold, it shows the pause screen); then the second is in front again.
  const heardBefore = first.events.length;
  await first.bringToFront();
  const resumed = await until(first, 'the return', (e) => e.ev === 'app' && e.value === 'resume' &&
    first.events.indexOf(e) >= heardBefore, 15).catch(() => null);
  check(resumed, 'coming back to the first tab did not resume its game');
  const held = first.events.some((e) => e.ev === 'tutorial_page' && e.showing);
  if (climbing && !held) {
    check(await until(first, 'the pause screen', (e) => e.ev === 'state' && e.value === 'PAUSING', 10).catch(() => null),
          'coming back to the climb did not show the pause screen');
  }
  await second.bringToFront();

  // The second tab takes over; the first stops and writes no more; then the first tab is closed.
  await second.click('#action');
  const taken = await until(second, 'the progress in the tab that took over', (e) => e.ev === 'load', 120);
  check(taken.coins === coins, `the coins of the climb were lost: ${coins} picked up, ${taken.coins} came back`);
  await statusSays(first, /now playing in another tab/, 10);
  const persistedWhenTaken = await first.evaluate(() => Module.persisted || 0);
  await first.evaluate(() => Module.persistFiles());
  await sleep(500);
  check(await first.evaluate(() => Module.persisted || 0) === persistedWhenTaken, 'the tab taken over still wrote');
  await closed(first);

  // Reloaded, by a link that also asks for another data folder (refused): the cloud copy, kept in
  // IndexedDB like the data folder, is the progress.
  second.events.length = 0;
  await second.goto(server.url + TRACE + '&arg=--data-dir&arg=/elsewhere', { waitUntil: 'load' });
  const reloaded = await until(second, 'the progress loaded', (e) => e.ev === 'load', 120);
  const cloudRead = second.events.find((e) => e.ev === 'cloud' && e.step === 'read');
  check(cloudRead && cloudRead.bytes > 0, 'after a reload the cloud copy is gone: ' + JSON.stringify(cloudRead));
  check(reloaded.coins === coins, 'after a reload the coins are not those of the climb: ' + JSON.stringify(reloaded));
  check(second.refusedFlags.length === 2, 'the page should have refused --data-dir /elsewhere: ' + JSON.stringify(second.refusedFlags));

  // Once the player has touched the page, the browser's back (a phone's back gesture) is the
  // game's back key (closing what is open, or on the bare menu asking whether to quit), and the
  // page stays.
  await until(second, 'the menu after the reload', (e) => e.ev === 'ui' && /MENU/.test(e.value), 60);
  await sleep(1500);
  const inside = await canvasPoint(second);
  await second.touchscreen.tap(inside(0.5, 0.33).x, inside(0.5, 0.33).y);
  await sleep(300);
  await second.goBack({ timeout: 3000 }).catch(() => {});
  const back = await until(second, 'the back key', (e) => e.ev === 'back', 10).catch(() => null);
  check(back, 'the browser\'s back did not reach the game');
  check(second.url().startsWith(server.url), 'the browser\'s back left the page');

  // The install manifest, its icons and the service worker; then the page loads with no network.
  const manifest = await second.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const m = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of m.icons) {
      const bytes = new DataView(await (await fetch(new URL(icon.src, link.href))).arrayBuffer());
      icons.push({ sizes: icon.sizes, png: `${bytes.getUint32(16)}x${bytes.getUint32(20)}` });
    }
    return { ...m, icons, favicon: (await fetch(document.querySelector('link[rel=icon]').href)).ok };
  });
  check(manifest.name === 'Moonhop' && manifest.start_url && ['fullscreen', 'standalone'].includes(manifest.display) &&
        manifest.orientation === 'portrait', 'the manifest lacks what installing needs: ' + JSON.stringify(manifest));
  check(manifest.icons.some((i) => i.sizes === '192x192' && i.png === '192x192') &&
        manifest.icons.some((i) => i.sizes === '512x512' && i.png === '512x512') && manifest.favicon,
        'the icons are not what the manifest says: ' + JSON.stringify(manifest.icons));
  await serviceWorkerReady(second);
  check(await second.evaluate(() => !!navigator.serviceWorker.controller), 'no service worker controls the page');
  await second.setOfflineMode(true);
  second.offline = true;
  second.events.length = 0;
  await second.reload({ waitUntil: 'load' });
  await until(second, 'the menu with no network', (e) => e.ev === 'ui' && /MENU/.test(e.value), 120);
  const offlineLoad = await until(second, 'the progress with no network', (e) => e.ev === 'load', 30).catch(() => null);
  check(offlineLoad && offlineLoad.coins === coins, 'with no network the progress did not come back: ' + JSON.stringify(offlineLoad));
  await second.setOfflineMode(false);
  await second.screenshot({ path: path.join(outDir, 'offline.png') });
  // Turned on its side.
  await second.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true });
  await sleep(1500);
  await second.screenshot({ path: path.join(outDir, 'landscape.png') });
  await closed(second);

  // A clock moved two days ahead earns nothing while the page's server answers the time; with no
  // time endpoint (a host that serves only files) the device clock stands in and would.
  const movedReward = async () => {
    const page = current = await phonePage(context, { moveClockDays: 2 });
    await page.goto(server.url + TRACE, { waitUntil: 'load' });
    await until(page, 'the menu', (e) => e.ev === 'ui' && /MENU/.test(e.value), 120);
    await sleep(6000);
    const offered = page.events.some((e) => e.ev === 'daily' && e.phase === 'offer' && e.offered);
    const source = page.events.find((e) => e.ev === 'time' && e.phase === 'result')?.source;
    await closed(page);
    return { offered, source };
  };
  const withServer = await movedReward();
  check(withServer.source === 'server' && !withServer.offered, 'a moved clock earned a reward: ' + JSON.stringify(withServer));
  server.options.time = false;
  const withoutServer = await movedReward();
  server.options.time = true;
  check(withoutServer.source === 'device' && withoutServer.offered,
        'with no time endpoint the moved device clock should count (the check above proves nothing otherwise): ' +
        JSON.stringify(withoutServer));

  // A damaged download says what went wrong instead of loading forever.
  fs.cpSync(pageDir, brokenDir, { recursive: true });
  fs.rmSync(path.join(brokenDir, 'moonhop.wasm.gz'));
  fs.writeFileSync(path.join(brokenDir, 'moonhop.wasm'), Buffer.from('\0asm this is not code'));
  const brokenServer = await serve(brokenDir);
  const broken = current = await phonePage(context);
  broken.expectErrors = true;
  await broken.goto(brokenServer.url, { waitUntil: 'load' });
  figures.brokenMessage = await statusSays(broken, /did not compile/, 30);
  await broken.screenshot({ path: path.join(outDir, 'broken.png') });
  await broken.close();
  brokenServer.close();
} catch (e) {
  failures.push(e.message);
  await current?.screenshot({ path: path.join(outDir, 'failed.png') }).catch(() => {});
} finally {
  await browser.close();
  server.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
  fs.rmSync(brokenDir, { recursive: true, force: true });
}
fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 1) + '\n');
console.log('web-test: sizes (kB): ' + JSON.stringify(figures.sizes));
for (const [name, v] of Object.entries({ 'loopback': figures.loopback, '10 Mbit/s, 40 ms': figures.throttled10Mbit40ms })) {
  if (v) {
    console.log(`web-test: ${name}: first visit ${v.firstKB} kB, ${v.firstRunning.toFixed(2)} s to the game's first ` +
                `frame, ${v.firstSeconds.toFixed(2)} s to the notice; return visit ${v.returnKB} kB, ` +
                `${v.returnRunning.toFixed(2)} s to the first frame, ${v.returnSeconds.toFixed(2)} s to the notice`);
  }
}
console.log(`web-test: ${Math.round(figures.menuFps || 0)} frames/s on the menu, ${Math.round(figures.climbFps || 0)} in the climb`);
if (failures.length) {
  console.error('web-test: FAILED\n  ' + failures.join('\n  '));
  process.exit(1);
}
console.log('web-test: passed (screenshots in ' + outDir + ')');
