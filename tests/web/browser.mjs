// Driving the browser build in headless Chromium: the system's Chromium
// (never a downloaded one), the static server of tools/dist/serve_web.mjs,
// keys typed as a person types them, and the canvas read back.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { inflateSync } from 'node:zlib';
import { join } from 'node:path';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';
import { serve } from '../../tools/dist/serve_web.mjs';

export const WIDTH = 640;
export const HEIGHT = 480;

function findProgram(names) {
  for (const name of names) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  return null;
}

// SATRANC_CHROMIUM and SATRANC_FIREFOX name the program, or are "none".
function chosen(variable, names) {
  const value = process.env[variable];
  if (value === 'none') return null;
  return value || findProgram(names);
}

export function findChromium() {
  return chosen('SATRANC_CHROMIUM', ['chromium', 'chromium-browser', 'google-chrome']);
}

export function findFirefox() {
  return chosen('SATRANC_FIREFOX', ['firefox-esr', 'firefox']);
}

// Chromium through the DevTools protocol; Firefox (`engine` 'firefox')
// through WebDriver BiDi, which needs no driver program of its own.
// `profile(dir)`, where given, writes into the new profile before the start;
// `window`: the pages are the window's size (Chromium; no viewport of
// their own), as a person's browser has them.
// `prefs`: Firefox's own settings.
export async function launch(executablePath, engine = 'chrome', { window = false, prefs = {} } = {}, profile = null) {
  const userDataDir = mkdtempSync(join(tmpdir(), `satranc-${engine}-`));
  if (profile) profile(userDataDir);
  let browser;
  if (engine === 'firefox') {
    browser = await puppeteer.launch({
      browser: 'firefox', executablePath, headless: true, userDataDir,
      extraPrefsFirefox: { 'browser.shell.checkDefaultBrowser': false, 'app.update.enabled': false, ...prefs },
    });
  } else {
    const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--user-data-dir=${userDataDir}`];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    browser = await puppeteer.launch({ executablePath, headless: true, args, ...(window ? { defaultViewport: null } : {}) });
  }
  browser.userDataDir = userDataDir;
  browser.engine = engine;
  return browser;
}

export async function quit(browser) {
  await browser.close();
  rmSync(browser.userDataDir, { recursive: true, force: true, maxRetries: 10 });
}

export { serve };

// Opens the page and waits for its first picture (unless `picture` is
// false). `page.problems` collects the console's errors and the page's
// uncaught errors, `page.uncaught` the uncaught errors alone,
// `page.requests` every address the page asked for. `prepare(page)` runs
// before the page is loaded (scripts for every new document, a language).
export async function openPage(browser, url, viewport = { width: 1300, height: 1000, deviceScaleFactor: 1 },
  { prepare = null, picture = true } = {}) {
  const page = await browser.newPage();
  page.problems = [];
  page.uncaught = [];
  page.requests = [];
  page.on('console', (message) => {
    if (message.type() === 'error') page.problems.push(message.text());
  });
  page.on('pageerror', (error) => {
    page.problems.push(error.message);
    page.uncaught.push(error.message);
  });
  page.on('request', (request) => page.requests.push(request.url()));
  if (viewport) await page.setViewport(viewport);
  if (prepare) await prepare(page);
  // Without a picture to wait for, the document alone: a file that never
  // comes would hold its load event.
  await page.goto(url, picture ? {} : { waitUntil: 'domcontentloaded' });
  if (picture) await page.waitForFunction(() => SatrancPage.timesShown.first > 0);
  return page;
}

// Makes the page see `languages` as the browser's (Chromium).
export async function useLanguages(page, languages) {
  const client = await page.createCDPSession();
  await client.send('Emulation.setUserAgentOverride', {
    userAgent: await page.browser().userAgent(), acceptLanguage: languages.join(','),
  });
}

// Keys as the tests write them: one character ('e', 'ş'), a key name of
// the browser ('Enter', 'Backspace', 'F1', 'ArrowLeft'), 'Ctrl+' and a
// letter or key name, or { compose: 'ç' } for a character composed by an
// input method (it reaches the page's text field, not a key press).
export async function press(page, key) {
  if (typeof key === 'object') {
    const client = await page.createCDPSession();
    await client.send('Input.imeSetComposition', { text: key.compose, selectionStart: 1, selectionEnd: 1 });
    await client.send('Input.insertText', { text: key.compose });
    await client.detach();
    return;
  }
  if (key.startsWith('Ctrl+')) {
    await page.keyboard.down('Control');
    await page.keyboard.press(key.slice(5));
    await page.keyboard.up('Control');
    return;
  }
  if (key.length === 1 && key.charCodeAt(0) > 127) {
    // Beyond the test keyboard's US layout: a key press that makes this
    // character, as a Turkish layout's key does.
    const client = await page.createCDPSession();
    for (const type of ['keyDown', 'keyUp']) {
      await client.send('Input.dispatchKeyEvent', { type, key, text: type === 'keyDown' ? key : undefined });
    }
    await client.detach();
    return;
  }
  await page.keyboard.press(key);
}

export async function pressAll(page, keys) {
  for (const key of keys) await press(page, key);
}

// The CP857 bytes of the Turkish letters the tests type.
const CP857 = {
  'ç': 0x87, 'ş': 0x9f, 'ğ': 0xa7, 'ı': 0x8d, 'İ': 0x98, 'ö': 0x94, 'ü': 0x81,
  'Ç': 0x80, 'Ş': 0x9e, 'Ğ': 0xa6, 'Ö': 0x99, 'Ü': 0x9a,
};
const CONTROL = { Enter: '\\n', Backspace: '\\b', Escape: '\\e', Tab: '\\x09' };

// The same keys for satranc-shot, which types bytes. Extended keys (F1,
// the cursor keys) change nothing in a line being typed; satranc-shot has
// no way to type them, so they are left out.
export function shotKeys(keys) {
  let out = '';
  for (const key of keys) {
    const text = typeof key === 'object' ? key.compose : key;
    if (text.length === 1 && CP857[text] !== undefined) {
      out += '\\x' + CP857[text].toString(16).padStart(2, '0');
    } else if (text.length === 1 && text < '\x80') {
      out += text === '\\' ? '\\\\' : text;
    } else if (CONTROL[text]) {
      out += CONTROL[text];
    } else if (/^Ctrl\+[a-z]$/i.test(text)) {
      out += '\\x' + (text.toLowerCase().charCodeAt(5) - 96).toString(16).padStart(2, '0');
    } else if (!/^(F\d+|Arrow\w+|Home|End|PageUp|PageDown|Insert|Delete)$/.test(text)) {
      throw new Error(`no satranc-shot key for ${text}`);
    }
  }
  return out;
}

// The in-memory picture of the native program for the same keys, as RGB.
export function expectedPicture(shot, keys) {
  const dir = mkdtempSync(join(tmpdir(), 'satranc-shot-'));
  try {
    const out = join(dir, 'picture.rgb');
    const run = spawnSync(shot, ['--rgb', out], { input: shotKeys(keys) });
    if (run.status !== 0 && run.status !== 3) throw new Error(`satranc-shot: ${run.stderr}`);
    return readFileSync(out);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The picture the page shows, at its own 640x480 pixels, as RGB.
export async function canvasPicture(page) {
  const base64 = await page.evaluate(() => {
    const data = SatrancPage.picture().getContext('2d').getImageData(0, 0, 640, 480).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 4) {
      binary += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
    }
    return btoa(binary);
  });
  return Buffer.from(base64, 'base64');
}

// The pixels where two RGB pictures differ: how many, and the first.
export function differences(actual, expected) {
  let count = 0;
  let first = null;
  for (let i = 0; i < WIDTH * HEIGHT; ++i) {
    if (actual[3 * i] !== expected[3 * i] || actual[3 * i + 1] !== expected[3 * i + 1] ||
        actual[3 * i + 2] !== expected[3 * i + 2]) {
      if (first === null) first = { x: i % WIDTH, y: Math.floor(i / WIDTH) };
      ++count;
    }
  }
  return { count, first };
}

export async function exitOf(page) {
  await page.waitForFunction(() => document.body.dataset.exitCode !== undefined);
  return page.evaluate(() => ({
    code: document.body.dataset.exitCode,
    text: document.getElementById('text').textContent,
  }));
}

// The pixels of a PNG (8-bit RGB or RGBA, as Chromium's screenshots are)
// as { width, height, rgb }.
export function decodePng(png) {
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const compressed = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const data = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || (data[9] !== 2 && data[9] !== 6) || data[12] !== 0) throw new Error('unsupported PNG');
      channels = data[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      compressed.push(data);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? pixels[y * stride + i - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        predicted = a <= b && a <= c ? left : b <= c ? up : upLeft;
      }
      pixels[y * stride + i] = (line[i] + predicted) & 255;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; ++i) pixels.copy(rgb, 3 * i, channels * i, channels * i + 3);
  return { width, height, rgb };
}

// Where the screenshot's device pixels differ from the canvas picture
// scaled `scale` times with its top left at device pixel (x, y).
export function scaledDifferences(shotImage, picture, x, y, scale) {
  let count = 0;
  let first = null;
  for (let dy = 0; dy < HEIGHT * scale; ++dy) {
    for (let dx = 0; dx < WIDTH * scale; ++dx) {
      const s = 3 * ((y + dy) * shotImage.width + x + dx);
      const p = 3 * (Math.floor(dy / scale) * WIDTH + Math.floor(dx / scale));
      if (shotImage.rgb[s] !== picture[p] || shotImage.rgb[s + 1] !== picture[p + 1] ||
          shotImage.rgb[s + 2] !== picture[p + 2]) {
        if (first === null) first = { x: dx, y: dy };
        ++count;
      }
    }
  }
  return { count, first };
}

// How the page shows its picture on the screen: a screenshot's device
// pixels against the picture scaled by the page's chosen scale at the
// place it chose. `scale` is whole (or null: no whole-number scale, the
// largest 4:3 fit); `diff` counts the device pixels that are not their
// picture pixel's colour; `offCentre` how far, in device pixels, the
// picture is from the stage's centre.
export async function shownPicture(page) {
  const { place, stage } = await page.evaluate(() => {
    const ratio = window.devicePixelRatio;
    const s = document.getElementById('stage').getBoundingClientRect();
    const c = document.getElementById('screen').getBoundingClientRect();
    const p = SatrancPage.place();
    return {
      // In the screenshot's device pixels.
      place: { x: Math.round(c.left * ratio) + p.x, y: Math.round(c.top * ratio) + p.y, w: p.w, h: p.h },
      stage: [s.left, s.top, s.width, s.height].map((v) => v * ratio),
    };
  });
  const offCentre = Math.max(Math.abs(stage[0] + (stage[2] - place.w) / 2 - place.x),
    Math.abs(stage[1] + (stage[3] - place.h) / 2 - place.y));
  const whole = place.w % WIDTH === 0 && place.h === (place.w / WIDTH) * HEIGHT;
  const scale = whole ? place.w / WIDTH : null;
  const shot = decodePng(Buffer.from(await page.screenshot({ type: 'png', captureBeyondViewport: false })));
  const diff = scale ? scaledDifferences(shot, await canvasPicture(page), place.x, place.y, scale) : null;
  return { place, scale, diff, offCentre, stage };
}

// Waits until the page has fitted the picture at `scale` to the current
// size and device pixel ratio `ratio`.
export async function refitted(page, ratio, scale) {
  await page.waitForFunction((r, w) => {
    const canvas = document.getElementById('screen');
    return window.devicePixelRatio === r && SatrancPage.place()?.w === w &&
      canvas.width === Math.round(parseFloat(canvas.style.width) * r);
  }, {}, ratio, 640 * scale);
}

// Laptops at 125 % to 175 %, phones at 2.625 to 3.5 device pixels a CSS pixel.
export const RATIOS = [1, 1.25, 1.5, 1.75, 2, 2.25, 2.5, 2.625, 2.75, 3, 3.5];

// A viewport whose stage takes the picture at `scale` with a little room
// (the help line below it is less than 40 CSS pixels high).
export function viewportFor(ratio, scale) {
  return {
    width: Math.ceil((640 * scale + 16) / ratio),
    height: Math.ceil((480 * scale + 16) / ratio) + 40,
    deviceScaleFactor: ratio,
  };
}

// What a page must never do on a screen: scroll, or put the picture
// outside the viewport.
export async function overflow(page) {
  return page.evaluate(() => {
    const root = document.scrollingElement;
    const c = document.getElementById('screen').getBoundingClientRect();
    const out = [];
    // (innerWidth is whole; a zoomed viewport need not be.)
    const [width, height] = window.visualViewport ? [visualViewport.width, visualViewport.height] : [innerWidth, innerHeight];
    if (root.scrollWidth > innerWidth || root.scrollHeight > innerHeight) {
      out.push(`scrolls: ${root.scrollWidth}x${root.scrollHeight} in ${innerWidth}x${innerHeight}`);
    }
    if (c.right > width + 0.01 || c.bottom > height + 0.01) out.push(`canvas to ${c.right},${c.bottom} in ${width}x${height}`);
    return out;
  });
}

// The browser and the server of one suite of tests: started before its
// tests and ended after them, in the suite that calls this. Their fields
// are set once the suite's `before` has run.
export function browserAndServer(executablePath, dir, engine = 'chrome') {
  const suite = { browser: null, server: null };
  before(async () => {
    suite.browser = await launch(executablePath, engine);
    suite.server = await serve(dir);
  });
  after(async () => {
    if (suite.browser) await quit(suite.browser);
    suite.server?.close();
  });
  return suite;
}

// The served page's script and module as a build names them (by their
// content): { script, module }, from index.html's <meta name="satranc-files">.
export function builtFiles(dir) {
  const html = readFileSync(join(dir, 'index.html'), 'utf8');
  const [script, module] = /<meta name="satranc-files" content="([^"]*)">/.exec(html)[1].split(' ');
  return { script, module };
}
