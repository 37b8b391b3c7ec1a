// Starts the game on the page: checks for WebGL 2, reads the saved progress (prefs.js), then
// loads the module (skyfling.js). Says in words what is missing when something is.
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

  if (!document.createElement("canvas").getContext("webgl2")) {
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

  function loadGame() {
    var script = document.createElement("script");
    script.src = "skyfling.js";
    script.onerror = function () { say("Skyfling could not be loaded. Check the connection and reload."); };
    document.body.appendChild(script);
  }

  openSkyflingPrefs().then(function (prefs) {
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
  }).then(loadGame);

  // The test page's hook: the game's state through the host's script lines.
  if (testPage) {
    self.skyflingTest = {
      run: function (line) { return Module.ccall("skyfling_run", "string", ["string"], [line]); },
    };
  }

  // Starts offline once loaded: the worker keeps a copy of every file (localhost or https only).
  if ("serviceWorker" in navigator && !steppedPage) {
    addEventListener("load", function () { navigator.serviceWorker.register("sw.js").catch(function () {}); });
  }
})();
