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

  // Shows the end panel: `why` is "end" when the program ended, "load"
  // when it could not be fetched or compiled, "wasm" without WebAssembly,
  // "run" when it stopped on an error. `detail`, for a failure, is what
  // the browser said.
  function end(why, detail) {
    var panel = byId('ended');
    if (!panel.hidden) return;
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
    panel.hidden = false;
    byId('again').focus();
  }

  byId('again').addEventListener('click', function () { location.reload(); });

  // Runs the program's script: `source` is its address, or its text where
  // the page holds it (the single file).
  function start(source, isText) {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      end('wasm');
      return;
    }
    var script = document.createElement('script');
    if (isText) {
      script.text = source;
    } else {
      script.src = source;
      script.onerror = function () { end('load', source); };
    }
    document.body.appendChild(script);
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

  return { end: end, start: start, keepOffline: keepOffline };
})();
