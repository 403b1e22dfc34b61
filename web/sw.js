// The game's offline copy. Each build's files live in one cache named after
// the build's version (web/make_site.py writes both in below); every file's
// address carries its content hash, so one address always means the same
// bytes. The page is fetched from the network first (so a new build is seen on
// the next visit) and from the cache when offline; the game's files come from
// the cache. A new version's worker fills its own cache, takes over, and drops
// every older cache; a build is never mixed with another, because the page
// checks each file against its own listing. Saves live in localStorage and
// are not touched here.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'clockmaker-' + VERSION;
const PAGE = new URL('./', self.location).href;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const rel of FILES) {
      const url = new URL(rel, self.location).href;
      if (await cache.match(url)) continue;
      // Same address, same bytes: a copy in an older cache serves as well.
      const old = await caches.match(url);
      const res = old || (await fetch(url, { cache: 'no-store' }));
      if (!res.ok) throw new Error(rel + ': ' + res.status);
      await cache.put(url, res);
    }
    const page = await fetch(PAGE, { cache: 'no-store' });
    if (!page.ok) throw new Error('the page: ' + page.status);
    await cache.put(PAGE, page);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith('clockmaker-') && key !== CACHE) await caches.delete(key);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  if (req.mode === 'navigate') {
    event.respondWith(fetch(req).catch(async () => (await caches.open(CACHE)).match(PAGE) || Response.error()));
    return;
  }
  event.respondWith((async () => (await caches.match(req, { ignoreVary: true })) || fetch(req))());
});
