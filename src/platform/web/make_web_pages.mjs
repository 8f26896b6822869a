// Writes the two pages of the browser build from web_page.html:
//   index.html   loads satranc.js, which fetches satranc.wasm (served);
//   satranc.html the same page in one file, the script inline and the
//                WebAssembly in it as base64: it plays opened from disk.
// The icon, when given, goes in as a data URL, so that neither page needs
// another file for it.
//
//   node make_web_pages.mjs TEMPLATE JS WASM OUT_DIR [ICON]
import { readFileSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';

const [template, jsPath, wasmPath, outDir, iconPath] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: node make_web_pages.mjs TEMPLATE JS WASM OUT_DIR [ICON]');
  process.exit(2);
}

const page = readFileSync(template, 'utf8');
const js = readFileSync(jsPath, 'utf8');
const wasm = readFileSync(wasmPath);

// Without an icon, an empty one: the browser would ask the server for
// /favicon.ico instead.
let icon = '<link rel="icon" href="data:,">';
if (iconPath) {
  const type = extname(iconPath) === '.svg' ? 'image/svg+xml' : 'image/png';
  const data = readFileSync(iconPath).toString('base64');
  icon = `<link rel="icon" href="data:${type};base64,${data}">`;
}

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
