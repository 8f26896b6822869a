// tools/serve_web.mjs on its own: what it answers to requests a browser
// would not make, the folder it never leaves, the types it names.
//
//   node --test tests/web/server_test.mjs
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import http from 'node:http';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../../tools/serve_web.mjs';

// A request with its path sent exactly as written (no client tidies it).
function get(server, path, method = 'GET', headers = {}) {
  const { port } = server.address();
  return new Promise((done, failed) => {
    const request = http.request({ host: '127.0.0.1', port, path, method, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({
        status: response.statusCode, type: response.headers['content-type'], tag: response.headers.etag,
        body: Buffer.concat(chunks).toString(),
      }));
    });
    request.on('error', failed);
    request.end();
  });
}

describe('the page\'s server', () => {
  let dir;
  let server;

  before(async () => {
    // The served folder "web" beside a folder whose name begins with it.
    dir = mkdtempSync(join(tmpdir(), 'satranc-serve-'));
    mkdirSync(join(dir, 'web', 'icons'), { recursive: true });
    mkdirSync(join(dir, 'web-private'));
    writeFileSync(join(dir, 'web-private', 'secret.txt'), 'secret');
    writeFileSync(join(dir, 'secret.txt'), 'secret');
    const files = {
      'index.html': '<!doctype html>', 'satranc.js': '1', 'satranc.wasm': '\0asm', 'sw.js': '2',
      'manifest.webmanifest': '{}', 'icons/satranc-32.png': 'png', 'icons/satranc.svg': '<svg/>',
    };
    for (const [name, body] of Object.entries(files)) writeFileSync(join(dir, 'web', name), body);
    symlinkSync(join(dir, 'secret.txt'), join(dir, 'web', 'link.txt'));
    server = await serve(join(dir, 'web'));
  });

  after(() => {
    server?.close();
    rmSync(dir, { recursive: true, force: true });
  });

  test('listens on the loopback address only', () => {
    assert.equal(server.address().address, '127.0.0.1');
  });

  test('each file with the type a browser needs', async () => {
    const types = [
      ['/', 'text/html; charset=utf-8'], ['/index.html', 'text/html; charset=utf-8'],
      ['/satranc.js', 'text/javascript; charset=utf-8'], ['/sw.js', 'text/javascript; charset=utf-8'],
      ['/satranc.wasm', 'application/wasm'],
      ['/manifest.webmanifest', 'application/manifest+json; charset=utf-8'],
      ['/icons/satranc-32.png', 'image/png'], ['/icons/satranc.svg', 'image/svg+xml'],
      ['/index.html?v=2', 'text/html; charset=utf-8'],
    ];
    for (const [path, type] of types) {
      const answer = await get(server, path);
      assert.deepEqual([answer.status, answer.type], [200, type], path);
    }
  });

  test('malformed addresses get 400, and the server goes on', async () => {
    for (const path of ['/%E0%A4%A', '/%', '/%zz.html', '/index%00.html']) {
      assert.equal((await get(server, path)).status, 400, path);
      assert.equal((await get(server, '/')).status, 200, `after ${path}`);
    }
  });

  test('nothing outside the folder, however the way out is written', async () => {
    const ways = [
      '/../secret.txt', '/..%2fsecret.txt', '/%2e%2e/secret.txt', '/..%2f..%2f..%2f..%2fetc%2fpasswd',
      '/..%2fweb-private%2fsecret.txt', '/%2e%2e%2fweb-private%2fsecret.txt', '/..\\web-private\\secret.txt',
      '/link.txt', '/nothing.html', '/icons/',
    ];
    for (const path of ways) {
      const answer = await get(server, path);
      assert.notEqual(answer.status, 200, path);
      assert.doesNotMatch(answer.body, /secret|root:/, path);
    }
  });

  test('a copy a browser kept is current until the file changes', async () => {
    const { tag } = await get(server, '/satranc.js');
    assert.equal((await get(server, '/satranc.js', 'GET', { 'if-none-match': tag })).status, 304);
    writeFileSync(join(dir, 'web', 'satranc.js'), 'a longer one');
    const changed = await get(server, '/satranc.js', 'GET', { 'if-none-match': tag });
    assert.deepEqual([changed.status, changed.body], [200, 'a longer one']);
  });

  test('only reading', async () => {
    assert.equal((await get(server, '/index.html', 'HEAD')).status, 200);
    assert.equal((await get(server, '/index.html', 'POST')).status, 405);
  });
});
