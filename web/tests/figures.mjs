// Figures of the browser build beside the desktop window's, taken in one run so that they share
// the machine's load: the time from start to the interactive menu, and the frame times of
// level 10 with the player bot at 540 × 960. Runs alternate, browser then desktop, RUNS of each;
// the table gives the medians over the runs.
//   node web/tests/figures.mjs SITE_DIR DESKTOP_PROGRAM [RUNS] [SECONDS]
// DESKTOP_PROGRAM is a Release build's `sniper`; its window opens on an Xvfb of its own. Each
// browser run is a first visit (a new profile). The browser draws at pixel ratio 1 here, so both
// fill 540 × 960 pixels. The level's frames are the game's own FRAMES figures (its work per
// frame) and, in the browser, the intervals between the page's animation frames.
import {spawn} from "node:child_process";
import {mkdtempSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import path from "node:path";

import {launch, logHas, phonePage, runScript, serve} from "./support.mjs";

const [site, desktop, runsText = "3", secondsText = "30"] = process.argv.slice(2);
if (!site || !desktop) {
  console.error("usage: node web/tests/figures.mjs SITE_DIR DESKTOP_PROGRAM [RUNS] [SECONDS]");
  process.exit(2);
}
const runs = Number(runsText), seconds = Number(secondsText);
const SAVE = {SavePro: 10, SavePhysical: 5};  // level 10 unlocked, energy to play it
const LEVEL_SCENE = "GameScene";

// "FRAMES: scene=GameScene n=1 median=18.2ms p95=18.2ms ..." -> {n, median, p95}
function levelFrames(lines) {
  const line = lines.filter((l) => l.startsWith("FRAMES: scene=" + LEVEL_SCENE + " ")).pop();
  if (!line) throw new Error("no FRAMES line for " + LEVEL_SCENE);
  const field = (name) => Number(new RegExp(" " + name + "=([0-9.]+)").exec(line)[1]);
  return {n: field("n"), median: field("median"), p95: field("p95")};
}

async function browserRun(url) {
  const chromium = await launch();
  try {
    const page = await phonePage(chromium.browser);
    const save = encodeURIComponent("data:application/json," + JSON.stringify(SAVE));
    const started = Date.now();
    await page.goto(url + "?seed=7&ads=instant&pixel-ratio=1&prefs=" + save);
    await page.waitForFunction(
      () => window.sniperPage && window.sniperPage.state === "running" && !window.sniperPage.locate("startBut").error,
      {timeout: 300000, polling: 20});
    const menuMs = Date.now() - started;
    await runScript(page, "autoplay on");
    await logHas(page, "AUTOPLAY: level 10 begins", "level 10", 600);
    // The page's own frame intervals as well: the game's figure is its work per frame, while
    // WebGL draws afterwards, outside it.
    await page.evaluate(() => {
      window.figureIntervals = [];
      let last = performance.now();
      const tick = (now) => { window.figureIntervals.push(now - last); last = now; requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    await new Promise((r) => setTimeout(r, seconds * 1000));
    const intervals = await page.evaluate(() => window.figureIntervals.slice(1).sort((a, b) => a - b));
    const rank = (p) => intervals[Math.max(0, Math.ceil(p * intervals.length) - 1)];
    const from = await page.evaluate(() => window.sniperPage.log.length);
    await runScript(page, "stats");
    const lines = await page.evaluate((n) => window.sniperPage.log.slice(n), from);
    return {menuMs, ...levelFrames(lines), interval: rank(0.5), intervalP95: rank(0.95)};
  } finally {
    await chromium.close();
  }
}

// An X server of our own; resolves to its display name (":N").
function startXvfb() {
  const server = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                       {stdio: ["ignore", "ignore", "ignore", "pipe"]});
  return new Promise((resolve, reject) => {
    server.on("error", reject);
    server.stdio[3].on("data", (d) => resolve({display: ":" + String(d).trim(), stop: () => server.kill()}));
  });
}

// The desktop window from process start: the script marks the interactive menu with its first
// report, hands the game to the bot and reports the level's frames.
function desktopRun(display) {
  const work = mkdtempSync(path.join(tmpdir(), "sniper-figures-"));
  writeFileSync(path.join(work, "save.json"), JSON.stringify(SAVE));
  writeFileSync(path.join(work, "run.txt"),
                `wait-until startBut 300\nstats\nautoplay on\nwait ${seconds + 10}\nstats\nquit\n`);
  const started = Date.now();
  const child = spawn(desktop, ["--window", "540x960", "--seed", "7", "--ads", "instant", "--data-dir",
                                path.join(work, "data"), "--prefs", path.join(work, "save.json"),
                                "--script", path.join(work, "run.txt")],
                      {env: {...process.env, DISPLAY: display}, stdio: ["ignore", "pipe", "pipe"]});
  let text = "", menuMs = null;
  child.stdout.on("data", (d) => {
    text += d;
    if (menuMs === null && text.includes("FRAMES:")) menuMs = Date.now() - started;
  });
  child.stderr.on("data", (d) => { text += d; });
  return new Promise((resolve, reject) => {
    child.on("exit", (code) => {
      rmSync(work, {recursive: true, force: true});
      if (code !== 0 || menuMs === null) return reject(new Error("desktop run ended with " + code + ":\n" + text.slice(-2000)));
      // The second report is the one after the level.
      const second = text.split("\n").slice(text.split("\n").findIndex((l) => l.startsWith("MEMORY:")) + 1);
      resolve({menuMs, ...levelFrames(second)});
    });
  });
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const server = await serve(site);
const x = await startXvfb();
const results = {browser: [], desktop: []};
try {
  for (let i = 0; i < runs; i++) {
    results.browser.push(await browserRun(server.url));
    results.desktop.push(await desktopRun(x.display));
    console.log(`# run ${i + 1}: browser ${JSON.stringify(results.browser[i])} desktop ${JSON.stringify(results.desktop[i])}`);
  }
} finally {
  x.stop();
  server.stop();
}

const row = (name, key, unit, desktopKey = key) => {
  const b = median(results.browser.map((r) => r[key])), d = median(results.desktop.map((r) => r[desktopKey]));
  const cell = (v) => (v.toFixed(unit === " ms" && v < 1000 ? 1 : 0) + unit).padStart(9);
  return `| ${name.padEnd(40)} | ${cell(b)} | ${cell(d)} | ${(b / d).toFixed(2).padStart(5)} |`;
};
console.log(`\nMedians of ${runs} runs each, interleaved; level 10 over ${seconds} s with the bot, 540 x 960.`);
console.log("| figure                                   |   browser |   desktop | ratio |");
console.log("|------------------------------------------|-----------|-----------|-------|");
console.log(row("start to interactive menu", "menuMs", " ms"));
console.log(row("level 10 frame work, median", "median", " ms"));
console.log(row("level 10 frame work, p95", "p95", " ms"));
console.log(row("level 10 frame interval, median (*)", "interval", " ms", "median"));
console.log(row("level 10 frame interval, p95 (*)", "intervalP95", " ms", "p95"));
console.log("(*) browser: between animation frames, drawing included (WebGL draws after the game's work);");
console.log("    desktop: its frame work again, which includes drawing and the buffer swap (at most 60 a second).");
console.log(`frames measured per run (medians): browser ${median(results.browser.map((r) => r.n))}, ` +
            `desktop ${median(results.desktop.map((r) => r.n))}`);
