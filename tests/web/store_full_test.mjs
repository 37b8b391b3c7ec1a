// The page on full storage keeps the session. The page is opened on a profile whose storage has
// no room left (the browser's quota for the page cut to nothing, as a full disk does): it says in
// its notice that progress cannot be saved right now, the game plays a record-beating run all the
// same, and the page's writes still settle. Once there is room again the page saves what it kept,
// unasked, and takes its notice down; opened again, the page has the run's record and coins.
//
//   node store_full_test.mjs PAGE_DIR OUT_DIR      (Chromium from PATH)

import {mkdirSync, mkdtempSync, rmSync} from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {checks, flyUntilFailed, serve, spawnChromium} from "./browser.mjs";

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) throw new Error("usage: node store_full_test.mjs PAGE_DIR OUT_DIR");
mkdirSync(outDir, {recursive: true});
const root = process.env.SKYFLING_ROOT || path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const {check, finish} = checks(outDir);

const {server, url} = await serve(root, pageDir);
const profile = mkdtempSync(path.join(os.tmpdir(), "skyfling-full-"));
const origin = new URL(url).origin;
let browser = await spawnChromium(profile);

// A tab with the game started on the test page; `beforeLoad` runs on its DevTools session first.
async function openGame(beforeLoad = async () => {}) {
  const page = await browser.context.newPage();
  const cdp = await browser.context.newCDPSession(page);
  await beforeLoad(cdp);
  await page.goto(url + "?test");
  await page.waitForFunction(() => self.skyflingStartedAt !== undefined, null, {timeout: 120000});
  const run = async (line) => {
    const printed = await page.evaluate((l) => self.skyflingTest.run(l), JSON.stringify(line));
    return printed.trim() ? JSON.parse(printed.trim().split("\n").pop()) : null;
  };
  const frames = (n) => run({frames: n});
  // Past the daily reward and Start to the shooting position.
  const toReady = async () => {
    await frames(3);
    if ((await run({query: "ButtonCloseWindow"})).active) {
      await run({click: "ButtonCloseWindow"});
      await frames(3);
    }
    await run({click: "Start"});
    for (let i = 0; i < 60 && (await run({state: true})).gameStates !== "Ready"; i++) await frames(10);
    await frames(10);
  };
  return {page, cdp, run, frames, toReady};
}
const notice = (page) => page.evaluate(() => {
  const n = document.getElementById("notice");
  return n.style.display === "block" ? n.textContent : "";
});
// Whether the page's writes come to an end within the time (they never did on a full disk).
const settles = (page) => page.evaluate(() => Promise.race([
  Module.skyflingPrefs.settled().then(() => true), new Promise((r) => setTimeout(() => r(false), 10000))]));

try {
  // A first visit that saves as usual: the tutorial and the power-ups' first hints seen, so that
  // nothing stops the flight to teach, and some coins.
  const first = await openGame();
  for (const key of ["Demo", "speedBoost", "coinDouble", "potion", "multiplyScore"]) await first.run({prefs_set: {key, int: 1}});
  await first.run({prefs_set: {key: "coins", int: 40}});
  check(await settles(first.page), "a first visit's writes settle");
  // The browser reads the page's quota once it opens its storage: the full disk comes with the
  // next start of the browser.
  await browser.close();
  browser = await spawnChromium(profile);

  const {page, cdp, run, frames, toReady} = await openGame((cdp) => cdp.send("Storage.overrideQuotaForOrigin", {origin, quotaSize: 1}));
  await toReady();
  check(await settles(page), "on the full storage the page's first writes settle");
  const state = await flyUntilFailed(run);
  const earned = (await run({prefs: ["myhigh", "coins"]})).prefs;
  check(state.gameStates === "LevelFailed" && earned.myhigh > 0 && earned.coins >= 40,
        `a record-beating run ends on the full storage (${state.gameStates}, ${JSON.stringify(earned)})`);
  check(await settles(page), "the page's writes settle while the browser refuses them");
  const said = await notice(page);
  check(said.includes("cannot be saved right now") && said.includes("saved as soon as there is room"),
        `the page says progress cannot be saved right now and will be when there is room ("${said}")`);
  await frames(70);
  check((await run({state: true})).coins === state.coins, "the game plays on with the run's coins");

  await cdp.send("Storage.overrideQuotaForOrigin", {origin});  // room again
  let saved = false;
  for (let i = 0; i < 40 && !saved; i++) {
    await new Promise((r) => setTimeout(r, 250));
    saved = (await notice(page)) === "" && (await page.evaluate(() => Module.skyflingPrefs.error)) === "";
  }
  check(saved, "with room again the page saves what it kept and takes its notice down");
  check(await settles(page), "and its writes settle");
  await page.close();

  const again = await openGame();
  const back = (await again.run({prefs: ["myhigh", "coins"]})).prefs;
  check(back.myhigh === earned.myhigh && back.coins === earned.coins,
        `opened again, the page has the run's record and coins (${JSON.stringify(back)} for ${JSON.stringify(earned)})`);
  await again.page.close();
} finally {
  if (browser) await browser.close();
  server.kill();
  rmSync(profile, {recursive: true, force: true});
}
finish();
