// The licences in both pages (the served one and the single file): a
// comment at the top naming them, and a link that opens their full texts
// and leads back to the game, the keys going to it again.
//
//   SATRANC_WEB_DIR=build/web node --test tests/web/licences_test.mjs
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { browserAndServer, findChromium, openPage } from './browser.mjs';

const webDir = resolve(process.env.SATRANC_WEB_DIR || 'build/web');
const chromium = findChromium();
const root = resolve(import.meta.dirname ?? new URL('.', import.meta.url).pathname, '..', '..');
const program = readFileSync(join(root, 'LICENSE'), 'utf8');
const font = readFileSync(join(root, 'fonts', 'OFL-Terminus.txt'), 'utf8');

const pages = [
  { name: 'the served page', file: 'index.html', url: (suite) => suite.server.url },
  { name: 'the single file', file: 'satranc.html', url: () => pathToFileURL(join(webDir, 'satranc.html')).href },
];

describe('the licences in the pages', () => {
  for (const { name, file } of pages) {
    test(`${name}: its first comment names the program's licence and the font's`, () => {
      const html = readFileSync(join(webDir, file), 'utf8');
      const comment = html.match(/^<!doctype html>\n<!--([^]*?)-->/i);
      assert.ok(comment, 'no comment after the doctype');
      for (const words of ['MIT License', 'Terminus Font', 'SIL Open Font License, Version 1.1']) {
        assert.match(comment[1].replace(/\s+/g, ' '), new RegExp(words));
      }
    });
  }
});

describe('the licences panel in headless Chromium', { skip: chromium ? false : 'no Chromium found' }, () => {
  const suite = browserAndServer(chromium, webDir);
  // The texts as the panel shows them, each line's spaces as they are.
  const lines = (text) => text.split('\n').map((line) => line.trim()).filter(Boolean);
  for (const { name, url } of pages) {
    test(`${name}: the link shows both licences in full, and the way back leads to the game`, async () => {
      const page = await openPage(suite.browser, url(suite));
      assert.equal(await page.$eval('#licences', (e) => getComputedStyle(e).display), 'none');
      await page.click('#licences-link');
      await page.waitForFunction(() => getComputedStyle(document.getElementById('licences')).display !== 'none');
      const shown = lines(await page.$eval('#licences', (e) => e.innerText));
      for (const text of [program, font]) {
        for (const line of lines(text)) assert.ok(shown.includes(line), `the panel lacks: ${line}`);
      }
      await page.click('#licences a[href="#"]');
      await page.waitForFunction(() => getComputedStyle(document.getElementById('licences')).display === 'none');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'keys');
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }
});
