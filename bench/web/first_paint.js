"use strict";
// The page's weight, its first paint against a bare page, and its time to ready.
//   node first_paint.js BUILD_FOLDER [MAX_PAIRS]
// Weight: index.html and the help page gzipped (level 9), as a server would
// send them (goal: at most 250 KB together).
// First paint: from navigation to the first contentful paint, from file://,
// against bare.html (the same window, style and controls, and no code), read
// from Chromium's trace in microseconds (the paint entries the page sees are
// rounded to 4 ms). Measured in pairs, one page after the other in a new
// browser context each, the order turned round each pair. The goal is a
// median at most 1.3 times the bare page's: pairs are added until the 95 %
// interval of that ratio (bootstrap over the pairs) lies wholly on one side
// of 1.3, so that neither a timer's tick nor one slow run decides.
// Ready: from navigation until the program takes keys (the page's
// "alertsmith-ready" mark).
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { execFileSync } = require("child_process");
const { chromium } = require("playwright-core");

const folder = path.resolve(process.argv[2] || "build-web");
const maxPairs = Number(process.argv[3] || 81);
const minPairs = 15;
const batch = 6;
const goalRatio = 1.3;
const goalWeight = 250 * 1024;

const median = values => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// The same resamples each run: a verdict does not hang on the generator.
function generator(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let x = state;
    x = Math.imul(x ^ (x >>> 15), x | 1);
    x ^= x + Math.imul(x ^ (x >>> 7), x | 61);
    return ((x ^ (x >>> 14)) >>> 0) / 4294967296;
  };
}

// The 95 % interval of median(page) / median(bare), resampling whole pairs.
function ratioInterval(pairs, resamples = 2000) {
  const random = generator(20270104);
  const ratios = [];
  for (let r = 0; r < resamples; ++r) {
    const page = [];
    const bare = [];
    for (let i = 0; i < pairs.length; ++i) {
      const pick = pairs[Math.floor(random() * pairs.length)];
      page.push(pick.page);
      bare.push(pick.bare);
    }
    ratios.push(median(page) / median(bare));
  }
  ratios.sort((a, b) => a - b);
  return [ratios[Math.floor(resamples * 0.025)], ratios[Math.ceil(resamples * 0.975) - 1]];
}

// One opening of `file`: its first contentful paint after the navigation
// began, from the trace, in ms; and, for the page, when it was ready.
async function open(browser, file, ready) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await browser.startTracing(page, { categories: ["loading", "blink.user_timing"] });
  await page.goto("file://" + path.join(folder, file));
  await page.waitForFunction(() => performance.getEntriesByName("first-contentful-paint").length > 0);
  let readyAt = null;
  if (ready) {
    await page.waitForFunction(() => performance.getEntriesByName("alertsmith-ready").length > 0);
    readyAt = await page.evaluate(() => performance.getEntriesByName("alertsmith-ready")[0].startTime);
  }
  const events = JSON.parse((await browser.stopTracing()).toString()).traceEvents;
  await context.close();
  const paint = events.find(e => e.name === "firstContentfulPaint");
  const start = paint && events.find(e => e.name === "navigationStart" && e.args && e.args.data &&
                                          e.args.data.navigationId === paint.args.data.navigationId);
  if (!paint || !start) throw new Error(`no first paint of ${file} in the trace`);
  return { paint: (paint.ts - start.ts) / 1000, ready: readyAt };
}

const kb = bytes => `${(bytes / 1024).toFixed(1)} KB`;

(async () => {
  const weights = ["index.html", "alertsmith-help.html"].map(file => {
    const bytes = fs.readFileSync(path.join(folder, file));
    return { file, size: bytes.length, gzipped: zlib.gzipSync(bytes, { level: 9 }).length };
  });
  const total = weights.reduce((sum, w) => sum + w.gzipped, 0);
  for (const w of weights) console.log(`${w.file}: ${kb(w.size)}, gzipped ${kb(w.gzipped)}`);
  console.log(`the page's weight, gzipped: ${kb(total)} (goal at most 250 KB): ${total <= goalWeight ? "met" : "MISSED"}`);

  const executablePath = execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  const browser = await chromium.launch({ executablePath, args });
  await open(browser, "bare.html", false);  // the browser's own first start is no page's
  const pairs = [];
  const ready = [];
  let interval = null;
  while (pairs.length < maxPairs) {
    for (let i = 0; i < batch && pairs.length < maxPairs; ++i) {
      const pageFirst = pairs.length % 2 === 1;
      const first = await open(browser, pageFirst ? "index.html" : "bare.html", pageFirst);
      const second = await open(browser, pageFirst ? "bare.html" : "index.html", !pageFirst);
      const [page, bare] = pageFirst ? [first, second] : [second, first];
      pairs.push({ page: page.paint, bare: bare.paint });
      ready.push(page.ready);
    }
    if (pairs.length < minPairs) continue;
    interval = ratioInterval(pairs);
    if (interval[1] < goalRatio || interval[0] > goalRatio) break;
  }
  await browser.close();

  const pagePaint = median(pairs.map(p => p.page));
  const barePaint = median(pairs.map(p => p.bare));
  const ratio = pagePaint / barePaint;
  const decided = interval[1] < goalRatio || interval[0] > goalRatio;
  const met = decided ? interval[1] < goalRatio : ratio <= goalRatio;
  console.log(`first paint from file://, median of ${pairs.length} pairs: page ${pagePaint.toFixed(2)} ms, ` +
              `bare page ${barePaint.toFixed(2)} ms, ratio ${ratio.toFixed(3)}, ` +
              `95 % interval ${interval[0].toFixed(3)} to ${interval[1].toFixed(3)} (goal at most ${goalRatio}): ` +
              (decided ? (met ? "met" : "MISSED") : `undecided after ${pairs.length} pairs, ${met ? "met" : "MISSED"} by the median`));
  console.log(`from opening to ready for keys: median ${median(ready).toFixed(1)} ms`);
  process.exit(total <= goalWeight && met ? 0 : 1);
})().catch(error => { console.error(error); process.exit(2); });
