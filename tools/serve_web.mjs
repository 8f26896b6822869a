// Serves a folder on 127.0.0.1 only, for the browser version: the page, its
// script and its WebAssembly (with the type browsers need to compile it
// while it loads). Used by tools/web.sh --serve and the browser tests.
//
//   node tools/serve_web.mjs DIR [PORT]
import { readFile } from 'node:fs/promises';
import http from 'node:http';
import { extname, join, normalize, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
};

// Resolves once listening; `server.url` is the address, and `server.served`
// counts the requests answered.
export async function serve(dir, port = 0) {
  const root = resolve(dir);
  const server = http.createServer(async (request, response) => {
    ++server.served;
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    try {
      if (!file.startsWith(root)) throw new Error('outside');
      const body = await readFile(file);
      response.writeHead(200, { 'content-type': TYPES[extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  server.served = 0;
  await new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', done);
  });
  server.url = `http://127.0.0.1:${server.address().port}/`;
  return server;
}

if (process.argv[1] && import.meta.url === pathToFileURL(resolve(process.argv[1])).href) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node tools/serve_web.mjs DIR [PORT]');
    process.exit(2);
  }
  const server = await serve(dir, Number(port || 0));
  console.log(`satranc: playing at ${server.url} (Ctrl+C stops)`);
}
