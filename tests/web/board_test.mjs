// The web page scoring on a real leaderboard: a skyfling-board on a free loopback port with a
// SQLite file of its own, allowing only the page's origin; the page opened with that board's
// address; a name typed on the page's keyboard; a run thrown with real touches that fails; the
// run's whole meters must then be on the board's top list, once, under that name.
//
// Game time moves only by frames the test asks for (?test); the board's answers come in real
// time, so the test runs frames until the board has the score, within a bound.
//
//   node board_test.mjs PAGE_DIR BOARD_EXE OUT_DIR      (Chromium from PATH)

import {spawn} from "node:child_process";
import {mkdirSync, mkdtempSync, rmSync} from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {checks, startBrowser, touchScreen} from "./browser.mjs";

const [pageDir, boardExe, outDir] = process.argv.slice(2);
if (!pageDir || !boardExe || !outDir) throw new Error("usage: node board_test.mjs PAGE_DIR BOARD_EXE OUT_DIR");
mkdirSync(outDir, {recursive: true});
const root = process.env.SKYFLING_ROOT || path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

const {check, finish} = checks(outDir);

// The board on a free port (it prints the address it serves first); resolves once it listens.
function startBoard(folder, origin) {
  const board = spawn(boardExe, ["--port", "0", "--db", path.join(folder, "board.sqlite"), "--cors-origin", origin],
                      {stdio: ["ignore", "pipe", "inherit"]});
  return new Promise((resolve, reject) => {
    board.on("exit", (code) => reject(new Error(`skyfling-board stopped (${code})`)));
    board.stdout.on("data", (chunk) => {
      const m = /serving (http:\/\/[^\s]+)/.exec(chunk.toString());
      if (m) resolve({board, address: m[1]});
    });
  });
}

async function topOf(address) {
  const answer = await fetch(`${address}/v1/top?n=100`);
  return (await answer.json()).top;
}

const folder = mkdtempSync(path.join(os.tmpdir(), "skyfling-board-test-"));
const browser = await startBrowser(root, pageDir);
let board;
try {
  const started = await startBoard(folder, browser.origin);
  board = started.board;
  const {page, run, open} = browser;
  const {frames, tap, throwBall} = await touchScreen(browser);

  // The first visit names the board; the next one, without it, still plays on it. (Between them
  // the tutorial is marked done, so the throw below flies without its pauses.)
  await open("&board=" + encodeURIComponent(started.address));
  await frames(2);
  check((await run({prefs: ["board_address"]})).prefs.board_address === started.address,
        "the page keeps the board's address as the setting");
  await run({prefs_set: {key: "Demo", int: 1}});
  await page.evaluate(() => Module.skyflingPrefs.settled());
  await open();
  await frames(2);
  check((await run({prefs: ["board_address"]})).prefs.board_address === started.address,
        "a later visit without the parameter keeps the board");
  // A parameter that is not a usable address is refused in one line that names it, and the
  // saved board stays: a port beyond 65535, an unclosed bracket, a NUL that would cut it short.
  const said = [];
  page.on("console", (m) => said.push(m.text()));
  for (const bad of ["http://127.0.0.1:99999", "http://[::1", "\0"]) {
    said.length = 0;
    await open("&board=" + encodeURIComponent(bad));
    await frames(2);
    const named = JSON.stringify(bad);
    check(said.filter((line) => line.includes(`address ${named} is not a usable`)).length === 1,
          `?board=${encodeURIComponent(bad)} is refused in one line that names it (${said.join(" | ")})`);
    check((await run({prefs: ["board_address"]})).prefs.board_address === started.address,
          `?board=${encodeURIComponent(bad)} leaves the saved board`);
  }
  await tap("ButtonCloseWindow");

  // The name, typed on the phone's own keyboard: a tap on it gives the page's text input the
  // focus (a phone then shows its keyboard), Enter keeps it.
  await tap("btn_Leaderboard");
  await tap("btn_EditName");
  check(await page.evaluate(() => document.activeElement === Module.skyflingText.field),
        "a tap on the name gives the keyboard's input the focus");
  await page.keyboard.press("Control+A");
  await page.keyboard.type("Web;Ann");
  await frames(2);
  check((await run({query: "LeaderboardPanel/name"})).text === "Name: WebAnn_", "the typed name shows, refused characters left out");
  await page.keyboard.press("Enter");
  await frames(2);
  check((await run({prefs: ["board_name"]})).prefs.board_name === "WebAnn", "Enter keeps the name");
  check(await page.evaluate(() => document.activeElement !== Module.skyflingText.field), "and puts the keyboard away");
  await tap("btn_BoardClose");

  await tap("Start");
  await frames(240);
  check((await run({state: true})).gameStates === "Ready", "Start leads to the shooting position");
  await throwBall(0.6);

  // Unsteered, the ball comes down within a minute of game time.
  let state = await run({state: true});
  for (let i = 0; i < 60 && state.gameStates !== "LevelFailed"; i++) {
    await frames(60);
    state = await run({state: true});
  }
  check(state.gameStates === "LevelFailed", `the run fails (${state.gameStates}, ${state.meterScore} m)`);
  const score = Math.trunc(state.meterScore);

  // The page sends the score from its frames; the board answers in real time.
  let top = [], queue = null;
  const until = Date.now() + 30000;
  while (Date.now() < until && (!top.some((e) => e.score === score) || queue !== "")) {
    await frames(5);
    await new Promise((r) => setTimeout(r, 100));
    top = await topOf(started.address);
    queue = (await run({prefs: ["board_queue"]})).prefs.board_queue;
  }
  const name = "WebAnn";
  const mine = top.filter((e) => e.score === score);
  check(mine.length === 1, `the board has the run's ${score} m once (${JSON.stringify(top)})`);
  check(top.length === 1 && mine.length === 1 && mine[0].rank === 1 && mine[0].name === name,
        `the board holds that one score, ranked first, under the typed name`);
  check(queue === "", "the board's answer came back: nothing waits to be sent");
} finally {
  if (board) board.kill();
  await browser.close();
  rmSync(folder, {recursive: true, force: true});
}
finish();
