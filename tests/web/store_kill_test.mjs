// Saved progress survives the browser going away mid-write. Two kinds of rounds, each ending by
// closing the tab, crashing its renderer, or killing the whole browser (SIGKILL to every process);
// the page is then opened again on the same profile.
//
// Bursts: writes made through the game's store one call at a time (each its own transaction, as
// the menus write), each acknowledged to the game before the next is made, then the end at once
// or a little later:
//   - everything stored before the round is there, untouched;
//   - of the round's writes, the kept ones are the oldest ones in order (the last value of the
//     rewritten key is the last kept write's): a kill can only cut the newest writes short;
//   - a tab that goes, or a renderer or browser that dies 250 ms or more after the game's
//     acknowledgement, or at once after the page heard the browser's own, keeps every write.
// A renderer or browser that dies within milliseconds of the game's acknowledgement may lose the
// writes it had not yet handed on or put on disk: the game cannot wait for the browser, which
// answers later (on a busy machine a crashed renderer lost the last few of 20 writes).
//
// Flights: a record-beating run, thrown and flown on the page until it fails; its end saves the
// record and the run's coins in one batch, which the game acknowledges. The end comes after a
// random delay from 0 to 3 s (an end drawn at random too). Once the delay is 250 ms or more, or
// the tab was closed, the record and the coins are the acknowledged ones; before that, they are
// those or the ones of before the run, never half of the batch; everything older is kept.
//
//   node store_kill_test.mjs PAGE_DIR OUT_DIR [FLIGHTS [SEED]]   (Chromium from PATH)
// FLIGHTS defaults to the tests' short run (4); the reliability campaign runs 200.

import {mkdirSync, mkdtempSync, rmSync} from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {checks, flyUntilFailed, serve, spawnChromium} from "./browser.mjs";

const [pageDir, outDir, flightsArg, seedArg] = process.argv.slice(2);
if (!pageDir || !outDir) throw new Error("usage: node store_kill_test.mjs PAGE_DIR OUT_DIR [FLIGHTS [SEED]]");
// The tests' short run draws, from seed 7, a renderer crash and a browser kill each before and
// after the 250 ms.
const FLIGHTS = Number(flightsArg ?? 4), SEED = Number(seedArg ?? 7);
mkdirSync(outDir, {recursive: true});
const root = process.env.SKYFLING_ROOT || path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

// end: what goes; afterMs: the wait after the last acknowledgement; stored: wait first for the
// browser's own acknowledgement; keepsAll: no write of the round may be lost.
const rounds = [
  {what: "the tab closed at once", end: "tab", afterMs: 0, keepsAll: true},
  {what: "the tab's renderer crashed at once", end: "renderer", afterMs: 0, keepsAll: false},
  {what: "the tab's renderer crashed 250 ms later", end: "renderer", afterMs: 250, keepsAll: true},
  {what: "the browser killed at once", end: "browser", afterMs: 0, keepsAll: false},
  {what: "the browser killed 10 ms later", end: "browser", afterMs: 10, keepsAll: false},
  {what: "the browser killed 250 ms later", end: "browser", afterMs: 250, keepsAll: true},
  {what: "the browser killed 1 s later", end: "browser", afterMs: 1000, keepsAll: true},
  {what: "the browser killed once the page heard it stored", end: "browser", stored: true, keepsAll: true},
];
const WRITES = 20;

const {check, finish} = checks(outDir);

const {server, url} = await serve(root, pageDir);
const profile = mkdtempSync(path.join(os.tmpdir(), "skyfling-kill-"));
let browser = null;
let stored = new Map();  // what the store held when the round began, key -> value

// A tab with the game started on the test page (its time moves only when asked).
async function openGame() {
  browser = browser || await spawnChromium(profile);
  const page = await browser.context.newPage();
  page.on("console", (m) => { if (m.type() === "error") console.log(`page: ${m.text()}`); });
  await page.goto(url + "?test");
  await page.waitForFunction(() => self.skyflingStartedAt !== undefined, null, {timeout: 120000});
  const run = async (line) => {
    const printed = await page.evaluate((l) => self.skyflingTest.run(l), JSON.stringify(line));
    return printed.trim() ? JSON.parse(printed.trim().split("\n").pop()) : null;
  };
  return {page, run};
}

const roundKey = (r, i) => `kill_${r}_${i}`;
const roundValue = (r, i) => r * 1000 + i;

// Reads the store back after round r and holds it to the rules above.
async function checkAfter(run, r) {
  const round = rounds[r];
  const mine = Array.from({length: WRITES}, (_, i) => roundKey(r, i + 1));
  const back = (await run({prefs: [...stored.keys(), ...mine, "kill_last"]})).prefs;
  const earlierLost = [...stored.keys()].filter((k) => k !== "kill_last" && back[k] !== stored.get(k));
  check(earlierLost.length === 0, `after ${round.what}, the ${stored.size} values stored before are kept` +
        (earlierLost.length ? ` (lost: ${earlierLost.join(", ")})` : ""));
  const kept = mine.findIndex((k, i) => back[k] !== `value ${roundValue(r, i + 1)}`);
  const count = kept < 0 ? WRITES : kept;
  // The writes went kill_last, then the round's own key, for each value: the rewritten key may
  // be one write ahead of the last kept own key.
  const lasts = [count ? roundValue(r, count) : (stored.get("kill_last") ?? null)];
  if (count < WRITES) lasts.push(roundValue(r, count + 1));
  const inOrder = mine.slice(count).every((k) => back[k] === null) && lasts.includes(back.kill_last);
  check(inOrder, `after ${round.what}, the kept writes are the oldest ${count} in order (last value ${back.kill_last})`);
  check(!round.keepsAll || count === WRITES, `after ${round.what}, ${count} of the ${WRITES} acknowledged writes are kept`);
  stored = new Map(Object.entries(back).filter(([, v]) => v !== null));
}

// Ends the round as `end` says: the tab closes, its renderer crashes, or the browser is killed.
async function endRound(page, end) {
  if (end === "tab") {
    await page.close();
  } else if (end === "renderer") {
    const cdp = await page.context().newCDPSession(page);
    const crashed = new Promise((resolve) => page.once("crash", resolve));
    cdp.send("Page.crash").catch(() => {});  // never answered: the renderer is gone
    await crashed;
    await page.close();
  } else {
    await browser.kill();
    browser = null;
  }
}

// The same draws on every run of the test: a small generator of its own (xorshift), its seed
// scattered over the 32 bits first.
function drawer(seed) {
  let x = Math.imul(seed, 2654435761) >>> 0 || 1;
  const next = () => {
    x ^= x << 13; x >>>= 0; x ^= x >>> 17; x ^= x << 5; x >>>= 0;
    return x / 4294967296;
  };
  for (let i = 0; i < 4; i++) next();
  return next;
}

// From the page's start to a failed record-beating run: the acknowledged record and coins, and
// those of before the throw.
async function flyARecord(run) {
  const frames = (n) => run({frames: n});
  // The tutorial and the power-ups' first hints seen (the scene reloaded to read them): nothing
  // stops the flight to teach.
  for (const key of ["Demo", "speedBoost", "coinDouble", "potion", "multiplyScore"]) await run({prefs_set: {key, int: 1}});
  await run({call: "Ui_Manager.OnRestart", args: [true]});
  await frames(3);
  if ((await run({query: "ButtonCloseWindow"})).active) {
    await run({click: "ButtonCloseWindow"});
    await frames(3);
  }
  for (let i = 0; i < 60 && (await run({state: true})).gameStates !== "Ready"; i++) await frames(10);
  await frames(10);
  await run({prefs_set: {key: "myhigh", int: 0}});  // every meter of the flight beats it
  const before = (await run({prefs: ["myhigh", "coins"]})).prefs;
  const state = await flyUntilFailed(run);
  if (state.gameStates !== "LevelFailed") throw new Error(`the flight did not end (${state.gameStates})`);
  const acknowledged = (await run({prefs: ["myhigh", "coins"]})).prefs;
  const refused = (await run({query: "saveNotice"})).active;
  if (refused || !(acknowledged.myhigh > 0)) throw new Error(`the run's end was not saved (${JSON.stringify(acknowledged)})`);
  return {before, acknowledged};
}

const kDurableAfterMs = 250;
// The delays the figures are told in: the moment within which a kill may lose the newest batch,
// then the bands that earlier campaigns counted their kills in.
const kBands = [[0, kDurableAfterMs], [kDurableAfterMs, 1000], [1000, 2000], [2000, 3000]];
const bandOf = (ms) => kBands.findIndex(([from, to]) => ms >= from && ms < to);
// For each end and band: the flights ended so, and those that lost the run's batch.
const byEnd = Object.fromEntries(["tab", "renderer", "browser"].map((end) => [end, kBands.map(() => ({flights: 0, lost: 0}))]));
const figures = {flights: 0, kept: 0, lostWhole: 0, olderLost: 0};

try {
  for (const [r, round] of rounds.entries()) {
    const {page, run} = await openGame();
    if (r > 0) await checkAfter(run, r - 1);
    // One key rewritten by every write, one new key per write; each write is its own call, so
    // the last ones are acknowledged just before the end comes.
    for (let i = 1; i <= WRITES; i++) {
      for (const line of [{key: "kill_last", int: roundValue(r, i)}, {key: roundKey(r, i), string: `value ${roundValue(r, i)}`}]) {
        const answer = await run({prefs_set: line});
        if (answer && answer.warning) throw new Error(`the store refused ${line.key}: ${answer.warning}`);
      }
    }
    if (round.stored) await page.evaluate(() => Module.skyflingPrefs.settled());
    if (round.afterMs) await new Promise((resolve) => setTimeout(resolve, round.afterMs));
    await endRound(page, round.end);
  }
  {
    const {run} = await openGame();
    await checkAfter(run, rounds.length - 1);
  }

  const draw = drawer(SEED);
  let last = null;  // the flight before: its values, delay and end
  for (let f = 0; f <= FLIGHTS; f++) {
    const {page, run} = await openGame();
    if (last) {
      const back = (await run({prefs: [...stored.keys(), "myhigh", "coins"]})).prefs;
      const ended = {myhigh: back.myhigh, coins: back.coins};
      const older = [...stored.keys()].filter((k) => back[k] !== stored.get(k));
      check(older.length === 0, `after flight ${f} (${last.end} ${last.afterMs} ms), the ${stored.size} values stored before it are kept` +
            (older.length ? ` (lost: ${older.join(", ")})` : ""));
      const same = (a) => back.myhigh === a.myhigh && back.coins === a.coins;
      const keptAll = same(last.acknowledged);
      const mustKeep = last.end === "tab" || last.afterMs >= kDurableAfterMs;
      check(keptAll || (!mustKeep && same(last.before)),
            `after flight ${f} (${last.end} ${last.afterMs} ms), the record and coins are ${mustKeep ? "the acknowledged ones" :
              "the acknowledged ones or those of before the run"}: ${JSON.stringify(ended)} for ${JSON.stringify(last.acknowledged)}` +
            ` (before ${JSON.stringify(last.before)})`);
      figures.kept += keptAll ? 1 : 0;
      const lostWhole = !keptAll && same(last.before);
      figures.lostWhole += lostWhole ? 1 : 0;
      figures.olderLost += older.length;
      byEnd[last.end][bandOf(last.afterMs)].lost += lostWhole ? 1 : 0;
    }
    if (f === FLIGHTS) {
      await browser.close();
      browser = null;
      break;
    }
    const {before, acknowledged} = await flyARecord(run);
    stored = new Map(Object.entries((await run({prefs: [...stored.keys()]})).prefs).filter(([, v]) => v !== null));
    const end = ["tab", "renderer", "browser"][Math.floor(draw() * 3)];
    const afterMs = Math.floor(draw() * 3000);
    await new Promise((resolve) => setTimeout(resolve, afterMs));
    await endRound(page, end);
    figures.flights++;
    byEnd[end][bandOf(afterMs)].flights++;
    last = {before, acknowledged, end, afterMs};
  }
  const endedBy = (end) => byEnd[end].reduce((n, cell) => n + cell.flights, 0);
  console.log(`${figures.flights} record-beating flights ended at random delays of 0 to 3 s (tab ${endedBy("tab")},` +
              ` renderer ${endedBy("renderer")}, browser ${endedBy("browser")}): ${figures.kept} kept the run's` +
              ` acknowledged record and coins, ${figures.lostWhole} lost the run's batch whole within ${kDurableAfterMs} ms,` +
              ` ${figures.olderLost} values stored before a flight were lost`);
  for (const [end, cells] of Object.entries(byEnd)) {
    console.log(`  ${end}: ` + cells.map((cell, b) => `${kBands[b][0]}-${kBands[b][1]} ms ${cell.flights}` +
                                          (cell.lost ? ` (${cell.lost} lost the batch whole)` : "")).join(", "));
  }
} finally {
  if (browser) await browser.kill();
  server.kill();
  rmSync(profile, {recursive: true, force: true});
}
finish();
