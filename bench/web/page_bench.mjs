// The web page's speed in headless Chromium (software WebGL, so figures are relative): the time
// from navigation to the game's first frame on a player's first visit to the page (a 390x844
// phone at 3 pixels per point), then at a phone's 360x640 frames per second in flight (one game
// frame and one draw per animation frame) and the draw calls' own CPU time per frame. Then a
// player's page (time running, the 3D scene's resolution following the frame time) in flight on a
// small phone and on a tall 3× one: its frames per second and the game's speed.
//
//   make web-bench        (or: node page_bench.mjs PAGE_DIR from build-web/browser-test)

import path from "node:path";
import {fileURLToPath} from "node:url";
import {measureLiveFlight, SCREENS, startBrowser} from "./browser.mjs";

const [pageDir] = process.argv.slice(2);
if (!pageDir) throw new Error("usage: node page_bench.mjs PAGE_DIR");
const root = process.env.SKYFLING_ROOT || path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const FIRST_VISITS = 7;
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

{
  const {firstVisit, close} = await startBrowser(root, pageDir, SCREENS["390x844@3"]);
  try {
    const starts = [];
    for (let i = 0; i < FIRST_VISITS; i++) starts.push(await firstVisit());
    console.log(`time to first frame:      ${median(starts).toFixed(0)} ms after navigation on a first visit, 390x844@3 ` +
                `(median of ${FIRST_VISITS}; ${Math.min(...starts).toFixed(0)} to ${Math.max(...starts).toFixed(0)})`);
  } finally {
    await close();
  }
}

const {page, open, run, close} = await startBrowser(root, pageDir);
try {
  await open();
  // Into flight through the host's script (the test plays it with touches; here only speed counts).
  for (const line of [
    {prefs_set: {key: "Demo", int: 1}}, {frames: 2}, {click: "ButtonCloseWindow"}, {frames: 3},
    {click: "Start"}, {frames: 240}, {press: "btn_Shoot"},
    {until: {fill_at_least: 0.9, path: "shootBar/filler"}, max_frames: 300}, {release: "btn_Shoot"}, {frames: 60},
  ]) await run(line);
  const flying = await run({state: true});
  if (flying.gameStates !== "Running") throw new Error(`not in flight: ${flying.gameStates}`);

  const fps = await page.evaluate(async () => {
    const n = 120, start = performance.now();
    let i = 0;
    await new Promise((done) => {
      const step = () => {
        self.skyflingTest.run('{"frames": 1}');
        if (++i < n) requestAnimationFrame(step); else done();
      };
      requestAnimationFrame(step);
    });
    return n * 1000 / (performance.now() - start);
  });
  const drawMs = await page.evaluate(() => {
    const rounds = [];
    for (let r = 0; r < 5; r++) rounds.push(Module.ccall("skyfling_time_draws", "number", ["number"], [60]) / 60);
    return rounds.sort((a, b) => a - b)[2];
  });
  console.log(`flight, 360x640:          ${fps.toFixed(1)} frames per second`);
  console.log(`draw calls, CPU per frame: ${drawMs.toFixed(2)} ms (median of 5 rounds of 60)`);
} finally {
  await close();
}
for (const screen of ["360x640", "390x844@3"]) {
  const {fps, speed} = await measureLiveFlight(root, pageDir, SCREENS[screen], 3000);
  console.log(`live flight, ${screen}:`.padEnd(26) + `${fps.toFixed(1)} frames per second, game speed ${speed.toFixed(2)}`);
}
