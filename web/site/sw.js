// The offline cache: every file of the site is kept on first load, so that the game plays with no
// connection once it has been opened. The build writes the list and a version made from the
// files' contents, so a new build replaces the old cache in one go.
'use strict';

const VERSION = '__TINSEL_SITE_VERSION__';
const FILES = __TINSEL_SITE_FILES__;
const CACHE = 'tinselhop-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('tinselhop-') && n !== CACHE)
        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// Cache first (the files of one version never change), the network for anything not listed.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
