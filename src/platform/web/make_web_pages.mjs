// Writes the two pages of the browser build from web_page.html:
//   index.html   loads satranc.js, which fetches satranc.wasm (served);
//   satranc.html the same page in one file, the script inline and the
//                WebAssembly in it as base64: it plays opened from disk.
// The icons, PNG files in folders named by their size (hicolor/32x32/...),
// go in as data URLs, so that neither page needs another file for them.
//
//   node make_web_pages.mjs TEMPLATE JS WASM OUT_DIR [ICON.png ...]
import { readFileSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';

const [template, jsPath, wasmPath, outDir, ...iconPaths] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: node make_web_pages.mjs TEMPLATE JS WASM OUT_DIR [ICON.png ...]');
  process.exit(2);
}

const page = readFileSync(template, 'utf8');
const js = readFileSync(jsPath, 'utf8');
const wasm = readFileSync(wasmPath);

// Without an icon, an empty one: the browser would ask the server for
// /favicon.ico instead.
const icons = iconPaths.map((path) => {
  const size = basename(dirname(dirname(path)));
  const data = readFileSync(path).toString('base64');
  return `<link rel="icon" type="image/png" sizes="${size}" href="data:image/png;base64,${data}">`;
});
const icon = icons.length ? icons.join('\n') : '<link rel="icon" href="data:,">';

// A literal "</script" inside the inline script would end it early.
const inline = (code) => code.replace(/<\/script/gi, '<\\/script');

const fill = (script) =>
  page.replace('<!--icon-->', () => icon).replace('<!--script-->', () => script);

writeFileSync(join(outDir, 'index.html'), fill('<script src="satranc.js"></script>'));

const embedded =
  '<script>var Module = { wasmBinary: Uint8Array.from(atob("' + wasm.toString('base64') +
  '"), function (c) { return c.charCodeAt(0); }) };</script>\n' +
  '<script>' + inline(js) + '</script>';
writeFileSync(join(outDir, 'satranc.html'), fill(embedded));
