// Figures of the browser build that tests do not judge: the frame times of level 10 with the
// player bot, in a phone-sized headless Chromium. Prints one FRAMES line per scene, as the
// desktop's --stats does.  node web/tests/figures.mjs SITE_DIR [SECONDS]
import {atMenu, launch, logHas, phonePage, runScript, serve} from "./support.mjs";

const [site, seconds = "30"] = process.argv.slice(2);
const server = await serve(site);
const chromium = await launch();
try {
  const page = await phonePage(chromium.browser);
  const save = encodeURIComponent('data:application/json,{"SavePro": 10, "SavePhysical": 5}');
  await page.goto(server.url + "?seed=7&ads=instant&prefs=" + save);
  await atMenu(page);
  await runScript(page, "autoplay on");
  await logHas(page, "AUTOPLAY: level 10 begins", "level 10", 600);
  const from = await page.evaluate(() => window.sniperPage.log.length);
  await new Promise((r) => setTimeout(r, Number(seconds) * 1000));
  await runScript(page, "stats");
  const lines = await page.evaluate((n) => window.sniperPage.log.slice(n).filter((l) => l.startsWith("FRAMES")), from);
  console.log(lines.join("\n"));
  console.log("page frames " + JSON.stringify(await page.evaluate(() => window.sniperPage.frameReport())));
} finally {
  await chromium.close();
  server.stop();
}
