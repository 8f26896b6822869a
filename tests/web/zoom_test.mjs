// The picture exact at any ratio a browser reports: Chromium's real page
// zoom from 50 % to 300 % (its ratio a 32-bit float: 0.8999999761581421
// at 90 %), phones' ratios as 32-bit floats, and Firefox's zoom, whose
// ratios are 60/k (60/67 at 90 %); at windows whose board area is an odd
// number of CSS pixels too. Each device pixel of the screenshot is its picture
// pixel's colour: at a whole scale the in-memory picture's, at the 4:3
// fit the canvas's own (the browser does not resample it).
//
//   SATRANC_WEB_DIR=build/web node --test tests/web/zoom_test.mjs
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  decodePng, findChromium, findFirefox, launch, openPage, overflow, press, quit, serve, shownPicture,
} from './browser.mjs';

const webDir = resolve(process.env.SATRANC_WEB_DIR || 'build/web');
const chromium = findChromium();
const firefox = findFirefox();

// Window sizes in device pixels: the stage takes the picture at scale 1
// or 2 with odd room to spare, or a size where no whole scale fills four
// fifths (the 4:3 fit). The help line is under 40 CSS pixels.
const sizes = (ratio) => [
  { scale: 1, width: 640 + 17, height: 480 + 11 + Math.ceil(40 * ratio) },
  { scale: 2, width: 1280 + 33, height: 960 + 7 + Math.ceil(40 * ratio) },
  { scale: null, width: 1001, height: 777 },
];

// Where the screenshot's device pixels differ from the canvas's own.
async function canvasDifferences(page, shotImage) {
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const r = c.getBoundingClientRect();
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 4) binary += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
    return { x: Math.round(r.left * devicePixelRatio), y: Math.round(r.top * devicePixelRatio), w: c.width, h: c.height, rgb: btoa(binary) };
  });
  const rgb = Buffer.from(canvas.rgb, 'base64');
  let count = 0;
  for (let y = 0; y < canvas.h; ++y) {
    for (let x = 0; x < canvas.w; ++x) {
      const s = 3 * ((canvas.y + y) * shotImage.width + canvas.x + x);
      const c = 3 * (y * canvas.w + x);
      if (shotImage.rgb[s] !== rgb[c] || shotImage.rgb[s + 1] !== rgb[c + 1] || shotImage.rgb[s + 2] !== rgb[c + 2]) ++count;
    }
  }
  return count;
}

// The page at `size` shows its picture exactly, nothing overflowing.
async function assertExact(page, size, where) {
  await press(page, 'x');  // the start position: the board's one-pixel lines and letters
  const shown = await shownPicture(page);
  const at = `${where} ${JSON.stringify(size)}: ${JSON.stringify(shown.place)}, ratio ${await page.evaluate(() => devicePixelRatio)}`;
  assert.equal(shown.scale, size.scale, at);
  if (size.scale) {
    assert.deepEqual(shown.diff, { count: 0, first: null }, at);
  } else {
    const shot = decodePng(Buffer.from(await page.screenshot({ type: 'png' })));
    assert.equal(await canvasDifferences(page, shot), 0, at);
  }
  assert.deepEqual(await overflow(page), [], at);
  assert.deepEqual(page.problems, [], at);
}

// A window whose viewport is `size` device pixels at the browser's own
// ratio (its zoom): the window is sized, and sized again by what its
// frame took (a resize is there well within 0.7 s).
async function deviceWindow(page, size) {
  const client = await page.createCDPSession();
  const { windowId } = await client.send('Browser.getWindowForTarget');
  const viewport = () => page.evaluate(() => [innerWidth, innerHeight].map((v) => Math.round(v * devicePixelRatio)));
  let bounds = { width: size.width, height: size.height };
  for (let i = 0; i < 3; ++i) {
    await client.send('Browser.setWindowBounds', { windowId, bounds });
    const reached = await page.waitForFunction((w, h) => Math.abs(innerWidth * devicePixelRatio - w) < 2 &&
      Math.abs(innerHeight * devicePixelRatio - h) < 2, { timeout: 700 }, size.width, size.height).then(() => true, () => false);
    if (reached) break;
    const [width, height] = await viewport();
    bounds = { width: bounds.width + size.width - width, height: bounds.height + size.height - height };
  }
  await client.detach();
  // The fit follows the size (ResizeObserver, before the next frame).
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

describe('the picture at any zoom in headless Chromium', { skip: chromium ? false : 'no Chromium found' }, () => {
  let server;
  before(async () => { server = await serve(webDir); });
  after(() => server?.close());

  // Chromium's own steps of page zoom, set as the profile's default.
  for (const zoom of [0.5, 0.67, 0.75, 0.8, 0.9, 1.1, 1.25, 1.33, 1.5, 2, 3]) {
    test(`page zoom ${Math.round(zoom * 100)} %: exact at scales 1 and 2 and the 4:3 fit`, async () => {
      const browser = await launch(chromium, 'chrome', { window: true }, (profile) => {
        mkdirSync(join(profile, 'Default'), { recursive: true });
        writeFileSync(join(profile, 'Default', 'Preferences'), JSON.stringify({
          partition: { default_zoom_level: { x: Math.log(zoom) / Math.log(1.2) } },
        }));
      });
      try {
        for (const size of sizes(zoom)) {
          const page = await openPage(browser, server.url, null);
          await deviceWindow(page, size);
          assert.equal(Math.fround(await page.evaluate(() => devicePixelRatio)), Math.fround(zoom));
          await assertExact(page, size, `zoom ${zoom}`);
          await page.close();
        }
      } finally {
        await quit(browser);
      }
    });
  }
});

// Ratios as phones and zoomed pages report them: 32-bit floats.
// (Ratios of long fractions, 1.33 = 133/100, are exact under real zoom,
// above, but not under Chromium's emulation: docs/web.md.)
const FLOAT_RATIOS = [0.67, 0.75, 0.8, 0.9, 1.1, 1.5, 2.2, 2.3, 2.625, 2.75, 3.5].map(Math.fround);

describe('the picture at ratios with 32-bit float noise in headless Chromium', { skip: chromium ? false : 'no Chromium found' }, () => {
  let browser;
  let server;
  before(async () => {
    browser = await launch(chromium);
    server = await serve(webDir);
  });
  after(async () => {
    if (browser) await quit(browser);
    server?.close();
  });

  for (const ratio of FLOAT_RATIOS) {
    test(`ratio ${ratio}: exact at scales 1 and 2 and the 4:3 fit`, async () => {
      for (const size of sizes(ratio)) {
        const viewport = { width: Math.floor(size.width / ratio), height: Math.floor(size.height / ratio), deviceScaleFactor: ratio };
        const page = await openPage(browser, server.url, viewport);
        await assertExact(page, size, `ratio ${ratio}`);
        await page.close();
      }
    });
  }
});

const gcd = (a, b) => (b ? gcd(b, a % b) : a);

// Firefox's zoom and its device pixels a CSS pixel are one setting: 60
// units a CSS pixel, a whole number of them a device pixel.
describe('the picture at any zoom in headless Firefox (ratios 60/k)', { skip: firefox ? false : 'no Firefox found' }, () => {
  let server;
  before(async () => { server = await serve(webDir); });
  after(() => server?.close());

  for (const zoom of [0.5, 0.67, 0.75, 0.8, 0.9, 1.1, 1.33, 1.5, 2, 3]) {
    test(`zoom ${Math.round(zoom * 100)} % (ratio 60/${Math.round(60 / zoom)}): exact at scales 1 and 2 and the 4:3 fit`, async () => {
      const browser = await launch(firefox, 'firefox', { prefs: { 'layout.css.devPixelsPerPx': String(zoom) } });
      try {
        for (const size of sizes(zoom)) {
          const units = Math.round(60 / zoom);
          const ratio = 60 / units;
          // A viewport of whole device pixels where that costs a few CSS
          // pixels: at some ratios (2/3, 3/4) Firefox waits for no other.
          const q = units / gcd(60, units);
          const whole = (device) => {
            const css = Math.floor(device / ratio);
            return q <= 16 ? css - (css % q) : css;
          };
          const page = await openPage(browser, server.url, { width: whole(size.width), height: whole(size.height) });
          assert.equal(await page.evaluate(() => devicePixelRatio), ratio);
          await assertExact(page, size, `zoom ${zoom}`);
          await page.close();
        }
      } finally {
        await quit(browser);
      }
    });
  }
});
