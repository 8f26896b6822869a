// The part of the page that needs no program: the page's words in the
// browser's language, the panel that tells the player the game has ended
// or could not start, and the start of the program itself, which is not
// attempted where the browser has no WebAssembly. Inline in both pages
// (make_web_pages.mjs), before the program's script.
var SatrancShell = (function () {
  'use strict';

  function byId(id) { return document.getElementById(id); }

  // Turkish for a browser whose first language is Turkish; English for
  // every other. The words of both are in the page (web_page.html).
  var languages = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
  if (/^tr\b/i.test(languages[0] || '')) {
    document.documentElement.lang = 'tr';
    Array.prototype.forEach.call(document.querySelectorAll('[data-label-tr]'), function (element) {
      element.setAttribute('aria-label', element.getAttribute('data-label-tr'));
    });
  }

  // A load not done after SLOW seconds is said to be still going; after
  // LIMIT seconds it is given up, with the panel.
  var SLOW = 4;
  var LIMIT = 15;
  var timers = [];
  var loadError = '';
  var fetchesFiles = false;  // the served page, not the single file

  function stopWatching() {
    timers.forEach(clearTimeout);
    timers = [];
    byId('loading').hidden = true;
    window.removeEventListener('error', onLoadError);
  }

  // An error while the program's script runs (a syntax error in a page
  // served in its place, a file cut short) is the page's to tell.
  function onLoadError(event) {
    if (!loadError) loadError = event.message || String(event.error);
    event.preventDefault();
  }

  // Shows the end panel: `why` is "end" when the program ended, "load"
  // when it could not be fetched or compiled (or took too long), "wasm"
  // without WebAssembly, "run" when it stopped on an error. `detail`, for a
  // failure, is what the browser said. A served page opened from disk
  // cannot load its module at all: it says what to open instead.
  function end(why, detail) {
    var panel = byId('ended');
    if (!panel.hidden) return;
    stopWatching();
    if (why === 'load' && fetchesFiles && location.protocol === 'file:') why = 'disk';
    var failed = why !== 'end';
    Array.prototype.forEach.call(panel.querySelectorAll('[data-why]'), function (element) {
      var shown = element.getAttribute('data-why');
      element.hidden = shown !== why && !(failed && shown === 'failed');
    });
    var text = byId('text');
    text.hidden = text.textContent === '';
    byId('detail').textContent = failed && detail ? String(detail) : '';
    if (failed) document.body.setAttribute('data-exit-code', 'error');
    document.body.classList.add('ended');
    // The help and the keys are the game's; the game has not started.
    if (failed) document.body.classList.add('failed');
    var again = byId('again');
    again.hidden = why === 'disk';
    panel.hidden = false;
    if (!again.hidden) again.focus();
  }

  byId('again').addEventListener('click', function () { location.reload(); });

  // Whether the program's script ran: it asks for its module as it runs.
  function scriptRan() {
    return typeof SatrancPage === 'object' && SatrancPage.loading();
  }

  // What has not come: the module once the script asked for it.
  function notLoaded(source) {
    return scriptRan() ? SatrancPage.moduleFile : source;
  }

  // Runs the program's script: `source` is its address, or its text where
  // the page holds it (the single file). The load is watched until the
  // program starts (begin).
  function start(source, isText) {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      end('wasm');
      return;
    }
    var name = isText ? 'satranc.html' : source;
    fetchesFiles = !isText;
    window.addEventListener('error', onLoadError);
    timers.push(setTimeout(function () { byId('loading').hidden = false; }, SLOW * 1000));
    timers.push(setTimeout(function () {
      end('load', notLoaded(name) + ': not loaded after ' + LIMIT + ' s');
    }, LIMIT * 1000));
    var script = document.createElement('script');
    var ran = function () {
      if (!scriptRan()) end('load', name + ': ' + (loadError || 'the script did not run'));
    };
    if (isText) {
      script.text = source;
    } else {
      script.src = source;
      script.onerror = function () { end('load', source); };
      script.onload = ran;
    }
    document.body.appendChild(script);
    if (isText) ran();
  }

  // The program's runtime is up: true when it may start, false when the
  // page has given up on it already.
  function begin() {
    stopWatching();
    return byId('ended').hidden;
  }

  // Served pages keep their files for playing offline (web_worker.js). A
  // page opened from disk has them already.
  function keepOffline(worker) {
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
    window.addEventListener('load', function () {
      navigator.serviceWorker.register(worker).catch(function (error) {
        console.warn('satranc: not kept for offline play: ' + error);
      });
    });
  }

  return { end: end, start: start, begin: begin, keepOffline: keepOffline };
})();
