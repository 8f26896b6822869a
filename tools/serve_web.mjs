// Serves a folder on 127.0.0.1 only, for the browser version: the pages,
// the script and the WebAssembly (with the type browsers need to compile it
// while it loads), the manifest, the icons and the service worker, each
// with a tag that tells a browser whether its copy is current. Nothing
// outside the folder is ever served; a request it cannot read gets 400 and
// the server goes on. Used by tools/web.sh --serve and the browser tests.
//
//   node tools/serve_web.mjs DIR [PORT]
import { readFile, realpath, stat } from 'node:fs/promises';
import http from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

const inside = (root, file) => file === root || file.startsWith(root + sep);

// The file a request's path names under `root`, or null where the path
// cannot be read (bad percent-encoding, a NUL byte) and so gets 400.
function fileFor(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://127.0.0.1').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  return normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
}

function answer(response, status, headers = {}, body = undefined) {
  response.writeHead(status, { 'x-content-type-options': 'nosniff', ...headers });
  response.end(body);
}

// Resolves once listening; `server.url` is the address, and `server.served`
// counts the requests answered.
export async function serve(dir, port = 0) {
  const root = await realpath(resolve(dir));
  const server = http.createServer(async (request, response) => {
    ++server.served;
    try {
      if (request.method !== 'GET' && request.method !== 'HEAD') {
        answer(response, 405, { allow: 'GET, HEAD' });
        return;
      }
      const file = fileFor(root, request.url);
      if (file === null) {
        answer(response, 400);
        return;
      }
      // The path as written, and the file it leads to through links.
      if (!inside(root, file) || !inside(root, await realpath(file))) throw new Error('outside');
      // Browsers may keep a file but ask each time whether it changed
      // (the service worker's first copies come from there).
      const { size, mtimeMs } = await stat(file);
      const tag = `"${size.toString(36)}-${Math.floor(mtimeMs).toString(36)}"`;
      const headers = { 'cache-control': 'no-cache', etag: tag };
      if (request.headers['if-none-match'] === tag) {
        answer(response, 304, headers);
        return;
      }
      const body = await readFile(file);
      answer(response, 200, {
        ...headers,
        'content-type': TYPES[extname(file)] || 'application/octet-stream',
        'content-length': body.length,
      }, request.method === 'HEAD' ? undefined : body);
    } catch {
      if (!response.headersSent) answer(response, 404);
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
