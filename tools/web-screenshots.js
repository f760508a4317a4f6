"use strict";
// The pictures of the web page for the README and the user guide (make pictures):
// the window (docs/web-window.png), and a preview box (docs/web-preview.png).
//   NODE_PATH=build-web/web-tests/node_modules node tools/web-screenshots.js build-web docs
const path = require("path");
const { execFileSync } = require("child_process");
const { chromium } = require("playwright-core");

(async () => {
  const [build = "build-web", out = "docs"] = process.argv.slice(2);
  const executablePath = execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  const browser = await chromium.launch({ executablePath, args });
  const page = await browser.newPage({ viewport: { width: 760, height: 600 }, colorScheme: "light" });
  const link = "#m=Save%20changes%20to%20the%20report%3F&t=Confirm&i=3&b=3";
  await page.goto("file://" + path.resolve(build, "index.html") + link);
  await page.waitForFunction(() => typeof AlertsmithPage !== "undefined" && AlertsmithPage.started);
  const window = page.locator("#frmMsgMain");
  await window.screenshot({ path: path.join(out, "web-window.png") });
  await page.keyboard.press("Alt+V");
  await page.locator("[role=dialog]").waitFor();
  await page.screenshot({ path: path.join(out, "web-preview.png") });
  await browser.close();
})();
