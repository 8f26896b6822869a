// How often a WebKit port fails to start the page: RUNS fresh browsers,
// each loading the page LOADS times (a query string making each address
// new) and waiting for the first picture or the failure panel, then
// typing a move. Prints a line a run (. started, X failed before the first
// picture, ! failed after it), the failures' words, and the totals. Extra
// JavaScriptCore options go in the environment (JSC_useBBQJIT=false ...),
// which the browser's processes inherit from the driver. Not a test: the
// measurement behind "WPE WebKit 2.38" in docs/web.md.
//
//   node tests/web/webkit_loads.mjs URL [RUNS] [LOADS] [gtk|wpe]
import { cog, findMiniBrowser, findWebDriver, miniBrowser, Session, startDriver, startXvfb } from './webdriver.mjs';

const [url, runs = '30', loads = '20', port = 'wpe'] = process.argv.slice(2);
if (!url) {
  console.error('usage: node tests/web/webkit_loads.mjs URL [RUNS] [LOADS] [gtk|wpe]');
  process.exit(2);
}
const xvfb = port === 'gtk' ? await startXvfb() : null;
const driver = await startDriver(findWebDriver(port === 'gtk' ? 'WebKitWebDriver' : 'WPEWebDriver'),
  xvfb ? { DISPLAY: xvfb.display, GDK_SCALE: '1' } : {});
const capabilities = port === 'gtk' ? miniBrowser(findMiniBrowser()) : cog();

let failedRuns = 0;
let failedLoads = 0;
const words = {};
for (let run = 0; run < Number(runs); ++run) {
  const session = await new Session(driver, capabilities).open();
  let line = '';
  for (let load = 0; load < Number(loads); ++load) {
    await session.go(`${url}?load=${run}-${load}`);
    await session.waitFor(() => (typeof SatrancPage !== 'undefined' && SatrancPage.timesShown.first > 0) ||
      document.body.dataset.exitCode !== undefined, { seconds: 20, what: 'the first picture or the panel' });
    const started = () => document.body.dataset.exitCode === undefined;
    let mark = '.';
    if (!(await session.evaluate(started))) {
      mark = 'X';
    } else {
      await session.type(['x', 'e', '7', 'Enter', 'e', '5', 'Enter']);
      if (!(await session.evaluate(started))) mark = '!';
    }
    if (mark !== '.') {
      const detail = await session.evaluate(() => document.getElementById('detail').textContent);
      words[detail] = (words[detail] || 0) + 1;
      ++failedLoads;
    }
    line += mark;
  }
  if (/[X!]/.test(line)) ++failedRuns;
  console.log(`run ${run}: ${line}`);
  await session.close();
}
for (const [detail, count] of Object.entries(words)) console.log(`${count} x ${detail}`);
console.log(`${port}: ${failedLoads} of ${Number(runs) * Number(loads)} loads failed, in ${failedRuns} of ${runs} runs`);
await driver.stop();
xvfb?.stop();
