// The page around the game in headless Chromium: a clear message where the
// game cannot start, the page's words in the browser's language, what
// makes it installable, playing offline after one visit, and the keys
// staying with the game after a click anywhere.
//
//   SATRANC_WEB_DIR=build/web SATRANC_SHOT=build/.../satranc-shot node --test tests/web/page_test.mjs
import assert from 'node:assert/strict';
import { after, describe, test } from 'node:test';
import { cpSync, mkdtempSync, readFileSync, rmSync, truncateSync, statSync, writeFileSync } from 'node:fs';
import { createServer, get } from 'node:http';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  browserAndServer, builtFiles, canvasPicture, differences, expectedPicture, findChromium, openPage, press, pressAll,
  serve, useLanguages,
} from './browser.mjs';

const webDir = resolve(process.env.SATRANC_WEB_DIR || 'build/web');
const shot = process.env.SATRANC_SHOT;
const chromium = findChromium();

// A copy of the built pages that a test may break or change.
function copyOfPages() {
  const dir = mkdtempSync(join(tmpdir(), 'satranc-pages-'));
  cpSync(webDir, dir, { recursive: true });
  return dir;
}

const escape = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// A server of `dir` that never answers for `stalled` (a file name): the
// other requests go to tools/dist/serve_web.mjs's server of the folder.
async function stallingServer(dir, stalled) {
  const inner = await serve(dir);
  const held = [];
  const server = createServer((request, response) => {
    if (request.url.includes(stalled)) {
      held.push(response);
      return;
    }
    get(inner.url + request.url.slice(1), (answer) => {
      response.writeHead(answer.statusCode, answer.headers);
      answer.pipe(response);
    });
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => {
      for (const response of held) response.destroy();
      server.close();
      inner.close();
    },
  };
}

// Cuts the module inside the single file short.
function cutSingleFile(path) {
  const html = readFileSync(path, 'utf8');
  writeFileSync(path, html.replace(/atob\("([^"]*)"\)/, (_, b) => `atob("${b.slice(0, b.length / 2 & ~3)}")`));
}

// The words the end panel shows, one space between them.
const panelWords = (page) => page.$eval('#ended', (e) => (e.hidden ? null : e.innerText.replace(/\s+/g, ' ').trim()));

describe('the page around the game in headless Chromium', { skip: chromium ? false : 'no Chromium found' }, () => {
  const suite = browserAndServer(chromium, webDir);
  const dirs = [];

  after(() => {
    for (const dir of dirs) rmSync(dir, { recursive: true, force: true });
  });

  const couldNotStart = 'The game could not start: its files did not load completely. Reload the page; if that does not help, try a current browser.';
  // `file`: the built file a case breaks ('module' or 'script').
  const failures = [
    {
      name: 'the module is not there (404)', file: 'module',
      breakPages: (path) => rmSync(path),
      words: (f) => `${couldNotStart} ${f.module}: 404 Not Found Reload the page`,
    },
    {
      name: 'the module is cut short', file: 'module',
      breakPages: (path) => truncateSync(path, Math.floor(statSync(path).size / 2)),
      words: () => new RegExp(`^${escape(couldNotStart)} .* Reload the page$`),
    },
    {
      name: 'the script is not there (404)', file: 'script',
      breakPages: (path) => rmSync(path),
      words: (f) => `${couldNotStart} ${f.script} Reload the page`,
    },
    // What hosts that rewrite unknown paths to their page answer, or a
    // file still being copied: it loads, but does not run.
    {
      name: 'the script is an HTML page (200)', file: 'script',
      breakPages: (path, dir) => cpSync(join(dir, 'index.html'), path),
      words: (f) => new RegExp(`^${escape(couldNotStart)} ${f.script}: (Uncaught )?SyntaxError: .* Reload the page$`),
    },
    {
      name: 'the script is empty', file: 'script',
      breakPages: (path) => writeFileSync(path, ''),
      words: (f) => `${couldNotStart} ${f.script}: the script did not run Reload the page`,
    },
    {
      name: 'the script is cut short', file: 'script',
      breakPages: (path) => truncateSync(path, Math.floor(statSync(path).size / 2)),
      words: (f) => new RegExp(`^${escape(couldNotStart)} ${f.script}: (Uncaught )?SyntaxError: .* Reload the page$`),
    },
    {
      name: 'WebAssembly is switched off',
      prepare: (page) => page.evaluateOnNewDocument(() => { delete window.WebAssembly; }),
      words: () => 'This browser cannot run the game: it needs WebAssembly, which is missing or switched off here. Try a current browser, or allow WebAssembly. Reload the page',
    },
  ];
  for (const { name, file: broken, breakPages, prepare, words } of failures) {
    for (const file of ['index.html', 'satranc.html']) {
      // The single file has no other file; its module is inside it.
      if (breakPages && file === 'satranc.html' && !name.includes('module is cut short')) continue;
      test(`${file}: a clear message when ${name}, and no uncaught error`, async () => {
        let url;
        let own = null;
        const files = builtFiles(webDir);
        if (breakPages) {
          const dir = copyOfPages();
          dirs.push(dir);
          if (file === 'satranc.html') {
            cutSingleFile(join(dir, file));
          } else {
            breakPages(join(dir, files[broken]), dir);
          }
          own = await serve(dir);
          url = own.url + file;
        } else {
          url = suite.server.url + file;
        }
        const page = await openPage(suite.browser, url, undefined, { prepare, picture: false });
        await page.waitForFunction(() => !document.getElementById('ended').hidden, { timeout: 5000 });
        const expected = words(files);
        if (typeof expected === 'string') assert.equal(await panelWords(page), expected);
        else assert.match(await panelWords(page), expected);
        assert.equal(await page.evaluate(() => document.body.dataset.exitCode), 'error');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'again');
        assert.deepEqual(page.uncaught, []);
        await page.close();
        own?.close();
      });
    }
  }

  // A file that never comes: the page says it is still loading, then gives
  // up with the panel, well before a player would.
  for (const broken of ['script', 'module']) {
    test(`the ${broken} stalled: "still loading", then "could not load" with Reload`, async () => {
      const files = builtFiles(webDir);
      const own = await stallingServer(webDir, files[broken]);
      const page = await openPage(suite.browser, own.url, undefined, { picture: false });
      await page.waitForFunction(() => !document.getElementById('loading').hidden, { timeout: 6000 });
      assert.equal(await page.$eval('#loading', (e) => e.innerText), 'The game is still loading…');
      await page.waitForFunction(() => !document.getElementById('ended').hidden, { timeout: 16000 });
      assert.equal(await panelWords(page), `${couldNotStart} ${files[broken]}: not loaded after 15 s Reload the page`);
      assert.equal(await page.evaluate(() => document.getElementById('loading').hidden), true);
      assert.deepEqual(page.uncaught, []);
      await page.close();
      own.close();
    });
  }

  test('index.html opened from disk says to open satranc.html or serve the folder, in the browser\'s language; satranc.html does not', async () => {
    const url = pathToFileURL(join(webDir, 'index.html')).href;
    const expected = {
      en: 'This page must come from a web server: opened from disk it cannot load its files. To play from disk, open satranc.html; or serve this folder with a web server (README.txt tells how).',
      tr: 'Bu sayfa bir web sunucusundan açılmalı: diskten açılınca dosyalarını yükleyemez. Diskten oynamak için satranc.html dosyasını açın ya da bu klasörü bir web sunucusuyla sunun (README.txt nasıl olacağını anlatır).',
    };
    for (const [lang, languages] of [['en', ['en-US']], ['tr', ['tr-TR']]]) {
      const page = await openPage(suite.browser, url, undefined, { picture: false, prepare: (p) => useLanguages(p, languages) });
      await page.waitForFunction(() => !document.getElementById('ended').hidden, { timeout: 5000 });
      assert.match(await panelWords(page), new RegExp(`^${escape(expected[lang])} \\S`));
      assert.equal(await page.$eval('#again', (e) => e.hidden), true);
      await page.close();
    }
    // The single file, which needs no server, says no such thing.
    const dir = copyOfPages();
    dirs.push(dir);
    const single = join(dir, 'satranc.html');
    cutSingleFile(single);
    const page = await openPage(suite.browser, pathToFileURL(single).href, undefined, { picture: false });
    await page.waitForFunction(() => !document.getElementById('ended').hidden, { timeout: 5000 });
    assert.match(await panelWords(page), new RegExp(`^${escape(couldNotStart)} .* Reload the page$`));
    await page.close();
  });

  const languages = [
    { languages: ['tr-TR', 'tr'], lang: 'tr', help: /^Taşın karesini yazın \(e7\), Enter; /, ended: 'Oyun bitti. Yeniden başla', screen: 'Oyunun ekranı: satranç tahtası ve hamle kutuları' },
    { languages: ['en-GB', 'en'], lang: 'en', help: /^Type the square of the piece to move \(e7\), Enter, /, ended: 'The game has ended. Start again', screen: 'The game\'s screen: the chess board and the move boxes' },
    { languages: ['de-DE', 'tr'], lang: 'en', help: /^Type the square/, ended: 'The game has ended. Start again', screen: 'The game\'s screen: the chess board and the move boxes' },
  ];
  for (const { languages: list, lang, help, ended, screen } of languages) {
    test(`a browser in ${list[0]}: the page's words in ${lang}, the title kept`, async () => {
      const page = await openPage(suite.browser, suite.server.url, undefined, { prepare: (p) => useLanguages(p, list) });
      assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
      assert.equal(await page.title(), 'Satranç');
      assert.match(await page.$eval('#help', (e) => e.innerText.replace(/\s+/g, ' ')), help);
      assert.equal(await page.$eval('#screen', (e) => `${e.getAttribute('role')}: ${e.getAttribute('aria-label')}`), `img: ${screen}`);
      await pressAll(page, ['x', 'm', 't', 'Enter']);
      await page.waitForFunction(() => !document.getElementById('ended').hidden);
      assert.equal(await panelWords(page), ended);
      await page.close();
    });
  }

  test('installable: a description, a theme colour, a manifest with the icons', async () => {
    const page = await openPage(suite.browser, suite.server.url);
    const head = await page.evaluate(() => ({
      description: document.querySelector('meta[name=description]')?.content,
      theme: document.querySelector('meta[name=theme-color]')?.content,
      manifest: document.querySelector('link[rel=manifest]')?.href,
      label: document.getElementById('keys').getAttribute('aria-label'),
    }));
    assert.match(head.description, /^Chess board for two players sharing one keyboard/);
    assert.equal(head.theme, '#000000');
    assert.equal(head.label, 'Keyboard input for the game');
    const manifest = await (await fetch(head.manifest)).json();
    assert.deepEqual([manifest.name, manifest.display, manifest.theme_color, manifest.start_url],
      ['Satranç', 'fullscreen', '#000000', './']);
    const sizes = [];
    for (const icon of manifest.icons) {
      const answer = await fetch(new URL(icon.src, head.manifest));
      assert.equal(answer.headers.get('content-type'), icon.type, icon.src);
      sizes.push(icon.sizes);
    }
    assert.ok(sizes.includes('256x256') && sizes.includes('any'), `${sizes}`);
    await page.close();
  });

  test('after one visit the served page plays offline, and a changed file is used at once', { skip: shot ? false : 'SATRANC_SHOT not set' }, async () => {
    const dir = copyOfPages();
    dirs.push(dir);
    const own = await serve(dir);
    const page = await openPage(suite.browser, own.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);

    // A new page on the server: the next load has it.
    const index = join(dir, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('<title>', '<meta name="version" content="2"><title>'));
    await page.reload();
    await page.waitForFunction(() => SatrancPage.timesShown.first > 0);
    assert.equal(await page.evaluate(() => document.querySelector('meta[name=version]')?.content), '2');

    // No server at all: the page plays from what it kept.
    own.closeAllConnections();
    await new Promise((done) => own.close(done));
    await page.reload();
    await page.waitForFunction(() => SatrancPage.timesShown.first > 0);
    assert.equal(await page.evaluate(() => document.querySelector('meta[name=version]')?.content), '2');
    const keys = ['x', 'e', '7', 'Enter', 'e', '5', 'Enter'];
    await pressAll(page, keys);
    assert.deepEqual(differences(await canvasPicture(page), expectedPicture(shot, keys)), { count: 0, first: null });
    await page.close();
  });

  // Composed text comes only to the focused text field.
  const clicks = [
    { name: 'the help line', at: async (page) => page.click('#help') },
    { name: 'the black beside the picture', at: async (page) => page.mouse.click(5, 5) },
    { name: 'the picture', at: async (page) => page.mouse.click(300, 300) },
  ];
  for (const { name, at } of clicks) {
    test(`after a click on ${name} the keys, compositions too, go to the game`, { skip: shot ? false : 'SATRANC_SHOT not set' }, async () => {
      const page = await openPage(suite.browser, suite.server.url);
      await press(page, 'x');
      await at(page);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'keys');
      const keys = [{ compose: 'ç' }, 'e', { compose: 'ş' }];
      await pressAll(page, keys);
      assert.deepEqual(differences(await canvasPicture(page), expectedPicture(shot, ['x', ...keys])), { count: 0, first: null });
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }
});
