// What the browser tests and benchmarks share: the built page served on a free port and Debian's
// Chromium from PATH, headless, with software WebGL, holding a phone-sized page opened with
// ?test (game time moves only by the host's script lines).

import {spawn, execFileSync} from "node:child_process";
import path from "node:path";
import {chromium} from "playwright-core";

export const CSS_WIDTH = 360, CSS_HEIGHT = 640;

function findChromium() {
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try { return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim(); } catch {}
  }
  throw new Error("no Chromium on PATH (scripts/install-deps.sh web installs Debian's)");
}

// The page's server; resolves to it and its address once it prints one.
function serve(root, pageDir) {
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
      args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--no-sandbox"],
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

  // Loads the test page and waits for the game's first frame; the time it took.
  async function open() {
    const started = Date.now();
    await page.goto(url + "?test");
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
  return {context, page, open, run, close};
}
