// What the browser tests share: the site's server, a phone-sized Chromium, touch taps through
// the DevTools protocol, and waits on conditions (never on the clock alone: CI may be slow).
import {spawn} from "node:child_process";
import {mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

export const PHONE = {width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const USER_AGENT = "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36";
export const SLOW = Number(process.env.SNIPER_WEB_TIMEOUT_SCALE || 1);

// Serves the site on a free port of 127.0.0.1; resolves to {url, stop}.
export function serve(siteDir) {
  const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
  const server = spawn("/usr/bin/python3", [path.join(root, "web/serve.py"), "--dir", siteDir, "--port", "0"], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  return new Promise((resolve, reject) => {
    let text = "";
    server.on("exit", (code) => reject(new Error("the server stopped (" + code + ")")));
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const m = /serving on (http:\/\/\S+)/.exec(text);
      if (m) resolve({url: m[1], stop: () => server.kill()});
    });
  });
}

export async function launch() {
  const profile = mkdtempSync(path.join(tmpdir(), "sniper-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    protocolTimeout: 600000 * SLOW,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required",
           "--no-sandbox", "--disable-dev-shm-usage", "--no-first-run", "--disable-background-timer-throttling",
           "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows"],
  });
  const close = async () => {
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  };
  return {browser, close};
}

export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.emulate({viewport: PHONE, userAgent: USER_AGENT});
  page.on("pageerror", (e) => console.log("# page error: " + e.message));
  return page;
}

// Waits until fn (run in the page) returns something truthy; returns it.
export async function until(page, fn, what, seconds = 120, ...args) {
  try {
    const handle = await page.waitForFunction(fn, {timeout: seconds * 1000 * SLOW, polling: 250}, ...args);
    return await handle.jsonValue();
  } catch (e) {
    const log = await page.evaluate(() => (window.sniperPage ? window.sniperPage.log.slice(-15).join("\n") : "")).catch(() => "");
    throw new Error("waited " + seconds * SLOW + " s for " + what + "; the game's last lines:\n" + log);
  }
}

export const running = (page) => until(page, () => window.sniperPage && window.sniperPage.state === "running", "the game to start", 180);

// The menu is interactive once its start button is there to be touched.
export const atMenu = (page) =>
  until(page, () => window.sniperPage.state === "running" && !window.sniperPage.locate("startBut").error, "the menu", 180);

export async function tap(page, x, y) {
  const cdp = await page.createCDPSession();
  const point = [{x, y, radiusX: 4, radiusY: 4, force: 1, id: 1}];
  await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: point});
  await new Promise((r) => setTimeout(r, 120));
  await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
  await cdp.detach();
}

export async function tapObject(page, objectPath) {
  const at = await page.evaluate((p) => window.sniperPage.locate(p), objectPath);
  if (at.error) throw new Error(objectPath + ": " + at.error);
  await tap(page, at.x, at.y);
}

export async function runScript(page, text) {
  const out = await page.evaluate((t) => window.sniperPage.run(t), text);
  if (out.startsWith("error:")) throw new Error("script \"" + text + "\": " + out);
  return out;
}

export async function prefs(page) {
  return JSON.parse(await runScript(page, "dump-prefs"));
}

export const logHas = (page, text, what, seconds) =>
  until(page, (t) => window.sniperPage.log.some((l) => l.includes(t)), what, seconds, text);
