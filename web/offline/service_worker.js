// Plays the page without the network once it has been visited: every file
// a visit loads is kept in a cache named by the site's contents, made at
// build time (make_offline.js writes the names below). A new release is a
// new cache, taken in whole once no page of the old one is open, and the
// old cache goes; an old page is never given a new release's files.
'use strict';
const release = '@RELEASE@';
const files = '@FILES@'; // every file of the site
const loaded = '@LOADED@'; // those that a visit loads
const cacheName = `skyquell-${release}`;

// Each file a visit loads, as the browser already holds it from the visit
// that installs this worker: the server is asked whether the copy held is
// still its own (an answer of "not modified" sends no body again), so a
// copy of the release before is never kept, and only a file that changed
// is sent again. The rest of the site (its icons, the manifest, the style
// without script, the program's loader for node) is kept once asked for.
const asHeld = (url) => new Request(url, { cache: 'no-cache' });

// The page as that visit loaded it: its address may have had a query
// (?seed=N), and the browser holds the page under that address.
async function pageAddress() {
  const here = new URL('./', self.location);
  const pages = [here.href, new URL('index.html', here).href];
  const windows = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  const visit = windows.map((client) => new URL(client.url)).find((url) => pages.includes(url.origin + url.pathname));
  return visit ? visit.origin + visit.pathname + visit.search : here.href;
}

async function keepRelease() {
  const cache = await caches.open(cacheName);
  const page = await fetch(asHeld(await pageAddress()));
  if (!page.ok) {
    throw new Error(`the page: ${page.status}`);
  }
  // The page is the same under both of its names.
  await Promise.all([cache.put('./', page.clone()), cache.put('index.html', page), cache.addAll(loaded.map(asHeld))]);
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepRelease());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names.filter((name) => name.startsWith('skyquell-') && name !== cacheName).map((name) => caches.delete(name)),
        ),
      ),
  );
});

// A file of the site's, by its name in the worker's folder.
const siteFile = (url) => {
  const name = url.pathname.slice(new URL('./', self.location).pathname.length);
  return url.search === '' && files.includes(name);
};

// The site's files from the cache (the page whatever its query: ?seed=N),
// anything else from the network; a file of the site's not kept yet is
// kept as it comes.
async function answer(request) {
  const cache = await caches.open(cacheName);
  const kept = await cache.match(request, { ignoreSearch: true });
  if (kept) {
    return kept;
  }
  const response = await fetch(request);
  if (response.ok && siteFile(new URL(request.url))) {
    await cache.put(request, response.clone());
  }
  return response;
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) {
    return;
  }
  event.respondWith(answer(event.request));
});
