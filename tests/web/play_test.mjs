// The web page played in headless Chromium with real touch events, as a phone would: close the
// daily reward, tap Start, hold the shoot button, release, steer with a drag; the game must be
// Running with a distance flown. Screenshots of the pre-menu and of the flight must show a
// picture; a reload must find the coins and the best distance kept.
//
// Game time moves only by frames the test asks for (the page is opened with ?test), never by
// waiting: software rendering is slow, and the same frames must give the same game.
//
//   node play_test.mjs PAGE_DIR OUT_DIR      (Chromium from PATH; fails when it cannot start)

import {mkdirSync} from "node:fs";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {checks, CSS_HEIGHT, CSS_WIDTH, startBrowser, touchScreen} from "./browser.mjs";

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) throw new Error("usage: node play_test.mjs PAGE_DIR OUT_DIR");
mkdirSync(outDir, {recursive: true});
const root = process.env.SKYFLING_ROOT || path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

const {check, finish} = checks(outDir);

const {context, page, open, run, close} = await startBrowser(root, pageDir);
try {
  const {frames, touch, tap, throwBall} = await touchScreen({context, page, run});
  // The screenshot has a picture: many colours, not one flat fill.
  async function screenshot(name) {
    const png = await page.screenshot({path: path.join(outDir, name)});
    const colours = await page.evaluate(async (b64) => {
      const img = new Image();
      img.src = "data:image/png;base64," + b64;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height), g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      const d = g.getImageData(0, 0, img.width, img.height).data, seen = new Set();
      for (let i = 0; i < d.length; i += 4 * 7) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
      return seen.size;
    }, png.toString("base64"));
    check(colours > 50, `${name} shows a picture (${colours} colours sampled)`);
  }

  await open();
  await frames(2);
  await screenshot("pre-menu.png");
  await tap("ButtonCloseWindow");
  check((await run({query: "ButtonCloseWindow"})).active === false, "the daily reward closes at a touch");
  await tap("Start");
  await frames(240);
  check((await run({state: true})).gameStates === "Ready", "Start leads to the shooting position");

  const fill = await throwBall(0.6);
  check(fill >= 0.6, `holding the shoot button fills the bar (${fill})`);
  await frames(30);
  // A drag on the world steers the ball.
  const from = {x: CSS_WIDTH / 2, y: CSS_HEIGHT * 0.6};
  await touch("touchStart", [from]);
  for (let i = 1; i <= 10; i++) {
    await frames(2);
    await touch("touchMove", [{x: from.x + 6 * i, y: from.y - 3 * i}]);
  }
  await touch("touchEnd", []);
  await frames(30);
  const flying = await run({state: true});
  check(flying.gameStates === "Running", `the ball flies (${flying.gameStates})`);
  check(flying.meterScore > 0, `a distance is flown (${flying.meterScore} m)`);
  await screenshot("flight.png");

  const kept = (await run({prefs: ["coins", "myhigh"]})).prefs;
  check(kept.myhigh > 0, `the best distance is saved (${kept.myhigh})`);
  // The browser commits the last writes to disk before the reload tears the page down.
  await page.evaluate(() => Module.skyflingPrefs.settled());
  await open();
  await frames(2);
  const back = (await run({prefs: ["coins", "myhigh"]})).prefs;
  check(back.coins === kept.coins && back.myhigh === kept.myhigh,
        `a reload keeps coins and best (${JSON.stringify(kept)} -> ${JSON.stringify(back)})`);
} finally {
  await close();
}
finish();
