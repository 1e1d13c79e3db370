// The web page's server, for people (make web-serve) and for make web-test: the files of a
// build folder, gzipped where the build left a .gz beside them, and the time the game trusts
// for its daily reward at /time (ISO 8601, UTC), from the same origin as the page.
// Usage: node serve.mjs FOLDER [PORT]    (127.0.0.1 only)
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

/// Sends `file` as if over a link of `link.bitsPerSecond` with `link.latencyMs` before the first
/// byte; every response of the server shares the one link, as a phone's connection would.
async function sendThrottled(file, res, link) {
  const wait = (ms) => new Promise((r) => setTimeout(r, ms));
  await wait(link.latencyMs);
  for await (const chunk of fs.createReadStream(file, { highWaterMark: 16384 })) {
    const now = Date.now();
    link.freeAt = Math.max(now, link.freeAt || 0) + (chunk.length * 8 * 1000) / link.bitsPerSecond;
    await wait(link.freeAt - now);
    if (!res.write(chunk)) await new Promise((r) => res.once('drain', r));
  }
  res.end();
}

/// Starts serving `root` on 127.0.0.1 (`port` 0: any free one). The server's `url` is its
/// address, `bytesSent` counts the bodies it has sent, `options.time` set false (also while it
/// runs) answers /time with 404, as a host that serves only files would, and `options.link`
/// ({ bitsPerSecond, latencyMs }) slows every file down to a phone's network.
export function serve(root, { port = 0, time = true } = {}) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    if (url.pathname === '/time') {
      if (!server.options.time) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { 'Content-Type': 'text/plain', 'Cache-Control': 'no-store' });
      res.end(new Date().toISOString().replace(/\.\d+Z$/, 'Z'));
      return;
    }
    let name;
    try { name = decodeURIComponent(url.pathname); } catch { res.writeHead(400); res.end(); return; }
    const file = path.join(base, path.normalize(name).replace(/^(\.\.[/\\])+/, ''), name.endsWith('/') ? 'index.html' : '');
    if (!file.startsWith(base + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404); res.end(); return;
    }
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      // A hashed address never changes; everything else is asked again each time.
      'Cache-Control': url.searchParams.has('v') ? 'public, max-age=31536000, immutable' : 'no-cache',
      'Vary': 'Accept-Encoding',
    };
    let body = file;
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz')) {
      body = file + '.gz';
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = fs.statSync(body).size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') { res.end(); return; }
    server.bytesSent += headers['Content-Length'];
    if (server.options.link) sendThrottled(body, res, server.options.link).catch(() => res.destroy());
    else fs.createReadStream(body).pipe(res);
  });
  server.options = { time, link: null };
  server.bytesSent = 0;
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      server.url = `http://127.0.0.1:${server.address().port}/`;
      resolve(server);
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port = '8080'] = process.argv.slice(2);
  const server = await serve(root, { port: Number(port) });
  console.log(`Moonhop on ${server.url} (Ctrl-C stops)`);
}
