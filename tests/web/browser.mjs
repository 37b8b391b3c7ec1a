// What the browser tests and benchmarks share: the built page served on a free port and Debian's
// Chromium from PATH, headless, with software WebGL, holding a phone-sized page opened with
// ?test (game time moves only by the host's script lines) or ?test=live (game time runs as on a
// player's page, the service worker included, and the script lines only look or touch).

import {spawn, execFileSync} from "node:child_process";
import {writeFileSync} from "node:fs";
import path from "node:path";
import {chromium} from "playwright-core";

export const CSS_WIDTH = 360, CSS_HEIGHT = 640;
// The screens the page is measured on: a small phone, a tall 3× one, a big one and a tablet.
export const SCREENS = {
  "360x640": {width: 360, height: 640, deviceScaleFactor: 1},
  "390x844@3": {width: 390, height: 844, deviceScaleFactor: 3},
  "412x915@2.625": {width: 412, height: 915, deviceScaleFactor: 2.625},
  "768x1024@2": {width: 768, height: 1024, deviceScaleFactor: 2},
};
// Software WebGL, as on a machine without a GPU.
const CHROMIUM_FLAGS = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--no-sandbox"];

export function findChromium() {
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try { return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim(); } catch {}
  }
  throw new Error("no Chromium on PATH (scripts/install-deps.sh web installs Debian's)");
}

// The page's server on a free port; resolves to it and its address once it prints one.
export function serve(root, pageDir) {
  const server = spawn("python3", [path.join(root, "scripts/web/serve.py"), pageDir, "--port", "0"], {stdio: ["ignore", "pipe", "inherit"]});
  return new Promise((resolve, reject) => {
    server.on("exit", (code) => reject(new Error(`the page's server stopped (${code})`)));
    server.stdout.on("data", (chunk) => {
      const m = /http:\/\/[^\s]+\//.exec(chunk.toString());
      if (m) resolve({server, url: m[0]});
    });
  });
}

// Serves the page, starts Chromium (an error when it cannot), opens a touch-screen phone's
// context of `screen`'s CSS size and pixel ratio. close() ends both.
export async function startBrowser(root, pageDir, screen = SCREENS["360x640"]) {
  const {server, url} = await serve(root, pageDir);
  let browser;
  try {
    browser = await chromium.launch({
      executablePath: findChromium(),
      args: CHROMIUM_FLAGS,
    });
  } catch (e) {
    server.kill();
    throw e;
  }
  const phone = {
    viewport: {width: screen.width, height: screen.height}, deviceScaleFactor: screen.deviceScaleFactor,
    isMobile: true, hasTouch: true,
  };
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  page.on("console", (m) => { if (m.type() === "warning" || m.type() === "error") console.log(`page: ${m.text()}`); });

  // Loads the test page (`query` adds parameters: "&board=..."; `live` lets game time run) and
  // waits for the game's first frame; the time it took.
  async function open(query = "", {live = false} = {}) {
    const started = Date.now();
    await page.goto(url + (live ? "?test=live" : "?test") + query);
    await page.waitForFunction(() => self.skyflingStartedAt !== undefined, null, {timeout: 120000});
    return {wallMs: Date.now() - started, pageMs: await page.evaluate(() => self.skyflingStartedAt)};
  }
  // One script line for the host; its last printed JSON line, parsed.
  async function run(line) {
    const printed = await page.evaluate((l) => self.skyflingTest.run(l), JSON.stringify(line));
    if (printed.startsWith("error:")) throw new Error(`${JSON.stringify(line)}: ${printed}`);
    return printed.trim() ? JSON.parse(printed.trim().split("\n").pop()) : null;
  }
  async function close() {
    await browser.close();
    server.kill();
  }
  // A player's first visit in a context of its own (nothing cached, no service worker yet): the
  // milliseconds from navigation to the game's first frame.
  async function firstVisit() {
    const visit = await browser.newContext(phone);
    try {
      const fresh = await visit.newPage();
      await fresh.goto(url);
      await fresh.waitForFunction(() => self.skyflingStartedAt !== undefined, null, {timeout: 120000});
      return await fresh.evaluate(() => self.skyflingStartedAt);
    } finally {
      await visit.close();
    }
  }
  // The page's server goes away, as the network does for a phone out of reach.
  const stopServer = () => server.kill();
  return {context, page, origin: new URL(url).origin, open, firstVisit, run, close, stopServer};
}

// A finger on the page, as a phone's touch screen gives it (Chromium's touch events), and the
// frames the host runs in between.
export async function touchScreen({context, page, run}) {
  const cdp = await context.newCDPSession(page);
  const frames = (n) => run({frames: n});
  // Canvas pixels (y up) to the page's CSS pixels (y down): the canvas fills the page.
  async function where(control) {
    const at = (await run({locate: control})).screen;
    if (!at) throw new Error(`${control} is not on the screen`);
    const c = await page.evaluate(() => { const e = document.getElementById("canvas"); return {w: e.width, h: e.height, cw: e.clientWidth, ch: e.clientHeight}; });
    return {x: at[0] * c.cw / c.w, y: c.ch - at[1] * c.ch / c.h};
  }
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", {type, touchPoints: points.map((p) => ({...p, id: 1}))});
  async function tap(control) {
    const at = await where(control);
    await touch("touchStart", [at]);
    await frames(1);
    await touch("touchEnd", []);
    await frames(2);
  }
  // Holds the shoot button until the bar is filled at least `fill`, then lets go; the fill reached.
  async function throwBall(fill) {
    await touch("touchStart", [await where("btn_Shoot")]);
    let reached = 0;
    for (let i = 0; i < 60 && reached < fill; i++) {
      await frames(5);
      reached = (await run({query: "shootBar/filler"})).fill;
    }
    await touch("touchEnd", []);
    return reached;
  }
  return {frames, where, touch, tap, throwBall};
}

// A finger on a page whose game time runs (?test=live): each gesture takes the real time a
// player's would, and the game is watched between gestures, never stepped.
export async function liveTouchScreen({context, page, run}) {
  const {where, touch} = await touchScreen({context, page, run});
  const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  // Asks `line` every 50 ms until `done` holds for its answer; the answer, or an error after
  // `timeoutMs` naming `what` and the last answer.
  async function until(what, line, done, timeoutMs = 60000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const answer = await run(line);
      if (done(answer)) return answer;
      if (Date.now() > end) throw new Error(`${what}: not within ${timeoutMs} ms (${JSON.stringify(answer)})`);
      await pause(50);
    }
  }
  // A finger's stroke from one CSS point to another over `ms`, a move every 16 ms.
  async function stroke(from, to, ms) {
    await touch("touchStart", [from]);
    const steps = Math.max(1, Math.round(ms / 16));
    for (let i = 1; i <= steps; i++) {
      await pause(16);
      await touch("touchMove", [{x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps}]);
    }
    await pause(16);
    await touch("touchEnd", []);
  }
  async function tap(control) {
    const at = await where(control);
    await touch("touchStart", [at]);
    await pause(100);
    await touch("touchEnd", []);
  }
  // Holds the shoot button until the bar is filled at least `fill`, then lets go; the fill reached.
  async function throwBall(fill) {
    await touch("touchStart", [await where("btn_Shoot")]);
    const reached = (await until("the bar fills", {query: "shootBar/filler"}, (q) => q.fill >= fill, 20000)).fill;
    await touch("touchEnd", []);
    return reached;
  }
  return {where, touch, pause, until, stroke, tap, throwBall};
}

// The page's frames per second and the game's speed (game seconds per real second) over `ms` of
// real time on a live page, counted on the browser's animation frames.
export async function measureLive(page, run, ms) {
  const before = await run({state: true});
  const started = Date.now();
  const {frames, elapsed} = await page.evaluate((ms) => new Promise((done) => {
    let frames = 0, first = 0;
    const step = (t) => {
      if (!first) first = t; else frames++;
      if (t - first < ms) requestAnimationFrame(step); else done({frames, elapsed: t - first});
    };
    requestAnimationFrame(step);
  }), ms);
  const after = await run({state: true});
  return {fps: frames * 1000 / elapsed, speed: (after.unscaledTime - before.unscaledTime) / ((Date.now() - started) / 1000)};
}

// A returning player's flight on a live page of `screen`: the tutorial done (on a stepped page
// first), the daily reward closed, Start, a strong throw; then `ms` of flight measured.
export async function measureLiveFlight(root, pageDir, screen, ms) {
  const browser = await startBrowser(root, pageDir, screen);
  try {
    await browser.open();
    await browser.run({prefs_set: {key: "Demo", int: 1}});
    await browser.page.evaluate(() => Module.skyflingPrefs.settled());
    await browser.open("", {live: true});
    const {until, pause, tap, throwBall} = await liveTouchScreen(browser);
    await until("the menu", {query: "Start"}, (q) => q.active === true, 30000);
    await pause(500);
    if ((await browser.run({query: "ButtonCloseWindow"})).active) await tap("ButtonCloseWindow");
    await until("the daily reward closes", {query: "ButtonCloseWindow"}, (q) => q.active === false, 10000);
    await tap("Start");
    await until("the shooting position", {state: true}, (s) => s.gameStates === "Ready", 60000);
    await throwBall(0.9);
    await until("the flight", {state: true}, (s) => s.gameStates === "Running", 10000);
    await pause(500);
    const measured = await measureLive(browser.page, browser.run, ms);
    const state = await browser.run({state: true});
    if (state.gameStates !== "Running") throw new Error(`the flight ended while measured (${state.gameStates})`);
    return measured;
  } finally {
    await browser.close();
  }
}

// A strong throw from the shooting position (the bar set at 0.9, as a held press fills it), flown
// until the run fails; the state then. `run` is a page's script line runner.
export async function flyUntilFailed(run) {
  const frames = (n) => run({frames: n});
  await run({press: "ui_MainMenu/btn_Shoot"});
  await frames(1);
  await run({set_fill: "ui_MainMenu/shootBar/filler", value: 0.9});
  await frames(1);
  await run({set_fill: "ui_MainMenu/shootBar/filler", value: 0.9});
  await run({release: "ui_MainMenu/btn_Shoot"});
  let state = await run({state: true});
  for (let i = 0; i < 120 && state.gameStates !== "LevelFailed"; i++) {
    await frames(60);
    state = await run({state: true});
  }
  return state;
}

// A headless Chromium of our own process (in a process group of its own) over a profile folder
// that outlives it, connected over its debugging port: kill() ends the browser and every one of
// its processes at once, as a crash or a phone reclaiming memory would, and a later start on the
// same folder finds what the browser had stored.
export async function spawnChromium(profileDir) {
  const child = spawn(findChromium(), ["--headless=new", `--user-data-dir=${profileDir}`, "--remote-debugging-port=0",
    "--no-first-run", "--no-default-browser-check", ...CHROMIUM_FLAGS, "about:blank"],
    {detached: true, stdio: ["ignore", "ignore", "pipe"]});
  const exited = new Promise((resolve) => child.on("exit", resolve));
  // A test stopped from outside (a timeout) takes its browser along.
  const killGroup = () => { try { process.kill(-child.pid, "SIGKILL"); } catch {} };
  const stopped = () => { killGroup(); process.exit(1); };
  process.once("SIGTERM", stopped).once("SIGINT", stopped);
  child.on("exit", () => process.off("SIGTERM", stopped).off("SIGINT", stopped));
  const endpoint = await new Promise((resolve, reject) => {
    let said = "";
    const timer = setTimeout(() => reject(new Error(`Chromium did not start: ${said}`)), 60000);
    child.on("exit", (code) => reject(new Error(`Chromium stopped (${code}): ${said}`)));
    child.stderr.on("data", (chunk) => {
      if (said === null) return;  // started: the rest of what it says is drained unread
      said += chunk.toString();
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(said);
      if (m) {
        said = null;
        clearTimeout(timer);
        resolve(m[1]);
      }
    });
  });
  const browser = await chromium.connectOverCDP(endpoint);
  return {
    context: browser.contexts()[0],
    async kill() {
      killGroup();
      await exited;
    },
    // Quits the browser as a user would: it writes out what it holds and ends.
    async close() {
      const cdp = await browser.newBrowserCDPSession();
      await cdp.send("Browser.close").catch(() => {});
      await exited;
    },
  };
}

// The checks of a browser test: each prints one line; finish() writes the verdict into OUT_DIR
// beside the pictures and ends the process with its status.
export function checks(outDir) {
  let failures = 0;
  return {
    check(ok, what) {
      console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
      if (!ok) failures++;
      return ok;
    },
    finish() {
      writeFileSync(path.join(outDir, "result.txt"), failures ? "failed\n" : "passed\n");
      if (failures) {
        console.log(`${failures} check(s) failed`);
        process.exit(1);
      }
      console.log("all checks passed");
    },
  };
}
