// The page around the program: the canvas, scaled sharply to the window;
// the keyboard, handed to the program; the text screen and the end of the
// program. Runs before the program's runtime (emcc --pre-js).
var SatrancPage = (function () {
  'use strict';
  var WIDTH = 640;

  var stage, canvas, context, field, endPanel;
  var wake = null;        // wakes the sleeping program
  var composing = false;  // an input method is composing in the text field
  var ready = false;      // the runtime is up, the page set up
  var running = false;    // the program has started and not yet ended
  var stageWidth = 0;     // the stage's size in device pixels
  var stageHeight = 0;
  var timesShown = { first: 0, last: 0 };

  function byId(id) { return document.getElementById(id); }

  // An offset of whole device pixels that is also a whole number of CSS
  // pixels where one lies within two device pixels of the centred one:
  // some renderers place an element at whole CSS pixels, and half a CSS
  // pixel would shift the picture by a device pixel against its own
  // pixels' edges.
  function placedOffset(offset, ratio, room) {
    for (var d = 0; d <= 2; ++d) {
      for (var k = offset - d; k <= offset + d; k += 2 * d || 1) {
        if (k >= 0 && k <= room && Math.abs(k / ratio - Math.round(k / ratio)) < 1e-9) return k;
      }
    }
    return offset;
  }

  // The picture is shown at the window's scale rule (largest whole-number
  // scale when it fills four fifths, frame_scaler.h), computed in device
  // pixels. Its offset and size are whole device pixels, so that no
  // picture pixel straddles two; CSS lengths are those divided by the
  // device pixel ratio.
  function fit() {
    if (!ready || stageWidth <= 0 || stageHeight <= 0) return;
    var ratio = window.devicePixelRatio || 1;
    var at = Module._satranc_web_fit(stageWidth, stageHeight) >> 2;
    var width = HEAP32[at + 2];
    var height = HEAP32[at + 3];
    var style = canvas.style;
    style.left = placedOffset(HEAP32[at], ratio, stageWidth - width) / ratio + 'px';
    style.top = placedOffset(HEAP32[at + 1], ratio, stageHeight - height) / ratio + 'px';
    style.width = width / ratio + 'px';
    style.height = height / ratio + 'px';
  }

  // The stage's size in device pixels. (A ResizeObserver's
  // device-pixel-content-box is not given by every browser, nor right
  // under an emulated pixel ratio.)
  function measureStage() {
    var ratio = window.devicePixelRatio || 1;
    var box = stage.getBoundingClientRect();
    stageWidth = Math.round(box.width * ratio);
    stageHeight = Math.round(box.height * ratio);
    fit();
  }

  // A change of the device pixel ratio (zoom, another monitor) needs a new
  // fit even where the stage keeps its CSS size.
  function watchPixelRatio() {
    if (!window.matchMedia) return;
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    var changed = function () {
      measureStage();
      watchPixelRatio();
    };
    if (query.addEventListener) query.addEventListener('change', changed, { once: true });
  }

  function watchSize() {
    if (window.ResizeObserver) new ResizeObserver(measureStage).observe(stage);
    window.addEventListener('resize', measureStage);
    watchPixelRatio();
    measureStage();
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

  function modifiers(event) {
    return (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.shiftKey ? 4 : 0) |
      (event.metaKey ? 8 : 0) |
      (event.getModifierState && event.getModifierState('AltGraph') ? 16 : 0);
  }

  function onKeyDown(event) {
    if (!running || event.isComposing || event.keyCode === 229) return;
    var key = event.key;
    if (!key || key === 'Dead' || key === 'Process' || key === 'Unidentified') return;
    var characters = Array.from(key);
    var character = characters.length === 1 ? characters[0].codePointAt(0) : 0;
    if (character === 0) {
      // Key names are ASCII.
      var name = Module._satranc_web_key_name();
      var length = Math.min(key.length, 31);
      for (var i = 0; i < length; ++i) HEAPU8[name + i] = key.charCodeAt(i) & 127;
      HEAPU8[name + length] = 0;
    }
    var action = Module._satranc_web_key(character, modifiers(event));
    if (action !== 0) event.preventDefault();
    if (action === 2) toggleFullscreen();
    wakeProgram();
  }

  // The text field holds one character, selected: with a selection there
  // is no caret, whose blinking would repaint the page twice a second
  // while the game waits. What is typed into the field replaces it.
  function resetField() {
    field.value = ' ';
    field.select();
  }

  // What a dead key or an input method composed arrives in the text field
  // rather than as a key press.
  function giveText(text) {
    resetField();
    if (!running || !text) return;
    Array.from(text).forEach(function (c) { Module._satranc_web_text(c.codePointAt(0)); });
    wakeProgram();
  }

  function focusKeyboard() {
    if (!running) return;
    field.focus({ preventScroll: true });
    resetField();
  }

  function watchKeyboard() {
    window.addEventListener('keydown', onKeyDown);
    field.addEventListener('compositionstart', function () { composing = true; });
    field.addEventListener('compositionend', function (event) {
      composing = false;
      giveText(event.data);
    });
    field.addEventListener('input', function (event) {
      // During a composition the text is not final; it comes at its end.
      if (event.isComposing || event.inputType === 'insertCompositionText') return;
      giveText(event.inputType && event.inputType.indexOf('insert') === 0 ? event.data : '');
    });
    // The cursor keys are the browser's: they may have moved the caret.
    field.addEventListener('keyup', function () {
      if (!composing && field.selectionStart === field.selectionEnd) resetField();
    });
    stage.addEventListener('pointerdown', function (event) {
      if (running) {
        event.preventDefault();
        focusKeyboard();
      }
    });
    window.addEventListener('focus', focusKeyboard);
  }

  function addText(line) {
    var text = byId('text');
    text.textContent += line + '\n';
  }

  function showEnd(message) {
    running = false;
    wake = null;
    field.blur();
    byId('verdict').textContent = message;
    byId('text').hidden = byId('text').textContent === '';
    endPanel.hidden = false;
    byId('again').focus();
  }

  function ended(code) {
    document.body.setAttribute('data-exit-code', String(code));
    showEnd('The program has ended (exit code ' + code + ').');
  }

  function failed(error) {
    if (!endPanel.hidden) return;
    document.body.setAttribute('data-exit-code', 'error');
    showEnd('The program stopped: ' + (error && error.message ? error.message : error));
  }

  // The program runs from here to its first wait; then it sleeps, and the
  // key handlers wake it. Its exit code comes when main() returns at last.
  function start() {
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
    endPanel = byId('ended');
    byId('again').addEventListener('click', function () { location.reload(); });
    watchKeyboard();
    watchSize();
  }

  return {
    start: start,
    print: addText,
    failed: failed,
    // When the first and the latest picture reached the canvas
    // (performance.now()), for measuring.
    timesShown: timesShown,

    open: function () {
      canvas.classList.remove('closed');
      canvas.style.visibility = 'visible';
      fit();
      focusKeyboard();
    },
    // Graphics closed: the program is back on its text screen.
    close: function () {
      canvas.classList.add('closed');
    },
    show: function (pixels, firstRow, rows) {
      context.putImageData(new ImageData(pixels, WIDTH, rows), 0, firstRow);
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
Module.onRuntimeInitialized = SatrancPage.start;
