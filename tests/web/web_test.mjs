// The browser build in headless Chromium: the canvas against the native
// program's in-memory picture for the same keys, the endings, the single
// file from disk, and what the page leaves to the browser. The picture on
// the screen is fit_test.mjs's.
//
//   SATRANC_WEB_DIR=build/web SATRANC_SHOT=build/.../satranc-shot node --test tests/web/web_test.mjs
import assert from 'node:assert/strict';
import { after, describe, test } from 'node:test';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  browserAndServer, canvasPicture, differences, exitOf, expectedPicture, findChromium, openPage, pressAll,
} from './browser.mjs';

const webDir = resolve(process.env.SATRANC_WEB_DIR || 'build/web');
const shot = process.env.SATRANC_SHOT;
const chromium = findChromium();

const typed = (text) => Array.from(text.replace(/\n/g, '\r')).map((c) => (c === '\r' ? 'Enter' : c));

describe('the page in headless Chromium', { skip: chromium ? false : 'no Chromium found' }, () => {
  const suite = browserAndServer(chromium, webDir);
  const pages = [];

  after(() => {
    // Nothing the pages asked for left this machine's loopback (the single
    // file asks for nothing at all).
    const requests = pages.flatMap((page) => page.requests);
    const outside = requests.filter((url) => !/^(data|file):/.test(url) && !url.startsWith(suite.server.url));
    console.log(`requests: ${requests.length}, of them outside 127.0.0.1: ${outside.length}`);
    assert.deepEqual(outside, []);
  });

  async function open(url = suite.server.url, viewport) {
    const page = await openPage(suite.browser, url, viewport);
    pages.push(page);
    return page;
  }

  async function closeClean(page) {
    assert.deepEqual(page.problems, [], 'the console stays free of errors');
    await page.close();
  }

  const pictures = [
    { name: 'the credits panel', keys: [] },
    { name: 'the start position', keys: ['x'] },
    {
      name: 'a game with captures and refusals',
      keys: ['x', ...typed('e7\ne5\nd2\nd4\ne5\nd4\na1\nb2\nb1\nc3\nd8\nh4\nc3\nd5\nh4\nf2\n')],
    },
    {
      name: 'the editing keys of a line',
      keys: ['x', 'e', '7', 'Backspace', '6', 'Escape', 'e', 'Ctrl+a', 'Ctrl+d', 'Ctrl+f', 'Ctrl+s',
        'ArrowLeft', 'F1', 'Home', 'Tab', 'Ctrl+z', '7', 'x', 'y', 'Enter', 'e', 'Ctrl+f', 'Enter'],
    },
    { name: 'Turkish letters, typed and composed', keys: ['x', 'ş', 'ı', { compose: 'ç' }, 'Ğ'] },
  ];
  for (const { name, keys } of pictures) {
    test(`canvas equals the in-memory picture: ${name}`, { skip: shot ? false : 'SATRANC_SHOT not set' },
      async () => {
        const page = await open();
        await pressAll(page, keys);
        const diff = differences(await canvasPicture(page), expectedPicture(shot, keys));
        assert.deepEqual(diff, { count: 0, first: null });
        await closeClean(page);
      });
  }

  const endings = [
    { name: 'Ctrl+Pause at the credits', keys: ['Ctrl+Pause'], code: '255', text: '^C\n' },
    { name: 'Ctrl+Cancel in a line', keys: ['x', 'e', 'Ctrl+Cancel'], code: '255', text: '^C\n' },
    { name: '"mt" in white\'s first box', keys: ['x', ...typed('mt\n')], code: '0', text: '' },
  ];
  for (const { name, keys, code, text } of endings) {
    test(`the page reports the end: ${name}`, async () => {
      const page = await open();
      await pressAll(page, keys);
      assert.deepEqual(await exitOf(page), { code, text });
      // The text screen as the program left it, and words for the player.
      assert.equal(await page.$eval('#ended', (e) => e.innerText.replace(/\s+/g, ' ').trim()),
        `${text.trim()} The game has ended. Start again`.trim());
      assert.equal(await page.evaluate(() => document.activeElement.id), 'again');
      await closeClean(page);
    });
  }

  test('the single file plays a move opened from disk', { skip: shot ? false : 'SATRANC_SHOT not set' },
    async () => {
      const page = await open(pathToFileURL(resolve(webDir, 'satranc.html')).href);
      const keys = ['x', ...typed('e7\ne5\n')];
      await pressAll(page, keys);
      const diff = differences(await canvasPicture(page), expectedPicture(shot, keys));
      assert.deepEqual(diff, { count: 0, first: null });
      assert.deepEqual(page.requests.filter((url) => !url.startsWith('file:') && !url.startsWith('data:')), []);
      await closeClean(page);
    });

  test('the page has the window\'s title and an icon that needs no request', async () => {
    const page = await open();
    assert.equal(await page.title(), 'Satranç');
    const icons = await page.$$eval('link[rel=icon]', (links) => links.map((l) => l.href));
    assert.ok(icons.length > 0 && icons.every((href) => href.startsWith('data:')), `${icons}`);
    await closeClean(page);
  });

  test('F11 and Alt+Enter switch full screen and are no key for the program', async () => {
    const page = await open();
    const before = await canvasPicture(page);
    await pressAll(page, ['F11']);
    await page.waitForFunction(() => document.fullscreenElement?.id === 'stage');
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    await page.waitForFunction(() => document.fullscreenElement === null);
    // Still the credits panel: no key reached the program.
    assert.equal(differences(await canvasPicture(page), before).count, 0);
    await closeClean(page);
  });

  test('the browser keeps its own keys; the program\'s keys are kept from it', async () => {
    const page = await open();
    const cases = [
      ['F5', {}, false], ['r', { ctrlKey: true }, false], ['w', { ctrlKey: true }, false],
      ['ArrowUp', {}, false], ['F12', {}, false],
      ['Enter', {}, true], ['Backspace', {}, true], ['Escape', {}, true], ['Tab', {}, true],
      ['a', { ctrlKey: true }, true], ['s', { ctrlKey: true }, true], ['d', { ctrlKey: true }, true],
      ['f', { ctrlKey: true }, true], ['e', {}, true], ['ş', {}, true],
    ];
    const prevented = await page.evaluate((list) => list.map(([key, modifiers]) => {
      const event = new KeyboardEvent('keydown', { key, cancelable: true, bubbles: true, ...modifiers });
      document.getElementById('keys').dispatchEvent(event);
      return event.defaultPrevented;
    }), cases);
    assert.deepEqual(prevented, cases.map((c) => c[2]));
    await closeClean(page);
  });
});
