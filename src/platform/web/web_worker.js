// The served page's service worker (sw.js): keeps one whole version of
// the page and its files, so that the game plays offline after one visit
// and a page never starts with files of another version.
//
// A version is the page (index.html) and the files it names in its
// <meta name="satranc-files">, whose names carry the first 12 hex digits
// of their content's SHA-256 (make_web_pages.mjs). The page comes from
// the server first, so that a new version runs at once; but the worker
// answers a navigation with a new page only when all its files are at
// hand and whole (hash checked), and then forgets the older files. Until
// then, and without a network, it answers with the last whole version it
// keeps. Named files never change, so they come from the cache first;
// everything else from the server first, kept for offline use. The page
// registers the worker (web_shell.js); a page opened from disk has no use
// for it.
'use strict';

var CACHE = 'satranc';
// This build's files (make_web_pages.mjs writes in their names), fetched
// at the installation: the first visit's own requests came before the
// worker was there to keep them.
var FILES = ['satranc.js', 'satranc.wasm'];
var NAMED = /\/satranc-([0-9a-f]{12})\.(js|wasm)$/;
// Every build's script and module, named or (before names) not.
var SCRIPT_OR_MODULE = /\/satranc(-[0-9a-f]{12})?\.(js|wasm)$/;

function absolute(path) { return new URL(path, self.registration.scope).href; }

// Kept copies are found without the query string: one copy a file.
function withoutQuery(url) {
  var address = new URL(url);
  address.search = '';
  address.hash = '';
  return address.href;
}

var PAGE = absolute('./');

// The files a page names, as addresses; null for a page that names none
// (the single file, another page).
function filesOf(html) {
  var named = /<meta name="satranc-files" content="([^"]*)">/.exec(html);
  return named ? named[1].split(' ').filter(Boolean).map(absolute) : null;
}

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), function (b) { return (b < 16 ? '0' : '') + b.toString(16); }).join('');
}

// Whether an answer for `url` is whole: ok, and for a named file the
// content its name says.
function whole(url, response) {
  var name = NAMED.exec(new URL(url).pathname);
  if (!response.ok || !name) return Promise.resolve(response.ok);
  return response.clone().arrayBuffer().then(function (bytes) {
    return crypto.subtle.digest('SHA-256', bytes);
  }).then(function (digest) { return hex(digest).slice(0, 12) === name[1]; });
}

// A named file at hand: kept already, or fetched whole and kept.
function keepFile(cache, url) {
  return cache.match(url).then(function (kept) {
    if (kept) return null;
    return fetch(url, { cache: 'no-cache' }).then(function (response) {
      return whole(url, response).then(function (isWhole) {
        if (!isWhole) throw new Error(url + ': ' + response.status + ', not whole');
        return cache.put(url, response);
      });
    });
  });
}

function pageAnswer(html) {
  return new Response(html, { headers: { 'Content-Type': 'text/html; charset=utf-8' } });
}

// Makes a page the kept version: its files at hand first, then the page
// itself; the named files of other versions go. Fails, keeping the
// version before, when a file cannot be had whole. With `event` (a
// navigation) it resolves once the files are at hand, and the page is
// answered while the rest is done.
function keepVersion(html, event) {
  var files = filesOf(html);
  return caches.open(CACHE).then(function (cache) {
    return Promise.all(files.map(function (url) { return keepFile(cache, url); })).then(function () {
      var kept = cache.put(PAGE, pageAnswer(html)).then(function () {
        return cache.keys();
      }).then(function (requests) {
        return Promise.all(requests.filter(function (request) {
          return SCRIPT_OR_MODULE.test(new URL(request.url).pathname) && files.indexOf(request.url) < 0;
        }).map(function (request) { return cache.delete(request); }));
      });
      if (!event) return kept;
      event.waitUntil(kept);
      return null;
    });
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(fetch(PAGE, { cache: 'no-cache' }).then(function (response) {
    if (!response.ok) throw new Error('the page: ' + response.status);
    return response.text();
  }).then(function (html) {
    var files = filesOf(html);
    // The server has moved on already: this build's files are all it keeps.
    if (!files || FILES.some(function (file) { return files.indexOf(absolute(file)) < 0; })) {
      throw new Error('the page on the server is not this version');
    }
    return keepVersion(html);
  }));
  self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  // The page's request goes out while the worker starts.
  var preload = self.registration.navigationPreload;
  event.waitUntil(Promise.all([preload ? preload.enable() : null, self.clients.claim()]));
});

// The server's answer, preloaded or fetched. An answer that is no answer
// (Firefox resolves a failed preload with a status-0 response) is a
// failure, as a network error is.
function fromNetwork(event) {
  var preloaded = event.preloadResponse || Promise.resolve();
  return preloaded.then(function (response) {
    return response && response.type !== 'error' && response.status !== 0 ? response : fetch(event.request);
  }).then(function (response) {
    if (response.type === 'error' || response.status === 0) throw new Error('no answer');
    return response;
  });
}

function kept(url) {
  return caches.match(withoutQuery(url), { ignoreSearch: true });
}

// A navigation: a new page of the game only with its whole version; the
// kept page when it cannot be had or there is no network; any other
// answer (a 404 page, the single file) as the server gave it.
function navigate(event) {
  var url = withoutQuery(event.request.url);
  return fromNetwork(event).then(function (response) {
    var type = response.headers.get('content-type') || '';
    // The page itself missing or failing on the server (a deploy under
    // way): the kept one.
    if (!response.ok && (url === PAGE || url === absolute('index.html'))) {
      return caches.match(PAGE).then(function (page) { return page || response; });
    }
    if (!response.ok) return errorPage(response);
    if (type.indexOf('text/html') !== 0) return response;
    return response.clone().text().then(function (html) {
      if (!filesOf(html)) {
        keepCopy(event, response.clone());
        return response;
      }
      return keepVersion(html, event).then(function () { return pageAnswer(html); }, function (error) {
        console.warn('satranc: the new version is not complete, the kept one runs: ' + error);
        return caches.match(PAGE).then(function (page) { return page || response; });
      });
    });
  }, function () {
    return kept(url).then(function (page) { return page || caches.match(PAGE); })
      .then(function (page) { return page || Response.error(); });
  });
}

// A server's error answer for a navigation, shown as the server sent it;
// one without a body (which the browser would show as a site it cannot
// reach) as a line naming the status.
function errorPage(response) {
  return response.clone().text().then(function (body) {
    if (body.trim()) return response;
    var status = response.status + ' ' + (response.statusText || '');
    return new Response('<!doctype html><meta charset="utf-8"><title>' + status + '</title><p>' + status + '</p>\n', {
      status: response.status, statusText: response.statusText,
      headers: { 'Content-Type': 'text/html; charset=utf-8' },
    });
  });
}

function keepCopy(event, response) {
  var url = withoutQuery(event.request.url);
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.put(url, response); }));
}

// A named file: the kept copy, else the server's, kept when whole.
function namedFile(event) {
  var url = withoutQuery(event.request.url);
  return kept(url).then(function (copy) {
    if (copy) return copy;
    return fetch(event.request).then(function (response) {
      var answer = response.clone();
      event.waitUntil(whole(url, answer).then(function (isWhole) {
        if (isWhole) return caches.open(CACHE).then(function (cache) { return cache.put(url, answer); });
        return null;
      }));
      return response;
    });
  });
}

// Anything else (the manifest, the icons): the server first, kept.
function otherFile(event) {
  return fromNetwork(event).then(function (response) {
    if (response.ok) keepCopy(event, response.clone());
    return response;
  }, function () {
    return kept(event.request.url).then(function (copy) { return copy || Response.error(); });
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(navigate(event));
  } else if (NAMED.test(new URL(request.url).pathname)) {
    event.respondWith(namedFile(event));
  } else {
    event.respondWith(otherFile(event));
  }
});
