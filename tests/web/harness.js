"use strict";
// The page's test harness: one list of cases, run in the engine named on the
// command line (engines.js), the page opened from file:// or from a small
// local web server, each case in a fresh page.
// No sleeps: every wait is on a condition, with a deadline.

const path = require("path");
const { spawn } = require("child_process");
const { engines } = require("./engines");

const deadlineMs = 10000;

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

// A case: { name, run(t), needs: [what the engine must be able to do],
// page: { options for the page } }. One line a case; non-zero exit if any failed.
async function runCases(cases, { engineName, pageFile, over }) {
  const engine = engines[engineName];
  if (!engine) throw new Error(`no engine ${engineName}: one of ${Object.keys(engines).join(", ")}`);
  const only = process.env.WEB_TEST_FILTER ? new RegExp(process.env.WEB_TEST_FILTER) : null;
  const session = await engine.launch();
  let server = null;
  let url = "file://" + path.resolve(pageFile);
  if (over === "http") {
    const served = await serve(path.dirname(path.resolve(pageFile)));
    server = served.server;
    url = `${served.base}/${path.basename(pageFile)}`;
  }
  let failed = 0;
  let skipped = 0;
  const label = `${engine.name} ${over}`;
  for (const c of cases) {
    if (only && !only.test(c.name)) continue;
    const missing = (c.needs || []).filter(n => !engine.can[n]);
    if (missing.length) {
      ++skipped;
      console.log(`skip ${label} ${c.name} (${engine.name} cannot replay: ${missing.join(", ")})`);
      continue;
    }
    const began = Date.now();
    let page = null;
    try {
      page = await session.newPage(c.page || {});
      const t = makeTools(page, url, engine);
      await c.run(t);
      const errors = await page.pageErrors();
      if (errors.length) throw new Error("page error: " + errors.join("; "));
      console.log(`ok   ${label} ${c.name} (${Date.now() - began} ms)`);
    } catch (error) {
      ++failed;
      console.log(`FAIL ${label} ${c.name}\n     ${String(error.stack || error).split("\n").slice(0, 6).join("\n     ")}`);
    }
    if (page) await page.close().catch(() => {});
  }
  await session.close();
  if (server) { server.removeAllListeners("exit"); server.kill(); }
  console.log(failed ? `${failed} case(s) failed` : `all cases passed${skipped ? ` (${skipped} not for ${engine.name})` : ""}`);
  process.exit(failed ? 1 : 0);
}

// JSON with the keys in order, so that two objects compare by their values.
const canonical = value => JSON.stringify(value, (key, v) =>
  (v && typeof v === "object" && !Array.isArray(v) ? Object.fromEntries(Object.entries(v).sort()) : v));
function expectEqual(actual, expected, what) {
  const a = canonical(actual);
  const e = canonical(expected);
  if (a !== e) throw new Error(`${what}:\n       got      ${a}\n       expected ${e}`);
}

// Waits until `fn(arg)`, run in the page, gives a true value; that value. The
// page may be between two documents: a failed try is tried again.
async function waitInPage(page, fn, arg, what) {
  const until = Date.now() + deadlineMs;
  const source = fn.toString();
  let last = null;
  for (;;) {
    try {
      const value = await page.evaluate(({ source, arg, ms }) => new Promise(resolve => {
        // eslint-disable-next-line no-new-func
        const test = new Function(`return (${source})`)();
        const until = Date.now() + ms;
        const poll = () => {
          let value = null;
          try { value = test(arg); } catch (error) { value = null; }
          // An element found is only said to be there: no engine hands a node back alike.
          if (value || Date.now() > until) resolve(value ? (value.nodeType ? true : value) : null);
          else setTimeout(poll, 5);
        };
        poll();
      }), { source, arg: arg === undefined ? null : arg, ms: Math.max(0, Math.min(2000, until - Date.now())) });
      if (value) return value;
    } catch (error) {
      last = error;
    }
    if (Date.now() > until) {
      throw new Error(`waited ${deadlineMs} ms for ${what || source}${last ? ": " + last.message : ""}`);
    }
  }
}

function makeTools(page, url, engine) {
  const inPage = (fn, arg) => page.evaluate(fn, arg);
  const t = {
    // The engine's own page (and for Chromium its browser context), for the
    // cases only one engine can replay.
    page: page.native, context: page.context, engine: engine.name, url, driver: page,
    evaluate: inPage,
    waitFor: (fn, arg, what) => waitInPage(page, fn, arg, what),
    async goto(address) { await page.goto(address); },
    async open(fragment = "") {
      await page.goto(url + fragment);
      // Where only the fragment changes, the page stays and reads the new address
      // a moment later, on its hashchange event: a key pressed before would go to
      // the window as it was.
      await t.waitFor(() => typeof AlertsmithPage !== "undefined" && AlertsmithPage.started && !AlertsmithPage.busy &&
                            AlertsmithPage.address === location.hash,
                      undefined, "the program's start with the address");
    },
    // The program has finished the last event (no box open, nothing waiting).
    async settled() { await t.waitFor(() => !AlertsmithPage.busy, undefined, "the program to be free"); },
    async press(...keys) { for (const key of keys) await page.press(key); },
    async type(text) { await page.type(text); },
    // A key pressed `times` times in a row, as a held key repeats.
    repeat: (key, times) => page.repeat(key, times),
    click: selector => page.click(selector),
    tap: selector => page.tap(selector),
    clipboard: () => page.readClipboard(),
    setClipboard: text => page.writeClipboard(text),
    // Waits for the clipboard to hold `expected` (a copy may take a moment to
    // reach the system's clipboard); what it holds then.
    async clipboardIs(expected, what) {
      const until = Date.now() + deadlineMs;
      let got = await page.readClipboard();
      while (got !== expected && Date.now() < until) {
        await t.waitFor(() => new Promise(r => setTimeout(() => r(true), 10)));
        got = await page.readClipboard();
      }
      expectEqual(got, expected, what || "clipboard");
    },
    // Waits for the address to name `expected` (it is written a moment after a change).
    async addressIs(expected, what) {
      try {
        await t.waitFor(e => location.hash === e, expected);
      } catch (error) { /* said below, with what it is */ }
      expectEqual(await inPage(() => location.hash), expected, what || "address");
    },
    // Where the browser may not let the page read the clipboard: its reads are refused.
    async refuseClipboardRead() {
      await inPage(() => {
        navigator.clipboard.readText = () => Promise.reject(new DOMException("Read refused", "NotAllowedError"));
      });
    },
    // The open box: its title, text, buttons and the focused one.
    async box() {
      await t.waitFor(() => document.querySelector("[role=dialog]"), undefined, "a box");
      return inPage(() => {
        const all = document.querySelectorAll("[role=dialog]");
        const b = all[all.length - 1];
        return {
          title: document.getElementById(b.getAttribute("aria-labelledby")).textContent,
          // The text is the last of what describes the box (its icon comes first).
          text: document.getElementById(b.getAttribute("aria-describedby").split(" ").pop()).textContent,
          buttons: [...b.querySelectorAll(".msgbuttons button")].map(x => x.textContent),
          focused: document.activeElement && b.contains(document.activeElement) ? document.activeElement.textContent : null,
          icon: (b.querySelector(".msgicon") || { getAttribute: () => null }).getAttribute("aria-label"),
        };
      });
    },
    boxCount: () => inPage(() => document.querySelectorAll("[role=dialog]").length),
    async noBox() { await t.waitFor(() => !document.querySelector("[role=dialog]"), undefined, "no box"); },
    focusedName: () => inPage(() => (document.activeElement && document.activeElement.dataset.name) || null),
    value: name => inPage(n => document.querySelector(`[data-name="${n}"]`).value, name),
    checked: name => inPage(n => document.querySelector(`[data-name="${n}"]`).checked, name),
    disabled: name => inPage(n => document.querySelector(`[data-name="${n}"]`).disabled, name),
    menuChecked: name => inPage(n => document.querySelector(`.menubar [data-name="${n}"]`).getAttribute("aria-checked"), name),
    expectEqual,
  };
  return t;
}

module.exports = { runCases, expectEqual };
