// A new player's first minute on a 390×844 phone at 3 pixels per point, in headless Chromium with
// real touch events and the game's time running as on a player's page (?test=live): the page
// loads, the daily reward is closed, Start, a throw by holding and letting go of the shoot
// button, each tutorial hint answered with the gesture it asks for, the first throw's bounce on a
// trampoline, the failed screen. The frames per second and the game's speed (game seconds per
// real second) are printed, not checked: speed is the benchmark's to measure. Then, with the
// page's server gone, a reload after that one visit must start the game from the service
// worker's copy, where the sound button and the leaderboard still answer.
//
// A picture of each step goes into OUT_DIR, and a reduced copy into OUT_DIR/small.
//
//   node first_minute_test.mjs PAGE_DIR OUT_DIR      (Chromium from PATH)

import {mkdirSync, writeFileSync} from "node:fs";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {checks, liveTouchScreen, measureLive, SCREENS, startBrowser} from "./browser.mjs";

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) throw new Error("usage: node first_minute_test.mjs PAGE_DIR OUT_DIR");
mkdirSync(path.join(outDir, "small"), {recursive: true});
const root = process.env.SKYFLING_ROOT || path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

const {check, finish} = checks(outDir);
const HINTS = ["DemoDrag", "DemoDamageBar", "DemoHurdle", "DemoCoin"];
const SMALL_WIDTH = 240;

const browser = await startBrowser(root, pageDir, SCREENS["390x844@3"]);
const {page, open, run, close, stopServer} = browser;
try {
  const {where, touch, pause, until, stroke, tap} = await liveTouchScreen(browser);
  const state = () => run({state: true});
  const shown = async (control) => (await run({query: control})).active === true;
  // The phone's screen as the player sees it, and a reduced copy for notes.
  let step = 0;
  async function picture(name) {
    const file = `${String(++step).padStart(2, "0")}-${name}.png`;
    const png = await page.screenshot({path: path.join(outDir, file)});
    const small = await page.evaluate(async ([b64, width]) => {
      const img = new Image();
      img.src = "data:image/png;base64," + b64;
      await img.decode();
      const c = new OffscreenCanvas(width, Math.round(img.height * width / img.width));
      const g = c.getContext("2d");
      g.imageSmoothingQuality = "high";
      g.drawImage(img, 0, 0, c.width, c.height);
      const bytes = new Uint8Array(await (await c.convertToBlob({type: "image/png"})).arrayBuffer());
      let text = "";
      for (const b of bytes) text += String.fromCharCode(b);
      return btoa(text);
    }, [png.toString("base64"), SMALL_WIDTH]);
    writeFileSync(path.join(outDir, "small", file), Buffer.from(small, "base64"));
  }
  // Every look at the run's state also watches for the first bounce: the falling ball is thrown
  // up again between two looks (nothing else turns it round so fast in flight). Its picture is
  // taken as soon as it is seen.
  let last = null, bounce = null;
  async function watched() {
    const s = await state();
    if (!bounce && last && s.gameStates === "Running" && last.ball.velocity[1] < -5 && s.ball.velocity[1] > 5) {
      bounce = s;
      await picture("first-bounce");
    }
    last = s;
    return s;
  }
  async function untilState(what, done, timeoutMs) {
    const end = Date.now() + timeoutMs;
    for (let s = await watched(); !done(s); s = await watched()) {
      if (Date.now() > end) throw new Error(`${what}: not within ${timeoutMs} ms (${JSON.stringify(s)})`);
      await pause(50);
    }
    return last;
  }
  const report = (what, {fps, speed}) => console.log(`${what}: ${fps.toFixed(1)} frames per second, game speed ${speed.toFixed(2)}`);

  const loaded = await open("", {live: true});
  console.log(`first frame ${loaded.pageMs.toFixed(0)} ms after navigation`);
  await until("the daily reward shows", {query: "ButtonCloseWindow"}, (q) => q.active === true, 20000);
  await picture("daily-reward");
  await tap("ButtonClaim");
  const claimed = await until("the reward is paid", {state: true}, (s) => s.coins > 0 && s.calendar.availableReward === 0, 10000)
    .catch((e) => ({failed: e.message}));
  check(!claimed.failed, `Claim pays the day's reward (${claimed.failed || claimed.coins + " coins"})`);
  await pause(400);
  await picture("reward-claimed");
  await tap("ButtonCloseReward");
  await pause(300);
  if (await shown("ButtonCloseWindow")) await tap("ButtonCloseWindow");
  await until("the daily reward closes", {query: "ButtonCloseWindow"}, (q) => q.active === false, 10000);
  check(true, "the daily reward closes at a touch");
  report("pre-menu", await measureLive(page, run, 2000));
  await picture("menu");

  await tap("Start");
  await until("Start leads to the shooting position", {state: true}, (s) => s.gameStates === "Ready", 60000);
  check(true, "Start leads to the shooting position");
  await picture("ready");

  // A real press, held while the bar fills, and a release.
  await touch("touchStart", [await where("btn_Shoot")]);
  await until("the bar fills", {query: "shootBar/filler"}, (q) => q.fill >= 0.4, 20000);
  await picture("holding");
  const fill = (await until("the bar fills", {query: "shootBar/filler"}, (q) => q.fill >= 0.7, 20000)).fill;
  await touch("touchEnd", []);
  const thrown = await untilState("the ball is thrown", (s) => s.gameStates !== "Ready", 10000);
  check(thrown.gameStates === "Running", `letting go at a fill of ${fill.toFixed(2)} throws the ball (${thrown.gameStates})`);

  // Each hint pauses the game until its gesture: a drag, a swipe down, then taps.
  const centre = {x: 195, y: 500};
  for (const hint of HINTS) {
    const seen = await untilState(`the hint ${hint} shows`, (s) => s.gameStates !== "Running" || s.timeScale === 0, 60000);
    if (!check(seen.gameStates === "Running" && (await shown(`AllDemos/${hint}`)), `the hint ${hint} pauses the run`)) break;
    await picture(`hint-${hint}`);
    if (hint === "DemoDrag") await stroke(centre, {x: centre.x + 150, y: centre.y}, 300);
    else if (hint === "DemoDamageBar") await stroke({x: centre.x, y: 400}, {x: centre.x, y: 600}, 250);
    else await tap(`AllDemos/${hint}`);
    const after = await untilState(`the hint ${hint} is answered`, (s) => s.timeScale > 0 || s.gameStates !== "Running", 5000);
    check(after.timeScale > 0 && !(await shown(`AllDemos/${hint}`)), `the hint ${hint} goes at its gesture and the run goes on`);
  }
  report("flight", await measureLive(page, run, 2000));

  // The first throw meets a trampoline on its way, and the run ends on the failed screen.
  const failed = await untilState("the run ends", (s) => s.gameStates !== "Running", 90000);
  check(bounce !== null, `the first throw bounces on a trampoline${bounce ? ` (at ${bounce.ball.position[2].toFixed(0)} m)` : ""}`);
  if (check(failed.gameStates === "LevelFailed", `the run ends on the failed screen (${failed.gameStates}, ${failed.meterScore.toFixed(0)} m)`)) {
    await until("the failed screen shows", {query: "levelFailed"}, (q) => q.active === true, 20000);
    await pause(600);  // the screen's entrance
    await picture("failed");
  }

  // The service worker stored every file of the page in this one visit.
  const stored = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const cache = await caches.open(names.find((n) => n.startsWith("skyfling-")));
    return {names, files: (await cache.keys()).map((r) => new URL(r.url).pathname.split("/").pop())};
  });
  console.log(`stored for offline starts: ${stored.files.join(" ")}`);
  check(stored.names.length === 1 && ["skyfling.wasm", "skyfling.js", "index.html", "page.js", "prefs.js"].every((f) => stored.files.includes(f)),
        `one visit stores the page in one cache (${stored.names.join(", ")}, ${stored.files.length} files)`);
  await page.evaluate(() => Module.skyflingPrefs.settled());

  // Offline: the page's server is gone; the reload starts from the stored copy.
  stopServer();
  await open("", {live: true});
  await until("the offline start's daily reward or menu", {state: true}, (s) => s.gameStates === "Loading", 20000);
  check(await shown("Start"), "a reload without the network starts the game");
  await pause(500);
  await picture("offline-start");
  if (await shown("ButtonCloseWindow")) await tap("ButtonCloseWindow");
  await until("the daily reward closes", {query: "ButtonCloseWindow"}, (q) => q.active === false, 10000);
  const best = (await run({prefs: ["myhigh"]})).prefs.myhigh;
  check(best > 0, `the best distance is kept offline (${best} m)`);
  await tap("btn_Sound");
  await pause(300);
  check((await run({query: "btn_Sound/Text"})).text === "Sound off", "the sound button turns the sound off");
  await picture("sound-off");
  await tap("btn_Leaderboard");
  await until("the leaderboard opens", {query: "LeaderboardPanel"}, (q) => q.active === true, 5000);
  await pause(400);
  const kept = (await run({query: "LeaderboardPanel/row0"})).text;
  check(kept.includes(`${best} m`), `the leaderboard without a board shows the best kept here ("${kept}")`);
  await picture("board-offline");
} finally {
  await close();
}
finish();
