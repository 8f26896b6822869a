// The licences every page carries: the program's (LICENSE) and the
// font's, whose glyphs are compiled into the program (fonts/OFL-Terminus.txt).
// A comment at the top of the page names both; a small link in a corner
// opens a panel with their full texts (by the address's #licences, so it
// needs no script and works opened from disk), and a link there closes it.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const escaped = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

// HTML with the licences of the tree at ROOT put in.
export function withLicences(html, root) {
  const program = readFileSync(join(root, 'LICENSE'), 'utf8');
  const font = readFileSync(join(root, 'fonts', 'OFL-Terminus.txt'), 'utf8');
  const comment = `<!--
  Satranç: Copyright (c) 2026 the satranc authors, under the MIT License
  (Expat). The glyphs of its text are Terminus Font's: Copyright (c) 2010
  Dimitar Toshkov Zhekov, with Reserved Font Name "Terminus Font", under the
  SIL Open Font License, Version 1.1. The full texts of both licences are in
  this page, in its section "licences" (the link "Lisanslar / Licences").
-->
`;
  const style = `<style>
  /* Beside the help's line, at its right end: never over the picture. */
  #licences-link { float: right; margin: 0 0.5em 0 1em; padding: 0.2em 0; color: #666; }
  #licences { display: none; position: fixed; inset: 0; z-index: 10; overflow: auto;
    padding: 1em; background: #000; color: #aaa; }
  #licences:target { display: block; }
  #licences pre { font: 12px/1.35 ui-monospace, monospace; white-space: pre-wrap; }
  #licences a { color: #ccc; }
</style>
`;
  const link = `<a id="licences-link" href="#licences"><span lang="tr">Lisanslar</span><span lang="en">Licences</span></a>`;
  const panel = `<section id="licences" aria-label="Licences">
<p><a href="#"><span lang="tr">Oyuna dön</span><span lang="en">Back to the game</span></a></p>
<pre>${escaped(program)}</pre>
<pre>${escaped(font)}</pre>
</section>
`;
  return html.replace(/^<!doctype html>\n/i, (doctype) => doctype + comment)
    .replace('</head>', () => style + '</head>').replace('<p id="help">', (help) => link + help)
    .replace('</body>', () => panel + '</body>');
}
