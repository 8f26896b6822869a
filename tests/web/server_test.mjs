// tools/dist/serve_web.mjs on its own: what it answers to requests a browser
// would not make, the folder it never leaves, the types it names, many
// clients at once, clients that never read, and its words when it cannot
// start.
//
//   node --test tests/web/server_test.mjs
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { spawn, spawnSync } from 'node:child_process';
import http from 'node:http';
import net from 'node:net';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../tools/dist/serve_web.mjs';

const serverScript = fileURLToPath(new URL('../../tools/dist/serve_web.mjs', import.meta.url));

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
      '/link.txt', '/nothing.html', '/icons/', '/%252e%252e/secret.txt', '/..%5csecret.txt',
      '/%2e%2e%5csecret.txt', '/..%c0%afsecret.txt', '/%c0%ae%c0%ae/secret.txt', '/.%2e/secret.txt',
      '/%2e./secret.txt', '/....//secret.txt', '/./../secret.txt', '/icons/../../secret.txt',
      '/icons/%2e%2e/%2e%2e/secret.txt', '//../secret.txt', '/%2f../secret.txt', '/%2f%2e%2e%2fsecret.txt',
      '/../web-private/secret.txt', '/../web/../secret.txt', '/link.txt/', '/link.txt%00.html',
      '/index.html%2f..%2f..%2fsecret.txt', '/.%00./secret.txt', '/..;/secret.txt', '/..%255csecret.txt',
      'http://127.0.0.1/../secret.txt', '/' + 'a/'.repeat(2000) + '../secret.txt',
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

  test('300 clients at once each get their whole file', async () => {
    const wanted = ['/', '/manifest.webmanifest', '/satranc.wasm', '/sw.js', '/icons/satranc.svg'];
    const answers = await Promise.all(Array.from({ length: 300 }, (_, i) => get(server, wanted[i % wanted.length])));
    const bodies = { '/': '<!doctype html>', '/manifest.webmanifest': '{}', '/satranc.wasm': '\0asm', '/sw.js': '2', '/icons/satranc.svg': '<svg/>' };
    answers.forEach((answer, i) => assert.deepEqual([answer.status, answer.body], [200, bodies[wanted[i % wanted.length]]], `client ${i}`));
  });

  test('only reading', async () => {
    assert.equal((await get(server, '/index.html', 'HEAD')).status, 200);
    assert.equal((await get(server, '/index.html', 'POST')).status, 405);
  });
});

// The server in a process of its own, serving `dir`: `ask()` resolves to
// its connections, its count of answers and its resident memory.
async function serverProcess(dir) {
  const child = spawn(process.execPath, ['--input-type=module', '-e', `
    import { serve } from ${JSON.stringify(new URL('../../tools/dist/serve_web.mjs', import.meta.url).href)};
    const server = await serve(process.argv[1]);
    process.on('message', () => process.send({
      port: server.address().port, connections: server.connections(), served: server.served,
      rss: process.memoryUsage().rss,
    }));
    process.send({ port: server.address().port });
  `, dir], { stdio: ['ignore', 'inherit', 'inherit', 'ipc'] });
  let gone = null;
  const ended = new Promise((_, failed) => child.once('exit', (code) => failed(gone = new Error(`the server ended (${code})`))));
  ended.catch(() => {});
  const next = () => Promise.race([new Promise((done) => child.once('message', done)), ended]);
  const { port } = await next();
  return {
    port,
    ask: () => {
      if (gone) throw gone;
      const answer = next();
      child.send('?');
      return answer;
    },
    stop: () => child.kill(),
  };
}

// Polls `ask()` every 50 ms until `ready(state)`, for at most `seconds`.
async function until(ask, ready, seconds, what) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    const state = await ask();
    if (ready(state)) return state;
    await new Promise((done) => setTimeout(done, 50));
  }
  throw new Error(`not within ${seconds} s: ${what}`);
}

describe('clients that never read their answers', () => {
  const file = Buffer.alloc(160 * 1024, 'x');  // as large as the single-file page
  let dir;
  let server;
  const clients = [];

  before(async () => {
    dir = mkdtempSync(join(tmpdir(), 'satranc-serve-'));
    writeFileSync(join(dir, 'satranc.html'), file);
    server = await serverProcess(dir);
  });

  after(() => {
    for (const client of clients) client.destroy();
    server?.stop();
    rmSync(dir, { recursive: true, force: true });
  });

  test('2 connections x 1,000 pipelined requests: not read while owed answers, one file held each, then all answered', async (t) => {
    // Warmed up by one request, so that the figure is the flood's alone.
    await fetch(`http://127.0.0.1:${server.port}/satranc.html`).then((answer) => answer.arrayBuffer());
    const before = (await server.ask()).rss;
    const requests = 1000;
    for (let i = 0; i < 2; ++i) {
      const client = net.connect(server.port, '127.0.0.1');
      client.pause();  // reads nothing
      client.write('GET /satranc.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n'.repeat(requests));
      clients.push(client);
    }
    // Held: both connections owe answers, are not read, and their sockets
    // are full (the rest waits for a drain that does not come).
    const held = await until(server.ask,
      (s) => s.connections.length === 2 && s.connections.every((c) => c.owed > 0 && !c.reading && c.buffered > 0),
      20, 'both connections held');
    // Queued: what the kernel did not take of the last answer, not a file
    // a request.
    const mib = (bytes) => (bytes / 2 ** 20).toFixed(1);
    t.diagnostic(`resident memory: ${mib(before)} MiB before, ${mib(held.rss)} MiB held (${held.served} answers ` +
      `sent, ${held.connections.map((c) => c.owed).join(' and ')} owed)`);
    for (const connection of held.connections) {
      assert.ok(connection.buffered <= file.length + 64 * 1024, `${connection.buffered} bytes queued`);
    }
    assert.ok(held.served < 2 * requests, `${held.served} answers`);
    assert.ok(held.rss - before < 64 * 2 ** 20, `grew by ${mib(held.rss - before)} MiB`);

    // Read at last: every answer there, whole and in order.
    const received = await Promise.all(clients.map((client) => new Promise((done, failed) => {
      let bytes = 0;
      let heads = 0;
      let tail = '';  // a status line may be cut between two reads
      const status = 'HTTP/1.1 200 OK\r\n';
      client.on('data', (chunk) => {
        bytes += chunk.length;
        const text = tail + chunk.toString('latin1');
        heads += text.split(status).length - 1;
        tail = text.slice(1 - status.length);
        if (heads === requests) done({ heads, bytes });
      });
      client.on('error', failed);
      client.resume();
    })));
    for (const { heads, bytes } of received) {
      assert.equal(heads, requests);
      assert.ok(bytes > requests * file.length, `${bytes} bytes`);
    }
    await until(server.ask, (s) => s.served === 2 * requests + 1 && s.connections.every((c) => c.owed === 0 && c.reading),
      20, 'every answer sent and the connections read again');
  });
});

test('a port in use: one line that says so, and a failing exit', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'satranc-serve-'));
  const taken = await serve(dir);
  try {
    const { port } = taken.address();
    const cases = [
      [[dir, String(port)], new RegExp(`^satranc: cannot serve: port ${port} on 127\\.0\\.0\\.1 is in use; give another \\(tools/dist/web\\.sh --serve PORT, .* PORT\\)\\n$`)],
      [[dir, 'eighty'], /^satranc: cannot serve: eighty is not a port: give a number from 1 to 65535\n$/],
      [[dir, '70000'], /^satranc: cannot serve: 70000 is not a port/],
      [[join(dir, 'nothing')], /^satranc: cannot serve: .*nothing: no such folder/],
    ];
    for (const [args, words] of cases) {
      const run = spawnSync(process.execPath, [serverScript, ...args], { encoding: 'utf8', timeout: 10000 });
      assert.equal(run.status, 1, args.join(' '));
      assert.match(run.stderr, words);
      assert.equal(run.stdout, '');
    }
  } finally {
    taken.close();
    rmSync(dir, { recursive: true, force: true });
  }
});
