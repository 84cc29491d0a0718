// Keeps the whole site (both builds) in the browser's cache after one visit,
// so that the page loads and runs with the network off. The network comes
// first, so that an online visit gets the site as it is served now and
// refreshes the copy; the copy answers when the network fails.
'use strict';

const cacheName = 'veltrix-site';
const siteFiles = ['./', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'veltrix-fpu.js',
  'veltrix-fpu.wasm', 'veltrix.js', 'veltrix.wasm', 'icons/veltrix-128.png', 'icons/veltrix-256.png',
  'icons/veltrix.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(siteFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(cacheName).then((cache) => cache.put(request, copy)));
    }
    return response;
  }, () => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});
