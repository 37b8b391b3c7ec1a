// The page keeps the player's best run and shows it: on a 390x844 phone at 3 pixels per point in
// headless Chromium, a run played with real touches (a held and released throw, a drag that
// steers) is kept as it is lost; its record replays to the same outcome on the desktop and under
// node. The main menu then offers "Watch your best", and a tap on it shows the run on the page in
// place of play, untouched by the save, to the same end; after it, the player's game goes on at
// the main menu (its daily reward, closed, stays closed). A tap ends a showing early. A kept record that does not replay to what it claims
// is shown all the same and says so in one line.
//
// Game time moves only by frames the test asks for (the page is opened with ?test).
//
//   node watch_test.mjs PAGE_DIR SKYFLING HEADLESS_JS OUT_DIR
//     SKYFLING: the desktop build's program; HEADLESS_JS: the web build's skyfling-headless.js

import {spawnSync} from "node:child_process";
import {mkdirSync, writeFileSync} from "node:fs";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {checks, SCREENS, startBrowser, touchScreen} from "./browser.mjs";

const [pageDir, skyfling, headlessJs, outDir] = process.argv.slice(2);
if (!outDir) throw new Error("usage: node watch_test.mjs PAGE_DIR SKYFLING HEADLESS_JS OUT_DIR");
mkdirSync(outDir, {recursive: true});
const root = process.env.SKYFLING_ROOT || path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

const {check, finish} = checks(outDir);
const screen = SCREENS["390x844@3"];

// A record's claims begin after "SKYR", the layout byte and the version string: the frames (an
// LEB128 varint), then the distance (a zigzag one). The same record, claiming a metre more.
function varint(bytes, at) {
  let value = 0, shift = 0, b;
  do {
    b = bytes[at++];
    value += (b & 127) * 2 ** shift;
    shift += 7;
  } while (b & 128);
  return [value, at];
}
function encodeVarint(value) {
  const out = [];
  do {
    const low = value % 128;
    value = Math.floor(value / 128);
    out.push(value ? low | 128 : low);
  } while (value);
  return out;
}
function claimingAMetreMore(text) {
  const bytes = Buffer.from(text, "base64");
  let [length, at] = varint(bytes, 5);
  [, at] = varint(bytes, at + length);
  const [zigzag, end] = varint(bytes, at);
  const distance = (zigzag % 2 ? -(zigzag + 1) / 2 : zigzag / 2) + 1;
  const encoded = encodeVarint(distance >= 0 ? distance * 2 : -distance * 2 - 1);
  return Buffer.concat([bytes.subarray(0, at), Buffer.from(encoded), bytes.subarray(end)]).toString("base64");
}

// The outcome line a program prints for a record file, and its exit status.
function replayed(command, args) {
  const r = spawnSync(command, args, {encoding: "utf8"});
  return {status: r.status, out: r.stdout.trim(), err: r.stderr.trim()};
}

const browser = await startBrowser(root, pageDir, screen);
const {context, page, open, run, close} = browser;
const warnings = [];
page.on("console", (m) => { if (m.type() === "warning") warnings.push(m.text()); });
try {
  const {frames, touch, tap, throwBall} = await touchScreen({context, page, run});
  const state = () => run({state: true});
  const shown = async (control) => (await run({query: control})).active === true;
  const watching = () => page.evaluate(() => self.skyflingTest.watching());
  const picture = (name) => page.screenshot({path: path.join(outDir, name)});
  // Plays the shown run on, a second at a time, until `done` holds for its state or the showing
  // ends; the last state seen while it was shown.
  async function watchUntil(done) {
    let seen = await state();
    for (let i = 0; i < 120 && (await watching()) && !done(seen); i++) {
      await frames(60);
      if (await watching()) seen = await state();
    }
    return seen;
  }

  // Writes a saved value and opens the page again on it, at the shooting position.
  async function reopenWith(key, value) {
    await run({prefs_set: {key, ...value}});
    await page.evaluate(() => Module.skyflingPrefs.settled());
    await open();
    await frames(2);
    await tap("ButtonCloseWindow");
    await tap("Start");
    await frames(240);
  }

  // A returning player's page: the tutorial done.
  await open();
  await reopenWith("Demo", {int: 1});
  check(!(await shown("ui_MainMenu/btn_WatchBest")), "no run to watch before the first is played");

  // A run of real touches: a held and released throw, a drag on the world, flown until lost.
  await throwBall(0.6);
  await frames(30);
  const from = {x: screen.width / 2, y: screen.height * 0.6};
  await touch("touchStart", [from]);
  for (let i = 1; i <= 10; i++) {
    await frames(2);
    await touch("touchMove", [{x: from.x + 5 * i, y: from.y - 3 * i}]);
  }
  await touch("touchEnd", []);
  let played = await state();
  for (let i = 0; i < 120 && played.gameStates !== "LevelFailed"; i++) {
    await frames(60);
    played = await state();
  }
  check(played.gameStates === "LevelFailed", `the played run is lost (${played.gameStates}, ${played.meterScore} m)`);
  const kept = (await run({prefs: ["best_run", "myhigh", "coins"]})).prefs;
  check(typeof kept.best_run === "string" && kept.best_run.length > 0, `the run is kept (${kept.best_run?.length} characters)`);

  // The page's record replays to the same outcome on the desktop and under node.
  const recordFile = path.join(outDir, "best.run");
  writeFileSync(recordFile, Buffer.from(kept.best_run, "base64"));
  const desktop = replayed(skyfling, ["--headless", "--replay", recordFile]);
  const wasm = replayed(process.execPath, [headlessJs, "--replay", recordFile]);
  const outcome = desktop.status === 0 ? JSON.parse(desktop.out) : {};
  check(desktop.status === 0 && outcome.distance === kept.myhigh && outcome.ending === "LevelFailed",
        `the page's record replays on the desktop to its claims (${desktop.status}: ${desktop.out} ${desktop.err})`);
  check(wasm.status === 0 && wasm.out === desktop.out, `and under node to the same line (${wasm.status}: ${wasm.out} ${wasm.err})`);

  // Retry: the main menu offers the best run, and a tap shows it in place of play.
  for (let i = 0; i < 10 && !(await run({locate: "levelFailed/btn_Retry"})).screen; i++) await frames(30);
  await tap("levelFailed/btn_Retry");
  await frames(120);
  check(await shown("ui_MainMenu/btn_WatchBest"), "the main menu offers \"Watch your best\"");
  await tap("ui_MainMenu/btn_WatchBest");
  check(await watching(), "a tap on it shows the best run");
  const flying = await watchUntil((s) => s.gameStates === "Running" && s.meterScore > outcome.distance / 2);
  check(flying.gameStates === "Running", `the shown run flies by itself (${flying.gameStates}, ${flying.meterScore} m)`);
  await picture("watching-flight.png");
  const end = await watchUntil((s) => s.gameStates === "LevelFailed");
  check(end.gameStates === "LevelFailed" && Math.floor(end.meterScore) === outcome.distance,
        `it ends where the run ended (${end.gameStates}, ${end.meterScore} m)`);
  await picture("watching-end.png");
  await watchUntil(() => false);
  check(!(await watching()), "the showing ends by itself");
  await frames(5);
  check(await shown("ui_MainMenu/btn_WatchBest"), "play is back at the main menu, the best still offered");
  check(!(await shown("ButtonCloseWindow")), "the player's launch goes on: the daily reward stays closed");
  await picture("after-watching.png");
  const after = (await run({prefs: ["best_run", "myhigh", "coins"]})).prefs;
  check(JSON.stringify(after) === JSON.stringify(kept), "the showing left the player's save as it was");

  // A tap on the page ends a showing early.
  await tap("ui_MainMenu/btn_WatchBest");
  await frames(60);
  check(await watching(), "shown again");
  await touch("touchStart", [{x: screen.width / 2, y: screen.height / 2}]);
  await frames(1);
  await touch("touchEnd", []);
  await frames(2);
  check(!(await watching()) && (await shown("ui_MainMenu/btn_WatchBest")), "a tap ends it, back at the main menu");
  check(!warnings.some((w) => w.includes("does not match")), "a true record says nothing");

  // A kept record that claims a metre more than it flew: shown, and said in one line.
  await reopenWith("best_run", {string: claimingAMetreMore(kept.best_run)});
  await tap("ui_MainMenu/btn_WatchBest");
  check(await watching(), "the edited record is shown");
  await watchUntil(() => false);
  const said = warnings.filter((w) => w.includes("does not match"));
  check(said.length === 1 && !said[0].includes("\n"), `its end says in one line that it does not match (${said.join(" | ")})`);
} finally {
  await close();
}
finish();
