// Keeps the game's files for offline play. The build writes its version in
// here, so a new build is a new service worker whose cache replaces the old.
"use strict";
const VERSION = "@TB_WEB_VERSION@";
const CACHE = "tibbo-bonkle-" + VERSION;
const FILES = [@TB_WEB_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("tibbo-bonkle-") && k !== CACHE)
                                      .map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// The game's own files from the cache, ignoring the address's parameters
// (?lang=it is the same page); anything else from the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.open(CACHE)
      .then((c) => c.match(event.request, {ignoreSearch: true}))
      .then((hit) => hit || fetch(event.request)));
});
