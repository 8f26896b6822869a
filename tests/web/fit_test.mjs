// The picture on the screen in headless Chromium: at every common device
// pixel ratio each picture pixel is exactly scale x scale device pixels of
// its colour, centred; the fit follows a new size or ratio; small and
// empty windows never overflow.
//
//   SATRANC_WEB_DIR=build/web node --test tests/web/fit_test.mjs
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { resolve } from 'node:path';
import {
  browserAndServer, findChromium, openPage, overflow, press, RATIOS, refitted, shownPicture, viewportFor,
} from './browser.mjs';

const webDir = resolve(process.env.SATRANC_WEB_DIR || 'build/web');
const chromium = findChromium();

describe('the picture on the screen in headless Chromium', { skip: chromium ? false : 'no Chromium found' }, () => {
  const suite = browserAndServer(chromium, webDir);

  for (const ratio of RATIOS) {
    test(`exact blocks at ${ratio} device pixels a CSS pixel, scales 1, 2 and 3`, async () => {
      for (const scale of [1, 2, 3]) {
        const viewport = viewportFor(ratio, scale);
        const page = await openPage(suite.browser, suite.server.url, viewport);
        await press(page, 'x');  // the start position: the board's one-pixel lines and letters
        const shown = await shownPicture(page);
        const where = `${JSON.stringify(viewport)}: ${JSON.stringify(shown.place)}`;
        assert.equal(shown.scale, scale, where);
        assert.deepEqual(shown.diff, { count: 0, first: null }, where);
        // Centred, but for the few CSS pixels that make the canvas's size
        // whole in device pixels (at most 8 at 2.625).
        assert.ok(shown.offCentre <= 4 * ratio + 1, `${where}: ${shown.offCentre} off centre`);
        assert.deepEqual(await overflow(page), [], where);
        assert.deepEqual(page.problems, []);
        await page.close();
      }
    });
  }

  test('no whole-number scale filling four fifths: the largest 4:3 fit', async () => {
    const page = await openPage(suite.browser, suite.server.url, { width: 1000, height: 700, deviceScaleFactor: 1 });
    const { place, scale, stage } = await shownPicture(page);
    assert.equal(scale, null);
    assert.ok(Math.abs(place.w * 3 - place.h * 4) <= 4, JSON.stringify(place));
    assert.ok(Math.abs(place.h - stage[3]) <= 1 || Math.abs(place.w - stage[2]) <= 1, JSON.stringify(place));
    await page.close();
  });

  test('a new size or device pixel ratio fits the picture again, exactly', async () => {
    const page = await openPage(suite.browser, suite.server.url, viewportFor(1, 1));
    for (const [ratio, scale] of [[2, 1], [1, 2], [1.75, 2], [3, 1]]) {
      await page.setViewport(viewportFor(ratio, scale));
      await refitted(page, ratio, scale);
      const shown = await shownPicture(page);
      assert.deepEqual([shown.scale, shown.diff.count], [scale, 0], `${ratio}`);
    }
    await page.close();
  });

  // Windows smaller than the row of editing keys beside or under the board.
  const noRoom = [
    { name: 'wide', viewport: { width: 120, height: 60, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
    { name: 'high', viewport: { width: 40, height: 44, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
  ];
  for (const { name, viewport } of noRoom) {
    test(`a board area 0 px ${name}: no picture, no scrollbars, and the picture back after`, async () => {
      const page = await openPage(suite.browser, suite.server.url, viewport);
      assert.deepEqual(await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        return [SatrancPage.place(), canvas.width * canvas.height];
      }), [null, 0]);
      assert.deepEqual(await overflow(page), []);
      await page.setViewport(viewportFor(1, 1));
      await refitted(page, 1, 1);
      assert.equal((await shownPicture(page)).diff.count, 0);
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }

  // The help is one line (or none) and gives no desktop hint on a touch screen.
  const smallScreens = [
    { name: 'a 320x240 window', viewport: { width: 320, height: 240, deviceScaleFactor: 1 }, lines: 0, f11: false },
    { name: 'a 480x360 window', viewport: { width: 480, height: 360, deviceScaleFactor: 1 }, lines: 1, f11: false },
    { name: 'a wide window', viewport: { width: 1300, height: 1000, deviceScaleFactor: 1 }, lines: 1, f11: true },
    {
      name: 'a phone upright', lines: 1, f11: false,
      viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    },
  ];
  for (const { name, viewport, lines, f11 } of smallScreens) {
    test(`the help on ${name}: ${lines} line(s), F11 ${f11 ? 'named' : 'not named'}, nothing overflows`, async () => {
      const page = await openPage(suite.browser, suite.server.url, viewport);
      const help = await page.evaluate(() => {
        const element = document.getElementById('help');
        const lineHeight = parseFloat(getComputedStyle(element).lineHeight);
        const height = element.getBoundingClientRect().height;
        // (innerText is the whole text where nothing is shown.)
        return { lines: Math.max(0, Math.round(height / lineHeight - 0.3)), text: height ? element.innerText : '' };
      });
      assert.equal(help.lines, lines, help.text);
      assert.equal(help.text.includes('F11'), f11, help.text);
      assert.deepEqual(await overflow(page), []);
      await page.close();
    });
  }
});
