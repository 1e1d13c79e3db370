// The page's copy for offline play and quick return visits. Files whose address carries a content
// hash (?v=) never change, so they come from the cache first; the page itself and its small
// files come from the network first, and from the cache when there is none. The time answer is
// never kept: a stored time would be a moved clock.
const CACHE = 'moonhop';
const PRECACHE = JSON.parse('@PRECACHE@');

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(PRECACHE)).then(() => self.skipWaiting()));
});

// A new build's files replace the previous build's.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const wanted = new Set(PRECACHE.map((name) => new URL(name, self.location).href));
    for (const request of await cache.keys()) {
      if (new URL(request.url).searchParams.has('v') && !wanted.has(request.url)) await cache.delete(request);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin || url.pathname.endsWith('/time')) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    if (url.searchParams.has('v')) {
      const kept = await cache.match(event.request);
      if (kept) return kept;
      const response = await fetch(event.request);
      if (response.ok) await cache.put(event.request, response.clone());
      return response;
    }
    try {
      const response = await fetch(event.request);
      if (response.ok) await cache.put(url.pathname, response.clone());
      return response;
    } catch (offline) {
      const kept = await cache.match(url.pathname);
      if (kept) return kept;
      throw offline;
    }
  })());
});
