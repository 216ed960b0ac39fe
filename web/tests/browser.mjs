// Drives the web build in Debian's Chromium, headless, over the DevTools protocol
// (puppeteer-core, which brings no browser of its own). Shared by the browser test
// and its benchmark.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { startServer } from "../tools/serve.mjs";

export const WWW = resolve(process.env.WOOF_WWW || "build-web/www");
// The store's entry in the page's storage, as the game opens it.
export const STORE_ENTRY = "woofdales:/data/Common/common.conf#CommonData";

async function loadPuppeteer() {
  const modules = resolve(process.env.WOOF_NODE_MODULES || "build-web/node/node_modules");
  const require = createRequire(join(modules, "noop.js"));
  const entry = require.resolve("puppeteer-core");
  const loaded = await import(pathToFileURL(entry).href);
  return loaded.default || loaded;
}

// Chromium from a setting or the PATH, as a user's machine may have it elsewhere.
export function findChromium() {
  if (process.env.WOOF_CHROMIUM) return process.env.WOOF_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // next name
    }
  }
  throw new Error("no Chromium found: apt-get install chromium, or set WOOF_CHROMIUM");
}

export async function serveBuild() {
  if (!existsSync(join(WWW, "woofdales.wasm"))) throw new Error(`no web build in ${WWW}: run bash scripts/web.sh --build`);
  const server = await startServer({ root: WWW, host: "127.0.0.1", port: 0, quiet: true });
  const { port } = server.address();
  return { server, url: `http://127.0.0.1:${port}/` };
}

export async function launch() {
  const puppeteer = await loadPuppeteer();
  const profile = mkdtempSync(join(tmpdir(), "woofdales-chromium-"));
  const args = [
    "--headless",
    "--disable-gpu",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    `--user-data-dir=${profile}`,
    // WebGL on the CPU: the machine has no GPU.
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    // Frames keep coming while the test waits.
    "--disable-renderer-backgrounding",
    "--disable-background-timer-throttling",
    "--autoplay-policy=user-gesture-required",
  ];
  // Chromium refuses to start as root without this, and it turns off its sandbox:
  // only then is it passed.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args,
    // Only the flags above (puppeteer adds its pipe to talk over).
    ignoreDefaultArgs: true,
    userDataDir: profile,
    protocolTimeout: 120000,
  });
  const close = async () => {
    await browser.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// A phone: CSS size, device pixel ratio, touch.
export async function openPhone(browser, url, { width, height, scale }) {
  const page = await browser.newPage();
  const logs = [];
  page.on("console", (m) => logs.push(m.text()));
  page.on("pageerror", (e) => logs.push("page error: " + e.message));
  await page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
  const cdp = await page.createCDPSession();
  const phone = new Phone(page, cdp, logs);
  if (url) await page.goto(url, { waitUntil: "load" });
  return phone;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export class Phone {
  constructor(page, cdp, logs) {
    this.page = page;
    this.cdp = cdp;
    this.logs = logs;
  }

  // Runs an expression in the page without a user gesture (puppeteer's evaluate
  // counts as one, which would unlock the page's audio before any touch).
  async js(expression) {
    const { result, exceptionDetails } = await this.cdp.send("Runtime.evaluate", {
      expression,
      returnByValue: true,
      awaitPromise: true,
      userGesture: false,
    });
    if (exceptionDetails) throw new Error(`in the page: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    return result.value;
  }

  async widget(name) {
    return this.js(`(() => {
      if (!window.Module || !Module.calledRun || !Module._woof_probe_widget) return null;
      return JSON.parse(Module.ccall("woof_probe_widget", "string", ["string"], [${JSON.stringify(name)}]));
    })()`);
  }

  async stats() {
    return this.js(`window.Module && Module.calledRun ? JSON.parse(Module.ccall("woof_probe_stats", "string", [], [])) : null`);
  }

  async storedValue(key) {
    return this.js(`Module.ccall("woof_probe_value", "string", ["string"], [${JSON.stringify(key)}])`);
  }

  async storeDocument() {
    return this.js(`localStorage.getItem(${JSON.stringify(STORE_ENTRY)})`);
  }

  async audioState() {
    return this.js(`window.Module && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"`);
  }

  // Waits until the widget is shown; its box in CSS pixels.
  async waitFor(name, seconds = 20) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const box = await this.widget(name);
      if (box) return box;
      if (Date.now() > until) {
        throw new Error(`${name} was not shown within ${seconds} s; page said:\n  ${this.logs.slice(-15).join("\n  ")}`);
      }
      await sleep(100);
    }
  }

  async touch(type, points) {
    await this.cdp.send("Input.dispatchTouchEvent", {
      type,
      touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  // A finger down and up, a few frames apart, as a person taps.
  async tap(point) {
    await this.touch("touchStart", [point]);
    await sleep(90);
    await this.touch("touchEnd", []);
    await sleep(60);
  }

  async tapWidget(name, seconds = 20) {
    const box = await this.waitFor(name, seconds);
    await this.tap(box);
    return box;
  }

  async drag(from, to, ms = 600) {
    const steps = Math.max(4, Math.round(ms / 30));
    await this.touch("touchStart", [from]);
    await sleep(60);
    for (let i = 1; i <= steps; i++) {
      const t = i / steps;
      await this.touch("touchMove", [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }]);
      await sleep(ms / steps);
    }
    await this.touch("touchEnd", []);
    await sleep(60);
  }

  async screenshot(path) {
    await this.page.screenshot({ path, captureBeyondViewport: false });
  }
}

export { sleep };
