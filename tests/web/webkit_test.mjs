// The page in WebKitGTK (MiniBrowser under Xvfb, through WebKitWebDriver),
// the engine of every browser on iPhones and iPads, at 1, 2 and 3 device
// pixels a CSS pixel (GDK_SCALE): the screen shows the in-memory picture
// exactly after a short game with Turkish letters, the page plays offline
// after one visit, and a missing module gets the failure panel.
//
//   SATRANC_WEB_DIR=build/web SATRANC_SHOT=build/.../satranc-shot node --test tests/web/webkit_test.mjs
//
// SATRANC_WEBKIT_SHOTS=DIR keeps each test's last screenshot there.
import assert from 'node:assert/strict';
import { after, afterEach, before, describe, test } from 'node:test';
import { cpSync, mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
// canvasPicture() asks only page.evaluate(), which a Session has too.
import {
  canvasPicture, decodePng, differences, expectedPicture, scaledDifferences, serve, WIDTH, HEIGHT,
} from './browser.mjs';
import { findMiniBrowser, findWebDriver, miniBrowser as miniBrowserCapabilities, Session, startDriver, startXvfb } from './webdriver.mjs';

const webDir = resolve(process.env.SATRANC_WEB_DIR || 'build/web');
const shot = process.env.SATRANC_SHOT;
const shotsDir = process.env.SATRANC_WEBKIT_SHOTS;
const miniBrowser = findMiniBrowser();
const webDriver = findWebDriver();
const missing = [!miniBrowser && 'MiniBrowser (libwebkit2gtk)', !webDriver && 'WebKitWebDriver (webkit2gtk-driver)']
  .filter(Boolean);

// A window whose board area takes the picture at 2 CSS pixels a picture
// pixel: a whole number of device pixels at every scale.
const WINDOW = { width: 1300, height: 1080 };

// Polls `measure()` every 100 ms until `done(result)`, for at most
// `seconds`; resolves to the last result.
async function settled(measure, seconds, done = (result) => result.count === 0) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const result = await measure();
    if (done(result) || Date.now() > end) return result;
    await new Promise((wait) => setTimeout(wait, 100));
  }
}

// How many device pixels of a screenshot inside `box` (device pixels)
// are not black.
function litPixels(image, box) {
  let count = 0;
  for (let y = box.y; y < box.y + box.h; ++y) {
    for (let x = box.x; x < box.x + box.w; ++x) {
      const at = 3 * (y * image.width + x);
      if (image.rgb[at] || image.rgb[at + 1] || image.rgb[at + 2]) ++count;
    }
  }
  return count;
}

// The picture on the screen: a full screenshot's device pixels against
// the in-memory picture scaled by the page's whole-number scale at the
// place the page chose. The keys' events are handled after the driver has
// answered, and a screenshot may show the frame before the last, so it
// waits for the page's picture to be the expected one and then for the
// screen to show it (10 s each at most).
async function screenAgainst(session, expected, name) {
  const canvas = await settled(async () => differences(await canvasPicture(session), expected), 10);
  assert.deepEqual(canvas, { count: 0, first: null }, 'the page\'s own picture');
  const place = await session.evaluate(() => {
    const ratio = window.devicePixelRatio;
    const c = document.getElementById('screen').getBoundingClientRect();
    const p = SatrancPage.place();
    return { ratio, x: Math.round(c.left * ratio) + p.x, y: Math.round(c.top * ratio) + p.y, w: p.w, h: p.h };
  });
  const scale = place.w / WIDTH;
  assert.ok(Number.isInteger(scale) && place.h === HEIGHT * scale, `a whole-number scale: ${JSON.stringify(place)}`);
  const diff = await settled(async () => {
    const png = await session.screenshot();
    if (shotsDir) writeFileSync(join(shotsDir, `${name}.png`), png);
    return scaledDifferences(decodePng(png), expected, place.x, place.y, scale);
  }, 10);
  return { ratio: place.ratio, scale, diff };
}

describe('the page in WebKitGTK', { skip: missing.length ? `not installed: ${missing.join(', ')}` : false }, () => {
  let xvfb;
  let server;
  const dirs = [];
  const servers = [];  // the tests' own
  const ownServer = async (dir) => {
    const own = await serve(dir);
    servers.push(own);
    return own;
  };

  before(async () => {
    if (shotsDir) mkdirSync(shotsDir, { recursive: true });
    xvfb = await startXvfb();
    server = await serve(webDir);
  });

  after(() => {
    for (const each of [server, ...servers]) {
      each?.closeAllConnections();
      each?.close();
    }
    xvfb?.stop();
    for (const dir of dirs) rmSync(dir, { recursive: true, force: true });
  });

  function copyOfPages() {
    const dir = mkdtempSync(join(tmpdir(), 'satranc-webkit-'));
    dirs.push(dir);
    cpSync(webDir, dir, { recursive: true });
    return dir;
  }

  for (const scale of [1, 2, 3]) {
    describe(`at GDK_SCALE ${scale}`, () => {
      let driver;
      let session;

      before(async () => {
        driver = await startDriver(webDriver, { DISPLAY: xvfb.display, GDK_SCALE: String(scale), GDK_DPI_SCALE: '1' });
      });
      after(async () => {
        await driver?.stop();
      });
      afterEach(async () => {
        await session?.close();
        session = null;
      });

      async function open(url) {
        session = await new Session(driver, miniBrowserCapabilities(miniBrowser)).open(WINDOW.width, WINDOW.height);
        await session.go(url);
        return session;
      }
      test('a short game with Turkish letters: the screen is the in-memory picture, 0 device pixels off',
        { skip: shot ? false : 'SATRANC_SHOT not set' }, async () => {
          await open(server.url);
          await session.waitFor(() => SatrancPage.timesShown.first > 0, { what: 'the first picture' });
          const keys = ['x', 'e', '7', 'Enter', 'e', '5', 'Enter', 'd', '2', 'Enter', 'd', '4', 'Enter',
            'e', '5', 'Enter', 'd', '4', 'Enter', 'ş', 'ı', 'ğ', 'İ', 'Backspace', 'ç'];
          await session.type(keys);
          const shown = await screenAgainst(session, expectedPicture(shot, keys), `game-scale-${scale}`);
          assert.deepEqual({ ratio: shown.ratio, scale: shown.scale, diff: shown.diff },
            { ratio: scale, scale: 2 * scale, diff: { count: 0, first: null } });
        });

      test('after one visit the served page plays with the server gone', { skip: shot ? false : 'SATRANC_SHOT not set' },
        async () => {
          const own = await ownServer(webDir);
          await open(own.url);
          await session.waitFor(() => navigator.serviceWorker.controller !== null, { what: 'the service worker' });
          own.closeAllConnections();
          await new Promise((done) => own.close(done));
          await session.reload();
          await session.waitFor(() => SatrancPage.timesShown.first > 0, { what: 'the first picture, offline' });
          const keys = ['x', 'e', '7', 'Enter', 'e', '5', 'Enter'];
          await session.type(keys);
          const shown = await screenAgainst(session, expectedPicture(shot, keys), `offline-scale-${scale}`);
          assert.deepEqual(shown.diff, { count: 0, first: null });
        });

      test('the module not there (404): the failure panel, its words and Reload', async () => {
        const dir = copyOfPages();
        for (const name of readdirSync(dir).filter((file) => file.endsWith('.wasm'))) rmSync(join(dir, name));
        const own = await ownServer(dir);
        await open(own.url);
        await session.waitFor(() => !document.getElementById('ended').hidden, { what: 'the failure panel' });
        const panel = await session.evaluate(() => ({
          code: document.body.dataset.exitCode,
          words: document.getElementById('ended').innerText.replace(/\s+/g, ' ').trim(),
          focus: document.activeElement.id,
        }));
        assert.equal(panel.code, 'error');
        assert.match(panel.words, /^The game could not start: its files did not load completely\. .*\.wasm: 404 Not Found Reload the page$/);
        assert.equal(panel.focus, 'again');
        // And on the screen (a screenshot may show the frame before it).
        const box = await session.evaluate(() => {
          const r = document.getElementById('ended').getBoundingClientRect();
          const ratio = window.devicePixelRatio;
          return { x: Math.round(r.left * ratio), y: Math.round(r.top * ratio), w: Math.round(r.width * ratio), h: Math.round(r.height * ratio) };
        });
        const lit = await settled(async () => {
          const png = await session.screenshot();
          if (shotsDir) writeFileSync(join(shotsDir, `panel-scale-${scale}.png`), png);
          return litPixels(decodePng(png), box);
        }, 10, (count) => count > 0);
        assert.ok(lit > 0, `the panel's ${box.w}x${box.h} device pixels are all black on the screen`);
      });
    });
  }
});
