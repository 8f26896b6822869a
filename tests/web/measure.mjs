// Figures of the browser version in headless Chromium, written as the
// browser section at the end of docs/performance.md (tools/perf/measure_web.sh):
// the bytes a browser loads to start, gzipped; the time from navigation to
// the first picture; the time from a move's Enter to its picture; the CPU
// of the browser's processes while the game waits, against a blank page.
// With SATRANC_WEB_BEFORE (the build/web of another revision, named by
// SATRANC_WEB_BEFORE_NAME), the same figures of that build beside them.
//
//   SATRANC_WEB_DIR=build/web node tests/web/measure.mjs OUT.md
import { readFileSync, readdirSync, writeFileSync, existsSync } from 'node:fs';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { findChromium, launch, openPage, press, pressAll, quit, serve } from './browser.mjs';

const BEGIN = '<!-- browser figures: tools/perf/measure_web.sh -->';
const webDir = resolve(process.env.SATRANC_WEB_DIR || 'build/web');
const beforeDir = process.env.SATRANC_WEB_BEFORE ? resolve(process.env.SATRANC_WEB_BEFORE) : null;
const beforeName = process.env.SATRANC_WEB_BEFORE_NAME || 'the other build';
const runs = Number(process.env.SATRANC_PERF_RUNS || 7);
const idleSeconds = 10;
const out = process.argv[2] || 'docs/performance.md';
const chromium = findChromium();
const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).trim());

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor((v.length - 1) / 2)];
const spread = (v, digits = 1, unit = ' ms') =>
  `${median(v).toFixed(digits)}${unit} (${Math.min(...v).toFixed(digits)} to ${Math.max(...v).toFixed(digits)})`;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// utime + stime of a process and all its descendants, by pid.
function treeTicks(root) {
  const parent = new Map();
  const ticks = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(Number(name), Number(fields[1]));
      ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
    } catch {
      // gone meanwhile
    }
  }
  const inTree = (pid) => {
    for (let p = pid; p > 1; p = parent.get(p)) if (p === root) return true;
    return false;
  };
  return new Map([...ticks].filter(([pid]) => inTree(pid)));
}

// The CPU of the browser's processes over `idleSeconds`, in ms, and the
// time the page's own main thread spent in tasks meanwhile (Chromium's
// TaskDuration), which the process figures are too coarse to show.
async function idleCpu(url, prepare, mainThread) {
  const browser = await launch(chromium);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1300, height: 1000, deviceScaleFactor: 1 });
    await page.goto(url);
    await prepare(page);
    await sleep(2000);
    const client = await page.createCDPSession();
    await client.send('Performance.enable');
    const taskSeconds = async () =>
      (await client.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const root = browser.process().pid;
    const before = treeTicks(root);
    const tasksBefore = await taskSeconds();
    await sleep(idleSeconds * 1000);
    mainThread.push((await taskSeconds() - tasksBefore) * 1000);
    const after = treeTicks(root);
    let used = 0;
    for (const [pid, t] of after) used += t - (before.get(pid) || 0);
    return (used * 1000) / ticksPerSecond;
  } finally {
    await quit(browser);
  }
}

// What the first picture needs; then, once, what keeps the page for
// offline play and makes it installable (where the build has them).
// The script and the module by what they are: builds name them by their
// content (satranc-<hash>.js), earlier ones did not.
const served = ['index.html', 'satranc.js', 'satranc.wasm'];
const afterStart = ['sw.js', 'manifest.webmanifest'];
const BLANK = 'data:text/html,<!doctype html><title>blank</title>';

function filesOf(dir) {
  const named = /<meta name="satranc-files" content="([^"]*)">/.exec(readFileSync(resolve(dir, 'index.html'), 'utf8'));
  const [script, module] = named ? named[1].split(' ') : ['satranc.js', 'satranc.wasm'];
  const fileOf = { 'satranc.js': script, 'satranc.wasm': module };
  const names = [...served, ...afterStart, 'satranc.html'].filter((name) => existsSync(resolve(dir, fileOf[name] || name)));
  const bytes = Object.fromEntries(names.map((name) => {
    const data = readFileSync(resolve(dir, fileOf[name] || name));
    return [name, { raw: data.length, gzip: gzipSync(data, { level: 9 }).length }];
  }));
  const sum = (list) => list.reduce((total, name) => total + (bytes[name]?.gzip || 0), 0);
  return { bytes, startGzip: sum(served), afterGzip: sum(afterStart) };
}

const firstPicture = async (page) => {
  const time = await page.evaluate(() => SatrancPage.timesShown.first);
  await page.close();
  return time;
};

// Every build measured in turn, run by run, so that a busy moment of the
// machine falls on all of them alike.
const builds = [{ name: 'now', dir: webDir }];
if (beforeDir) builds.push({ name: 'before', dir: beforeDir });
const browser = await launch(chromium);
for (const build of builds) {
  Object.assign(build, filesOf(build.dir),
    { firstVisit: [], firstServed: [], firstFile: [], enterToPicture: [], idleGame: [], idleTasks: [] });
  build.server = await serve(build.dir);
  build.fileUrl = pathToFileURL(resolve(build.dir, 'satranc.html')).href;
  // A warm-up, which also leaves a service worker in place for the later
  // visits.
  const page = await openPage(browser, build.server.url);
  await sleep(1000);
  await page.close();
}
for (let i = 0; i < runs; ++i) {
  for (const build of builds) {
    // A first visit: a browser context of its own, no worker, nothing kept.
    const context = await browser.createBrowserContext();
    build.firstVisit.push(await firstPicture(await openPage(context, build.server.url)));
    await context.close();
    build.firstServed.push(await firstPicture(await openPage(browser, build.server.url)));
    build.firstFile.push(await firstPicture(await openPage(browser, build.fileUrl)));
  }
}
// Knights out and back, white and black in turn: each destination's Enter
// makes a move, whose picture is timed from the key event's time stamp to
// the moment its rows are in the canvas.
for (const build of builds) {
  const page = await openPage(browser, build.server.url);
  await page.evaluate(() => window.addEventListener('keydown', (e) => { window.keyTime = e.timeStamp; }, true));
  await press(page, 'x');
  const moves = ['b8c6', 'b1c3', 'c6b8', 'c3b1', 'g8f6', 'g1f3', 'f6g8', 'f3g1'];
  for (let round = 0; round < runs; ++round) {
    for (const move of moves) {
      await pressAll(page, [move[0], move[1], 'Enter', move[2], move[3]]);
      await press(page, 'Enter');
      build.enterToPicture.push(await page.evaluate(() => SatrancPage.timesShown.last - window.keyTime));
    }
  }
  await page.close();
}
await quit(browser);

// A page of its own, so that it has a renderer process as the game does.
const idleBlank = [];
const idleBlankTasks = [];
for (let i = 0; i < 3; ++i) {
  for (const build of builds) {
    build.idleGame.push(await idleCpu(build.server.url, async (page) => {
      await page.waitForFunction(() => SatrancPage.timesShown.first > 0);
      await press(page, 'x');  // white's first prompt
    }, build.idleTasks));
  }
  idleBlank.push(await idleCpu(BLANK, async () => {}, idleBlankTasks));
}
for (const build of builds) build.server.close();
const [now, before] = builds;

const version = execFileSync(chromium, ['--version'], { encoding: 'utf8' }).trim().replace(/ built on .*/, '');
const emcc = (() => {
  try {
    return execFileSync('dpkg-query', ['-W', '-f=${Version}', 'emscripten'], { encoding: 'utf8' });
  } catch {
    return '?';
  }
})();
const kb = (n) => `${(n / 1024).toFixed(1)} KiB`;
const verdict = (ok) => (ok ? 'met' : 'not met');

const goals = [
  ['What the page loads to start at most 50 KB gzipped', (b) => `${kb(b.startGzip)}`, (b) => b.startGzip <= 50 * 1024],
  ['First picture within 100 ms on loopback', (b) => spread(b.firstServed), (b) => median(b.firstServed) <= 100],
  ['A move\'s picture within 2 ms of its Enter', (b) => spread(b.enterToPicture, 2), (b) => median(b.enterToPicture) <= 2],
  ['Idle CPU indistinguishable from a blank page', (b) => `${spread(b.idleGame, 0)} in ${idleSeconds} s`,
    (b) => Math.min(...b.idleGame) <= Math.max(...idleBlank)],
];
const beforeColumn = before ? ` Before (${beforeName}) |` : '';
const table = [
  `| Goal | Figure | Verdict |${beforeColumn}`,
  `|---|---|---|${before ? '---|' : ''}`,
  ...goals.map(([goal, figure, ok]) =>
    `| ${goal} | ${figure(now)} | ${verdict(ok(now))} |${before ? ` ${figure(before)} |` : ''}`),
];
const fileNames = Object.keys(now.bytes);
const files = [
  `| File | Bytes | Gzipped (level 9) |${before ? ' Before: bytes | gzipped |' : ''}`,
  `|---|---|---|${before ? '---|---|' : ''}`,
  ...fileNames.map((name) => {
    const b = now.bytes[name];
    const was = before?.bytes[name];
    const then = before ? (was ? ` ${was.raw} | ${was.gzip} |` : ' - | - |') : '';
    const label = { 'satranc.js': 'satranc-<hash>.js', 'satranc.wasm': 'satranc-<hash>.wasm' }[name] || name;
    return `| \`${label}\` | ${b.raw} | ${b.gzip} |${then}`;
  }),
];
const also = (list) => (before ? `; before: ${spread(list(before))}` : '');
const lines = [
  BEGIN,
  '## In the browser',
  '',
  'Written by `tools/perf/measure_web.sh` (`tests/web/measure.mjs`); run it again to bring these',
  `figures up to date. ${version} headless, with \`--disable-gpu\`, driven by puppeteer-core;`,
  `emscripten ${emcc}; the served page from \`tools/dist/serve_web.mjs\` on 127.0.0.1 (no`,
  `compression). Medians of ${runs} runs, lowest and highest in brackets.` +
    (before ? ` *Before*: the build of ${beforeName}, measured in the same run, each run of` +
      ' the one followed by the same run of the other.' : ''),
  '',
  ...table,
  '',
  ...files,
  '',
  `- *To start*: the page, the script and the module. Once the page has loaded, the`,
  `  service worker and the manifest follow (${kb(now.afterGzip)} gzipped), and the worker asks`,
  '  for the three files again to keep them, which the browser answers from its own copies',
  '  (the server tags each file; unchanged, it answers 304 without a body).',
  `- *First picture*: from the start of navigation (\`performance.timeOrigin\`) to the`,
  '  first picture of the credits panel in the canvas. Served page, a later visit (a service',
  `  worker in between, where the build has one): ${spread(now.firstServed)}; a first visit (a`,
  `  browser context of its own, nothing kept): ${spread(now.firstVisit)}${also((b) => b.firstVisit)};`,
  `  the single file from \`file://\`: ${spread(now.firstFile)}${also((b) => b.firstFile)}.`,
  `- *Enter to picture*: ${now.enterToPicture.length} moves (knights out and back), from the Enter`,
  '  key event\'s time stamp to the moment the changed rows are in the canvas, the',
  '  program having checked and made the move and redrawn the boxes in between.',
  `- *Idle CPU*: utime + stime of Chromium's whole process tree (\`/proc/PID/stat\`) over`,
  `  ${idleSeconds} s, 2 s after white's first prompt appeared, against a fresh browser`,
  `  showing an empty page of its own (${spread(idleBlank, 0)}); 3 runs each, in turn. One tick is`,
  `  ${1000 / ticksPerSecond} ms; "indistinguishable" is taken as the two ranges overlapping. The`,
  `  page's own main thread meanwhile spent ${spread(now.idleTasks, 1)} in tasks` +
    `${also((b) => b.idleTasks)}, the empty page's ${spread(idleBlankTasks, 1)}.`,
  '',
  '```sh',
  'tools/perf/measure_web.sh                          # the figures above; rewrites this section',
  'SATRANC_PERF_RUNS=15 tools/perf/measure_web.sh',
  'SATRANC_PERF_BEFORE=<revision> tools/perf/measure_web.sh   # with that revision\'s figures beside',
  '```',
  '',
];

const previous = existsSync(out) ? readFileSync(out, 'utf8') : '';
const at = previous.indexOf(BEGIN);
const kept = at >= 0 ? previous.slice(0, at) : previous.replace(/\n*$/, '\n\n');
writeFileSync(out, kept + lines.join('\n'));
console.log(table.join('\n'));
