// Starts the game on the page: checks for WebGL 2, then fetches and compiles the game's module
// (skyfling.js, skyfling.wasm) while the saved progress opens (prefs.js); the game starts once
// both are ready. Says in words what is missing when something is.
"use strict";

(function () {
  var status = document.getElementById("status");
  var notice = document.getElementById("notice");
  var params = new URLSearchParams(location.search);
  // "?test": the tests' page, game time moved only by their script lines; "?test=live": game
  // time runs as on a player's page (the service worker too), the script lines look and touch.
  var testPage = params.has("test");
  var steppedPage = testPage && params.get("test") !== "live";

  function say(text) { status.textContent = text; status.classList.remove("hidden"); }
  function warn(text) { notice.textContent = text; notice.style.display = "block"; }

  // Making a context only to see that it can be made would cost as much as the game's own (a
  // fifth of the time to the first frame on a software renderer): a browser without WebGL 2 is
  // told here, one that has it but will not make a context (a blocked GPU) by the game.
  if (!self.WebGL2RenderingContext) {
    say("Skyfling needs WebGL 2, which this browser does not offer. Try a current Chrome, Firefox or Safari.");
    return;
  }

  // The game's module reads this object when it loads.
  var Module = self.Module = {
    canvas: document.getElementById("canvas"),
    skyflingTestPage: steppedPage,
    // "?board=http://host:port" points the game at an online leaderboard; the game checks it and
    // keeps it for later visits ("?board=" alone forgets it). Null when the page names none.
    skyflingBoard: params.get("board"),
    skyflingStarted: function () {
      status.classList.add("hidden");
      self.skyflingStartedAt = performance.now();
    },
    skyflingFailed: function (why) { say("Skyfling cannot start: " + why + "."); },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };

  var prefsOpened = openSkyflingPrefs().then(function (prefs) {
    // The browser refusing progress (its storage full): the page keeps it and saves it as soon
    // as the browser takes it again, and then the warning goes.
    prefs.onError = function (why) {
      if (why) warn("Your progress cannot be saved right now (" + why + "). It is kept while this page is open and " +
                    "saved as soon as there is room: free some space for this site.");
      else notice.style.display = "none";
    };
    Module.skyflingPrefs = prefs;
    // Asks the browser not to clear the progress under storage pressure; it may say no.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  }, function (why) {
    Module.skyflingPrefsUnavailable = String(why);
    warn("Progress will not be saved on this visit: " + why + ".");
  });

  // A player's page loads the game alone; the tests' page loads it with their hook, which brings
  // the host's script reader along (test/).
  var folder = testPage ? "test/" : "";
  function unloaded() { say("Skyfling could not be loaded. Check the connection and reload."); }

  // The module is fetched from the start and compiled as it arrives (when the server names its
  // type, as browsers require for that); the game's main runs once the progress is open too.
  var wasm = fetch(folder + "skyfling.wasm", {credentials: "same-origin"});
  Module.instantiateWasm = function (imports, receive) {
    wasm.then(function (response) {
      if (!response.ok) throw new Error(response.status);
      if ((response.headers.get("Content-Type") || "").indexOf("application/wasm") === 0)
        return WebAssembly.instantiateStreaming(response, imports);
      return response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    }).then(function (made) {
      return prefsOpened.then(function () { receive(made.instance, made.module); });
    }, unloaded);
    return {};
  };
  var script = document.createElement("script");
  script.src = folder + "skyfling.js";
  script.onerror = unloaded;
  document.body.appendChild(script);

  // The test page's hook: the game's state through the host's script lines.
  if (testPage) {
    self.skyflingTest = {
      run: function (line) { return Module.ccall("skyfling_run", "string", ["string"], [line]); },
      // Whether a recorded run is shown in place of play ("Watch your best").
      watching: function () { return Module.ccall("skyfling_watching", "number", [], []) === 1; },
    };
  }

  // Starts offline once loaded: the worker keeps a copy of every file (localhost or https only).
  if ("serviceWorker" in navigator && !steppedPage) {
    addEventListener("load", function () { navigator.serviceWorker.register("sw.js").catch(function () {}); });
    // The tests' module is no file of a player's page, so the worker keeps it only as it passes
    // through: fetched again once the worker controls the page, the tests' page starts offline too.
    if (testPage) {
      navigator.serviceWorker.addEventListener("controllerchange", function () {
        [script.src, folder + "skyfling.wasm"].forEach(function (file) { fetch(file).catch(function () {}); });
      });
    }
  }
})();
