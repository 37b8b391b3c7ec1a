// What the browser tests and benchmarks share: the built page served on a free port and Debian's
// Chromium from PATH, headless, with software WebGL, holding a phone-sized page opened with
// ?test (game time moves only by the host's script lines).

import {spawn, execFileSync} from "node:child_process";
import {writeFileSync} from "node:fs";
import path from "node:path";
import {chromium} from "playwright-core";

export const CSS_WIDTH = 360, CSS_HEIGHT = 640;
// Software WebGL, as on a machine without a GPU.
const CHROMIUM_FLAGS = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--no-sandbox"];

export function findChromium() {
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try { return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim(); } catch {}
  }
  throw new Error("no Chromium on PATH (scripts/install-deps.sh web installs Debian's)");
}

// The page's server; resolves to it and its address once it prints one.
export function serve(root, pageDir) {
  const server = spawn("python3", [path.join(root, "scripts/web/serve.py"), pageDir], {stdio: ["ignore", "pipe", "inherit"]});
  return new Promise((resolve, reject) => {
    server.on("exit", (code) => reject(new Error(`the page's server stopped (${code})`)));
    server.stdout.on("data", (chunk) => {
      const m = /http:\/\/[^\s]+\//.exec(chunk.toString());
      if (m) resolve({server, url: m[0]});
    });
  });
}

// Serves the page, starts Chromium (an error when it cannot), opens a touch-screen phone's
// context. close() ends both.
export async function startBrowser(root, pageDir) {
  const {server, url} = await serve(root, pageDir);
  let browser;
  try {
    browser = await chromium.launch({
      executablePath: findChromium(),
      args: CHROMIUM_FLAGS,
    });
  } catch (e) {
    server.kill();
    throw e;
  }
  const context = await browser.newContext({
    viewport: {width: CSS_WIDTH, height: CSS_HEIGHT}, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  page.on("console", (m) => { if (m.type() === "warning" || m.type() === "error") console.log(`page: ${m.text()}`); });

  // Loads the test page (`query` adds parameters: "&board=...") and waits for the game's first
  // frame; the time it took.
  async function open(query = "") {
    const started = Date.now();
    await page.goto(url + "?test" + query);
    await page.waitForFunction(() => self.skyflingStartedAt !== undefined, null, {timeout: 120000});
    return {wallMs: Date.now() - started, pageMs: await page.evaluate(() => self.skyflingStartedAt)};
  }
  // One script line for the host; its last printed JSON line, parsed.
  async function run(line) {
    const printed = await page.evaluate((l) => self.skyflingTest.run(l), JSON.stringify(line));
    if (printed.startsWith("error:")) throw new Error(`${JSON.stringify(line)}: ${printed}`);
    return printed.trim() ? JSON.parse(printed.trim().split("\n").pop()) : null;
  }
  async function close() {
    await browser.close();
    server.kill();
  }
  return {context, page, origin: new URL(url).origin, open, run, close};
}

// A finger on the page, as a phone's touch screen gives it (Chromium's touch events), and the
// frames the host runs in between.
export async function touchScreen({context, page, run}) {
  const cdp = await context.newCDPSession(page);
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
  // Holds the shoot button until the bar is filled at least `fill`, then lets go; the fill reached.
  async function throwBall(fill) {
    await touch("touchStart", [await where("btn_Shoot")]);
    let reached = 0;
    for (let i = 0; i < 60 && reached < fill; i++) {
      await frames(5);
      reached = (await run({query: "shootBar/filler"})).fill;
    }
    await touch("touchEnd", []);
    return reached;
  }
  return {frames, where, touch, tap, throwBall};
}

// A headless Chromium of our own process (in a process group of its own) over a profile folder
// that outlives it, connected over its debugging port: kill() ends the browser and every one of
// its processes at once, as a crash or a phone reclaiming memory would, and a later start on the
// same folder finds what the browser had stored.
export async function spawnChromium(profileDir) {
  const child = spawn(findChromium(), ["--headless=new", `--user-data-dir=${profileDir}`, "--remote-debugging-port=0",
    "--no-first-run", "--no-default-browser-check", ...CHROMIUM_FLAGS, "about:blank"],
    {detached: true, stdio: ["ignore", "ignore", "pipe"]});
  const exited = new Promise((resolve) => child.on("exit", resolve));
  // A test stopped from outside (a timeout) takes its browser along.
  const killGroup = () => { try { process.kill(-child.pid, "SIGKILL"); } catch {} };
  const stopped = () => { killGroup(); process.exit(1); };
  process.once("SIGTERM", stopped).once("SIGINT", stopped);
  child.on("exit", () => process.off("SIGTERM", stopped).off("SIGINT", stopped));
  const endpoint = await new Promise((resolve, reject) => {
    let said = "";
    const timer = setTimeout(() => reject(new Error(`Chromium did not start: ${said}`)), 60000);
    child.on("exit", (code) => reject(new Error(`Chromium stopped (${code}): ${said}`)));
    child.stderr.on("data", (chunk) => {
      if (said === null) return;  // started: the rest of what it says is drained unread
      said += chunk.toString();
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(said);
      if (m) {
        said = null;
        clearTimeout(timer);
        resolve(m[1]);
      }
    });
  });
  const browser = await chromium.connectOverCDP(endpoint);
  return {
    context: browser.contexts()[0],
    async kill() {
      killGroup();
      await exited;
    },
    // Quits the browser as a user would: it writes out what it holds and ends.
    async close() {
      const cdp = await browser.newBrowserCDPSession();
      await cdp.send("Browser.close").catch(() => {});
      await exited;
    },
  };
}

// The checks of a browser test: each prints one line; finish() writes the verdict into OUT_DIR
// beside the pictures and ends the process with its status.
export function checks(outDir) {
  let failures = 0;
  return {
    check(ok, what) {
      console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
      if (!ok) failures++;
    },
    finish() {
      writeFileSync(path.join(outDir, "result.txt"), failures ? "failed\n" : "passed\n");
      if (failures) {
        console.log(`${failures} check(s) failed`);
        process.exit(1);
      }
      console.log("all checks passed");
    },
  };
}
