// Driving WebKitGTK's MiniBrowser through WebKitWebDriver (and WPE
// WebKit's cog through WPEWebDriver) with plain W3C WebDriver calls: an X
// server of its own (Xvfb, a display number it picks itself), a driver on
// a free port of 127.0.0.1 with the window's scale (GDK_SCALE) in its
// environment, which the browser it starts inherits, and the few commands
// the tests need. Every call and every wait has a time limit.
import { spawn } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import net from 'node:net';
import { join } from 'node:path';

const CALL_SECONDS = 60;

// The system's MiniBrowser (webkit2gtk: /usr/lib/<multiarch>/webkit2gtk-4.x/),
// or SATRANC_MINIBROWSER; null when there is none or it is "none".
export function findMiniBrowser() {
  const chosen = process.env.SATRANC_MINIBROWSER;
  if (chosen === 'none') return null;
  if (chosen) return chosen;
  for (const arch of readdirSync('/usr/lib')) {
    for (const version of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
      const binary = join('/usr/lib', arch, version, 'MiniBrowser');
      if (existsSync(binary)) return binary;
    }
  }
  return null;
}

// A program on PATH (WebKitWebDriver, WPEWebDriver), or null.
export function findWebDriver(name = 'WebKitWebDriver') {
  const path = (process.env.PATH || '').split(':').map((dir) => join(dir, name));
  return path.find((file) => existsSync(file)) || null;
}

function timeLimit(promise, seconds, what) {
  let timer;
  return Promise.race([
    promise,
    new Promise((_, failed) => { timer = setTimeout(() => failed(new Error(`${what}: not within ${seconds} s`)), seconds * 1000); }),
  ]).finally(() => clearTimeout(timer));
}

// A process that ends when `stop()` is called or this process exits.
function start(command, args, env) {
  const child = spawn(command, args, { env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
  child.log = '';
  child.stdout.on('data', (chunk) => { child.log += chunk; });
  child.stderr.on('data', (chunk) => { child.log += chunk; });
  const stop = () => child.exitCode === null && child.kill();
  process.once('exit', stop);
  child.stop = () => {
    stop();
    process.off('exit', stop);
    return timeLimit(child.exitCode === null ? new Promise((done) => child.once('exit', done)) : Promise.resolve(), 10, `ending ${command}`);
  };
  return child;
}

// An X server on a display it picks; `display` is ":N".
export async function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '4096x3300x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  const stop = () => xvfb.exitCode === null && xvfb.kill();
  process.once('exit', stop);
  const number = await timeLimit(new Promise((done, failed) => {
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) done(text.trim());
    });
    xvfb.once('exit', (code) => failed(new Error(`Xvfb ended (${code})`)));
  }), 20, 'Xvfb to start');
  return {
    display: `:${number}`,
    stop: () => {
      stop();
      process.off('exit', stop);
    },
  };
}

function freePort() {
  return new Promise((done, failed) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    }).on('error', failed);
  });
}

async function call(base, method, path, body) {
  const answer = await fetch(base + path, {
    method,
    headers: body === undefined ? {} : { 'content-type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(CALL_SECONDS * 1000),
  });
  const { value } = await answer.json();
  if (!answer.ok) throw new Error(`WebDriver ${method} ${path}: ${value?.error}: ${value?.message}`);
  return value;
}

// The driver program (WebKitWebDriver, WPEWebDriver) with `env` added to
// its environment, which the browsers it starts inherit: for WebKitGTK the
// X display and GDK_SCALE, the device pixels a CSS pixel.
export async function startDriver(driver, env) {
  const port = await freePort();
  const child = start(driver, [`--port=${port}`], env);
  const base = `http://127.0.0.1:${port}`;
  await timeLimit((async () => {
    for (;;) {
      if (child.exitCode !== null) throw new Error(`${driver} ended: ${child.log}`);
      try {
        if ((await call(base, 'GET', '/status')).ready) return;
      } catch {
        // not listening yet
      }
      await new Promise((done) => setTimeout(done, 100));
    }
  })(), 20, `${driver} to start`);
  return { base, stop: child.stop };
}

// What a session asks the driver for: WebKitGTK's MiniBrowser, or WPE
// WebKit's cog without a screen.
export const miniBrowser = (binary) => ({
  browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary, args: ['--automation'] },
});
export const cog = () => ({
  browserName: 'cog', 'wpe:browserOptions': { binary: 'cog', args: ['--automation', '--platform=headless'] },
});

// One browser window: `new Session(driver, capabilities)`, then `await
// open()`, with a window size where the browser can set one.
export class Session {
  constructor(driver, capabilities) {
    this.driver = driver;
    this.capabilities = capabilities;
  }

  async open(width = null, height = null) {
    const { sessionId } = await call(this.driver.base, 'POST', '/session', {
      capabilities: { alwaysMatch: this.capabilities },
    });
    this.base = `${this.driver.base}/session/${sessionId}`;
    await call(this.base, 'POST', '/timeouts', { script: CALL_SECONDS * 1000, pageLoad: CALL_SECONDS * 1000 });
    if (width) await call(this.base, 'POST', '/window/rect', { width, height });
    return this;
  }

  close() {
    return this.base ? call(this.base, 'DELETE', '') : undefined;
  }

  go(url) {
    return call(this.base, 'POST', '/url', { url });
  }

  reload() {
    return call(this.base, 'POST', '/refresh', {});
  }

  // Runs `fn` (a function, sent as its text) in the page with `args`.
  evaluate(fn, ...args) {
    return call(this.base, 'POST', '/execute/sync', { script: `return (${fn}).apply(null, arguments)`, args });
  }

  // Resolves once `fn(...args)` is true in the page, polled every 50 ms;
  // fails after `seconds`.
  async waitFor(fn, { seconds = 20, what = String(fn) } = {}, ...args) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      try {
        if (await this.evaluate(fn, ...args)) return;
      } catch (error) {
        // A page being replaced has no document to ask.
        if (!/no such window|javascript error|unknown error/.test(error.message)) throw error;
      }
      if (Date.now() > end) throw new Error(`not within ${seconds} s: ${what}`);
      await new Promise((done) => setTimeout(done, 50));
    }
  }

  // Presses `keys` in the focused element, one after the other: characters,
  // or the browser's names 'Enter', 'Backspace', 'Escape', 'Tab'.
  type(keys) {
    const named = { Enter: '\uE007', Backspace: '\uE003', Escape: '\uE00C', Tab: '\uE004' };
    const actions = keys.flatMap((key) => {
      const value = named[key] || key;
      if (Array.from(value).length !== 1) throw new Error(`no WebDriver key for ${key}`);
      return [{ type: 'keyDown', value }, { type: 'keyUp', value }];
    });
    return call(this.base, 'POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }

  // The whole viewport as PNG, in device pixels (WebKit's screenshots of
  // an element are not the element's pixels, so the tests take these).
  async screenshot() {
    return Buffer.from(await call(this.base, 'GET', '/screenshot'), 'base64');
  }
}
