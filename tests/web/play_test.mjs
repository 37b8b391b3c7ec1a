// The web page played in headless Chromium with real touch events, as a phone would: close the
// daily reward, tap Start, hold the shoot button, release, steer with a drag; the game must be
// Running with a distance flown. Screenshots of the pre-menu and of the flight must show a
// picture; a reload must find the coins and the best distance kept.
//
// Game time moves only by frames the test asks for (the page is opened with ?test), never by
// waiting: software rendering is slow, and the same frames must give the same game.
//
//   node play_test.mjs PAGE_DIR OUT_DIR      (Chromium from PATH; fails when it cannot start)

import {spawn, execFileSync} from "node:child_process";
import {mkdirSync, writeFileSync} from "node:fs";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {chromium} from "playwright-core";

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) throw new Error("usage: node play_test.mjs PAGE_DIR OUT_DIR");
mkdirSync(outDir, {recursive: true});
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const CSS_WIDTH = 360, CSS_HEIGHT = 640;

function findChromium() {
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try { return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim(); } catch {}
  }
  throw new Error("no Chromium on PATH (scripts/install-deps.sh web installs Debian's)");
}

// The page's server on a free port; resolves to its address once it prints it.
function serve() {
  const server = spawn("python3", [path.join(root, "scripts/web/serve.py"), pageDir], {stdio: ["ignore", "pipe", "inherit"]});
  return new Promise((resolve, reject) => {
    server.on("exit", (code) => reject(new Error(`the page's server stopped (${code})`)));
    server.stdout.on("data", (chunk) => {
      const m = /http:\/\/[^\s]+\//.exec(chunk.toString());
      if (m) resolve({server, url: m[0]});
    });
  });
}

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}

const {server, url} = await serve();
const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--no-sandbox"],
});
try {
  const context = await browser.newContext({
    viewport: {width: CSS_WIDTH, height: CSS_HEIGHT}, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  page.on("console", (m) => { if (m.type() === "warning" || m.type() === "error") console.log(`page: ${m.text()}`); });
  const cdp = await context.newCDPSession(page);

  async function open() {
    const started = Date.now();
    await page.goto(url + "?test");
    await page.waitForFunction(() => self.skyflingStartedAt !== undefined, null, {timeout: 120000});
    return {wallMs: Date.now() - started, pageMs: await page.evaluate(() => self.skyflingStartedAt)};
  }
  // One script line for the host; its printed answer, parsed when it is one JSON line.
  async function run(line) {
    const printed = await page.evaluate((l) => self.skyflingTest.run(l), JSON.stringify(line));
    if (printed.startsWith("error:")) throw new Error(`${JSON.stringify(line)}: ${printed}`);
    return printed.trim() ? JSON.parse(printed.trim().split("\n").pop()) : null;
  }
  const frames = (n) => run({frames: n});
  // Canvas pixels (y up) to the page's CSS pixels (y down): the canvas fills the page at ratio 1.
  const toCss = ([x, y]) => ({x: x, y: CSS_HEIGHT - y});
  async function where(control) {
    const at = (await run({locate: control})).screen;
    if (!at) throw new Error(`${control} is not on the screen`);
    return toCss(at);
  }
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", {type, touchPoints: points.map((p) => ({...p, id: 1}))});
  async function tap(control) {
    const at = await where(control);
    await touch("touchStart", [at]);
    await frames(1);
    await touch("touchEnd", []);
    await frames(2);
  }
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

  const first = await open();
  console.log(`time to first frame: ${first.pageMs.toFixed(0)} ms after navigation (${first.wallMs} ms wall)`);
  await frames(2);
  await screenshot("pre-menu.png");
  await tap("ButtonCloseWindow");
  check((await run({query: "ButtonCloseWindow"})).active === false, "the daily reward closes at a touch");
  await tap("Start");
  await frames(240);
  check((await run({state: true})).gameStates === "Ready", "Start leads to the shooting position");

  const shoot = await where("btn_Shoot");
  await touch("touchStart", [shoot]);
  let fill = 0;
  for (let i = 0; i < 60 && fill < 0.6; i++) {
    await frames(5);
    fill = (await run({query: "shootBar/filler"})).fill;
  }
  check(fill >= 0.6, `holding the shoot button fills the bar (${fill})`);
  await touch("touchEnd", []);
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

  // Frames per second of real time in flight, drawn as a phone would.
  const fps = await page.evaluate(async () => {
    const start = performance.now();
    let n = 0;
    await new Promise((done) => {
      const step = () => {
        self.skyflingTest.run('{"frames": 1}');
        if (++n < 60) requestAnimationFrame(step); else done();
      };
      requestAnimationFrame(step);
    });
    return 60000 / (performance.now() - start);
  });
  console.log(`flight at ${CSS_WIDTH}x${CSS_HEIGHT}: ${fps.toFixed(1)} frames per second (software rendering)`);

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
  await browser.close();
  server.kill();
}
writeFileSync(path.join(outDir, "result.txt"), failures ? "failed\n" : "passed\n");
if (failures) {
  console.log(`${failures} check(s) failed`);
  process.exit(1);
}
console.log("all checks passed");
