// The game's offline copy. Each build's files live in one cache named after
// the build's version (web/make_site.py writes both in below); every file's
// address carries its content hash, so one address always means the same
// bytes. The page is fetched from the network first (so a new build is seen on
// the next visit) and from the cache when offline or when the network has not
// answered within 3 s; the game's files come from the cache. A new version's worker fills its own cache, takes over, and drops
// every older cache; a build is never mixed with another, because the page
// checks each file against its own listing. Saves live in localStorage and
// are not touched here.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'clockmaker-' + VERSION;
const PAGE = new URL('./', self.location).href;

// A file whose address names its content hash (?v=) is kept only when its
// bytes have that hash: a download damaged on its way is never cached, so
// "Try again" fetches it anew instead of finding the damage again.
async function checked(rel, res) {
  const want = new URL(rel, self.location).searchParams.get('v');
  if (!want) return res;
  const bytes = await res.clone().arrayBuffer();
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  const hex = Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
  if (!hex.startsWith(want)) throw new Error(rel + ': the download was damaged');
  return res;
}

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
      await cache.put(url, await checked(rel, res));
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

// How long the page waits for the network before this build's cached copy
// serves (a line that is connected but silent would otherwise show nothing).
const PAGE_WAIT_MS = 3000;

// The page from the network when it answers in time, else this build's copy
// from the cache. A late answer is left to finish behind; a new build it
// brings is picked up by the browser's own check of this worker, whose new
// version fills a cache of its own and serves from the next visit on. The
// cache is never written here, so it always holds one build whole.
async function page(event, req) {
  const network = fetch(req);
  let timer = 0;
  const late = new Promise((resolve) => { timer = setTimeout(() => resolve(null), PAGE_WAIT_MS); });
  try {
    const answer = await Promise.race([network, late]);
    if (answer) return answer;
  } catch (err) {
    // offline: the copy below
  } finally {
    clearTimeout(timer);
  }
  const copy = await (await caches.open(CACHE)).match(PAGE);
  if (copy) {
    event.waitUntil(network.then(() => {}, () => {}));
    return copy;
  }
  return network.catch(() => Response.error());
}

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  if (req.mode === 'navigate') {
    event.respondWith(page(event, req));
    return;
  }
  event.respondWith((async () => (await caches.match(req, { ignoreVary: true })) || fetch(req))());
});
