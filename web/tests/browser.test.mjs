// The browser build on a phone-sized headless Chromium: the page, touch, the bot, saved progress
// across reloads, one running copy per browser, offline start, and the same pictures as the
// desktop's. Run by scripts/test-web, which builds the site and the desktop's screenshots.
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {existsSync, writeFileSync} from "node:fs";
import path from "node:path";
import {after, before, test} from "node:test";

import {atMenu, launch, logHas, phonePage, prefs, runScript, serve, tapObject, until} from "./support.mjs";

const site = process.env.SNIPER_WEB_SITE;
const out = process.env.SNIPER_WEB_OUT;
const desktopShots = process.env.SNIPER_DESKTOP_SHOTS || "";
const RUN = "seed=7&clock=2026-12-24T10%3A00%3A00%2B01%3A00&ads=instant";
const SHOT_SCRIPT = "wait 3.5\nscreenshot /tmp/menu.png\npress startBut\nwait 4\nscreenshot /tmp/level.png\n";

let server, chromium, page;
const figures = {};

before(async () => {
  assert.ok(site && existsSync(path.join(site, "index.html")), "SNIPER_WEB_SITE must name a built site");
  server = await serve(site);
  chromium = await launch();
});

after(async () => {
  if (chromium) await chromium.close();
  if (server) server.stop();
  if (out) writeFileSync(path.join(out, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
  console.log("# figures " + JSON.stringify(figures));
});

test("the menu fills the portrait screen at the device's pixel ratio and a touch on start opens level 1", async () => {
  page = await phonePage(chromium.browser);
  // What crosses the network: the bodies as sent (gzipped), by their announced length.
  let transferred = 0;
  const count = (r) => { if (!r.fromServiceWorker()) transferred += Number(r.headers()["content-length"] || 0); };
  page.on("response", count);
  const started = Date.now();
  await page.goto(server.url + "?" + RUN);
  await atMenu(page);
  figures.menuInteractiveMs = Date.now() - started;
  figures.firstLoadTransferredBytes = transferred;
  page.off("response", count);

  const layout = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const root = document.scrollingElement;
    return {css: [c.clientWidth, c.clientHeight], pixels: [c.width, c.height],
            scrolls: root.scrollHeight > innerHeight || root.scrollWidth > innerWidth,
            touchAction: getComputedStyle(c).touchAction};
  });
  assert.deepEqual(layout.css, [540, 960]);
  assert.deepEqual(layout.pixels, [1080, 1920], "drawn at the pixel ratio of 2");
  assert.equal(layout.scrolls, false);
  assert.equal(layout.touchAction, "none");
  assert.ok(transferred < 6 * 1024 * 1024, "first load transfers " + transferred + " bytes");

  await tapObject(page, "startBut");
  await until(page, () => !window.sniperPage.locate("GameMainUI").error, "level 1 after the tap", 240);
});

test("the bot wins level 1 and the win is saved", async () => {
  await runScript(page, "autoplay on");
  await logHas(page, "AUTOPLAY: level 1 won", "the bot to win level 1", 900);
  await runScript(page, "autoplay off");
  const saved = await prefs(page);
  assert.ok(Number(saved.SaveMoney) > 100, "coins after the win: " + saved.SaveMoney);
});

test("a reload keeps the progress and the coins", async () => {
  await until(page, () => window.sniperPage.syncs > 0 && window.sniperPage.syncIdle(), "the save to reach storage", 60);
  const before = await prefs(page);
  await page.reload();
  await atMenu(page);
  const after = await prefs(page);
  assert.equal(after.SaveMoney, before.SaveMoney);
  assert.equal(after.SavePro, before.SavePro);
});

test("a second tab is refused while the game runs in the first", async () => {
  const second = await phonePage(chromium.browser);
  await second.goto(server.url + "?" + RUN);
  const state = await until(second, () => window.sniperPage && window.sniperPage.state !== "loading" && window.sniperPage.state,
                            "the second tab to decide", 60);
  assert.equal(state, "refused");
  assert.match(await second.evaluate(() => window.sniperPage.error), /Another copy of the game is running/);
  await second.close();
  assert.equal(await page.evaluate(() => window.sniperPage.state), "running");
});

test("with no network a reload still starts the game from the offline cache", async () => {
  await until(page, () => navigator.serviceWorker.controller !== null, "the offline worker to take the page", 120);
  const fromNetwork = [];
  page.on("response", (r) => { if (!r.fromServiceWorker() && r.url().startsWith(server.url)) fromNetwork.push(r.url()); });
  await page.setOfflineMode(true);
  const started = Date.now();
  await page.reload();
  await atMenu(page);
  figures.offlineMenuInteractiveMs = Date.now() - started;
  await page.setOfflineMode(false);
  assert.deepEqual(fromNetwork, []);
  await page.close();
});

test("the menu looks as it does on the desktop", {skip: !desktopShots && "no desktop screenshots"}, async () => {
  // A fresh browser profile: a fresh save, as the desktop's run has.
  const fresh = await launch();
  try {
    const shots = await phonePage(fresh.browser);
    const script = encodeURIComponent("data:text/plain," + SHOT_SCRIPT);
    await shots.goto(server.url + "?" + RUN + "&pixel-ratio=1&script=" + script);
    await until(shots, () => window.sniperPage.log.some((l) => l.includes("SCREENSHOT: /tmp/level.png")),
                "the scripted screenshots", 900);
    for (const name of ["menu", "level"]) {
      const bytes = await shots.evaluate((f) => Array.from(FS.readFile(f)), "/tmp/" + name + ".png");
      const file = path.join(out, "web-" + name + ".png");
      writeFileSync(file, Buffer.from(bytes));
      const diff = Number(execFileSync("/usr/bin/python3", [path.join(path.dirname(new URL(import.meta.url).pathname), "compare.py"),
                                                          file, path.join(desktopShots, name + ".png")]).toString());
      figures[name + "MeanDifference"] = diff;
    }
    assert.ok(figures.menuMeanDifference < 6, "the menu differs from the desktop's by " + figures.menuMeanDifference + " on average (0-255)");
  } finally {
    await fresh.close();
  }
});

// The 3D view goes through an offscreen target (antialiasing and render scale), which WebGL 2
// copies into the page's canvas under stricter rules than desktop GL.
test("the level's 3D view looks as it does on the desktop", {
  skip: !desktopShots && "no desktop screenshots",
}, () => {
  assert.ok(figures.levelMeanDifference < 6, "the level differs from the desktop's by " + figures.levelMeanDifference + " on average (0-255)");
});
