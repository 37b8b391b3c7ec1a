// The web page scoring on a real leaderboard: a skyfling-board on a free loopback port over a
// redis-server of the test's own, allowing only the page's origin; the page opened with that
// board's address; a name typed on the page's keyboard; a run thrown with real touches that
// fails. The board takes the run with its record and holds it as pending: the board screen says
// "checking…" until a skyfling-verifier, started only then, has replayed the page's record
// natively; then the run's rank shows, and the run's whole meters are on the board's top list,
// once, under that name. The main menu's "Watch the best run" then shows that run on the page.
//
// Game time moves only by frames the test asks for (?test); the board's answers come in real
// time, so the test runs frames until the board has answered, within a bound.
//
//   node board_test.mjs PAGE_DIR BOARD_EXE VERIFIER_EXE OUT_DIR      (Chromium from PATH)

import {spawn} from "node:child_process";
import {mkdirSync, mkdtempSync, rmSync} from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {checks, startBrowser, touchScreen} from "./browser.mjs";

const [pageDir, boardExe, verifierExe, outDir] = process.argv.slice(2);
if (!pageDir || !boardExe || !verifierExe || !outDir)
  throw new Error("usage: node board_test.mjs PAGE_DIR BOARD_EXE VERIFIER_EXE OUT_DIR");
mkdirSync(outDir, {recursive: true});
const root = process.env.SKYFLING_ROOT || path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

const {check, finish} = checks(outDir);

// A program started with `args`; resolves once its output has a line `ready` matches.
function started(exe, args, ready) {
  const child = spawn(exe, args, {stdio: ["ignore", "pipe", "inherit"]});
  return new Promise((resolve, reject) => {
    child.on("exit", (code) => reject(new Error(`${exe} stopped (${code})`)));
    child.stdout.on("data", (chunk) => {
      const m = ready.exec(chunk.toString());
      if (m) resolve({child, match: m});
    });
  });
}

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Redis in the test's folder, the board over it on a free port (it prints the address it serves
// first), allowing only the page's origin.
async function startBoard(folder, origin) {
  const redisPort = await freePort();
  const redis = (await started("redis-server", ["--port", String(redisPort), "--bind", "127.0.0.1", "--dir", folder,
                                                "--save", "", "--appendonly", "yes"], /Ready to accept connections/)).child;
  const redisAddress = `127.0.0.1:${redisPort}`;
  const {child, match} = await started(boardExe, ["--port", "0", "--redis", redisAddress, "--cors-origin", origin],
                                       /serving (http:\/\/[^\s]+)/);
  return {redis, board: child, address: match[1], redisAddress};
}

async function topOf(address) {
  const answer = await fetch(`${address}/v1/top?n=100`);
  return (await answer.json()).top;
}

const folder = mkdtempSync(path.join(os.tmpdir(), "skyfling-board-test-"));
const browser = await startBrowser(root, pageDir);
const programs = [];
try {
  const board = await startBoard(folder, browser.origin);
  programs.push(board.redis, board.board);
  const {page, run, open} = browser;
  const {frames, tap, throwBall} = await touchScreen(browser);

  // The first visit names the board; the next one, without it, still plays on it. (Between them
  // the tutorial is marked done, so the throw below flies without its pauses.)
  await open("&board=" + encodeURIComponent(board.address));
  await frames(2);
  check((await run({prefs: ["board_address"]})).prefs.board_address === board.address,
        "the page keeps the board's address as the setting");
  await run({prefs_set: {key: "Demo", int: 1}});
  await page.evaluate(() => Module.skyflingPrefs.settled());
  await open();
  await frames(2);
  check((await run({prefs: ["board_address"]})).prefs.board_address === board.address,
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
    check((await run({prefs: ["board_address"]})).prefs.board_address === board.address,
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

  // The page sends the score from its frames; the board answers in real time and holds the run
  // until a verifier has replayed it.
  const waitFor = async (what, ready) => {
    const until = Date.now() + 30000;
    let seen;
    while (Date.now() < until && !ready(seen = await what())) {
      await frames(5);
      await new Promise((r) => setTimeout(r, 100));
    }
    return seen;
  };
  const lastRun = await waitFor(async () => (await run({prefs: ["board_last_run"]})).prefs.board_last_run,
                                (v) => typeof v === "string" && v !== "");
  check((await run({prefs: ["board_queue"]})).prefs.board_queue === "", "the board took the run: nothing waits to be sent");
  check(lastRun.endsWith(` ${score}`), `the board took the run of ${score} m (${lastRun})`);
  check((await topOf(board.address)).length === 0, "nothing is ranked before a verifier has replayed it");

  const located = (control) => async () => (await run({locate: control})).screen;
  await waitFor(located("levelFailed/btn_Home"), (at) => !!at);
  await tap("levelFailed/btn_Home");
  await waitFor(located("btn_Leaderboard"), (at) => !!at);
  await tap("btn_Leaderboard");
  const status = async () => (await run({query: "LeaderboardPanel/status"})).text;
  check(await waitFor(status, (t) => t === `Your ${score} m run: checking…`) === `Your ${score} m run: checking…`,
        `the board screen says the run is being checked (${await status()})`);

  await page.screenshot({path: path.join(outDir, "checking.png")});
  const verifier = (await started(verifierExe, ["--redis", board.redisAddress, "--name", "page-test"],
                                  /skyfling-verifier: verifying/)).child;
  programs.push(verifier);
  const ranked = await waitFor(status, (t) => t === `Your ${score} m run: rank 1`);
  check(ranked === `Your ${score} m run: rank 1`, `once replayed, the run's rank shows (${ranked})`);
  await frames(2);
  await page.screenshot({path: path.join(outDir, "ranked.png")});

  const top = await topOf(board.address);
  const name = "WebAnn";
  const mine = top.filter((e) => e.score === score);
  check(mine.length === 1, `the board has the run's ${score} m once (${JSON.stringify(top)})`);
  check(top.length === 1 && mine.length === 1 && mine[0].rank === 1 && mine[0].name === name,
        `the board holds that one score, ranked first, under the typed name`);
  check((await run({query: "LeaderboardPanel/row0"})).text === `1.  ${name}  ${score} m`, "and the board screen lists it");

  // The main menu offers the board's best run to watch; a tap fetches its record.
  await tap("btn_BoardClose");
  await tap("Start");
  await waitFor(async () => (await run({state: true})).gameStates, (s) => s === "Ready");
  let answer = null;
  const bestRun = `${board.address}/v1/runs/${mine[0]?.run}`;
  page.on("response", (r) => { if (r.url() === bestRun) answer = r; });
  await tap("ui_MainMenu/btn_WatchBoardsBest");
  await waitFor(async () => answer, (a) => a !== null);
  check(answer !== null && answer.status() === 200 && (await answer.json()).run === mine[0]?.run,
        "the menu's \"Watch the best run\" fetches the board's best run");
  // ... and the page shows it in place of play, to the end the board ranked.
  const watching = () => page.evaluate(() => self.skyflingTest.watching());
  check(await waitFor(watching, (w) => w === true), "the page shows the board's best run");
  await frames(240);
  await page.screenshot({path: path.join(outDir, "watching.png")});
  let shown = await run({state: true});
  for (let i = 0; i < 120 && (await watching()) && shown.gameStates !== "LevelFailed"; i++) {
    await frames(60);
    if (await watching()) shown = await run({state: true});
  }
  check(shown.gameStates === "LevelFailed" && Math.trunc(shown.meterScore) === score,
        `the shown run ends where the board ranked it (${shown.gameStates}, ${shown.meterScore} m)`);
} finally {
  for (const p of programs.reverse()) p.kill();
  await browser.close();
  rmSync(folder, {recursive: true, force: true});
}
finish();
