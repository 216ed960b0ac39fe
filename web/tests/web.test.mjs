// The web build in a real browser: Debian's Chromium, headless, at phone sizes,
// played with touch events. Then the benchmark of the same run: frames per second
// of the hub and a room at 1080 x 2400, time to the title's first frame and the
// download sizes, beside the same screens drawn natively (bench/phone_screens_bench).
//
//   bash scripts/web.sh --test        (builds first; WOOF_SHOTS=DIR keeps screenshots)
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { gzipSync } from "node:zlib";

import { launch, openPhone, serveBuild, sleep, STORE_ENTRY, WWW } from "./browser.mjs";

const SHOTS = process.env.WOOF_SHOTS || "";
if (SHOTS) mkdirSync(SHOTS, { recursive: true });
const shot = async (phone, name) => {
  if (SHOTS) await phone.screenshot(join(SHOTS, name + ".png"));
};

let server, url, browser, close;
before(async () => {
  ({ server, url } = await serveBuild());
  ({ browser, close } = await launch());
});
after(async () => {
  if (close) await close();
  if (server) server.close();
});

// Each test gets a fresh origin's storage: a page of its own on a cleared store.
async function freshPhone(size, query = "") {
  const phone = await openPhone(browser, null, size);
  await phone.page.goto(url + "blank-for-storage", { waitUntil: "load" }).catch(() => {});
  await phone.page.evaluate(() => localStorage.clear());
  await phone.page.goto(url + query, { waitUntil: "load" });
  return phone;
}

// Polls `read` until it answers `want` (frames come slowly on a busy machine); the last answer.
async function until(read, want, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  let value = await read();
  while (value !== want && Date.now() < end) {
    await sleep(100);
    value = await read();
  }
  return value;
}

// A first start (and the first start of every UTC day) opens the day's check-in over
// the title; a player going on to PLAY closes it first. Nothing happens when none is open.
async function closeCheckIn(phone) {
  let open = await phone.widget("@Panel_Item_7");
  for (let i = 0; i < 10 && !open; i++) {
    await sleep(100);
    open = await phone.widget("@Panel_Item_7");
  }
  if (!open) return false;
  await sleep(500); // it pops in
  await phone.tapWidget("@Button_Close", 5);
  await until(async () => (await phone.widget("@Panel_Item_7")) === null, true, 5);
  await sleep(200);
  return true;
}

const PHONE = { width: 390, height: 844, scale: 3 };
const TALL = { width: 360, height: 800, scale: 3 }; // 1080 x 2400 pixels

describe("the web build in Chromium", () => {
  test("a new player taps PLAY, follows the tutorial by touch, and finds the progress kept after a reload", async () => {
    const phone = await freshPhone(PHONE);
    try {
      const play = await phone.waitFor("@Panel_Start", 90);
      const stats = await phone.stats();
      // The canvas fills the portrait phone at its device pixel ratio; the design
      // area keeps 640 wide and grows as tall as the screen's shape asks.
      assert.equal(stats.pixelWidth, 1170);
      assert.equal(stats.pixelHeight, 2532);
      assert.equal(stats.designWidth, 640);
      assert.ok(Math.abs(stats.designHeight - (2532 / 1170) * 640) < 1, `design height ${stats.designHeight}`);
      await sleep(1500); // the logo's letters land
      await shot(phone, "web-390x844-title");

      // Sound waits for the first touch, as phones' browsers ask. Headless Chromium
      // lets a page start its sound without one, so the page's audio is held here
      // as a phone would hold it, and the first touch must start it.
      const audio = () => phone.audioState();
      await phone.js("Module.SDL2.audioContext.suspend()");
      assert.equal(await until(audio, "suspended"), "suspended");
      assert.ok(await closeCheckIn(phone), "a first start opens the day's check-in");
      await phone.tap(play);
      assert.equal(await until(audio, "running"), "running", "the first touch starts the sound");
      // "Tap your puppy": the line, its arrow, then the hand over the dog's head.
      await phone.tapWidget("@Button_Next", 30);
      await phone.waitFor("@Image_Hand", 10);
      const head = await phone.waitFor("@Panel_Touch", 5);
      await shot(phone, "web-390x844-living-hand");
      await phone.tap(head);
      // The dog asks for food; its bubble leads to the dining room.
      await phone.tapWidget("@Panel_Need", 15);
      await phone.tapWidget("@Button_Next", 15);
      await phone.waitFor("@Image_Hand", 10);
      await shot(phone, "web-390x844-dining");
      // Drag the first food onto the dog's mouth with a finger.
      const food = await phone.waitFor("@Panel_Item#0", 5);
      const mouth = await phone.waitFor("@CanTing.mouth", 5);
      const hungerBefore = Number(await phone.storedValue("hunger"));
      await phone.drag({ x: food.x, y: food.y - 5 }, mouth, 700);
      await sleep(1500);
      const hunger = Number(await phone.storedValue("hunger"));
      const experience = Number(await phone.storedValue("experience"));
      const lastScene = await phone.storedValue("lastscene");
      assert.ok(hunger > hungerBefore, `the meal fills the dog (hunger ${hungerBefore} -> ${hunger})`);
      assert.ok(experience > 0, "caring for the dog earned experience");
      assert.equal(lastScene, "4", "the dining room is the last room");
      await shot(phone, "web-390x844-fed");

      // A reload (and so a closed tab: nothing lives outside the page's storage).
      const kept = await phone.storeDocument();
      assert.ok(kept && kept.includes('"woofdales-store"'));
      await phone.page.reload({ waitUntil: "load" });
      const playAgain = await phone.waitFor("@Panel_Start", 90);
      assert.equal(Number(await phone.storedValue("hunger")), hunger);
      assert.equal(Number(await phone.storedValue("experience")), experience);
      assert.equal(await phone.storedValue("lastscene"), "4");
      await closeCheckIn(phone); // not taken, so it is still due
      await phone.tap(playAgain);
      // The status bar shows the level again: the game goes on from the kept state.
      await phone.waitFor("@Button_Home", 30);
      const experienceNow = Number(await phone.storedValue("experience"));
      assert.ok(experienceNow >= experience);

      // The tab closed and a new one opened on the game: still the same dog.
      await phone.page.close();
      const tab = await openPhone(browser, url, PHONE);
      try {
        await tab.waitFor("@Panel_Start", 90);
        assert.equal(Number(await tab.storedValue("experience")), experienceNow);
        assert.ok(Number(await tab.storedValue("hunger")) > hungerBefore);
      } finally {
        await tab.page.close();
      }
    } finally {
      if (!phone.page.isClosed()) await phone.page.close();
    }
  });

  test("a tall phone at 1080 x 2400 pixels gets the whole screen", async () => {
    const phone = await freshPhone(TALL);
    try {
      await phone.waitFor("@Panel_Start", 90);
      const stats = await phone.stats();
      assert.equal(stats.pixelWidth, 1080);
      assert.equal(stats.pixelHeight, 2400);
      assert.ok(Math.abs(stats.designHeight - (2400 / 1080) * 640) < 1);
      await sleep(1500);
      await shot(phone, "web-1080x2400-title");
      // Several fingers at once are several touches.
      await phone.touch("touchStart", [{ x: 60, y: 300, id: 1 }, { x: 300, y: 300, id: 2 }]);
      assert.equal(await until(async () => (await phone.stats()).touches, 2), 2);
      await phone.touch("touchEnd", [{ x: 300, y: 300, id: 2 }]); // one finger lifts
      assert.equal(await until(async () => (await phone.stats()).touches, 1), 1);
      await phone.touch("touchEnd", []);
      assert.equal(await until(async () => (await phone.stats()).touches, 0), 0);
      await closeCheckIn(phone);
      await phone.tapWidget("@Panel_Start");
      await phone.waitFor("@Button_Next", 30);
      await shot(phone, "web-1080x2400-living");
    } finally {
      await phone.page.close();
    }
  });

  test("a desktop window gets a portrait column, and the mouse is a finger", async () => {
    const page = await browser.newPage();
    try {
      await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
      await page.goto(url, { waitUntil: "load" });
      const { Phone } = await import("./browser.mjs");
      const phone = new Phone(page, await page.createCDPSession(), []);
      await phone.waitFor("@Panel_Start", 90);
      const stats = await phone.stats();
      assert.equal(stats.cssHeight, 800);
      assert.equal(stats.cssWidth, 600, "3 : 4 at the widest");
      // A narrower window re-fits the column.
      await page.setViewport({ width: 1000, height: 700, deviceScaleFactor: 2 });
      await sleep(400);
      const refit = await phone.stats();
      assert.equal(refit.cssWidth, 525);
      assert.equal(refit.pixelHeight, 1400);
      if (await phone.widget("@Panel_Item_7")) {
        await sleep(500);
        const closeBox = await phone.waitFor("@Button_Close", 5);
        await page.mouse.click(closeBox.x, closeBox.y, { delay: 80 });
        await until(async () => (await phone.widget("@Panel_Item_7")) === null, true, 5);
        await sleep(200);
      }
      const playNow = await phone.waitFor("@Panel_Start", 5);
      await page.mouse.click(playNow.x, playNow.y, { delay: 80 });
      await phone.waitFor("@Button_Next", 30);
    } finally {
      await page.close();
    }
  });

  test("hidden, the page sends the game to the background; shown, it comes back", async () => {
    const phone = await freshPhone(PHONE);
    try {
      await phone.waitFor("@Panel_Start", 90);
      const setHidden = (hidden) =>
        phone.page.evaluate((h) => {
          Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
          Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
          document.dispatchEvent(new Event("visibilitychange"));
        }, hidden);
      await setHidden(true);
      await sleep(300);
      const before = (await phone.stats()).frames;
      await sleep(1000);
      const during = (await phone.stats()).frames;
      assert.ok(during - before <= 1, `no frames run in the background (${during - before})`);
      await setHidden(false);
      const later = await until(async () => ((await phone.stats()).frames - during > 5 ? true : false), true);
      assert.ok(later, "frames run again in the foreground");
      await closeCheckIn(phone);
      await phone.tapWidget("@Panel_Start");
      await phone.waitFor("@Button_Next", 30);
    } finally {
      await phone.page.close();
    }
  });

  test("a damaged store is moved aside, kept, and a fresh one started", async () => {
    const phone = await openPhone(browser, null, PHONE);
    try {
      await phone.page.goto(url + "blank-for-storage", { waitUntil: "load" }).catch(() => {});
      await phone.page.evaluate((entry) => {
        localStorage.clear();
        localStorage.setItem(entry, '{"format":"woofdales-store","version":1,"items":{"level":"7"');
      }, STORE_ENTRY);
      await phone.page.goto(url, { waitUntil: "load" });
      await phone.waitFor("@Panel_Start", 90);
      const keys = await phone.page.evaluate(() => Object.keys(localStorage));
      const aside = keys.filter((k) => k.startsWith(STORE_ENTRY + ".damaged-"));
      assert.equal(aside.length, 1, `moved aside: ${keys.join(", ")}`);
      assert.match(aside[0], /\.damaged-\d{8}-\d{6}$/);
      const text = await phone.page.evaluate((k) => localStorage.getItem(k), aside[0]);
      assert.ok(text.includes('"level":"7"'), "the damaged text is kept as it was");
      assert.ok((await phone.storeDocument()).includes('"woofdales-store"'), "a fresh store");
      assert.notEqual(await phone.storedValue("level"), "7", "the game reads the fresh store, not the damaged one");
    } finally {
      await phone.page.close();
    }
  });

  test("the back key, the exit question, and the video, share and rating stand-ins answer", async () => {
    const phone = await freshPhone(PHONE, "?clip=0.6");
    try {
      await phone.waitFor("@Panel_Start", 90);
      const shown = (id) => phone.page.evaluate((i) => !document.getElementById(i).classList.contains("hidden"), id);
      // The day's check-in over the title takes the back key itself, and closes.
      assert.ok(await phone.widget("@Panel_Item_7"), "the day's check-in opens over the title");
      await sleep(500);
      await phone.page.evaluate(() => history.back());
      assert.equal(await until(async () => (await phone.widget("@Panel_Item_7")) === null, true), true, "the back key closes it");
      assert.equal(await shown("exit"), false, "and only it");
      await sleep(200);
      // The phone's back key on the title asks whether to leave; Stay keeps playing.
      await phone.page.evaluate(() => history.back());
      for (let i = 0; i < 50 && !(await shown("exit")); i++) await sleep(100);
      assert.ok(await shown("exit"), "the exit question shows");
      await phone.page.tap("#exit-stay");
      await sleep(200);
      assert.equal(await shown("exit"), false);
      assert.ok(await phone.widget("@Panel_Start"), "still on the title");

      // A rewarded video: the clip covers the game, then reports the end.
      const logCount = phone.logs.length;
      await phone.page.evaluate(() => Module.ccall("woof_probe_call", "number", ["string", "string"], ["playVideo", "GiftAd"]));
      await sleep(150);
      assert.ok(await shown("video"), "the clip shows");
      await sleep(1200);
      assert.equal(await shown("video"), false, "the clip ends by itself");
      assert.ok(phone.logs.slice(logCount).some((l) => l.includes('"GiftAd" watched to the end')), phone.logs.slice(logCount).join("\n"));
      // Closed early, it reports so.
      await phone.page.evaluate(() => Module.ccall("woof_probe_call", "number", ["string", "string"], ["playVideo", "GiftAd"]));
      await sleep(150);
      await phone.page.tap("#video-close");
      await sleep(200);
      assert.ok(phone.logs.some((l) => l.includes('"GiftAd" closed early')));

      // Share: the frame on screen as a PNG, offered as a download here (no share sheet).
      await phone.page.evaluate(() => Module.ccall("woof_probe_call", "number", ["string", "string"], ["share", ""]));
      let shared = null;
      for (let i = 0; i < 30 && !shared; i++) {
        await sleep(100);
        shared = await phone.page.evaluate(() => window.woofShell.lastShared || null);
      }
      assert.ok(shared, "a picture was offered");
      assert.match(shared.name, /^Woofdales-\d{8}-\d{6}\.png$/);
      assert.ok(shared.size > 20000, `a real picture (${shared.size} bytes)`);
      assert.ok(await shown("toast"));

      // Rating: the thank-you card, paws to tap.
      await phone.page.evaluate(() => Module.ccall("woof_probe_call", "number", ["string", "string"], ["comment", ""]));
      await sleep(100);
      assert.ok(await shown("rate"));
      await phone.page.tap('#rate-paws button[data-paws="5"]');
      assert.match(await phone.page.$eval("#rate-text", (e) => e.textContent), /Thank you/);
    } finally {
      await phone.page.close();
    }
  });

  test("one tab plays at a time: a second tab asks, and Play here moves the game", async () => {
    const first = await freshPhone(PHONE);
    let second = null;
    try {
      await first.waitFor("@Panel_Start", 90);
      second = await openPhone(browser, url, PHONE);
      const shown = (phone, id) => phone.js(`!document.getElementById(${JSON.stringify(id)}).classList.contains("hidden")`);
      assert.equal(await until(() => shown(second, "elsewhere"), true), true, "the second tab asks first");
      assert.equal(await second.js("!!(window.Module && Module.calledRun)"), false, "and starts no game");
      await second.page.tap("#elsewhere-play");
      await second.waitFor("@Panel_Start", 90);
      assert.equal(await until(() => shown(first, "elsewhere"), true), true, "the first tab says where the game went");
      assert.equal(await until(async () => (await first.stats()).running, false), false, "and stops");
      assert.equal(await first.js("window.woofShell.lost === true"), true, "and writes nothing more");
    } finally {
      await first.page.close();
      if (second) await second.page.close();
    }
  });

  test("the page can be added to the home screen as a full-screen portrait game", async () => {
    const manifest = JSON.parse(readFileSync(join(WWW, "manifest.webmanifest"), "utf8"));
    assert.equal(manifest.display, "fullscreen");
    assert.equal(manifest.orientation, "portrait");
    for (const icon of manifest.icons) {
      const file = join(WWW, icon.src);
      const png = readFileSync(file);
      assert.equal(png.readUInt32BE(16), Number(icon.sizes.split("x")[0]), icon.src);
    }
    assert.ok(manifest.icons.some((i) => i.purpose === "maskable"));
    const page = await browser.newPage();
    try {
      await page.goto(url, { waitUntil: "load" });
      const cdp = await page.createCDPSession();
      const { errors } = await cdp.send("Page.getAppManifest");
      assert.deepEqual(errors, [], "the browser reads the manifest without errors");
      const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
      assert.deepEqual(installabilityErrors.map((e) => e.errorId), [], "installable");
    } finally {
      await page.close();
    }
  });
});

// --- The benchmark: figures, never a pass or a failure of their own. ---

function nativeFigures() {
  const bench = process.env.WOOF_NATIVE_BENCH;
  if (!bench) return null;
  try {
    const out = execFileSync(bench, ["--benchmark_filter=BM_Phone", "--benchmark_format=json"], {
      encoding: "utf8",
      env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" },
      stdio: ["ignore", "pipe", "ignore"],
      timeout: 180000,
    });
    const figures = {};
    for (const b of JSON.parse(out).benchmarks) figures[b.name.split("/")[0]] = b;
    return figures;
  } catch (e) {
    return { error: String(e.message || e) };
  }
}

async function measureScreen(scene, seconds) {
  const phone = await openPhone(browser, null, TALL);
  try {
    await phone.page.goto(url + "blank-for-storage", { waitUntil: "load" }).catch(() => {});
    // A player past the tutorial whose last room is `scene` (0 is the hub alone).
    await phone.page.evaluate(
      (entry, doc) => {
        localStorage.clear();
        localStorage.setItem(entry, doc);
      },
      STORE_ENTRY,
      JSON.stringify({ format: "woofdales-store", version: 1, items: { need_guide: "false", lastscene: String(scene) } }),
    );
    const navStart = Date.now();
    await phone.page.goto(url, { waitUntil: "load" });
    await phone.waitFor("@Panel_Start", 90);
    const firstTitle = (await phone.stats()).firstTitleMs;
    await closeCheckIn(phone);
    await phone.tapWidget("@Panel_Start");
    await phone.waitFor("@Button_Home", 30);
    await sleep(1500);
    await phone.page.evaluate(() => Module.ccall("woof_probe_reset_stats", null, [], []));
    const t0 = Date.now();
    await sleep(seconds * 1000);
    const s = await phone.stats();
    const wall = (Date.now() - t0) / 1000;
    await shot(phone, scene === 0 ? "web-1080x2400-hub" : "web-1080x2400-room");
    return { fps: s.frames / wall, frameMs: s.busyMs / Math.max(1, s.frames), frames: s.frames, firstTitle, navStart };
  } finally {
    await phone.page.close();
  }
}

test("benchmark: the web build against the same screens drawn natively", async () => {
  const hub = await measureScreen(0, 6);
  const room = await measureScreen(1, 6);
  const native = nativeFigures();
  const files = ["woofdales.wasm", "woofdales.data", "woofdales.js", "woofdales-data.js", "shell.js", "index.html", "shell.css"];
  const sizes = files.map((f) => {
    const bytes = readFileSync(join(WWW, f));
    return { f, raw: statSync(join(WWW, f)).size, gz: gzipSync(bytes, { level: 6 }).length };
  });
  const kb = (n) => (n / 1024).toFixed(0).padStart(8) + " KiB";
  const line = "-".repeat(96);
  const rows = [];
  rows.push(line);
  rows.push("Web benchmark (Chromium headless, WebGL on SwiftShader, 1080 x 2400 at device scale 3)");
  rows.push(line);
  rows.push("Screen          web fps  native fps  web/native fps   web main thread ms/frame  native ms/frame");
  const nativeRow = (name) => (native && native[name] ? native[name] : null);
  for (const [label, web, name] of [["hub", hub, "BM_PhoneHubFrame"], ["living room", room, "BM_PhoneRoomFrame"]]) {
    const n = nativeRow(name);
    const nFps = n ? n.fps : NaN;
    rows.push(
      `${label.padEnd(14)} ${web.fps.toFixed(1).padStart(8)} ${nFps.toFixed(1).padStart(11)} ` +
        `${(web.fps / nFps).toFixed(2).padStart(15)} ${web.frameMs.toFixed(2).padStart(26)} ${(n ? n.frame_ms : NaN).toFixed(2).padStart(16)}`,
    );
  }
  rows.push("(web: frames the browser showed per second, its GPU work included; native: the");
  rows.push(" offscreen software backend of the desktop build, one frame at a time, as fast as it can)");
  rows.push(`time to the title's first frame: ${(hub.firstTitle / 1000).toFixed(2)} s from the page's start (download, compile, loading screen)`);
  rows.push("Download           uncompressed      gzip");
  let rawTotal = 0, gzTotal = 0;
  for (const s of sizes) {
    rawTotal += s.raw;
    gzTotal += s.gz;
    rows.push(`${s.f.padEnd(18)} ${kb(s.raw)} ${kb(s.gz)}`);
  }
  rows.push(`${"total".padEnd(18)} ${kb(rawTotal)} ${kb(gzTotal)}`);
  if (native && native.error) rows.push("native figures unavailable: " + native.error);
  if (!native) rows.push("native figures unavailable: WOOF_NATIVE_BENCH is not set");
  rows.push(line);
  console.log(rows.join("\n"));
  assert.ok(hub.frames > 0 && room.frames > 0, "both screens drew frames");
});
