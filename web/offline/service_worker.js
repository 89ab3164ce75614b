// Plays the page without the network once it has been visited: every file
// of the site is kept in a cache named by the site's contents, made at build
// time (make_offline.js writes the two names below). A new release is a new
// cache, taken in whole once no page of the old one is open, and the old
// cache goes; an old page is never given a new release's files.
'use strict';
const release = '@RELEASE@';
const files = '@FILES@';
const cacheName = `skyquell-${release}`;

// Each file from the server itself, not from the browser's own cache,
// which may still hold the release before.
self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll(['./', ...files].map((file) => new Request(file, { cache: 'reload' })))),
  );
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

// The site's files from the cache (the page whatever its query: ?seed=N),
// anything else from the network.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) {
    return;
  }
  event.respondWith(
    caches.match(event.request, { cacheName, ignoreSearch: true }).then((kept) => kept || fetch(event.request)),
  );
});
