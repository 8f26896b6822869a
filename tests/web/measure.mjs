// Figures of the browser version in headless Chromium, written as the
// browser section at the end of docs/performance.md (tools/measure_web.sh):
// the bytes a browser loads to start, gzipped; the time from navigation to
// the first picture; the time from a move's Enter to its picture; the CPU
// of the browser's processes while the game waits, against a blank page.
// Each goal's figure of the run before is kept beside the new one.
//
//   SATRANC_WEB_DIR=build/web node tests/web/measure.mjs OUT.md
import { readFileSync, readdirSync, writeFileSync, existsSync } from 'node:fs';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { findChromium, launch, openPage, press, pressAll, quit, serve } from './browser.mjs';

const BEGIN = '<!-- browser figures: tools/measure_web.sh -->';
const webDir = resolve(process.env.SATRANC_WEB_DIR || 'build/web');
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

async function idleCpu(url, prepare) {
  const browser = await launch(chromium);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1300, height: 1000, deviceScaleFactor: 1 });
    await page.goto(url);
    await prepare(page);
    await sleep(2000);
    const root = browser.process().pid;
    const before = treeTicks(root);
    await sleep(idleSeconds * 1000);
    const after = treeTicks(root);
    let used = 0;
    for (const [pid, t] of after) used += t - (before.get(pid) || 0);
    return (used * 1000) / ticksPerSecond;
  } finally {
    await quit(browser);
  }
}

// What the first picture needs; then, once, what keeps the page for
// offline play and makes it installable.
const served = ['index.html', 'satranc.js', 'satranc.wasm'];
const afterStart = ['sw.js', 'manifest.webmanifest'];
const bytes = Object.fromEntries([...served, ...afterStart, 'satranc.html'].map((name) => {
  const data = readFileSync(resolve(webDir, name));
  return [name, { raw: data.length, gzip: gzipSync(data, { level: 9 }).length }];
}));
const startGzip = served.reduce((sum, name) => sum + bytes[name].gzip, 0);
const afterGzip = afterStart.reduce((sum, name) => sum + bytes[name].gzip, 0);

const server = await serve(webDir);
const browser = await launch(chromium);
const firstVisit = [];
const firstServed = [];
const firstFile = [];
const enterToPicture = [];
const fileUrl = pathToFileURL(resolve(webDir, 'satranc.html')).href;
// A warm-up, which also leaves the service worker in place for the later
// visits.
await openPage(browser, server.url).then(async (page) => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.close();
});
const firstPicture = async (page) => {
  const time = await page.evaluate(() => SatrancPage.timesShown.first);
  await page.close();
  return time;
};
for (let i = 0; i < runs; ++i) {
  // A first visit: a browser context of its own, no worker, nothing kept.
  const context = await browser.createBrowserContext();
  firstVisit.push(await firstPicture(await openPage(context, server.url)));
  await context.close();
  firstServed.push(await firstPicture(await openPage(browser, server.url)));
  firstFile.push(await firstPicture(await openPage(browser, fileUrl)));
}
// Knights out and back, white and black in turn: each destination's Enter
// makes a move, whose picture is timed from the key event's time stamp to
// the moment its rows are in the canvas.
{
  const page = await openPage(browser, server.url);
  await page.evaluate(() => window.addEventListener('keydown', (e) => { window.keyTime = e.timeStamp; }, true));
  await press(page, 'x');
  const moves = ['b8c6', 'b1c3', 'c6b8', 'c3b1', 'g8f6', 'g1f3', 'f6g8', 'f3g1'];
  for (let round = 0; round < runs; ++round) {
    for (const move of moves) {
      await pressAll(page, [move[0], move[1], 'Enter', move[2], move[3]]);
      await press(page, 'Enter');
      enterToPicture.push(await page.evaluate(() => SatrancPage.timesShown.last - window.keyTime));
    }
  }
  await page.close();
}
await quit(browser);

// A page of its own, so that it has a renderer process as the game does.
const BLANK = 'data:text/html,<!doctype html><title>blank</title>';
const idleGame = [];
const idleBlank = [];
for (let i = 0; i < 3; ++i) {
  idleGame.push(await idleCpu(server.url, async (page) => {
    await page.waitForFunction(() => SatrancPage.timesShown.first > 0);
    await press(page, 'x');  // white's first prompt
  }));
  idleBlank.push(await idleCpu(BLANK, async () => {}));
}
server.close();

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

// The goals' figures of the section this run replaces, by goal, in order.
const previous = existsSync(out) ? readFileSync(out, 'utf8') : '';
const at = previous.indexOf(BEGIN);
const before = at < 0 ? [] : previous.slice(at).split('\n')
  .filter((line) => /^\| (?!Goal|---|File|`)/.test(line)).slice(0, 4)
  .map((line) => line.split(' | ')[1]);
const goals = [
  ['What the page loads to start at most 50 KB gzipped', `${kb(startGzip)} (index.html, satranc.js, satranc.wasm)`, startGzip <= 50 * 1024],
  ['First picture within 100 ms on loopback', spread(firstServed), median(firstServed) <= 100],
  ['A move\'s picture within 2 ms of its Enter', spread(enterToPicture, 2), median(enterToPicture) <= 2],
  ['Idle CPU indistinguishable from a blank page', `${spread(idleGame, 0)} in ${idleSeconds} s, blank page ${spread(idleBlank, 0)}`, Math.min(...idleGame) <= Math.max(...idleBlank)],
];
const lines = [
  BEGIN,
  '## In the browser',
  '',
  'Written by `tools/measure_web.sh` (`tests/web/measure.mjs`); run it again to bring these',
  `figures up to date. ${version} headless, with \`--disable-gpu\`, driven by puppeteer-core;`,
  `emscripten ${emcc}; the served page from \`tools/serve_web.mjs\` on 127.0.0.1 (no`,
  `compression). Medians of ${runs} runs, lowest and highest in brackets. *Before*: the`,
  'figure of the run this one replaced.',
  '',
  '| Goal | Figure | Before | Verdict |',
  '|---|---|---|---|',
  ...goals.map(([goal, figure, ok], i) => `| ${goal} | ${figure} | ${before[i] || '-'} | ${verdict(ok)} |`),
  '',
  '| File | Bytes | Gzipped (level 9) |',
  '|---|---|---|',
  ...Object.entries(bytes).map(([name, b]) => `| \`${name}\` | ${b.raw} | ${b.gzip} |`),
  '',
  `- *To start*: the page, the script and the module. Once the page has loaded, the`,
  `  service worker and the manifest follow (${kb(afterGzip)} gzipped), and the worker asks`,
  '  for the three files again to keep them, which the browser answers from its own copies',
  '  (the server tags each file; unchanged, it answers 304 without a body).',
  `- *First picture*: from the start of navigation (\`performance.timeOrigin\`) to the`,
  '  first picture of the credits panel in the canvas. Served page, a later visit (the service',
  `  worker in between): ${spread(firstServed)}; a first visit (a browser context of its own,`,
  `  nothing kept): ${spread(firstVisit)}; the single file from \`file://\`: ${spread(firstFile)}.`,
  `- *Enter to picture*: ${enterToPicture.length} moves (knights out and back), from the Enter`,
  '  key event\'s time stamp to the moment the changed rows are in the canvas, the',
  '  program having checked and made the move and redrawn the boxes in between.',
  `- *Idle CPU*: utime + stime of Chromium's whole process tree (\`/proc/PID/stat\`) over`,
  `  ${idleSeconds} s, 2 s after white's first prompt appeared, against a fresh browser`,
  '  showing an empty page of its own; 3 runs each, in turn. One tick is',
  `  ${1000 / ticksPerSecond} ms; "indistinguishable" is taken as the two ranges overlapping.`,
  '',
  '```sh',
  'tools/measure_web.sh                          # the figures above; rewrites this section',
  'SATRANC_PERF_RUNS=15 tools/measure_web.sh',
  '```',
  '',
];

const kept = at >= 0 ? previous.slice(0, at) : previous.replace(/\n*$/, '\n\n');
writeFileSync(out, kept + lines.join('\n'));
console.log(lines.slice(9, 15).join('\n'));
