// The served page through deploys, in headless Chromium: a page never
// starts one build's script with another's module. After a failed or
// half-copied update the version the worker keeps runs, whole; with the
// server whole again one reload runs the new one. Also the worker's other
// answers: a missing page's 404, one kept copy whatever the query string.
//
//   SATRANC_WEB_DIR=build/web SATRANC_SHOT=build/.../satranc-shot node --test tests/web/update_test.mjs
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, rmSync, statSync, truncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, describe, test } from 'node:test';
import {
  browserAndServer, builtFiles, canvasPicture, differences, expectedPicture, findChromium, openPage, pressAll, serve,
} from './browser.mjs';

const webDir = resolve(process.env.SATRANC_WEB_DIR || 'build/web');
const shot = process.env.SATRANC_SHOT;
const chromium = findChromium();

const named = (content, extension) =>
  `satranc-${createHash('sha256').update(content).digest('hex').slice(0, 12)}.${extension}`;

// Another build of the pages, as a deploy brings it: the module with a
// custom section naming `tag` (another module, as valid), the script
// naming that module, the index and the worker naming both, the index
// with <meta name="version" content=tag>. Its files are written into
// `dir` beside what is there; `{ script, module }` their names.
function makeVersion(dir, tag) {
  const from = builtFiles(webDir);
  const wasm = readFileSync(join(webDir, from.module));
  const payload = Buffer.concat([Buffer.from([1]), Buffer.from('v'), Buffer.from(tag)]);
  const module = Buffer.concat([wasm, Buffer.from([0, payload.length]), payload]);
  const moduleName = named(module, 'wasm');
  const script = readFileSync(join(webDir, from.script), 'utf8').replaceAll(from.module, moduleName);
  const scriptName = named(script, 'js');
  const rename = (text) => text.replaceAll(from.module, moduleName).replaceAll(from.script, scriptName);
  writeFileSync(join(dir, moduleName), module);
  writeFileSync(join(dir, scriptName), script);
  const version = {
    script: scriptName, module: moduleName,
    index: rename(readFileSync(join(webDir, 'index.html'), 'utf8'))
      .replace('<title>', `<meta name="version" content="${tag}"><title>`),
    worker: rename(readFileSync(join(webDir, 'sw.js'), 'utf8')),
  };
  // The page and the worker last, as the README asks.
  version.publish = () => {
    writeFileSync(join(dir, 'index.html'), version.index);
    writeFileSync(join(dir, 'sw.js'), version.worker);
  };
  return version;
}

// What runs: the version's tag (null for the built one), the files the
// page named, whether it shows the picture or the panel.
async function running(page) {
  await page.waitForFunction(() => SatrancPage.timesShown.first > 0 || !document.getElementById('ended').hidden,
    { timeout: 10000 });
  return page.evaluate(() => ({
    version: document.querySelector('meta[name=version]')?.content ?? null,
    files: document.querySelector('meta[name=satranc-files]').content,
    picture: SatrancPage.timesShown.first > 0,
    panel: document.getElementById('ended').hidden ? null : document.getElementById('ended').innerText.replace(/\s+/g, ' ').trim(),
  }));
}

const MOVE = ['x', 'e', '7', 'Enter', 'e', '5', 'Enter'];

describe('the served page through deploys in headless Chromium', { skip: chromium ? false : 'no Chromium found' }, () => {
  const suite = browserAndServer(chromium, webDir);
  const dirs = [];
  after(() => {
    for (const dir of dirs) rmSync(dir, { recursive: true, force: true });
  });

  // The built pages, served from a folder of their own, once visited so
  // that the worker keeps them.
  async function visited() {
    const dir = mkdtempSync(join(tmpdir(), 'satranc-deploy-'));
    dirs.push(dir);
    cpSync(webDir, dir, { recursive: true });
    const server = await serve(dir);
    const page = await openPage(suite.browser, server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    return { dir, server, page, built: builtFiles(webDir) };
  }

  const filesOf = (version) => `${version.script} ${version.module}`;

  async function plays(page) {
    await pressAll(page, MOVE);
    assert.deepEqual(differences(await canvasPicture(page), expectedPicture(shot, MOVE)), { count: 0, first: null });
    assert.deepEqual(page.uncaught, []);
  }

  // How a deploy can fail: the new module not there, or half copied.
  const failures = [
    { name: 'its module\'s request fails', breakModule: (path) => rmSync(path) },
    { name: 'its module is half copied', breakModule: (path) => truncateSync(path, Math.floor(statSync(path).size / 2)) },
  ];
  for (const { name, breakModule } of failures) {
    test(`an update whose ${name}: the kept version runs whole; once the server is whole, one reload runs the new`, { skip: shot ? false : 'SATRANC_SHOT not set' }, async () => {
      const { dir, server, page, built } = await visited();
      const b = makeVersion(dir, 'B');
      const module = readFileSync(join(dir, b.module));
      breakModule(join(dir, b.module));
      b.publish();
      // The old version's files are gone from the server.
      rmSync(join(dir, built.script));
      rmSync(join(dir, built.module));
      await page.reload();
      assert.deepEqual(await running(page), { version: null, files: filesOf(built), picture: true, panel: null });
      await plays(page);

      writeFileSync(join(dir, b.module), module);
      await page.reload();
      assert.deepEqual(await running(page), { version: 'B', files: filesOf(b), picture: true, panel: null });
      await plays(page);
      await page.close();
      server.close();
    });
  }

  test('the reverse: back to an older page whose module fails, the kept newer version runs whole', { skip: shot ? false : 'SATRANC_SHOT not set' }, async () => {
    const { dir, server, page, built } = await visited();
    const builtIndex = readFileSync(join(dir, 'index.html'), 'utf8');
    const builtWorker = readFileSync(join(dir, 'sw.js'), 'utf8');
    const b = makeVersion(dir, 'B');
    b.publish();
    await page.reload();
    assert.deepEqual(await running(page), { version: 'B', files: filesOf(b), picture: true, panel: null });

    // Back to the built page, its module missing.
    rmSync(join(dir, built.module));
    writeFileSync(join(dir, 'index.html'), builtIndex);
    writeFileSync(join(dir, 'sw.js'), builtWorker);
    await page.reload();
    assert.deepEqual(await running(page), { version: 'B', files: filesOf(b), picture: true, panel: null });
    await plays(page);
    await page.close();
    server.close();
  });

  test('a first visit to a half-copied server: the panel with a Reload that works once the copy is done', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'satranc-deploy-'));
    dirs.push(dir);
    cpSync(webDir, dir, { recursive: true });
    const b = makeVersion(dir, 'B');
    const module = readFileSync(join(dir, b.module));
    truncateSync(join(dir, b.module), Math.floor(module.length / 2));
    b.publish();
    const server = await serve(dir);
    const page = await openPage(suite.browser, server.url, undefined, { picture: false });
    const state = await running(page);
    assert.equal(state.version, 'B');
    assert.equal(state.picture, false);
    assert.match(state.panel, /^The game could not start: its files did not load completely\. .* Reload the page$/);
    assert.deepEqual(page.uncaught, []);

    writeFileSync(join(dir, b.module), module);
    await Promise.all([page.waitForNavigation(), page.click('#again')]);
    assert.deepEqual(await running(page), { version: 'B', files: filesOf(b), picture: true, panel: null });
    await page.close();
    server.close();
  });

  test('under the worker a missing page is the server\'s 404, and a query string keeps no copy of its own', async () => {
    const { server, page } = await visited();
    const missing = await page.goto(server.url + 'no-such-page.html');
    assert.equal(missing.status(), 404);
    assert.match(await page.evaluate(() => document.body.innerText), /not found/i);

    await page.goto(server.url);
    const keys = () => page.evaluate(async () => (await (await caches.open('satranc')).keys()).map((r) => r.url).sort());
    const before = await keys();
    for (const query of ['?a=1', '?a=2', '?utm_source=x', 'index.html?b']) {
      await page.goto(server.url + query);
      await page.waitForFunction(() => SatrancPage.timesShown.first > 0);
    }
    await page.goto(server.url + 'manifest.webmanifest?v=3');
    const after = await keys();
    assert.deepEqual(after.filter((url) => url.includes('?')), []);
    assert.ok(after.length <= before.length + 2, `${before}\n${after}`);
    await page.close();
    server.close();
  });
});
