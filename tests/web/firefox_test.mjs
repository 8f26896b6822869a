// The browser build in headless Firefox (driven through WebDriver BiDi):
// a game against the native program's in-memory picture, the single file
// from disk, playing offline after one visit, the panel for a broken
// deploy, and exact pixels at a few device pixel ratios.
//
//   SATRANC_WEB_DIR=build/web SATRANC_SHOT=build/.../satranc-shot node --test tests/web/firefox_test.mjs
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  browserAndServer, builtFiles, canvasPicture, differences, expectedPicture, findFirefox, openPage, press, pressAll,
  serve, shownPicture, viewportFor,
} from './browser.mjs';

const webDir = resolve(process.env.SATRANC_WEB_DIR || 'build/web');
const shot = process.env.SATRANC_SHOT;
const firefox = findFirefox();

const typed = (text) => Array.from(text.replace(/\n/g, '\r')).map((c) => (c === '\r' ? 'Enter' : c));
const GAME = ['x', ...typed('e7\ne5\nd2\nd4\ne5\nd4\na1\nb2\nb1\nc3\nd8\nh4\nc3\nd5\nh4\nf2\n'),
  'e', '7', 'Backspace', 'Escape', 'Ctrl+a', 'Ctrl+f'];

describe('the page in headless Firefox', { skip: firefox ? false : 'no Firefox found' }, () => {
  const suite = browserAndServer(firefox, webDir, 'firefox');

  const pages = [
    { name: 'the served page', url: () => suite.server.url },
    { name: 'the single file from disk', url: () => pathToFileURL(resolve(webDir, 'satranc.html')).href },
  ];
  for (const { name, url } of pages) {
    test(`${name}: a game with captures, refusals and line editing equals the in-memory picture`, { skip: shot ? false : 'SATRANC_SHOT not set' }, async () => {
      const page = await openPage(suite.browser, url());
      await pressAll(page, GAME);
      assert.deepEqual(differences(await canvasPicture(page), expectedPicture(shot, GAME)), { count: 0, first: null });
      assert.deepEqual(page.uncaught, []);
      await page.close();
    });
  }

  // Firefox answers a navigation preload without a network with a
  // status-0 response, which the worker must take for a failure.
  test('after one visit the served page plays offline', { skip: shot ? false : 'SATRANC_SHOT not set' }, async () => {
    const dir = mkdtempSync(join(tmpdir(), 'satranc-pages-'));
    cpSync(webDir, dir, { recursive: true });
    const own = await serve(dir);
    try {
      const page = await openPage(suite.browser, own.url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      own.closeAllConnections();
      await new Promise((done) => own.close(done));
      await page.reload();
      await page.waitForFunction(() => SatrancPage.timesShown.first > 0);
      const keys = ['x', 'e', '7', 'Enter', 'e', '5', 'Enter'];
      await pressAll(page, keys);
      assert.deepEqual(differences(await canvasPicture(page), expectedPicture(shot, keys)), { count: 0, first: null });
      assert.deepEqual(page.uncaught, []);
      await page.close();
    } finally {
      own.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });

  // A broken deploy is told in Firefox too: the panel, no black page.
  const broken = [
    { name: 'the script is an HTML page (200)', file: 'script', breakFile: (path, dir) => cpSync(join(dir, 'index.html'), path), detail: /^satranc-[0-9a-f]{12}\.js: SyntaxError: / },
    { name: 'the module is not there (404)', file: 'module', breakFile: (path) => rmSync(path), detail: /^satranc-[0-9a-f]{12}\.wasm: 404 Not Found$/ },
  ];
  for (const { name, file, breakFile, detail } of broken) {
    test(`the panel when ${name}`, async () => {
      const dir = mkdtempSync(join(tmpdir(), 'satranc-pages-'));
      cpSync(webDir, dir, { recursive: true });
      breakFile(join(dir, builtFiles(dir)[file]), dir);
      const own = await serve(dir);
      try {
        const page = await openPage(suite.browser, own.url, undefined, { picture: false });
        await page.waitForFunction(() => !document.getElementById('ended').hidden, { timeout: 5000 });
        assert.match(await page.$eval('#ended', (e) => e.innerText), /^The game could not start: its files did not load completely\./);
        assert.match(await page.$eval('#detail', (e) => e.textContent), detail);
        assert.equal(await page.evaluate(() => document.body.dataset.exitCode), 'error');
        await page.close();
      } finally {
        own.close();
        rmSync(dir, { recursive: true, force: true });
      }
    });
  }

  for (const [ratio, scale] of [[1, 2], [1.75, 1], [2.625, 2], [3, 3]]) {
    test(`exact blocks at ${ratio} device pixels a CSS pixel, scale ${scale}`, async () => {
      const page = await openPage(suite.browser, suite.server.url, viewportFor(ratio, scale));
      await press(page, 'x');
      const shown = await shownPicture(page);
      assert.equal(shown.scale, scale, JSON.stringify(shown.place));
      assert.deepEqual(shown.diff, { count: 0, first: null });
      await page.close();
    });
  }
});
