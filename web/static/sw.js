// The service worker: every file of the site is cached on the first visit, so the page works
// offline afterwards. web/build.sh writes the list of files and its version (SARVEL_FITXERS,
// SARVEL_VERSIO) at the top of this file, so a new deployment changes this file and the browser
// installs it. The files are fetched past the HTTP cache, so a new version never caches an old
// file; the old version's cache goes only once the new one is whole (activate follows a
// successful install). Requests are answered from the cache first; an address with a query (a
// shared run) is the page itself.
const CAU = `sarvel-${SARVEL_VERSIO}`;

self.addEventListener('install', (ev) => {
  ev.waitUntil(caches.open(CAU).then((c) => c.addAll(SARVEL_FITXERS.map((f) => new Request(f, { cache: 'reload' })))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (ev) => {
  ev.waitUntil(
    caches.keys()
      .then((noms) => Promise.all(noms.filter((n) => n.startsWith('sarvel-') && n !== CAU).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (ev) => {
  if (ev.request.method !== 'GET') return;
  const url = new URL(ev.request.url);
  if (url.origin !== location.origin) return;
  ev.respondWith(
    caches.open(CAU).then((c) =>
      c.match(ev.request, { ignoreSearch: ev.request.mode === 'navigate' }).then((r) => r ?? fetch(ev.request)),
    ),
  );
});
