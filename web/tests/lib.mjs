// What the browser tests and the measurement share: a small static server for the built site
// and Debian's Chromium driven headless through playwright-core (no browser is downloaded).
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const kTipus = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.png': 'image/png', '.pdf': 'application/pdf', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

// Serves `arrel` on a free port of 127.0.0.1; resolves to { url, close }.
export function Serveix(arrel) {
  const servidor = http.createServer((req, res) => {
    const cami = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    let fitxer = path.join(arrel, path.normalize(cami).replace(/^(\.\.[/\\])+/, ''));
    if (fitxer.endsWith(path.sep)) fitxer = path.join(fitxer, 'index.html');
    fs.readFile(fitxer, (err, dades) => {
      if (err) {
        res.writeHead(404);
        res.end();
        return;
      }
      res.writeHead(200, { 'Content-Type': kTipus[path.extname(fitxer)] ?? 'application/octet-stream' });
      res.end(dades);
    });
  });
  return new Promise((resolve) => {
    servidor.listen(0, '127.0.0.1', () => {
      const { port } = servidor.address();
      resolve({ url: `http://127.0.0.1:${port}/`, close: () => new Promise((r) => servidor.close(r)) });
    });
  });
}

// Chromium with a fresh profile; resolves to { context, close }.
export async function Navegador() {
  const perfil = fs.mkdtempSync(path.join(os.tmpdir(), 'sarvel-chromium-'));
  const context = await chromium.launchPersistentContext(perfil, {
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    viewport: { width: 1920, height: 1080 },
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  return {
    context,
    close: async () => {
      await context.close();
      fs.rmSync(perfil, { recursive: true, force: true });
    },
  };
}

// A page of the site with its console errors and uncaught exceptions collected.
export async function ObrePagina(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  await page.waitForSelector('body[data-llest="1"]');
  return { page, errors };
}
