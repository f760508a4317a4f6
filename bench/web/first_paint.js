"use strict";
// The page's weight and its time to first paint, against a bare page.
//   node first_paint.js BUILD_FOLDER [RUNS]
// Weight: index.html gzipped (level 9), as a server would send it. Time: from
// navigation to the first contentful paint with the window shown, from
// file://, against bare.html (the same window, style and controls, and no
// code), both measured in this run, in turn, each in a new browser context;
// also the time until the program is ready to take a key. Medians.
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { execFileSync } = require("child_process");
const { chromium } = require("playwright-core");

const folder = path.resolve(process.argv[2] || "build-web");
const runs = Number(process.argv[3] || 21);
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function paint(browser, file, ready) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto("file://" + path.join(folder, file));
  await page.waitForFunction(() => performance.getEntriesByName("first-contentful-paint").length > 0);
  if (ready) await page.waitForFunction(() => typeof AlertsmithPage !== "undefined" && AlertsmithPage.started);
  const times = await page.evaluate(() => ({
    paint: performance.getEntriesByName("first-contentful-paint")[0].startTime,
    ready: performance.now(),
  }));
  await context.close();
  return times;
}

(async () => {
  const page = fs.readFileSync(path.join(folder, "index.html"));
  const gzipped = zlib.gzipSync(page, { level: 9 }).length;
  const executablePath = execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  const browser = await chromium.launch({ executablePath, args });
  const bare = [];
  const full = [];
  const ready = [];
  await paint(browser, "bare.html", false);  // the browser's own first start is no page's
  for (let i = 0; i < runs; ++i) {
    bare.push((await paint(browser, "bare.html", false)).paint);
    const t = await paint(browser, "index.html", true);
    full.push(t.paint);
    ready.push(t.ready);
  }
  await browser.close();
  const ratio = median(full) / median(bare);
  console.log(`index.html: ${(page.length / 1024).toFixed(0)} KB, gzipped ${(gzipped / 1024).toFixed(0)} KB (goal at most 250 KB)`);
  console.log(`first paint from file://, median of ${runs}: page ${median(full).toFixed(1)} ms, ` +
              `bare page ${median(bare).toFixed(1)} ms, ratio ${ratio.toFixed(2)} (goal at most 1.3)`);
  console.log(`ready for keys: ${median(ready).toFixed(1)} ms`);
})();
