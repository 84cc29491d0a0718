// Keeps the whole site (both builds) in the browser's cache after one visit,
// so that the page loads and runs with the network off. The network comes
// first, so that an online visit gets the site as it is served now and
// refreshes the copy; the copy answers when the network fails. The build
// writes the file list and the version of the site's bytes in (see
// src/web/service_worker.cmake): a new build is a new worker and a new cache.
'use strict';

const cachePrefix = 'veltrix-site-';
const cacheName = cachePrefix + '@SITE_VERSION@';
const siteFiles = [@SITE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(siteFiles)).then(() => self.skipWaiting()));
});

// The copies of older builds go.
self.addEventListener('activate', (event) => event.waitUntil(caches.keys().then((names) => Promise.all(
  names.filter((name) => name.startsWith(cachePrefix) && name !== cacheName).map((name) => caches.delete(name))))
  .then(() => self.clients.claim())));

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
