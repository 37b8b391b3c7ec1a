// Lets the game start offline once it has been loaded: every file of the page is fetched from
// the network when it can be (so an update shows at the next visit) and kept; without a network
// the kept copy serves.
"use strict";

var CACHE = "skyfling";

self.addEventListener("install", function () { self.skipWaiting(); });
self.addEventListener("activate", function (event) { event.waitUntil(self.clients.claim()); });

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put(request, copy); });
    }
    return response;
  }).catch(function () {
    return caches.open(CACHE).then(function (cache) {
      return cache.match(request, {ignoreSearch: true});
    }).then(function (kept) { return kept || Response.error(); });
  }));
});
