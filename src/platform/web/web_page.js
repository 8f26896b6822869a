// The page around the program: the picture, drawn sharply at the screen's
// own pixels; the keyboard, physical or on screen, handed to the program;
// the text screen and the end of the program. Runs before the program's
// runtime (emcc --pre-js); the end panel and the page's words are
// web_shell.js's.
var SatrancPage = (function () {
  'use strict';
  var WIDTH = 640;
  var HEIGHT = 480;

  var stage, canvas, context, field, help;
  // The program's picture at its own 640x480 pixels; the canvas on the
  // page shows it scaled.
  var picture, pictureContext;
  var wake = null;        // wakes the sleeping program
  var composing = false;  // an input method is composing in the text field
  var composed = '';      // what it has composed so far
  var handedOver = false; // that text went to the program before its end
  var ready = false;      // the runtime is up, the page set up
  var running = false;    // the program has started and not yet ended
  // Where the picture goes in the canvas, in device pixels: x, y, w, h.
  var place = null;
  var timesShown = { first: 0, last: 0 };

  function byId(id) { return document.getElementById(id); }

  function deviceRatio() { return window.devicePixelRatio || 1; }

  // The device pixel ratio as the fraction p/q it stands for. Browsers
  // report a zoom such as 90 % as a 32-bit float (0.8999999761581421), and
  // Firefox's ratios are 60/k (k its whole units a device pixel: 60/67 at
  // 90 %), so the ratio is taken as the simplest fraction within a
  // millionth of it (continued fractions).
  function asFraction(ratio) {
    var p = 1, q = 0, lastP = 0, lastQ = 1, x = ratio;
    for (var i = 0; i < 32; ++i) {
      var a = Math.floor(x);
      var nextP = a * p + lastP, nextQ = a * q + lastQ;
      lastP = p; lastQ = q; p = nextP; q = nextQ;
      if (Math.abs(p / q - ratio) <= ratio * 1e-6 || x === a) break;
      x = 1 / (x - a);
    }
    return { p: p, q: q };
  }

  // The largest whole number of CSS pixels up to `length` that is also a
  // whole number of device pixels: at a ratio p/q, a multiple of q. A
  // canvas laid out at such a size maps its pixels one to one onto the
  // screen's: at a ratio such as 1.75, 2.625 or 0.9 other lengths cannot be
  // expressed exactly, and the browser would double one device row or
  // column and drop another. Where no such length fits, the length itself.
  function wholeLength(length, ratio) {
    var most = Math.floor(length + 1e-6);
    var q = asFraction(ratio).q;
    if (q <= 16) return most - most % q;
    return Math.floor(length * ratio + 1e-6) / ratio;
  }

  // The canvas covers the stage (less up to a few CSS pixels), its
  // backing store is exactly its size in device pixels, and the page
  // itself draws the picture into it at the window's scale rule (largest
  // whole-number scale when it fills four fifths, frame_scaler.h), centred:
  // the browser never resamples it.
  function fit() {
    if (!ready) return;
    var ratio = deviceRatio();
    var box = stage.getBoundingClientRect();
    var cssWidth = wholeLength(box.width, ratio);
    var cssHeight = wholeLength(box.height, ratio);
    var width = Math.round(cssWidth * ratio);
    var height = Math.round(cssHeight * ratio);
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;   // clears it to black
      canvas.height = height;
    }
    place = null;
    if (width <= 0 || height <= 0) return;
    var at = Module._satranc_web_fit(width, height) >> 2;
    place = { x: HEAP32[at], y: HEAP32[at + 1], w: HEAP32[at + 2], h: HEAP32[at + 3] };
    context.imageSmoothingEnabled = false;
    context.fillStyle = '#000';
    context.fillRect(0, 0, width, height);
    draw(0, HEIGHT);
  }

  // Copies picture rows [firstRow, firstRow + rows) into the canvas. At a
  // whole-number scale only those rows; otherwise the whole picture, so
  // that a band's edge does not fall between device pixels.
  function draw(firstRow, rows) {
    if (!place) return;
    var scale = place.w / WIDTH;
    if (scale === Math.floor(scale) && place.h === HEIGHT * scale) {
      context.drawImage(picture, 0, firstRow, WIDTH, rows,
        place.x, place.y + firstRow * scale, place.w, rows * scale);
    } else {
      context.drawImage(picture, 0, 0, WIDTH, HEIGHT, place.x, place.y, place.w, place.h);
    }
  }

  // The help is one line: the short one where the long one does not fit.
  function fitHelp() {
    help.classList.remove('short');
    if (help.scrollWidth > help.clientWidth + 1 && getComputedStyle(help).whiteSpace === 'nowrap') {
      help.classList.add('short');
    }
  }

  function layOut() {
    fitHelp();
    fit();
  }

  // A change of the device pixel ratio (zoom, another monitor) needs a new
  // fit even where the stage keeps its CSS size.
  function watchPixelRatio() {
    if (!window.matchMedia) return;
    var query = window.matchMedia('(resolution: ' + deviceRatio() + 'dppx)');
    var changed = function () {
      layOut();
      watchPixelRatio();
    };
    if (query.addEventListener) query.addEventListener('change', changed, { once: true });
  }

  function watchSize() {
    if (window.ResizeObserver) new ResizeObserver(layOut).observe(stage);
    window.addEventListener('resize', layOut);
    watchPixelRatio();
    layOut();
  }

  // Full screen for the stage, not the canvas: a canvas in full screen is
  // stretched to the screen, blurred.
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      if (document.exitFullscreen) document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      // Refused where the page may not (a frame without permission).
      var request = stage.requestFullscreen();
      if (request && request.catch) request.catch(function () {});
    }
  }

  function wakeProgram() {
    if (!wake) return;
    var wakeUp = wake;
    wake = null;
    try {
      wakeUp();
    } catch (e) {
      failed(e);
    }
  }

  // Hands one key to the program as the keyboard's keydown would:
  // `key` is KeyboardEvent.key, `modifiers` the flags of web_keys.h.
  // Returns 0 to leave the key to the browser, 1 when the program took
  // it, 2 for the full-screen switch (satranc_web_key).
  function handKey(key, modifiers) {
    var characters = Array.from(key);
    var character = characters.length === 1 ? characters[0].codePointAt(0) : 0;
    if (character === 0) {
      // Key names are ASCII.
      var name = Module._satranc_web_key_name();
      var length = Math.min(key.length, 31);
      for (var i = 0; i < length; ++i) HEAPU8[name + i] = key.charCodeAt(i) & 127;
      HEAPU8[name + length] = 0;
    }
    return Module._satranc_web_key(character, modifiers);
  }

  function modifiers(event) {
    return (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.shiftKey ? 4 : 0) |
      (event.metaKey ? 8 : 0) |
      (event.getModifierState && event.getModifierState('AltGraph') ? 16 : 0);
  }

  function onKeyDown(event) {
    // Key code 229: the key belongs to an input method, or an on-screen
    // keyboard says no more than that (its text comes as an input event).
    if (!running || event.isComposing || event.keyCode === 229) return;
    var key = event.key;
    if (!key || key === 'Dead' || key === 'Process' || key === 'Unidentified') return;
    var action = handKey(key, modifiers(event));
    if (action !== 0) event.preventDefault();
    if (action === 2) toggleFullscreen();
    wakeProgram();
  }

  // The text field holds one character, selected: with a selection there
  // is no caret, whose blinking would repaint the page twice a second
  // while the game waits; and an on-screen keyboard has something to
  // delete, so that its Backspace comes as an input event. What is typed
  // into the field replaces it.
  function resetField() {
    field.value = ' ';
    field.select();
  }

  // What a dead key, an input method or an on-screen keyboard put into the
  // text field rather than sending it as a key press.
  function giveText(text) {
    resetField();
    if (!running || !text) return;
    queueText(text);
    wakeProgram();
  }

  function queueText(text) {
    Array.from(text).forEach(function (c) { Module._satranc_web_text(c.codePointAt(0)); });
  }

  // An edit of the text field that is not text: the keys it stands for.
  // (A key sent as a keydown has been prevented and makes no input event.)
  // Every delete backwards is a Backspace, as Ctrl+ or Cmd+Backspace is on
  // the desktop; forwards, the Delete key.
  function keyForEdit(type) {
    if (type === 'insertLineBreak' || type === 'insertParagraph') return 'Enter';
    if (/^delete.*Backward$/.test(type)) return 'Backspace';
    if (/^delete.*Forward$/.test(type)) return 'Delete';
    return '';
  }

  function onInput(event) {
    // During a composition the text is not final; it comes at its end.
    if (composing || event.isComposing || event.inputType === 'insertCompositionText') return;
    var type = event.inputType || '';
    var key = keyForEdit(type);
    if (key && running) {
      resetField();
      handKey(key, 0);
      wakeProgram();
      return;
    }
    // Text an on-screen keyboard sends whole (insertText, insertReplacementText).
    giveText(type.indexOf('insert') === 0 ? event.data || '' : '');
  }

  // The keys come to the text field; the program has them back whatever
  // was clicked or tapped. `gesture`: inside a tap, where a phone opens its
  // on-screen keyboard on a change of focus (or on a request).
  function focusKeyboard(gesture) {
    if (!running) return;
    var keyboard = gesture && navigator.virtualKeyboard && navigator.virtualKeyboard.show ? navigator.virtualKeyboard : null;
    // Without a way to ask, a new focus is the request.
    if (gesture && !keyboard && document.activeElement === field) field.blur();
    if (document.activeElement !== field) {
      field.focus({ preventScroll: true });
      resetField();
    }
    if (keyboard) keyboard.show();
  }

  // A key of the touch row ends a running composition, whose text the
  // program gets first, as it would had the composition ended before the
  // tap. Taking the focus away and back makes the input method end it;
  // its compositionend then brings nothing more.
  function finishComposition() {
    if (!composing) return;
    var text = composed;
    composing = false;
    handedOver = true;
    field.blur();
    field.focus({ preventScroll: true });
    resetField();
    queueText(text);
  }

  function showTouchKeys() {
    if (!document.body.classList.contains('touch')) {
      document.body.classList.add('touch');
      layOut();
    }
  }

  function watchKeyboard() {
    window.addEventListener('keydown', onKeyDown);
    field.addEventListener('compositionstart', function () {
      composing = true;
      composed = '';
      handedOver = false;
    });
    field.addEventListener('compositionupdate', function (event) { composed = event.data || ''; });
    field.addEventListener('compositionend', function (event) {
      composing = false;
      if (handedOver) {
        handedOver = false;
        resetField();
      } else {
        giveText(event.data);
      }
    });
    field.addEventListener('input', onInput);
    // The cursor keys are the browser's: they may have moved the caret.
    field.addEventListener('keyup', function () {
      if (!composing && field.selectionStart === field.selectionEnd) resetField();
    });
    // A press anywhere keeps the focus in the field (a click on the page
    // would take it to the page, where composed text does not arrive); a
    // tap, whose end is the gesture that may open an on-screen keyboard,
    // also asks for that keyboard.
    document.addEventListener('pointerdown', function (event) {
      if (!running) return;
      event.preventDefault();
      focusKeyboard(false);
      if (event.pointerType === 'touch') showTouchKeys();
    });
    document.addEventListener('pointerup', function (event) {
      var onKeyRow = event.target.closest && event.target.closest('#touch-keys');
      if (running && event.pointerType !== 'mouse' && !onKeyRow) {
        focusKeyboard(true);
      }
    });
    document.addEventListener('click', function () { focusKeyboard(false); });
    window.addEventListener('focus', function () { focusKeyboard(false); });

    // The keys a phone lacks send exactly what the desktop's keys send.
    Array.prototype.forEach.call(byId('touch-keys').querySelectorAll('button'), function (button) {
      var named = button.getAttribute('data-key');
      var ctrl = named.indexOf('Ctrl+') === 0;
      button.addEventListener('click', function () {
        if (!running) return;
        finishComposition();
        handKey(ctrl ? named.slice(5) : named, ctrl ? 1 : 0);
        wakeProgram();
      });
    });
  }

  function ended(code) {
    running = false;
    wake = null;
    field.blur();
    document.body.setAttribute('data-exit-code', String(code));
    SatrancShell.end('end');
  }

  function failed(error) {
    running = false;
    wake = null;
    if (field) field.blur();
    console.warn('satranc: ' + error);
    SatrancShell.end(ready ? 'run' : 'load', error && error.message ? error.message : error);
  }

  // Fetches and compiles the module (or compiles the one the single file
  // holds) in place of the runtime, so that a failure is the page's to
  // tell, not an uncaught error.
  var moduleFile = 'satranc.wasm';  // the build's own name for it (make_web_pages.mjs)
  var loading = false;

  function instantiate(imports, receive) {
    loading = true;
    var compiled;
    if (Module.wasmBinary) {
      compiled = WebAssembly.instantiate(Module.wasmBinary, imports);
    } else {
      compiled = fetch(moduleFile, { credentials: 'same-origin' }).then(function (response) {
        if (!response.ok) throw new Error(moduleFile + ': ' + response.status + ' ' + response.statusText);
        var wasmType = /^application\/wasm\b/.test(response.headers.get('content-type') || '');
        if (wasmType && WebAssembly.instantiateStreaming) {
          return WebAssembly.instantiateStreaming(response, imports);
        }
        return response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
      });
    }
    compiled.then(function (result) {
      try {
        receive(result.instance, result.module);
      } catch (e) {
        failed(e);
      }
    }, failed);
    return {};
  }

  // The program runs from here to its first wait; then it sleeps, and the
  // key handlers wake it. Its exit code comes when main() returns at last.
  function start() {
    if (!SatrancShell.begin()) return;
    setUp();
    ready = true;
    running = true;
    var code;
    try {
      code = Module._main(0, 0);
    } catch (e) {
      failed(e);
      return;
    }
    if (Asyncify.currData) {
      Asyncify.whenDone().then(ended, failed);
    } else {
      ended(code);
    }
  }

  function setUp() {
    stage = byId('stage');
    canvas = byId('screen');
    context = canvas.getContext('2d', { alpha: false });
    field = byId('keys');
    help = byId('help');
    picture = document.createElement('canvas');
    picture.width = WIDTH;
    picture.height = HEIGHT;
    pictureContext = picture.getContext('2d', { alpha: false });
    watchKeyboard();
    watchSize();
  }

  return {
    start: start,
    print: function (line) { byId('text').textContent += line + '\n'; },
    failed: failed,
    instantiate: instantiate,
    // For the page's watch over the load (web_shell.js): the module's name,
    // and whether the script has run and asked for it.
    moduleFile: moduleFile,
    loading: function () { return loading; },
    // For tests and measuring: when the first and the latest picture
    // reached the canvas (performance.now()); the picture at its own
    // pixels; where it is in the canvas, in device pixels.
    timesShown: timesShown,
    picture: function () { return picture; },
    place: function () { return place; },

    open: function () {
      canvas.classList.remove('closed');
      canvas.style.visibility = 'visible';
      focusKeyboard(false);
    },
    // Graphics closed: the program is back on its text screen.
    close: function () {
      canvas.classList.add('closed');
    },
    show: function (pixels, firstRow, rows) {
      pictureContext.putImageData(new ImageData(pixels, WIDTH, rows), 0, firstRow);
      draw(firstRow, rows);
      timesShown.last = performance.now();
      if (!timesShown.first) timesShown.first = timesShown.last;
    },
    sleeping: function (wakeUp) {
      wake = wakeUp;
    },
  };
})();

Module.noInitialRun = true;
Module.print = SatrancPage.print;
Module.printErr = function (line) { console.warn(line); };
Module.onAbort = SatrancPage.failed;
Module.instantiateWasm = SatrancPage.instantiate;
Module.onRuntimeInitialized = SatrancPage.start;
