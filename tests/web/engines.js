"use strict";
// The three browser engines the page is tried in, each behind one small
// interface, so that every case runs unchanged in each:
//   chromium  Debian's Chromium, headless, driven by playwright-core
//   firefox   Debian's Firefox ESR over WebDriver BiDi, driven by puppeteer-core
//   webkit    WebKitGTK's MiniBrowser through Debian's WebKitWebDriver, driven
//             by selenium-webdriver
// Firefox and WebKitGTK get a display of their own (Xvfb), so that their
// windows have the keyboard and the clipboard works as on a desktop.
//
// An engine: { name, can: {...}, launch() -> session }; a session:
// { newPage({ clipboardRead }) -> page, close() }; a page:
// { goto(url), evaluate(fn, arg), press(combo), repeat(key, times), type(text), click(selector),
//   tap(selector), readClipboard(), writeClipboard(text), pageErrors(),
//   native, close() }. A page's options: clipboardRead, viewport, and where
// the engine can emulate them mobile (a phone's touch screen) and zoom (the
// device pixels to a CSS pixel, as a zoomed page has).
// `can` says what an engine can replay: the DevTools protocol (Mac keys,
// processor throttling), accessible names, pop-up windows, the file chooser,
// reading the clipboard from the page.

const { execFileSync, spawn } = require("child_process");
const net = require("net");

function findProgram(names, hint) {
  for (const name of names) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch (error) { /* the next name */ }
  }
  throw new Error(`none of ${names.join(", ")} on the PATH: ${hint}`);
}

const asRoot = () => process.getuid && process.getuid() === 0;

// Every child this run starts ends with it, however it ends.
const children = new Set();
process.on("exit", () => { for (const child of children) child.kill("SIGKILL"); });
function startChild(command, args, options = {}) {
  const child = spawn(command, args, options);
  children.add(child);
  child.on("exit", () => children.delete(child));
  return child;
}

// An X display of this run's own: Xvfb picks a free number and says it.
function startDisplay() {
  return new Promise((resolve, reject) => {
    const server = startChild("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              { stdio: ["ignore", "ignore", "pipe", "pipe"] });
    let said = "";
    let told = "";
    server.stderr.on("data", chunk => { told += chunk; });
    server.stdio[3].on("data", chunk => {
      said += chunk;
      const number = /^(\d+)\n/.exec(said);
      if (number) resolve({ server, display: `:${number[1]}` });
    });
    server.on("exit", code => reject(new Error(`Xvfb ended (${code}): ${told}`)));
  });
}

// The X clipboard of a display, as other programs there read it and write it.
// WebKitGTK takes a text only when it is offered as UTF-8 text/plain.
function xClipboard(display) {
  const env = { ...process.env, DISPLAY: display };
  const target = "text/plain;charset=utf-8";
  const readAs = args => {
    try {
      return execFileSync("xclip", ["-o", "-selection", "clipboard", ...args], { env, encoding: "utf8", timeout: 5000 });
    } catch (error) {
      return null;  // no owner, or none that offers that kind of text
    }
  };
  return {
    read() {
      return readAs([]) ?? "";
    },
    // Resolves once the clipboard offers `text`: xclip takes the selection a
    // moment after it starts, and a page that reads before that finds the
    // old owner's text, or none.
    async write(text) {
      // xclip stays behind to serve the selection until another program takes it.
      const child = startChild("xclip", ["-i", "-selection", "clipboard", "-t", target, "-quiet"],
                               { env, stdio: ["pipe", "ignore", "ignore"] });
      child.stdin.end(text);
      const until = Date.now() + 10000;
      while (readAs(["-t", target]) !== text) {
        if (child.exitCode !== null || Date.now() > until)
          throw new Error(`the X clipboard did not take ${JSON.stringify(text)} (xclip ${child.exitCode === null ? "still starting" : "ended with " + child.exitCode})`);
        await new Promise(resolve => setTimeout(resolve, 20));
      }
    },
  };
}

// Combos as "Alt+V", "Shift+Tab", "Control+c": the modifiers, then the key.
const modifierNames = ["Control", "Alt", "Shift", "Meta"];
function splitCombo(combo) {
  const parts = combo === "+" ? ["+"] : combo.split(/\+(?!$)/);
  return { modifiers: parts.slice(0, -1), key: parts[parts.length - 1] };
}

// ---- Chromium ---------------------------------------------------------------

const chromium = {
  name: "chromium",
  can: { devtools: true, accessibleNames: true, popups: true, fileChooser: true, clipboardRead: true },
  async launch() {
    const { chromium: driver } = require("playwright-core");
    // Chromium's sandbox cannot start as root; as any other user it stays on.
    const browser = await driver.launch({ executablePath: findProgram(["chromium", "chromium-browser"],
      "run tools/install-deps.sh --browser"), args: asRoot() ? ["--no-sandbox"] : [] });
    return {
      async newPage({ clipboardRead = true, viewport = { width: 1000, height: 700 }, mobile = false, zoom = 1 } = {}) {
        const context = await browser.newContext({
          permissions: clipboardRead ? ["clipboard-read", "clipboard-write"] : ["clipboard-write"],
          locale: "en-US", viewport, hasTouch: mobile, isMobile: mobile, deviceScaleFactor: zoom,
        });
        context.setDefaultTimeout(10000);
        const page = await context.newPage();
        const errors = [];
        page.on("pageerror", e => errors.push(e.message));
        return {
          native: page, context,
          goto: url => page.goto(url),
          evaluate: (fn, arg) => page.evaluate(fn, arg),
          press: combo => page.keyboard.press(combo),
          async repeat(key, times) { for (let i = 0; i < times; ++i) await page.keyboard.press(key); },
          type: text => page.keyboard.type(text),
          click: selector => page.click(selector),
          tap: selector => (mobile ? page.tap(selector) : page.click(selector)),
          readClipboard: () => page.evaluate(() => navigator.clipboard.readText()),
          writeClipboard: text => page.evaluate(text => navigator.clipboard.writeText(text), text),
          pageErrors: async () => errors,
          close: () => context.close(),
        };
      },
      close: () => browser.close(),
    };
  },
};

// ---- Firefox ----------------------------------------------------------------

const firefox = {
  name: "firefox",
  // clipboardQuestion: Firefox's own Paste button, shown before a page reads the clipboard.
  can: { devtools: false, accessibleNames: false, popups: false, fileChooser: false, clipboardRead: true,
         clipboardQuestion: true },
  async launch() {
    const puppeteer = require("puppeteer-core");
    const { display } = await startDisplay();
    // What a copy leaves for other programs: Firefox's own reads turn CR LF into LF.
    const clipboard = xClipboard(display);
    const start = asks => puppeteer.launch({
      browser: "firefox",
      executablePath: findProgram(["firefox-esr", "firefox"], "run tools/install-deps.sh --browser"),
      headless: false,
      env: { ...process.env, DISPLAY: display, MOZ_ENABLE_WAYLAND: "0", WAYLAND_DISPLAY: "" },
      // The page's clipboard reads answer at once, without Firefox's own
      // Paste button, but in the browser of the cases that ask for the button.
      extraPrefsFirefox: { "dom.events.testing.asyncClipboard": !asks, "browser.sessionstore.resume_from_crash": false },
      protocolTimeout: 30000,
    });
    const browser = await start(false);
    let asking = null;  // started for the first case that asks for it
    return {
      async newPage({ viewport = { width: 1000, height: 700 }, clipboardAsks = false } = {}) {
        if (clipboardAsks && !asking) asking = await start(true);
        const context = await (clipboardAsks ? asking : browser).createBrowserContext();
        const page = await context.newPage();
        await page.setViewport(viewport);
        page.setDefaultTimeout(10000);
        const errors = [];
        page.on("pageerror", e => errors.push(e.message || String(e)));
        return {
          native: page,
          goto: url => page.goto(url),
          evaluate: (fn, arg) => page.evaluate(fn, arg),
          async press(combo) {
            const { modifiers, key } = splitCombo(combo);
            for (const m of modifiers) await page.keyboard.down(m);
            await page.keyboard.press(key.length === 1 && modifiers.length ? key.toLowerCase() : key);
            for (const m of [...modifiers].reverse()) await page.keyboard.up(m);
          },
          async repeat(key, times) { for (let i = 0; i < times; ++i) await page.keyboard.press(key); },
          type: text => page.keyboard.type(text),
          click: selector => page.click(selector),
          tap: selector => page.click(selector),
          readClipboard: async () => clipboard.read(),
          writeClipboard: async text => clipboard.write(text),
          pageErrors: async () => errors,
          close: () => context.close(),
        };
      },
      async close() {
        if (asking) await asking.close();
        await browser.close();
      },
    };
  },
};

// ---- WebKitGTK --------------------------------------------------------------

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on("error", reject);
  });
}

async function waitForPort(port, child) {
  const deadline = Date.now() + 20000;
  for (;;) {
    if (child.exitCode !== null) throw new Error(`WebKitWebDriver ended (${child.exitCode})`);
    const open = await new Promise(resolve => {
      const socket = net.connect(port, "127.0.0.1", () => { socket.end(); resolve(true); });
      socket.on("error", () => resolve(false));
    });
    if (open) return;
    if (Date.now() > deadline) throw new Error("WebKitWebDriver did not listen");
    await new Promise(resolve => setTimeout(resolve, 25));
  }
}

function miniBrowser() {
  const { readdirSync, existsSync } = require("fs");
  for (const lib of ["/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib"]) {
    if (!existsSync(lib)) continue;
    for (const dir of readdirSync(lib).filter(d => /^webkit2?gtk-/.test(d)).sort().reverse()) {
      const binary = `${lib}/${dir}/MiniBrowser`;
      if (existsSync(binary)) return binary;
    }
  }
  throw new Error("no WebKitGTK MiniBrowser: run tools/install-deps.sh --browser");
}

const webkit = {
  name: "webkit",
  // WebKitGTK asks the user in a bar before a page reads the clipboard, and
  // a driven MiniBrowser never answers: those cases paste instead.
  can: { devtools: false, accessibleNames: false, popups: false, fileChooser: false, clipboardRead: false },
  async launch() {
    const { Builder, Key, By } = require("selenium-webdriver");
    const { display } = await startDisplay();
    const port = await freePort();
    const env = { ...process.env, DISPLAY: display, WAYLAND_DISPLAY: "", GDK_BACKEND: "x11" };
    const driverProcess = startChild(findProgram(["WebKitWebDriver"], "run tools/install-deps.sh --browser"),
                                     [`--port=${port}`], { env, stdio: "ignore" });
    await waitForPort(port, driverProcess);
    const clipboard = xClipboard(display);
    const keyOf = key => ({
      Alt: Key.ALT, Control: Key.CONTROL, Shift: Key.SHIFT, Meta: Key.META, Tab: Key.TAB, Enter: Key.ENTER,
      Escape: Key.ESCAPE, Backspace: Key.BACK_SPACE, Delete: Key.DELETE, Space: " ", End: Key.END, Home: Key.HOME,
      ArrowDown: Key.ARROW_DOWN, ArrowUp: Key.ARROW_UP, ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT,
      F1: Key.F1, F6: Key.F6, PageDown: Key.PAGE_DOWN, PageUp: Key.PAGE_UP, Insert: Key.INSERT,
    }[key] || (key.length === 1 ? key : (() => { throw new Error(`no WebDriver key for ${key}`); })()));
    let driver = null;
    return {
      // One browser for the run: a new one a case costs a second or more.
      // Each case starts from a blank page, with a new document and history.
      async newPage({ viewport = { width: 1000, height: 700 } } = {}) {
        if (!driver) {
          driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
            browserName: "MiniBrowser",
            "webkitgtk:browserOptions": { binary: miniBrowser(), args: ["--automation"] },
          }).build();
          await driver.manage().setTimeouts({ script: 15000, pageLoad: 15000 });
        }
        await driver.get("about:blank");
        await driver.manage().window().setRect({ width: viewport.width, height: viewport.height + 80 });
        const collectErrors = () => driver.executeScript(`
          if (!window.__caseErrors) {
            window.__caseErrors = [];
            addEventListener("error", e => window.__caseErrors.push(e.message));
            addEventListener("unhandledrejection", e => window.__caseErrors.push(String(e.reason)));
          }`);
        const page = {
          native: driver,
          async goto(url) {
            await driver.get(url);
            await collectErrors();
          },
          // WebDriver hands back no undefined: it is null here.
          evaluate: (fn, arg) => driver.executeScript(`return Promise.resolve((${fn})(arguments[0]))`,
                                                      arg === undefined ? null : arg),
          async press(combo) {
            const { modifiers, key } = splitCombo(combo);
            let actions = driver.actions();
            for (const m of modifiers) actions = actions.keyDown(keyOf(m));
            const k = keyOf(key);
            actions = actions.keyDown(modifiers.length && k.length === 1 ? k.toLowerCase() : k)
              .keyUp(modifiers.length && k.length === 1 ? k.toLowerCase() : k);
            for (const m of [...modifiers].reverse()) actions = actions.keyUp(keyOf(m));
            await actions.perform();
          },
          async repeat(key, times) {
            let actions = driver.actions();
            for (let i = 0; i < times; ++i) actions = actions.keyDown(keyOf(key)).keyUp(keyOf(key));
            await actions.perform();
          },
          type: text => driver.actions().sendKeys(text).perform(),
          click: async selector => (await driver.findElement(By.css(selector))).click(),
          tap: async selector => (await driver.findElement(By.css(selector))).click(),
          readClipboard: async () => clipboard.read(),
          writeClipboard: async text => clipboard.write(text),
          pageErrors: () => driver.executeScript("return window.__caseErrors || []").catch(() => []),
          close: async () => {},
        };
        return page;
      },
      async close() {
        if (driver) await driver.quit().catch(() => {});
        driverProcess.kill();
      },
    };
  },
};

const engines = { chromium, firefox, webkit };
module.exports = { engines, splitCombo, modifierNames };
