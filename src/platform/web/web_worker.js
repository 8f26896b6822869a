// The served page's service worker (sw.js): keeps the page's files so that
// the game plays offline after one visit. The server's answer comes
// first, so that a changed file is used at once; the kept copy answers
// when there is no network. The page registers it (web_shell.js); a page
// opened from disk has no use for it.
'use strict';

var CACHE = 'satranc';
// Fetched once when the worker is installed: the first visit's own
// requests came before the worker was there to keep them.
var FILES = ['./', 'satranc.js', 'satranc.wasm'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); }));
  self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  // The page's request goes out while the worker starts.
  var preload = self.registration.navigationPreload;
  event.waitUntil(Promise.all([preload ? preload.enable() : null, self.clients.claim()]));
});

function fromNetwork(event) {
  var preloaded = event.preloadResponse || Promise.resolve();
  return preloaded.then(function (response) { return response || fetch(event.request); });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fromNetwork(event).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.put(request, copy); }));
    }
    return response;
  }, function () {
    return caches.match(request, { ignoreSearch: true }).then(function (kept) {
      if (kept) return kept;
      if (request.mode === 'navigate') return caches.match('./');
      return Response.error();
    }).then(function (kept) { return kept || Response.error(); });
  }));
});
