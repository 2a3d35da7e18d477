// The page's service worker: it keeps the page's own files, so that a page
// opened once works with the network gone. web/assemble.sh puts in the list
// of files and a version made from their contents; a new version fetches
// them all again and drops the old copies. Whatever the page fetches is
// asked of the network first and taken from the copies when the network
// fails, so a served change shows at once.
"use strict";

const kVersion = "@VERSION@";
const kFiles = [@FILES@];
const kCache = `graphroute-${kVersion}`;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("graphroute-") && name !== kCache)
                                        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok && response.type === "basic") {
      const copy = response.clone();
      caches.open(kCache).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.open(kCache)
      .then((cache) => cache.match(request, { ignoreSearch: request.mode === "navigate" }))
      .then((kept) => kept ?? Response.error())));
});
