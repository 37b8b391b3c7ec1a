// Lets the game start offline after one visit: when the worker installs it stores every file of
// the page in a cache named after the build, and from then on the page starts from that cache,
// network or none. A new build's worker (the browser looks for one at every visit) stores the
// new build's files, takes over and drops the old cache, so the visit after it plays the new
// build. The build writes the list of files and the build's name in (cmake/service_worker.cmake).
"use strict";

var BUILD = "@SKYFLING_BUILD@";
var FILES = [@SKYFLING_FILES@];
var CACHE = "skyfling-" + BUILD;

self.addEventListener("install", function (event) {
  // Checked with the server, so the files are the ones this build's worker was made with; those
  // the page itself has just loaded come from the browser's own cache, not downloaded twice.
  var requests = FILES.map(function (file) { return new Request(file, {cache: "no-cache"}); });
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(requests); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.indexOf("skyfling") === 0 && name !== CACHE; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The tests' page loads the game with their hook from test/, no file of a player's page: once
// fetched it is kept beside the page, so that the tests' page starts offline too.
var TESTS = new URL("test/", self.registration.scope).href;

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page's own parameters (?board=...) ask for the same files.
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, {ignoreSearch: true}).then(function (kept) {
      if (kept) return kept;
      return fetch(request).then(function (response) {
        if (response.ok && request.url.indexOf(TESTS) === 0) cache.put(request, response.clone());
        return response;
      });
    });
  }));
});
