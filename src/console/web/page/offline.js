// The page's offline copy: every answer the network gives is kept, and given back when the
// network is gone. The network comes first, so a new build is used as soon as it is there. The
// page's files are all fetched once when the copy is made, so an installed page has its manifest
// and icons offline too, fetched or not.
'use strict';

const cacheName = 'torvak';
const pageFiles = [
  './', 'index.html', 'torvak.css', 'torvak-icon.svg', 'page-text.js', 'page-painter.js',
  'page-picture.js', 'page-screen-text.js', 'page-touch.js', 'page-join.js', 'torvak-page.js',
  'torvak.js', 'torvak.wasm', 'torvak-texts.js',
  'manifest.webmanifest', 'torvak-192.png', 'torvak-512.png', 'torvak-maskable-512.png',
];

async function keep(cache, url) {
  try {
    const response = await fetch(url, {cache: 'no-cache'});
    if (response.ok) await cache.put(url, response);
  } catch {
    // Kept when the page fetches it.
  }
}

self.addEventListener('install', (event) => {
  self.skipWaiting();
  event.waitUntil(caches.open(cacheName).then((cache) =>
    Promise.all(pageFiles.map((file) => keep(cache, new URL(file, self.location).href)))));
});
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    try {
      const response = await fetch(request);
      if (response.ok) await cache.put(request, response.clone());
      return response;
    } catch (error) {
      const kept = await cache.match(request, {ignoreSearch: true});
      if (kept) return kept;
      throw error;
    }
  })());
});
