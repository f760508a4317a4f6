"use strict";
// The pictures of the web page for the README and the user guide (make pictures):
// the window (docs/web-window.png), and a preview box (docs/web-preview.png); the
// InputBox Builder (docs/web-inputbox-window.png) and its input box
// (docs/web-inputbox-preview.png).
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
  await page.keyboard.press("Escape");
  await page.locator("[role=dialog]").waitFor({ state: "detached" });

  await page.keyboard.press("Alt+X");
  await page.keyboard.press("b");
  const builder = page.locator("#frmInputMain");
  await builder.waitFor({ state: "visible" });
  const field = (n) => builder.locator(`[data-name="${n}"]`);
  await page.waitForFunction(() => document.activeElement?.dataset.name === "txtInput(0)");
  await page.keyboard.type("Please enter the name");
  await page.keyboard.press("Enter");
  await page.keyboard.type("of the new report:");
  for (const [key, text, name] of [["Alt+T", "New Report", "txtInput(1)"], ["Alt+D", "Report.txt", "txtInput(2)"],
                                   ["Alt+N", "strReportName", "txtInput(7)"]]) {
    // The field's text is selected when it takes the focus: typing replaces it.
    await page.keyboard.press(key);
    await page.waitForFunction((n) => document.activeElement?.dataset.name === n, name);
    await page.keyboard.type(text);
    await field(name).evaluate((e, t) => { if (e.value !== t) throw new Error(`${e.dataset.name} holds ${e.value}`); }, text);
  }
  await page.keyboard.press("Alt+P");
  await page.keyboard.press("Control+End");
  await builder.screenshot({ path: path.join(out, "web-inputbox-window.png") });
  await page.keyboard.press("Alt+V");
  await page.locator(".inputbox").waitFor();
  await page.screenshot({ path: path.join(out, "web-inputbox-preview.png") });
  await browser.close();
})();
