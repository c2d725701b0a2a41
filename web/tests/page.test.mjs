// The browser edition in Debian's Chromium: the page loads cleanly, the demonstration moves, a
// run chosen with clicks and keys counts and draws its graph, a disturbance acts, F5 freezes,
// the dynamic model and its catalyst open from the address and switch from the menu and buttons,
// the reaction rates show under the quotient and in the graph's second view, the run's record
// downloads as the model writes it, addresses that open a run give the native sarvel-cli's
// table and messages to the byte, and a seeded live run is sarvel-cli's run.
// Usage: SARVEL_SITE=OUT SARVEL_CLI=path/to/sarvel-cli node --test web/tests/
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { Serveix, Navegador, ObrePagina } from './lib.mjs';

const site = process.env.SARVEL_SITE;
const cli = process.env.SARVEL_CLI;
assert.ok(site && cli, 'SARVEL_SITE and SARVEL_CLI must name the built site and the native sarvel-cli');

let servidor;
let navegador;
before(async () => {
  servidor = await Serveix(site);
  navegador = await Navegador();
});
after(async () => {
  await navegador?.close();
  await servidor?.close();
});

const Obre = (query = '') => ObrePagina(navegador.context, servidor.url + query);

// The canvas's pixels, as a data URL.
const Imatge = (page) => page.evaluate(() => document.getElementById('llenc').toDataURL());
// The model's state through the page's handle on it.
const Fila = (page) => page.evaluate(() => window.sarvel.sessio.Fila());
const Ticks = (page) => page.evaluate(() => window.sarvel.pagina.mesura.ticks);

// Waits until the page has run `n` more ticks.
async function EsperaTicks(page, n) {
  const abans = await Ticks(page);
  await page.waitForFunction((fins) => window.sarvel.pagina.mesura.ticks >= fins, abans + n);
}

// Chooses a reaction from the menu and types its composition, as a pupil does.
async function TriaReaccio(page, codi, percent) {
  await page.click('#menus .menuBoto:text-is("Tipus de reaccions:")');
  await page.click(`#menus .item[data-codi="${codi}"]`);
  await page.click('#menus .menuBoto:text-is("Condicions de reacció")');
  await page.click('#menus .item:text-is("Composició inicial")');
  for (let k = 0; k < percent.length; ++k) {
    const entrada = page.locator(`#txt${'ABCD'[k]}`);
    await entrada.click();
    await entrada.press('Control+a');
    await entrada.press('Backspace');
    await entrada.pressSequentially(String(percent[k]));
  }
  await page.click('#cmdValidar');
  await page.waitForFunction(() => window.sarvel.sessio.RunEnMarxa());
}

test('the page loads with no console error and shows the moving demonstration', async () => {
  const { page, errors } = await Obre();
  await EsperaTicks(page, 2);
  const abans = await Imatge(page);
  await EsperaTicks(page, 4);
  assert.ok((await Imatge(page)) !== abans, 'the picture of the demonstration did not change');
  assert.ok(await page.isVisible('#lblTipus0'));
  assert.deepEqual(errors, []);
  await page.close();
});

test('a run chosen with clicks and keys counts its particles, fills its table and draws its graph', async () => {
  const { page, errors } = await Obre('?seed=5');
  await TriaReaccio(page, 'N2O4', [100, 0]);
  assert.equal(await page.evaluate(() => window.sarvel.sessio.Reaccio()), 'N2O4');
  await page.click('#menus .menuBoto:text-is("Cinètica")');
  await page.click('#menus .item[data-nom="CineDades05"]');
  // Three samples' worth of run time from when the data taking started (by now).
  const inici = (await Fila(page)).t;
  await page.waitForFunction((fins) => window.sarvel.sessio.Fila().t >= fins, inici + 1.1);
  // Frozen, so that the counts shown and the model's are read at one moment.
  await page.keyboard.press('F5');
  const comptes = await page.evaluate(() => window.sarvel.sessio.Pantalla().txt);
  for (let k = 0; k < 3; ++k) assert.equal(await page.textContent(`#txt${k}`), comptes[k]);
  const fila = await Fila(page);
  assert.match(comptes[1], new RegExp(`\\b${fila.comptes[0]}$`));
  const taula = await page.textContent('#txtDades');
  assert.ok(taula.split('\n').filter((l) => /^ *\.?\d/.test(l)).length >= 3, taula);
  await page.keyboard.press('F5');
  await page.waitForFunction(() => window.sarvel.pagina.grafica.Punts >= 10);
  assert.ok(await page.isVisible('#grafica canvas'));
  assert.deepEqual(errors, []);
  await page.close();
});

test('a disturbance button adds ten particles and F5 freezes the picture', async () => {
  const { page, errors } = await Obre('?reaction=N2O4&percent=50,50&seed=3');
  await EsperaTicks(page, 3);
  await page.keyboard.press('F5');
  assert.equal(await page.evaluate(() => window.sarvel.sessio.Pantalla().congelat), true);
  const abans = await Fila(page);
  const ticks = await Ticks(page);
  const imatge = await Imatge(page);
  await page.click('#botoPertAfegirB');
  const despres = await Fila(page);
  assert.equal(despres.comptes[1], abans.comptes[1] + 10);
  assert.equal(despres.comptes[0], abans.comptes[0]);
  // Frozen: no tick runs however long the page waits for its next frames.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(r, 300)))));
  assert.equal(await Ticks(page), ticks);
  assert.ok((await Imatge(page)) !== imatge, 'the added particles were not drawn');
  await page.keyboard.press('F5');
  await EsperaTicks(page, 3);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the rates line shows the model\'s rates and "Velocitats" plots both rates over the whole run', async () => {
  const { page, errors } = await Obre('?reaction=N2O4&percent=100,0&seed=3');
  await page.waitForFunction(() => window.sarvel.sessio.Fila().t >= 4);
  // Frozen, so that the line shown and the model's are read at one moment.
  await page.keyboard.press('F5');
  const text = await page.evaluate(() => window.sarvel.sessio.TextVelocitats());
  assert.match(text, /^v directa = [0-9][0-9,]* s⁻¹ {3}v inversa = [0-9][0-9,]* s⁻¹$/);
  assert.equal(await page.textContent('#lblVelocitats'), text);
  const Series = () => page.evaluate(() => window.sarvel.pagina.grafica.Series);
  const Punts = () => page.evaluate(() => window.sarvel.pagina.grafica.Punts);
  assert.deepEqual((await Series()).map((s) => s.etiqueta), ['N₂O₄', 'NO₂', 'Q', 'K']);
  await page.click('#veureVelocitats');
  assert.equal(await page.getAttribute('#veureVelocitats', 'aria-pressed'), 'true');
  assert.equal(await page.getAttribute('#veureQuantitats', 'aria-pressed'), 'false');
  const punts = await Punts();
  const velocitats = await Series();
  assert.deepEqual(velocitats.map((s) => s.etiqueta), ['v directa', 'v inversa']);
  for (const s of velocitats) {
    assert.equal(s.punts, punts, 'the rates view does not show the whole run');
    assert.ok(s.valors >= punts / 2, JSON.stringify(velocitats));
  }
  await page.click('#veureQuantitats');
  assert.deepEqual((await Series()).map((s) => [s.etiqueta, s.punts]), [['N₂O₄', punts], ['NO₂', punts], ['Q', punts], ['K', punts]]);
  assert.deepEqual(errors, []);
  await page.close();
});

test('"Desar el registre (CSV)…" downloads the model\'s record with the rates\' columns', async () => {
  const { page, errors } = await Obre('?reaction=N2O4&percent=100,0&seed=3');
  await page.waitForFunction(() => window.sarvel.sessio.Fila().t >= 3);
  await page.keyboard.press('F5');
  await page.click('#menus .menuBoto:text-is("Arxiu")');
  const [baixada] = await Promise.all([
    page.waitForEvent('download'),
    page.click('#menus .item:text-is("Desar el registre (CSV)…")'),
  ]);
  assert.equal(baixada.suggestedFilename(), 'registre-N2O4.csv');
  const text = fs.readFileSync(await baixada.path(), 'utf8');
  assert.equal(text, await page.evaluate(() => window.sarvel.sessio.RegistreCsv(true)));
  const [cap, ...files] = text.trimEnd().split('\n');
  assert.equal(cap, 't;N2O4;NO2;Q;K;V;T;v_directa;v_inversa;sentit');
  assert.ok(files.length >= 30, text);
  // The Catalan form quotes every field with a decimal comma, so a spreadsheet does not split it.
  assert.match(files.at(-1), /;("[0-9]+,[0-9]+"|[0-9]+);("[0-9]+,[0-9]+"|[0-9]+);[=<>]$/);
  assert.doesNotMatch(text, /(^|;)-?[0-9]+,[0-9]/m);
  assert.deepEqual(errors, []);
  await page.close();
});

test('model=dynamic opens a dynamic run; "Catalitzador" and the models switch from the menu and the buttons', async () => {
  const { page, errors } = await Obre('?reaction=N2O4&percent=100,0&model=dynamic&seed=3');
  const Model = () => page.evaluate(() => [window.sarvel.sessio.RunDinamic(), window.sarvel.sessio.AmbCatalitzador()]);
  assert.deepEqual(await Model(), [true, false]);
  await page.click('#menus .menuBoto:text-is("Condicions de reacció")');
  assert.equal(await page.getAttribute('#menus .item:text-is("Model dinàmic")', 'aria-pressed'), 'true');
  assert.equal(await page.getAttribute('#menus .item:text-is("Model clàssic")', 'aria-pressed'), 'false');
  await page.click('#menus .item:text-is("Catalitzador")');
  assert.deepEqual(await Model(), [true, true]);
  assert.equal(await page.getAttribute('#botoCondiCatalitzador', 'aria-pressed'), 'true');
  await page.click('#botoCondiCatalitzador');
  assert.deepEqual(await Model(), [true, false]);
  await page.click('#botoCondiModelClassic');
  assert.deepEqual(await Model(), [false, false]);
  assert.equal(await page.getAttribute('#botoCondiModelClassic', 'aria-pressed'), 'true');
  assert.equal(await page.getAttribute('#botoCondiModelDinamic', 'aria-pressed'), 'false');
  assert.ok(await page.isDisabled('#botoCondiCatalitzador'));
  // The run starts again in the model chosen and goes on.
  await EsperaTicks(page, 3);
  assert.deepEqual(errors, []);
  await page.close();
});

// Runs with fixed seeds: reactions, particle numbers, constant items, sampling intervals, speeds,
// diameters, disturbances and both models.
const kRuns = [
  'reaction=A2B&seconds=40&seed=1',
  'reaction=N2O4&percent=100,0&seconds=60&seed=2',
  'reaction=N2O4&percent=0,100&k=0.01&particles=225&seconds=30&seed=3',
  'reaction=PCl3Cl2&percent=40,40,20&particles=144&seconds=40&seed=5',
  'reaction=SO2Cl2&percent=50,50,0&sample=0.5&seconds=20&seed=6',
  'reaction=H2F2&percent=50,50,0&diameter=1.5&seconds=30&seed=9',
  'reaction=H2Cl2&percent=25,25,50&speed=40&seconds=40&seed=10',
  'reaction=H2I2&percent=0,0,100&k=100&sample=5&seconds=90&seed=12',
  'reaction=COH2O&percent=50,50,0,0&sample=2&seconds=60&seed=14',
  'reaction=N2O4&percent=100,0&seconds=60&seed=16&at=20:add:NO2:10&at=35:volume:0.5&at=50:temperature:348.15',
  'reaction=H2I2&percent=50,50,0&seconds=60&seed=17&at=15:add:HI:-10&at=30:volume:2&at=45:k:0.01',
  'reaction=ABC&percent=0,0,100&k=0.01&seconds=30&seed=1&at=10:add:C:100',
  'reaction=ABCD&percent=0,0,50,50&speed=100&seconds=60&seed=21&at=30:add:A:20',
  'reaction=N2O4&percent=100,0&model=dynamic&catalyst=1&seconds=30&seed=3',
  'reaction=H2I2&percent=50,50,0&model=dynamic&particles=144&seconds=40&seed=8&at=20:temperature:500',
];

// sarvel-cli's command line for an address's query.
function Args(query) {
  const args = [];
  for (const [nom, valor] of new URLSearchParams(query)) if (nom !== 'output') args.push(`--${nom}`, valor);
  return args;
}

test('output=table gives the native sarvel-cli table to the byte (line ends aside)', async () => {
  const { page, errors } = await Obre();
  for (const run of kRuns) {
    await page.goto(`${servidor.url}?output=table&${run}`);
    await page.waitForSelector('body[data-llest="1"]');
    const esperat = execFileSync(cli, Args(run), { encoding: 'utf8', maxBuffer: 1 << 26 }).replace(/\r\n/g, '\n');
    assert.equal(await page.textContent('#table'), esperat, run);
    assert.ok(!(await page.isVisible('#pagina')), run);
  }
  assert.deepEqual(errors, []);
  await page.close();
});

test('an address with a run opens it in the live page as sarvel-cli starts it', async () => {
  for (const run of ['reaction=N2O4&percent=100,0&particles=64&seed=2', 'reaction=CONO2&percent=50,50,0,0&k=100&particles=100&seed=15&sample=2']) {
    const { page, errors } = await Obre(`?${run}`);
    await page.waitForFunction(() => /\r\n 0\t/.test(window.sarvel.sessio.Dades().text));
    const estat = await page.evaluate(() => ({
      reaccio: window.sarvel.sessio.Reaccio(), eines: window.sarvel.sessio.Eines(), taula: window.sarvel.sessio.Dades().text,
    }));
    const q = new URLSearchParams(run);
    assert.equal(estat.reaccio, q.get('reaction'));
    assert.equal(estat.eines.particules, Number(q.get('particles')));
    // The table's head and its starting row are sarvel-cli's; the rows after it follow the
    // page's pace, which lets ticks go on a loaded machine.
    const esperat = execFileSync(cli, [...Args(run), '--seconds', '5'], { encoding: 'utf8' }).split('\r\n');
    const fins = esperat.findIndex((l) => l.startsWith(' 0\t')) + 1;
    assert.ok(fins > 0, esperat.join('\n'));
    assert.deepEqual(estat.taula.split('\r\n').slice(0, fins), esperat.slice(0, fins), run);
    assert.deepEqual(errors, []);
    await page.close();
  }
});

test('a seeded live run gives sarvel-cli\'s table for the same seed, a disturbance included', async () => {
  for (const run of ['reaction=N2O4&percent=100,0&particles=64&seed=2&seconds=3&sample=0.5',
    'reaction=A2B&percent=100,0&particles=100&seed=7&seconds=3&at=1:volume:0.5']) {
    const { page, errors } = await Obre(`?${run}`);
    // The run freezes itself once its time is up.
    await page.waitForFunction(() => window.sarvel.sessio.Pantalla().congelat);
    const taula = await page.evaluate(() => window.sarvel.sessio.Dades().text);
    assert.equal(taula, execFileSync(cli, Args(run), { encoding: 'utf8' }), run);
    assert.deepEqual(errors, []);
    await page.close();
  }
});

test('a bad parameter shows sarvel-cli own message', async () => {
  const dolents = [
    'reaction=XYZ&seed=25',
    'reaction=SO2Cl2&percent=101,0,0&seed=24',
    'reaction=N2O4&particles=70',
    'reaction=N2O4&seconds=0',
    'reaction=A2B&k=3',
    'reaction=N2O4&at=30:volume:0.5&at=10:volume:2',
    'reaction=ABC&at=5:temperature:400',
    'percent=50,50',
    'reaction=A2B&colour=red',
    // More particles than the box's limit once the reaction breaks them up.
    'reaction=ABC&percent=0,0,100&k=0.01&seconds=30&seed=1&at=0:add:C:419',
  ];
  const { page, errors } = await Obre();
  for (const run of dolents) {
    const r = spawnSync(cli, Args(run), { encoding: 'utf8' });
    assert.equal(r.status, 2, run);
    const missatge = r.stderr.trim();
    for (const forma of [`?output=table&${run}`, `?${run}`]) {
      await page.goto(servidor.url + forma);
      await page.waitForSelector('body[data-llest="1"], #error:not([hidden])');
      assert.equal(await page.textContent('#error'), missatge, forma);
    }
  }
  assert.deepEqual(errors.filter((e) => !/favicon/.test(e)), []);
  await page.close();
});

test('the service worker keeps the whole site, and the page opens offline from it', { timeout: 120_000 }, async () => {
  const { page, errors } = await Obre();
  // Ready once installed and active: installing fetched every file of its list into its cache.
  const desats = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const nom = (await caches.keys()).find((n) => n.startsWith('sarvel-'));
    return nom ? (await (await caches.open(nom)).keys()).map((r) => new URL(r.url).pathname) : [];
  });
  for (const fitxer of ['/', '/index.html', '/main.js', '/sarvel.js', '/sarvel.wasm', '/style.css']) {
    assert.ok(desats.includes(fitxer), `${fitxer} in the cache (${desats.length} files)`);
  }
  await navegador.context.setOffline(true);
  try {
    await page.reload();
    await page.waitForSelector('body[data-llest="1"]');
    const t = await Fila(page);
    assert.ok(Number.isFinite(t.t));
  } finally {
    await navegador.context.setOffline(false);
  }
  assert.deepEqual(errors.filter((e) => !/favicon/.test(e)), []);
  await page.close();
});
