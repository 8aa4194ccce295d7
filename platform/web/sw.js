// Keeps this build of the game for play without a network. Every file of a
// build is cached together under the build's id, and the page is served
// from that cache, so a page never mixes files of two builds. A new build
// (a new id in this file) is fetched whole in the background and waits; the
// next visit's page sees it waiting before it loads any game file, lets it
// take over and reloads (see the page shell).
const BUILD = '@BUILD_ID@';
const CACHE = 'tovara-' + BUILD;
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' })))));
  self.skipWaiting();
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('tovara-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const url = new URL(request.url);
    const key = url.pathname.endsWith('/') ? new Request(url.pathname + 'index.html') : request;
    const cached = await cache.match(key, { ignoreSearch: true });
    return cached || fetch(request);
  })());
});
