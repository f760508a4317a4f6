"use strict";
// The page's test harness: Debian's Chromium (found on the PATH) driven by
// playwright-core, the page opened from file:// or from a small local web
// server, each case in a fresh browser context with the clipboard granted.
// No sleeps: every wait is on a condition, with Playwright's deadline.

const path = require("path");
const { execFileSync, spawn } = require("child_process");
const { chromium } = require("playwright-core");

function findChromium() {
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch (error) { /* the next name */ }
  }
  throw new Error("no Chromium on the PATH: run tools/install-deps.sh --browser");
}

// Serves the build folder on 127.0.0.1 at a free port with Python's own
// server, as a user would (python3 -m http.server); resolves to the server
// process and its address once it says it is listening.
function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "-d", folder],
                         { stdio: ["ignore", "pipe", "ignore"] });
    // Ended with the tests, however they end.
    process.on("exit", () => server.kill());
    let said = "";
    server.stdout.on("data", chunk => {
      said += chunk;
      const port = /port (\d+)/.exec(said);
      if (port) resolve({ server, base: `http://127.0.0.1:${port[1]}` });
    });
    server.on("exit", code => reject(new Error(`python3 -m http.server ended (${code}): ${said}`)));
  });
}

// Runs `cases` ([{name, run(t)}]) against the page; prints one line a case
// and exits non-zero if any failed.
async function runCases(cases, { pageFile, over }) {
  const only = process.env.WEB_TEST_FILTER ? new RegExp(process.env.WEB_TEST_FILTER) : null;
  const args = [];
  // Chromium's sandbox cannot start as root; as any other user it stays on.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await chromium.launch({ executablePath: findChromium(), args });
  let server = null;
  let url = "file://" + path.resolve(pageFile);
  if (over === "http") {
    const served = await serve(path.dirname(path.resolve(pageFile)));
    server = served.server;
    url = `${served.base}/${path.basename(pageFile)}`;
  }
  let failed = 0;
  for (const c of cases) {
    if (only && !only.test(c.name)) continue;
    const context = await browser.newContext({
      permissions: c.noClipboardRead ? ["clipboard-write"] : ["clipboard-read", "clipboard-write"],
      locale: "en-US",
      viewport: { width: 1000, height: 700 },
    });
    context.setDefaultTimeout(10000);
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", e => errors.push(e.message));
    const t = makeTools(page, url, context);
    const began = Date.now();
    try {
      await c.run(t);
      if (errors.length) throw new Error("page error: " + errors.join("; "));
      console.log(`ok   ${over} ${c.name} (${Date.now() - began} ms)`);
    } catch (error) {
      ++failed;
      console.log(`FAIL ${over} ${c.name}\n     ${String(error.stack || error).split("\n").slice(0, 6).join("\n     ")}`);
    }
    await context.close();
  }
  await browser.close();
  if (server) { server.removeAllListeners("exit"); server.kill(); }
  console.log(failed ? `${failed} case(s) failed` : "all cases passed");
  process.exit(failed ? 1 : 0);
}

function expectEqual(actual, expected, what) {
  const a = JSON.stringify(actual);
  const e = JSON.stringify(expected);
  if (a !== e) throw new Error(`${what}:\n       got      ${a}\n       expected ${e}`);
}

function makeTools(page, url, context) {
  const t = {
    page, context, url,
    async open(fragment = "") {
      await page.goto(url + fragment);
      await page.waitForFunction(() => typeof AlertsmithPage !== "undefined" && AlertsmithPage.started && !AlertsmithPage.busy);
    },
    // The program has finished the last event (no box open, nothing waiting).
    async settled() {
      await page.waitForFunction(() => !AlertsmithPage.busy);
    },
    async press(...keys) {
      for (const key of keys) await page.keyboard.press(key);
    },
    async type(text) { await page.keyboard.type(text); },
    async clipboard() { return page.evaluate(() => navigator.clipboard.readText()); },
    async setClipboard(text) { await page.evaluate(text => navigator.clipboard.writeText(text), text); },
    // The open box: its title, text, buttons and the focused one.
    async box() {
      const box = page.locator("[role=dialog]").last();
      await box.waitFor();
      return box.evaluate(b => ({
        title: document.getElementById(b.getAttribute("aria-labelledby")).textContent,
        // The text is the last of what describes the box (its icon comes first).
        text: document.getElementById(b.getAttribute("aria-describedby").split(" ").pop()).textContent,
        buttons: [...b.querySelectorAll(".msgbuttons button")].map(x => x.textContent),
        focused: document.activeElement && b.contains(document.activeElement) ? document.activeElement.textContent : null,
        icon: (b.querySelector(".msgicon") || { getAttribute: () => null }).getAttribute("aria-label"),
      }));
    },
    async noBox() { await page.waitForFunction(() => !document.querySelector("[role=dialog]")); },
    async focusedName() { return page.evaluate(() => document.activeElement && document.activeElement.dataset.name); },
    async value(name) { return page.evaluate(n => document.querySelector(`[data-name="${n}"]`).value, name); },
    async checked(name) { return page.evaluate(n => document.querySelector(`[data-name="${n}"]`).checked, name); },
    async menuChecked(name) {
      return page.evaluate(n => document.querySelector(`.menubar [data-name="${n}"]`).getAttribute("aria-checked"), name);
    },
    expectEqual,
  };
  return t;
}

module.exports = { runCases, expectEqual };
