// Loads the game page from 127.0.0.1 in headless Chromium: menu, Play, one dragged jump,
// screenshots, no page error; then a reload must find the progress the first visit saved.
// The game's trace goes to the page's console (--trace /dev/stdout), which is how this script
// sees the screens change and counts the game's frames.
import { createRequire } from 'node:module';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { keyboardPlays } from './keyboard_step.mjs';

const require = createRequire(import.meta.url);
const puppeteer = require(path.join(process.env.NODE_PATH, 'puppeteer-core'));
const [pageDir, outDir] = process.argv.slice(2);
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

function serve(root) {
  const server = http.createServer((req, res) => {
    const name = path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^\/+/, '') || 'index.html';
    const file = path.join(root, name);
    if (name === 'favicon.ico') { res.writeHead(204); res.end(); return; }  // the page has none
    if (!file.startsWith(path.resolve(root)) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const failures = [];
const events = [];
const refusedFlags = [];
function watch(page) {
  page.on('pageerror', (e) => failures.push('page error: ' + e.message));
  page.on('console', (m) => {
    const text = m.text();
    if (process.env.WEB_TEST_VERBOSE) console.error('page: ' + text);
    if (m.type() === 'error') failures.push('console error: ' + text);
    if (text.startsWith('{"frame"')) { try { events.push({ at: Date.now(), ...JSON.parse(text) }); } catch { /* partial line */ } }
    else if (/moonhop: a flag from the address was ignored/.test(text)) refusedFlags.push(text);
    else if (/moonhop: /.test(text)) failures.push('game: ' + text);
  });
}

async function until(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const found = events.find(test);
    if (found) return found;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error('timed out waiting for ' + what);
}

/// Taps a point until the game traces what the tap should do: a screen still opening, or a
/// machine slower than this one, lets the first tap go by.
async function tapUntil(what, point, test, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    await pageRef.mouse.click(...point);
    try { return await until(what, test, 3); } catch { /* not answered yet: tap again */ }
  }
  throw new Error('timed out waiting for ' + what);
}

/// Frames per second in the page: the game runs one frame per animation frame, so a slow
/// frame shows as fewer of them.
async function framesPerSecond(seconds) {
  return pageRef.evaluate((ms) => new Promise((resolve) => {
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

let pageRef;
const server = await serve(path.resolve(pageDir));
const url = `http://127.0.0.1:${server.address().port}/index.html?arg=--trace&arg=/dev/stdout`;
const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--window-size=540,960'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const userDataDir = fs.mkdtempSync('/tmp/moonhop-web-test-');
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM, args, userDataDir });
const figures = {};
try {
  const page = pageRef = await browser.newPage();
  await page.setViewport({ width: 540, height: 960 });
  watch(page);
  await page.goto(url, { waitUntil: 'load' });
  const box = await (await page.$('#canvas')).boundingBox();
  const at = (fx, fy) => [box.x + box.width * fx, box.y + box.height * fy];
  // A first visit opens with the welcome notice; its OK sits below the middle.
  await until('the welcome notice', (e) => e.ev === 'startup' && e.step === 'notice_shown', 60);
  await new Promise((r) => setTimeout(r, 1000));
  await tapUntil('the menu', at(0.5, 0.63), (e) => e.ev === 'ui' && /MENU/.test(e.value), 60);
  // A first day on the menu offers the daily reward; its Claim button sits low on the card,
  // and it answers once the card has opened.
  await until('the daily reward', (e) => e.ev === 'daily' && e.phase === 'offer', 60);
  await new Promise((r) => setTimeout(r, 2500));
  await tapUntil('the daily reward collected', at(0.5, 0.818), (e) => e.ev === 'daily' && e.phase === 'collect', 20);
  await new Promise((r) => setTimeout(r, 2500));  // the coins fly to the counter
  figures.menuFps = await framesPerSecond(3);
  await page.screenshot({ path: path.join(outDir, 'menu.png') });

  // Play, below the stage panel.
  await tapUntil('play', at(0.5, 0.635), (e) => e.ev === 'state' && /READY|PLAY/.test(e.value), 30);
  await new Promise((r) => setTimeout(r, 1500));
  // A slingshot jump: press, drag back and down, release.
  await page.mouse.move(...at(0.5, 0.6));
  await page.mouse.down();
  for (let i = 1; i <= 10; i++) await page.mouse.move(...at(0.5 - 0.01 * i, 0.6 + 0.02 * i));
  await page.mouse.up();
  await until('a jump', (e) => e.ev === 'jump', 15);
  figures.climbFps = await framesPerSecond(3);
  await page.screenshot({ path: path.join(outDir, 'climb.png') });
  await keyboardPlays(page, until);
  await until('a save', (e) => e.ev === 'save', 60);
  await page.waitForFunction(() => (Module.persisted || 0) > 0, { timeout: 30000 });

  // Reloaded by a link that also asks for another data folder: the page must not take that
  // flag, so the progress still comes back from the saved file.
  events.length = 0;
  await page.goto(url + '&arg=--data-dir&arg=/elsewhere', { waitUntil: 'load' });
  const load = await until('the progress loaded', (e) => e.ev === 'load', 120);
  if (load.from !== 'file') failures.push('after a reload the progress came from ' + JSON.stringify(load));
  if (refusedFlags.length !== 2) failures.push('the page should have refused --data-dir /elsewhere: ' + JSON.stringify(refusedFlags));
} catch (e) {
  failures.push(e.message);
  await pageRef?.screenshot({ path: path.join(outDir, 'failed.png') }).catch(() => {});
} finally {
  await browser.close();
  server.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
}
fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 1) + '\n');
console.log('web-test: ' + JSON.stringify(figures));
if (failures.length) {
  console.error('web-test: FAILED\n  ' + failures.join('\n  '));
  process.exit(1);
}
console.log('web-test: passed (screenshots in ' + outDir + ')');
