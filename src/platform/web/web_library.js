// What the program's C++ side calls in the page (web_display.cpp). The
// page itself is web_page.js.
mergeInto(LibraryManager.library, {
  satranc_web_open: function () {
    SatrancPage.open();
  },

  satranc_web_close: function () {
    SatrancPage.close();
  },

  // `rows` rows of 640 RGBA pixels at `rgba`, for picture rows from
  // `firstRow` on.
  satranc_web_show: function (rgba, firstRow, rows) {
    SatrancPage.show(new Uint8ClampedArray(HEAPU8.buffer, rgba, rows * 640 * 4), firstRow, rows);
  },

  // The program sleeps until the page hands in a key. Asyncify calls this
  // twice, going to sleep and on waking; only the first call reaches the
  // callback, so that is where the page learns how to wake the program.
  satranc_web_wait: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      SatrancPage.sleeping(wakeUp);
    });
  },
});
