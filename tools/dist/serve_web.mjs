// Serves a folder on 127.0.0.1 only, for the browser version: the pages,
// the script and the WebAssembly (with the type browsers need to compile it
// while it loads), the manifest, the icons and the service worker, each
// with a tag that tells a browser whether its copy is current. Nothing
// outside the folder is ever served; a request it cannot read gets 400 and
// the server goes on. Used by tools/dist/web.sh --serve and the browser tests.
//
//   node tools/dist/serve_web.mjs DIR [PORT]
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

// What one request gets: a file of `root`, 304, or an error status.
async function respond(root, request, response) {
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
}

// Resolves when the socket has sent what it holds down to its high-water
// mark (or has closed).
function drained(socket) {
  if (!socket.writableNeedDrain || socket.destroyed) return Promise.resolve();
  return new Promise((done) => {
    const settle = () => {
      socket.off('drain', settle);
      socket.off('close', settle);
      done();
    };
    socket.on('drain', settle);
    socket.on('close', settle);
  });
}

// One connection's requests are answered one after the other, each once
// the one before it has been handed to the socket and the socket has sent
// it down to its high-water mark; while answers are owed the connection is
// not read. A client that sends requests and never reads the answers thus
// costs one file in the socket's buffer and the requests of one read (up
// to 64 KiB of them), not a file for every request it sends.
//
// Not reading goes through `_paused`, the flag node's own HTTP server
// keeps for this: with it set, the server does not start the socket again
// as it finishes reading a request (it does otherwise). The server clears
// it whenever an answer is written or the socket drains; this class sets
// it again then while answers are owed.
class Connection {
  constructor(socket) {
    this.socket = socket;
    this.owed = 0;
    this.last = Promise.resolve();
    socket.on('drain', () => {
      if (this.owed > 0) this.hold();
    });
  }

  hold() {
    this.socket._paused = true;
    this.socket.pause();
  }

  // As the server itself starts a socket again: its parser too, which it
  // stops at the end of a read that left the flag set.
  release() {
    this.socket._paused = false;
    this.socket.parser?.resume();
    this.socket.resume();
  }

  take(root, request, response, answered) {
    ++this.owed;
    this.hold();
    this.last = this.last
      .then(() => {
        if (this.socket.destroyed) return undefined;
        const finished = new Promise((done) => response.once('close', done).once('finish', done));
        return respond(root, request, response)
          .then(() => {
            this.hold();
            return finished;
          })
          .then(() => drained(this.socket));
      })
      .then(() => {
        answered();
        if (--this.owed === 0 && !this.socket.destroyed) this.release();
      });
  }

  // What this connection holds now (for tests).
  get state() {
    return { owed: this.owed, reading: !this.socket.isPaused(), buffered: this.socket.writableLength };
  }
}

// Resolves once listening; `server.url` is the address, `server.served`
// counts the requests answered, and `server.connections()` tells for each
// open connection how many answers it owes, whether it is being read and
// how many bytes wait in its socket.
export async function serve(dir, port = 0) {
  const root = await realpath(resolve(dir));
  const connections = new Map();
  const server = http.createServer((request, response) => {
    connections.get(request.socket).take(root, request, response, () => ++server.served);
  });
  server.on('connection', (socket) => {
    connections.set(socket, new Connection(socket));
    socket.once('close', () => connections.delete(socket));
  });
  server.served = 0;
  server.connections = () => Array.from(connections.values(), (connection) => connection.state);
  await new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', done);
  });
  server.url = `http://127.0.0.1:${server.address().port}/`;
  return server;
}

// Why the server could not start, in one line.
function startFailure(error, dir, port) {
  if (error.code === 'EADDRINUSE') return `port ${port} on 127.0.0.1 is in use; give another (tools/dist/web.sh --serve PORT, node tools/dist/serve_web.mjs ${dir} PORT)`;
  if (error.code === 'EACCES') return `port ${port} on 127.0.0.1 is not open to this user; give one above 1023`;
  if (error.code === 'ERR_SOCKET_BAD_PORT') return `${port} is not a port: give a number from 1 to 65535`;
  if (error.code === 'ENOENT' || error.code === 'ENOTDIR') return `${dir}: no such folder (tools/dist/web.sh builds build/web)`;
  return error.message.split('\n')[0];
}

if (process.argv[1] && import.meta.url === pathToFileURL(resolve(process.argv[1])).href) {
  const [dir, port = '0'] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node tools/dist/serve_web.mjs DIR [PORT]');
    process.exit(2);
  }
  let server;
  try {
    server = await serve(dir, /^\d{1,9}$/.test(port) ? Number(port) : NaN);
  } catch (error) {
    console.error(`satranc: cannot serve: ${startFailure(error, dir, port)}`);
    process.exit(1);
  }
  console.log(`satranc: playing at ${server.url} (Ctrl+C stops)`);
}
