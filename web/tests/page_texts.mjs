// The page's own texts against the model's list of them (kTextsPagina, web/bindings/sarvel_web.cpp),
// which the text catalogue collects: every text of an element marked data-t in
// web/static/index.html and every literal text given to T or Tf in web/src/*.ts is in the list,
// and the list holds no text the page does not use. Fails naming the texts that differ.
// Usage: node web/tests/page_texts.mjs
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const web = path.join(path.dirname(fileURLToPath(import.meta.url)), '..');
const llegeix = (...p) => fs.readFileSync(path.join(web, ...p), 'utf8');
const senseEscapes = (t) => t.replace(/\\(.)/g, '$1');

const llista = new Set();
for (const m of llegeix('bindings', 'sarvel_web.cpp').matchAll(/\bTn\("((?:\\.|[^"\\])*)"\)/g)) llista.add(senseEscapes(m[1]));

const pagina = new Map();   // text → where the page uses it
const usa = (text, on) => pagina.set(text, on);
const html = llegeix('static', 'index.html');
for (const m of html.matchAll(/<(\w+)\b([^>]*\sdata-t\b[^>]*)>/g)) {
  const [etiqueta, nom, atributs] = [m[0], m[1], m[2]];
  for (const a of atributs.matchAll(/\s(aria-label|content)="([^"]*)"/g)) usa(a[2], `index.html: ${etiqueta}`);
  const resta = html.slice(m.index + etiqueta.length);
  const fi = resta.indexOf(`</${nom}>`);
  if (fi > 0 && !resta.slice(0, fi).includes('<')) usa(resta.slice(0, fi), `index.html: ${etiqueta}`);
}
for (const fitxer of fs.readdirSync(path.join(web, 'src')).filter((f) => f.endsWith('.ts'))) {
  for (const m of llegeix('src', fitxer).matchAll(/\bTf?\(\s*(?:'((?:\\.|[^'\\])*)'|"((?:\\.|[^"\\])*)")/g)) {
    usa(senseEscapes(m[1] ?? m[2]), `src/${fitxer}`);
  }
}

const falten = [...pagina].filter(([t]) => !llista.has(t)).map(([t, on]) => `  ${JSON.stringify(t)} (${on})`);
const sobren = [...llista].filter((t) => !pagina.has(t)).map((t) => `  ${JSON.stringify(t)}`);
if (falten.length > 0) console.error(`page texts missing from kTextsPagina:\n${falten.join('\n')}`);
if (sobren.length > 0) console.error(`kTextsPagina texts the page does not use:\n${sobren.join('\n')}`);
if (falten.length > 0 || sobren.length > 0) process.exit(1);
console.log(`${llista.size} page texts, all in kTextsPagina`);
