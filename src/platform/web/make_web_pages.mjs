// Writes the browser build's pages from web_page.html and web_shell.js
// (beside this file):
//   index.html   loads satranc-<hash>.js, which fetches satranc-<hash>.wasm
//                (served), with its web app manifest, its icons and its
//                service worker (sw.js, from web_worker.js) for playing
//                offline;
//   satranc.html the same page in one file, the script inline and the
//                WebAssembly in it as base64: it plays opened from disk;
//   README.txt   what the folder is and how to serve it (web_readme.txt).
// The script and the module are named by their content (the first 12 hex
// digits of its SHA-256; the script's covers the module's name in it), so
// that a page never starts one build's script with another's module: a
// page names its script, the script its module. The index names both in
// <meta name="satranc-files"> for the service worker, which keeps a
// version only whole. Older named files in OUT_DIR are removed.
// The icons are PNG files in folders named by their size (hicolor/32x32/...)
// and the scalable SVG. The tab's (32x32, 64x64) go into both pages as data
// URLs, so that neither needs another file for them; the manifest names
// them all, copied into OUT_DIR/icons/.
//
//   node make_web_pages.mjs JS WASM OUT_DIR [ICON ...]
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { basename, dirname, extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [jsPath, wasmPath, outDir, ...iconPaths] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: node make_web_pages.mjs JS WASM OUT_DIR [ICON ...]');
  process.exit(2);
}

const here = dirname(fileURLToPath(import.meta.url));
const page = readFileSync(join(here, 'web_page.html'), 'utf8');
const shell = readFileSync(join(here, 'web_shell.js'), 'utf8');
const wasm = readFileSync(wasmPath);

// The served script and module, named by their content. The sources call
// them satranc.js and satranc.wasm.
const named = (stem, content, extension) =>
  `${stem}-${createHash('sha256').update(content).digest('hex').slice(0, 12)}.${extension}`;
const moduleName = named('satranc', wasm, 'wasm');
const js = readFileSync(jsPath, 'utf8').replaceAll('"satranc.wasm"', () => JSON.stringify(moduleName));
const scriptName = named('satranc', js, 'js');
mkdirSync(outDir, { recursive: true });
for (const file of readdirSync(outDir)) {
  if (/^satranc-[0-9a-f]{12}\.(js|wasm)$/.test(file) && file !== scriptName && file !== moduleName) {
    rmSync(join(outDir, file));
  }
}
writeFileSync(join(outDir, scriptName), js);
writeFileSync(join(outDir, moduleName), wasm);
const versionNames = (code) => code.replaceAll("'satranc.js'", () => `'${scriptName}'`)
  .replaceAll("'satranc.wasm'", () => `'${moduleName}'`);

// An icon's size as its folder names it ("32x32"), or "any" for the SVG.
const sizeOf = (path) => (extname(path) === '.svg' ? 'any' : basename(dirname(dirname(path))));

// Without an icon, an empty one: the browser would ask the server for
// /favicon.ico instead.
const tabIcons = iconPaths.filter((path) => ['32x32', '64x64'].includes(sizeOf(path)) && extname(path) === '.png')
  .map((path) => {
    const data = readFileSync(path).toString('base64');
    return `<link rel="icon" type="image/png" sizes="${sizeOf(path)}" href="data:image/png;base64,${data}">`;
  });
const icon = tabIcons.length ? tabIcons.join('\n') : '<link rel="icon" href="data:,">';

mkdirSync(join(outDir, 'icons'), { recursive: true });
const manifestIcons = iconPaths.map((path) => {
  const svg = extname(path) === '.svg';
  const name = svg ? 'satranc.svg' : `satranc-${sizeOf(path).split('x')[0]}.png`;
  copyFileSync(path, join(outDir, 'icons', name));
  return { src: `icons/${name}`, sizes: sizeOf(path), type: svg ? 'image/svg+xml' : 'image/png' };
});
const manifest = {
  name: 'Satranç',
  short_name: 'Satranç',
  description: 'Chess board for two players sharing one keyboard',
  id: './',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  background_color: '#000000',
  theme_color: '#000000',
  icons: manifestIcons,
};
writeFileSync(join(outDir, 'manifest.webmanifest'), JSON.stringify(manifest, null, 1) + '\n');
writeFileSync(join(outDir, 'sw.js'), versionNames(readFileSync(join(here, 'web_worker.js'), 'utf8')));
copyFileSync(join(here, 'web_readme.txt'), join(outDir, 'README.txt'));

// A literal "</script" inside an inline script would end it early.
const inline = (code) => code.replace(/<\/script/gi, '<\\/script');
// The shell inline without its lines of comment, which every visit would
// download.
const uncommented = (code) => code.split('\n').filter((line) => !/^\s*\/\//.test(line)).join('\n');

const fill = (manifestLink, script) =>
  page.replace('<!--icon-->', () => icon)
    .replace('<!--manifest-->', () => manifestLink)
    .replace('<!--shell-->', () => '<script>' + inline(uncommented(shell)) + '</script>')
    .replace('<!--script-->', () => script);

// The script and the module are asked for while the page is still read:
// the script that runs them comes last.
const served = `<meta name="satranc-files" content="${scriptName} ${moduleName}">\n` +
  `<link rel="preload" href="${scriptName}" as="script">\n` +
  `<link rel="preload" href="${moduleName}" as="fetch" type="application/wasm" crossorigin>\n` +
  '<link rel="manifest" href="manifest.webmanifest">';
writeFileSync(join(outDir, 'index.html'), fill(served,
  `<script>SatrancShell.start("${scriptName}"); SatrancShell.keepOffline("sw.js");</script>`));

// The program as text the shell runs, so that a browser without
// WebAssembly does not run it at all.
const program =
  'var Module = { wasmBinary: Uint8Array.from(atob("' + wasm.toString('base64') +
  '"), function (c) { return c.charCodeAt(0); }) };\n' + js;
writeFileSync(join(outDir, 'satranc.html'), fill('',
  '<script type="text/plain" id="program">' + inline(program) + '</script>\n' +
  '<script>SatrancShell.start(document.getElementById("program").text, true);</script>'));
