// Measures the browser edition in headless Chromium at 1920 × 1080 and takes screenshots; a
// measurement to read, not a test. Prints the frames a second and the page's share of each
// frame with 225 particles at 64 ticks a second, the time to the first picture, and the time of
// an hour's table (output=table).
// Usage: node web/tests/measure.mjs SITE [SCREENSHOTS_FOLDER]
import fs from 'node:fs';
import path from 'node:path';
import { Serveix, Navegador, ObrePagina } from './lib.mjs';

const site = process.argv[2];
const captures = process.argv[3] ?? 'captures-web';
if (!site) throw new Error('usage: node web/tests/measure.mjs SITE [SCREENSHOTS_FOLDER]');
fs.mkdirSync(captures, { recursive: true });
const servidor = await Serveix(site);
const navegador = await Navegador();
const espera = (ms) => new Promise((r) => setTimeout(r, ms));

// The first picture: from the navigation's start to the box first drawn.
const primeres = [];
for (let i = 0; i < 3; ++i) {
  const { page } = await ObrePagina(navegador.context, servidor.url);
  primeres.push(await page.evaluate(() => window.sarvel.pagina.mesura.primeraImatge));
  await page.close();
}

// A run of 225 particles at the reaction run's pace.
const { page, errors } = await ObrePagina(navegador.context, `${servidor.url}?reaction=N2O4&percent=100,0&particles=225&seed=1`);
await espera(1000);
await page.evaluate(() => Object.assign(window.sarvel.pagina.mesura, { frames: 0, ticks: 0, feinaMs: 0 }));
const t0 = await page.evaluate(() => performance.now());
await espera(5000);
const m = await page.evaluate(() => ({ ...window.sarvel.pagina.mesura, ara: performance.now() }));
const segons = (m.ara - t0) / 1000;
const fps = m.frames / segons;
const feinaPerFrame = m.feinaMs / m.frames;
await page.screenshot({ path: path.join(captures, 'reaccio-1920x1080.png') });
await page.setViewportSize({ width: 1366, height: 768 });
await espera(800);
await page.screenshot({ path: path.join(captures, 'reaccio-1366x768.png') });
await page.close();

for (const [w, h] of [[1920, 1080], [1366, 768]]) {
  const demo = await ObrePagina(navegador.context, servidor.url);
  await demo.page.setViewportSize({ width: w, height: h });
  await espera(800);
  await demo.page.screenshot({ path: path.join(captures, `demostracio-${w}x${h}.png`) });
  await demo.page.close();
}

// An hour of N2O4 as a table.
const taula = await navegador.context.newPage();
const inici = Date.now();
await taula.goto(`${servidor.url}?output=table&reaction=N2O4&percent=100,0&seconds=3600`);
await taula.waitForSelector('body[data-llest="1"]', { timeout: 120000 });
const tempsTaula = (Date.now() - inici) / 1000;
const files = (await taula.textContent('#table')).split('\n').length;
await taula.close();

console.log(`frames a second (225 particles, 64 ticks/s): ${fps.toFixed(1)}; ticks a second: ${(m.ticks / segons).toFixed(1)}`);
console.log(`page's work a frame: ${feinaPerFrame.toFixed(2)} ms = ${((feinaPerFrame * fps) / 10).toFixed(1)} % of the frame time`);
console.log(`first picture after opening: ${primeres.map((t) => `${t.toFixed(0)} ms`).join(', ')}`);
console.log(`output=table, N2O4 100,0, 3600 s: ${tempsTaula.toFixed(2)} s (${files} lines)`);
console.log(`console errors: ${errors.length ? errors.join(' | ') : 'none'}; screenshots in ${captures}`);
await navegador.close();
await servidor.close();
