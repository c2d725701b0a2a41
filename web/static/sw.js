// The service worker: every file of the site is cached on the first visit (the list and its
// version are written by web/build.sh into precache.js), so the page works offline afterwards.
// Requests are answered from the cache first; an address with a query (a shared run) is the
// page itself.
importScripts('precache.js');
const CAU = `sarvel-${self.SARVEL_VERSIO}`;

self.addEventListener('install', (ev) => {
  ev.waitUntil(caches.open(CAU).then((c) => c.addAll(self.SARVEL_FITXERS)).then(() => self.skipWaiting()));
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
