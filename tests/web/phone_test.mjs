// The page on a phone, emulated in headless Chromium (390x844, 3 device
// pixels a CSS pixel, touch): the on-screen keyboard's keys as Android
// keyboards send them, the row of editing keys a phone lacks, and the
// first tap that opens the on-screen keyboard.
//
//   SATRANC_WEB_DIR=build/web SATRANC_SHOT=build/.../satranc-shot node --test tests/web/phone_test.mjs
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { resolve } from 'node:path';
import {
  browserAndServer, canvasPicture, differences, expectedPicture, findChromium, openPage,
} from './browser.mjs';

const webDir = resolve(process.env.SATRANC_WEB_DIR || 'build/web');
const shot = process.env.SATRANC_SHOT;
const chromium = findChromium();
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// One key of an Android on-screen keyboard: a keydown that names no key
// (key "Unidentified", key code 229), then the keyboard's edit of the
// text field: { text }, 'Backspace' (it deletes what is before the caret)
// or 'Enter' (a line break).
async function androidKey(page, key) {
  const client = await page.createCDPSession();
  const unnamed = { key: 'Unidentified', code: '', windowsVirtualKeyCode: 229 };
  await client.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...unnamed });
  await page.evaluate((edit) => {
    if (edit.text) {
      document.execCommand('insertText', false, edit.text);
    } else if (edit === 'Backspace') {
      document.execCommand('delete');
    } else {
      const field = document.activeElement;
      field.dispatchEvent(new InputEvent('beforeinput', { inputType: 'insertLineBreak', bubbles: true, cancelable: true }));
      field.dispatchEvent(new InputEvent('input', { inputType: 'insertLineBreak', bubbles: true }));
    }
  }, key);
  await client.send('Input.dispatchKeyEvent', { type: 'keyUp', ...unnamed });
  await client.detach();
}

// Records, in the page, each focus of the text field and each request for
// the on-screen keyboard, with whether a user gesture was active.
function recordKeyboardRequests() {
  window.keyboardLog = [];
  const gesture = () => navigator.userActivation.isActive;
  addEventListener('DOMContentLoaded', () => {
    document.getElementById('keys').addEventListener('focus', () => keyboardLog.push(`focus ${gesture()}`));
  });
  if (navigator.virtualKeyboard) {
    const show = navigator.virtualKeyboard.show.bind(navigator.virtualKeyboard);
    navigator.virtualKeyboard.show = () => {
      keyboardLog.push(`show ${gesture()}`);
      show();
    };
  }
}

describe('the page on a phone in headless Chromium', { skip: chromium ? false : 'no Chromium found' }, () => {
  const suite = browserAndServer(chromium, webDir);

  test('the text field: no capitals or corrections, and a font that keeps the page from zooming', async () => {
    const page = await openPage(suite.browser, suite.server.url, PHONE);
    const field = await page.$eval('#keys', (e) => ({
      font: getComputedStyle(e).fontSize,
      ...Object.fromEntries(['autocapitalize', 'autocorrect', 'autocomplete', 'spellcheck', 'aria-label']
        .map((name) => [name, e.getAttribute(name)])),
    }));
    assert.deepEqual(field, {
      font: '16px', autocapitalize: 'off', autocorrect: 'off', autocomplete: 'off', spellcheck: 'false',
      'aria-label': 'Keyboard input for the game',
    });
    await page.close();
  });

  const firstTaps = [
    { name: 'where the browser can be asked (virtualKeyboard.show)', prepare: null, log: 'show true' },
    {
      name: 'where it cannot: a new focus',
      prepare: () => { delete Navigator.prototype.virtualKeyboard; },
      log: 'focus true',
    },
  ];
  for (const { name, prepare, log } of firstTaps) {
    test(`the first tap on the board opens the on-screen keyboard, ${name}`, async () => {
      const page = await openPage(suite.browser, suite.server.url, PHONE, {
        prepare: async (p) => {
          if (prepare) await p.evaluateOnNewDocument(prepare);
          await p.evaluateOnNewDocument(recordKeyboardRequests);
        },
      });
      // (The field has had the focus since the page loaded.)
      await page.evaluate(() => { keyboardLog.length = 0; });
      await page.touchscreen.tap(195, 420);
      assert.ok((await page.evaluate(() => keyboardLog)).includes(log), await page.evaluate(() => keyboardLog.join()));
      assert.equal(await page.evaluate(() => document.activeElement.id), 'keys');
      await page.close();
    });
  }

  test('a move typed on an Android keyboard, with a Backspace, and the row of editing keys', { skip: shot ? false : 'SATRANC_SHOT not set' }, async () => {
    const page = await openPage(suite.browser, suite.server.url, PHONE);
    assert.equal(await page.$eval('#touch-keys', (e) => getComputedStyle(e).display), 'flex');
    await page.touchscreen.tap(195, 420);
    const tapKey = (key) => page.tap(`#touch-keys [data-key="${key}"]`);
    await tapKey('Escape');  // any key: the credits panel goes
    for (const key of [{ text: 'e' }, { text: '8' }, 'Backspace', { text: '7' }, 'Enter', { text: 'e' }, { text: '5' }]) {
      await androidKey(page, key);
    }
    // Clear the line, bring it all back, take one off, bring it back, end it.
    for (const key of ['Escape', 'Ctrl+f', 'Backspace', 'Ctrl+d', 'Enter']) await tapKey(key);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keys', 'the keys did not take the focus');
    const keys = ['Escape', 'e', '8', 'Backspace', '7', 'Enter', 'e', '5', 'Escape', 'Ctrl+f', 'Backspace', 'Ctrl+d', 'Enter'];
    assert.deepEqual(differences(await canvasPicture(page), expectedPicture(shot, keys)), { count: 0, first: null });
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  // A composition still running when a key of the row is tapped: its
  // text comes first, then the key, and nothing more when the input
  // method ends it.
  const compositions = [
    { name: '"e7" then Enter', before: [], composing: 'e7', key: 'Enter', keys: ['e', '7', 'Enter'] },
    { name: '"7" after "e" then Backspace', before: [{ text: 'e' }], composing: '7', key: 'Backspace', keys: ['e', '7', 'Backspace'] },
    { name: '"ş" then Ctrl-D', before: [], composing: 'ş', key: 'Ctrl+d', keys: ['ş', 'Ctrl+d'] },
  ];
  for (const { name, before, composing, key, keys } of compositions) {
    test(`a composition of ${name} tapped on the row: the composed text first`, { skip: shot ? false : 'SATRANC_SHOT not set' }, async () => {
      const page = await openPage(suite.browser, suite.server.url, PHONE);
      await page.touchscreen.tap(195, 420);
      await page.tap('#touch-keys [data-key="Escape"]');  // the credits panel goes
      for (const edit of before) await androidKey(page, edit);
      const client = await page.createCDPSession();
      await client.send('Input.imeSetComposition', { text: composing, selectionStart: composing.length, selectionEnd: composing.length });
      await page.tap(`#touch-keys [data-key="${key}"]`);
      // Whatever the input method does after: it ends, or commits again.
      await client.send('Input.imeCommitComposition', {}).catch(() => {});
      await client.detach();
      assert.deepEqual(differences(await canvasPicture(page), expectedPicture(shot, ['Escape', ...keys])), { count: 0, first: null });
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }

  test('a desktop page has no row of editing keys', async () => {
    const page = await openPage(suite.browser, suite.server.url);
    assert.equal(await page.$eval('#touch-keys', (e) => getComputedStyle(e).display), 'none');
    await page.close();
  });
});
