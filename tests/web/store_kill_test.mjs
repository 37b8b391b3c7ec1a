// Saved progress survives the browser going away mid-write. Each round writes a burst through
// the game's store, each write acknowledged to the game before the next is made, then closes the
// tab, crashes its renderer, or kills the whole browser (SIGKILL to every process), at once or a
// little later. The page is then opened again on the same profile:
//   - everything stored before the round is there, untouched;
//   - of the round's writes, the kept ones are the oldest ones in order (the last value of the
//     rewritten key is the last kept write's): a kill can only cut the newest writes short;
//   - a tab that goes, or a renderer or browser that dies 250 ms or more after the game's
//     acknowledgement, or at once after the page heard the browser's own, keeps every write.
// A renderer or browser that dies within milliseconds of the game's acknowledgement may lose the
// writes it had not yet handed on or put on disk: the game cannot wait for the browser, which
// answers later (on a busy machine a crashed renderer lost the last few of 20 writes).
//
//   node store_kill_test.mjs PAGE_DIR OUT_DIR      (Chromium from PATH; fails when it cannot start)

import {mkdirSync, mkdtempSync, rmSync} from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {checks, serve, spawnChromium} from "./browser.mjs";

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) throw new Error("usage: node store_kill_test.mjs PAGE_DIR OUT_DIR");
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
    if (round.end === "tab") {
      await page.close();
    } else if (round.end === "renderer") {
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
  const {run} = await openGame();
  await checkAfter(run, rounds.length - 1);
  await browser.close();
  browser = null;
} finally {
  if (browser) await browser.kill();
  server.kill();
  rmSync(profile, {recursive: true, force: true});
}
finish();
