"use strict";
// The page as a user drives it: real key presses and clicks in each engine,
// the real clipboard, the boxes read as a screen reader reads them.
//   node page_test.js ENGINE PAGE [file|http]     ENGINE: chromium, firefox, webkit
const { runCases, expectEqual } = require("./harness");

const CRLF = "\r\n";
const rule = "---------------------------" + CRLF;

// A key as a Mac's (or any) browser reports it, replayed through Chromium's
// DevTools protocol: modifiers Alt 1, Ctrl 2, Meta 4, Shift 8.
async function macKey(session, { key, code, modifiers, text, windowsVirtualKeyCode }) {
  const event = { key, code, modifiers, windowsVirtualKeyCode };
  if (text) Object.assign(event, { text, unmodifiedText: text });
  await session.send("Input.dispatchKeyEvent", { type: text ? "keyDown" : "rawKeyDown", ...event });
  await session.send("Input.dispatchKeyEvent", { type: "keyUp", key, code, modifiers, windowsVirtualKeyCode });
}

// The program's windows the page shows, by their design names.
const shownWindows = t => t.evaluate(() => [...document.querySelectorAll("main > .window")]
  .filter(w => !w.hidden && w.getBoundingClientRect().width > 0).map(w => w.id));
// A field of the InputBox Builder.
const inputValue = (t, name) => t.evaluate(n => document.querySelector(`#frmInputMain [data-name="${n}"]`).value, name);

const cases = [
  {
    name: "the page is one file: it asks for nothing beside itself",
    async run(t) {
      await t.open();
      await t.press("Alt+V", "Enter");
      await t.settled();
      // The browser's own ask for a site's icon is not the page's.
      expectEqual(await t.evaluate(() => performance.getEntriesByType("resource").map(e => e.name)
        .filter(name => !name.startsWith("data:") && !/\/favicon\.ico$/.test(name))), [], "requests beside the page");
    },
  },
  {
    name: "keys typed between the first paint and the program's start are kept, in order (processor slowed six times)",
    needs: ["devtools"],
    async run(t) {
      const cdp = await t.page.context().newCDPSession(t.page);
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: 6 });
      await t.page.addInitScript(() => {
        window.keysBeforeStart = 0;
        addEventListener("keydown", () => {
          if (!(window.AlertsmithPage && AlertsmithPage.started)) ++window.keysBeforeStart;
        }, true);
      });
      await t.page.goto(t.url, { waitUntil: "domcontentloaded" });
      await t.waitFor(() => performance.getEntriesByName("first-contentful-paint").length > 0, undefined, "the first paint");
      await t.type("abcdefghijklm");
      await t.press("Alt+T");
      await t.type("nopqrstuvwxyz");
      await t.waitFor(() => typeof AlertsmithPage !== "undefined" && AlertsmithPage.started && !AlertsmithPage.busy);
      await t.settled();
      const before = await t.evaluate(() => window.keysBeforeStart);
      if (before < 3) throw new Error(`only ${before} keys reached the page before the program started: nothing was tried`);
      expectEqual([await t.value("txtSetting(0)"), await t.value("txtSetting(1)"), await t.focusedName()],
                  ["abcdefghijklm", "nopqrstuvwxyz", "txtSetting(1)"], "what was typed");
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
      await t.press("Alt+C");
      await t.clipboardIs('msgbox "abcdefghijklm", 0,"nopqrstuvwxyz"', "copied");
      // A field clicked before the start keeps the keys typed into it.
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: 6 });
      await t.page.goto(t.url, { waitUntil: "domcontentloaded" });
      await t.waitFor(() => performance.getEntriesByName("first-contentful-paint").length > 0, undefined, "the first paint");
      await t.click('[data-name="optIcon(2)"]');
      await t.click('[data-name="txtSetting(1)"]');
      await t.type("Early");
      await t.waitFor(() => typeof AlertsmithPage !== "undefined" && AlertsmithPage.started && !AlertsmithPage.busy);
      await t.settled();
      expectEqual([await t.value("txtSetting(0)"), await t.value("txtSetting(1)"), await t.focusedName()],
                  ["", "Early", "txtSetting(1)"], "typed into the field clicked");
      // An option clicked before the start: what the window shows is what is copied.
      const question = await t.checked("optIcon(2)");
      await t.press("Alt+C");
      await t.clipboardIs(`msgbox "", ${question ? 32 : 0},"Early"`, "copied as shown");
      if (!(await t.evaluate(() => window.keysBeforeStart))) throw new Error("the start came before the keys: nothing was tried");
    },
  },
  ...[
    { what: "a phone 320 pixels wide, by touch", page: { viewport: { width: 320, height: 568 }, mobile: true } },
    { what: "a 1280-pixel browser at 200 % zoom", page: { viewport: { width: 640, height: 400 }, zoom: 2 } },
  ].map(({ what, page }) => ({
    name: `${what}: the whole window fits, no sideways scroll, a box opens centred on what is seen`,
    page,
    async run(t) {
      await t.open();
      const fit = await t.evaluate(() => {
        const win = document.getElementById("frmMsgMain").getBoundingClientRect();
        const root = document.documentElement;
        return { sideways: root.scrollWidth - root.clientWidth, left: win.left, right: root.clientWidth - win.right };
      });
      if (fit.sideways > 0 || fit.left < 0 || fit.right < 0) throw new Error("the window does not fit: " + JSON.stringify(fit));
      await t.tap('[data-name="txtSetting(0)"]');
      await t.type("Hi");
      await t.tap('[data-name="optIcon(2)"]');
      await t.tap('[data-name="cmdShow"]');
      const preview = await t.box();
      expectEqual([preview.text, preview.icon], ["Hi", "Question"], "the preview");
      const place = await t.evaluate(() => {
        const box = document.querySelector("[role=dialog]").getBoundingClientRect();
        const seen = window.visualViewport || { offsetLeft: 0, offsetTop: 0, width: innerWidth, height: innerHeight };
        return { across: Math.round(box.left + box.width / 2 - (seen.offsetLeft + seen.width / 2)),
                 down: Math.round(box.top + box.height / 2 - (seen.offsetTop + seen.height / 2)),
                 inside: box.left >= seen.offsetLeft && box.right <= seen.offsetLeft + seen.width };
      });
      if (Math.abs(place.across) > 1 || Math.abs(place.down) > 1 || !place.inside) {
        throw new Error("the box is not centred on what is seen: " + JSON.stringify(place));
      }
      await t.tap("[role=dialog] .msgbuttons button");
      await t.noBox();
      await t.settled();
      expectEqual([await t.value("txtSetting(0)"), await t.focusedName()], ["Hi", "cmdShow"], "after the box");
      // The InputBox Builder, shown in its place, fits as well, and so does its box.
      await t.tap('#frmMsgMain .menubar [data-name="mnuExtras"]');
      await t.tap('#frmMsgMain .menubar [data-name="mnuExtInputBoxBuilder"]');
      await t.settled();
      await t.tap('#frmInputMain [data-name="cmdShow"]');
      await t.waitFor(() => document.querySelector(".inputbox"), undefined, "the input box");
      const second = await t.evaluate(() => {
        const win = document.getElementById("frmInputMain").getBoundingClientRect();
        const box = document.querySelector(".inputbox").getBoundingClientRect();
        const root = document.documentElement;
        const seen = window.visualViewport || { offsetLeft: 0, width: innerWidth };
        return { sideways: root.scrollWidth - root.clientWidth, left: win.left, right: root.clientWidth - win.right,
                 boxInside: box.left >= seen.offsetLeft && box.right <= seen.offsetLeft + seen.width };
      });
      if (second.sideways > 0 || second.left < 0 || second.right < 0 || !second.boxInside) {
        throw new Error("the InputBox Builder or its box does not fit: " + JSON.stringify(second));
      }
      await t.tap(".inputclient button");
      await t.settled();
      expectEqual(await t.focusedName(), "cmdShow", "after the input box");
    },
  })),
  {
    name: "a box built by keys is copied exactly: access keys, arrows in the groups, Enter in the message",
    async run(t) {
      await t.open();
      await t.type('Line "one"');
      await t.press("Enter");
      await t.type("Line two");
      await t.press("Alt+T");
      await t.type("Confirm");
      // The icons: Question is two steps down from No Icon; the buttons: Yes & No four down from OK.
      await t.press("Alt+I", "ArrowDown", "ArrowDown", "Alt+B", "ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown");
      await t.press("Alt+C");
      await t.settled();
      await t.clipboardIs('msgbox("Line ""one""" & chr(13) & "Line two", 36,"Confirm")', "copied code");
      // Copy constants with Omit default.
      await t.press("Alt+P", "ArrowDown", "Tab", "Space", "Alt+C");
      await t.settled();
      await t.clipboardIs('msgbox("Line ""one""" & chr(13) & "Line two", vbYesNo+vbQuestion, "Confirm")',
                  "copied constants, defaults left out");
    },
  },
  {
    name: "the preview is a faithful box: title, icon, buttons in order, default focused, Ctrl+C, Esc answers Cancel",
    async run(t) {
      await t.open();
      await t.type("Save changes?");
      await t.press("Alt+T");
      await t.type("Confirm");
      await t.press("Alt+I", "ArrowDown", "ArrowDown", "ArrowDown", "Alt+B", "ArrowDown", "ArrowDown", "ArrowDown");
      await t.press("Alt+V");
      expectEqual(await t.box(), { title: "Confirm", text: "Save changes?", buttons: ["Yes", "No", "Cancel"],
                                   focused: "Yes", icon: "Exclamation" }, "preview box");
      await t.press("Control+c");
      await t.clipboardIs(rule + "Confirm" + CRLF + rule + "Save changes?" + CRLF + rule +
                  "Yes   No   Cancel   " + CRLF + rule, "box text on Ctrl+C");
      // The window takes nothing while the box is open.
      await t.press("Tab", "Tab", "Tab", "Tab");
      expectEqual((await t.box()).title, "Confirm", "box still open after Tab");
      await t.press("Escape");
      await t.noBox();
      await t.settled();
      expectEqual(await t.focusedName(), "cmdShow", "focus back on the button after the box");
    },
  },
  {
    name: "boxes with no way out ignore Esc; a letter answers; the default button comes from the trial box",
    async run(t) {
      await t.open();
      await t.type("Go on?");
      await t.press("Alt+B", "ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown");  // Yes & No
      await t.click('[data-name="cmdDefaultButton(2)"]');
      const trial = await t.box();
      expectEqual([trial.title, trial.text, trial.buttons], ["Default Button",
        " ".repeat(19) + "Choose the default button" + " ".repeat(16), ["Yes", "No"]], "trial box");
      await t.press("Escape");
      expectEqual((await t.box()).title, "Default Button", "Esc on Yes, No leaves the box open");
      await t.press("n");
      await t.noBox();
      await t.settled();
      await t.press("Alt+P", "ArrowDown", "Alt+C");
      await t.settled();
      await t.clipboardIs('msgbox("Go on?", vbYesNo + vbDefaultButton2 + vbApplicationModal, "")', "copy after the trial box");
    },
  },
  {
    name: "the help context takes digits only, with a beep, and a number out of range is refused with its box",
    async run(t) {
      await t.open();
      await t.press("Alt+F");
      await t.type("c:\\help\\app.hlp");
      // Leaving the help file field enables the context field after the browse button.
      await t.press("Tab", "Tab");
      await t.settled();
      expectEqual(await t.focusedName(), "txtSetting(3)", "context field enabled and reached");
      await t.type("1x2");
      expectEqual(await t.value("txtSetting(3)"), "12", "letters filtered");
      expectEqual(await t.evaluate(() => AlertsmithPage.beeps), 1, "beeps");
      await t.press("Alt+C");
      await t.settled();
      await t.clipboardIs('msgbox "", 0,"","c:\\help\\app.hlp",12', "copy with help file and context");
      await t.press("Alt+O");
      expectEqual(await t.focusedName(), "txtSetting(3)", "context field reached by its access key");
      await t.press("End");
      await t.type("99999");
      await t.press("Tab");
      const refused = await t.box();
      expectEqual([refused.title, refused.text, refused.buttons, refused.icon],
        ["Invalid Help Context", "The value of the help context is invalid. \nIt has to be within the limit of zero to 32767.",
         ["OK"], "Exclamation"], "refusal box");
      await t.press("Enter");
      await t.noBox();
      await t.settled();
      expectEqual(await t.focusedName(), "txtSetting(3)", "focus back in the context field");
      expectEqual(await t.evaluate(() => { const f = document.activeElement; return f.value.slice(f.selectionStart, f.selectionEnd); }),
                  "1299999", "its text selected");
      expectEqual(await t.boxCount(), 0, "refused once");
    },
  },
  {
    name: "a command clicked from a refused help context reports it once and goes on with the last good number",
    async run(t) {
      await t.open("#f=app.hlp&c=7");
      await t.press("Alt+O", "End");
      await t.type("99999");
      await t.click('[data-name="cmdPaste"]');
      expectEqual((await t.box()).title, "Invalid Help Context", "refused");
      await t.press("Enter");
      await t.settled();
      expectEqual(await t.boxCount(), 0, "reported once");
      await t.clipboardIs('msgbox "", 0,"","app.hlp",7', "copied with the last accepted number");
    },
  },
  {
    name: "a copy is told to assistive technology in a polite live region: the code, or that it was not copied",
    async run(t) {
      await t.open();
      const region = () => t.evaluate(() => {
        const r = document.getElementById("announcer");
        return [r.getAttribute("role"), r.getAttribute("aria-live"), r.textContent];
      });
      expectEqual(await region(), ["status", "polite", ""], "a polite status region, silent at first");
      expectEqual(await t.evaluate(() => document.querySelector('[data-name="cmdDefaultButton(2)"]')
                                   .getAttribute("aria-description")),
                  "Now the default: OK", "the Default Button command says the default");
      await t.type("Saved.");
      await t.press("Alt+C");
      await t.settled();
      expectEqual(await t.clipboard(), 'msgbox "Saved.", 0,""', "copied");
      expectEqual((await region())[2], 'Code copied: msgbox "Saved.", 0,""', "announced with its code");
      await t.noBox();
      await t.evaluate(() => { navigator.clipboard.writeText = () => Promise.reject(new Error("held")); });
      await t.press("Alt+C");
      expectEqual((await t.box()).title, "VB Alertsmith", "the refusal's box");
      await t.press("Enter");
      await t.noBox();
      await t.settled();
      expectEqual((await region())[2], "Code not copied.", "the refusal announced");
    },
  },
  {
    name: "Esc with auto-copy copies the code, and the page stays",
    async run(t) {
      await t.open();
      await t.type("Saved.");
      await t.press("Escape");
      await t.settled();
      await t.clipboardIs('msgbox "Saved.", 0,""', "copied on Esc");
      await t.press("Alt+P");  // the page still answers
      expectEqual(await t.focusedName(), "optPasteSettings(0)", "page stays usable");
      await t.click('[data-name="chkAutoPaste"]');
      await t.setClipboard("untouched");
      await t.press("Alt+M", "Escape");
      await t.settled();
      await t.clipboardIs("untouched", "no copy with auto-copy off");
    },
  },
  {
    name: "Ctrl+A is About even in a text field; Bug Report and the after-copy confirmation are boxes",
    async run(t) {
      await t.open();
      await t.type("abc");
      await t.press("Control+a");
      const about = await t.box();
      expectEqual([about.title, about.buttons, about.icon], ["About...", ["OK"], "Information"], "About box");
      if (!about.text.startsWith("VB Alertsmith Version 2.3 Revision 1\nReleased on ")) throw new Error("About text: " + about.text);
      await t.press("Enter");
      await t.noBox();
      await t.settled();
      expectEqual(await t.value("txtSetting(0)"), "abc", "text kept");
      await t.press("Alt+U");
      expectEqual((await t.box()).title, "Bug Report", "Bug Report box");
      await t.press("Enter");
      await t.settled();
      await t.click('[data-name="chkAfterPaste"]');
      await t.press("Alt+C");
      const done = await t.box();
      expectEqual([done.title, done.text], ["Paste Declaration", "Message box declaration copied to clipboard."], "confirmation");
      await t.press("Enter");
      await t.settled();
    },
  },
  {
    name: "Extras by keys: Read Call fills the window, the skeletons, LibreOffice Basic, the check items",
    needs: ["clipboardRead"],
    async run(t) {
      await t.open();
      await t.setClipboard('x = MsgBox("Disk full", vbRetryCancel + vbCritical + vbMsgBoxHelpButton, "Backup")');
      await t.press("Alt+X", "r");
      await t.settled();
      expectEqual(await t.value("txtSetting(0)"), "Disk full", "message read");
      expectEqual(await t.value("txtSetting(1)"), "Backup", "title read");
      expectEqual(await t.checked("optButton(5)"), true, "Retry & Cancel");
      expectEqual(await t.checked("optIcon(4)"), true, "Critical Error");
      expectEqual(await t.menuChecked("mnuExtHelpButton"), "true", "Help Button item");
      await t.press("Alt+X", "s");
      await t.settled();
      await t.clipboardIs(["Select Case msgbox(\"Disk full\", 16405,\"Backup\")", "    Case vbRetry", "",
                                        "    Case vbCancel", "", "End Select"].join(CRLF), "Select Case copy");
      // The last entry first (the InputBox Builder); the Language submenu is above it.
      await t.press("Alt+X", "ArrowUp", "ArrowUp", "Enter");
      await t.settled();
      await t.press("Alt+X", "l", "l");
      await t.settled();
      expectEqual(await t.menuChecked("mnuExtLangLibreOffice"), "true", "LibreOffice chosen");
      await t.press("Alt+P", "ArrowDown", "Alt+C");
      const notice = await t.box();
      expectEqual(notice.title, "LibreOffice Basic", "what LibreOffice leaves out is said");
      await t.press("Enter");
      await t.settled();
      await t.clipboardIs('msgbox("Disk full", MB_RETRYCANCEL + MB_ICONSTOP + MB_DEFBUTTON1 + MB_APPLMODAL, "Backup")', "LibreOffice copy");
    },
  },
  {
    name: "a call that cannot be read is named in its box and the window stays",
    needs: ["clipboardRead"],
    async run(t) {
      await t.open();
      await t.type("kept");
      await t.setClipboard("MsgBox strMessage");
      await t.press("Alt+X", "r");
      const box = await t.box();
      expectEqual([box.title, box.text], ["Read Call", "Not understood at line 1, column 8: strMessage"], "Read Call box");
      await t.press("Enter");
      await t.settled();
      expectEqual(await t.value("txtSetting(0)"), "kept", "window unchanged");
    },
  },
  {
    name: "where the clipboard cannot be read, Read Call takes a pasted call, and a cancel reads nothing",
    page: { clipboardRead: false },
    async run(t) {
      await t.open();
      if (t.engine !== "chromium") await t.refuseClipboardRead();
      const field = () => t.waitFor(() => document.activeElement && document.activeElement.matches(".pastefield"),
                                    undefined, "the paste field");
      // Cancelled: nothing was given to read, so no box says it is not understood.
      await t.press("Alt+X", "r");
      await field();
      await t.type('MsgBox "Not this", vbYesNo, "Cancelled"');
      await t.press("Escape");
      await t.settled();
      expectEqual(await t.boxCount(), 0, "no box after the cancel");
      expectEqual(await t.value("txtSetting(1)"), "", "nothing read from a cancelled paste");
      await t.press("Alt+X", "r");
      await field();
      await t.type('MsgBox "Hello", vbYesNo, "Pasted"');
      await t.press("Tab", "Enter");
      await t.settled();
      expectEqual(await t.value("txtSetting(1)"), "Pasted", "pasted call read");
      expectEqual(await t.checked("optButton(4)"), true, "Yes & No");
    },
  },
  {
    name: "while the browser asks for the clipboard, a line near Read Call says so and how to paste instead",
    async run(t) {
      await t.open();
      // The browser's question, answered when the case says.
      await t.evaluate(() => {
        navigator.clipboard.readText = () => new Promise((resolve, reject) => { window.answer = { resolve, reject }; });
      });
      const line = () => t.evaluate(() => {
        const l = document.querySelector(".waitline");
        return l && l.isConnected ? { text: l.textContent, role: l.getAttribute("role") } : null;
      });
      await t.press("Alt+X", "r");
      await t.waitFor(() => document.querySelector(".waitline"), undefined, "the waiting line");
      expectEqual(await line(), { role: "status", text: "The browser asks whether this page may read the clipboard: " +
        "choose its Paste or Allow. To paste the call yourself instead, dismiss the browser's question and paste " +
        "into the field that opens." }, "waiting line");
      await t.evaluate(() => window.answer.resolve('MsgBox "Read", vbYesNo, "Granted"'));
      await t.settled();
      expectEqual([await line(), await t.value("txtSetting(1)")], [null, "Granted"], "answered: the line goes");
      // Dismissed: the line gives way to the field to paste into.
      await t.press("Alt+X", "r");
      await t.waitFor(() => document.querySelector(".waitline"), undefined, "the waiting line");
      await t.evaluate(() => window.answer.reject(new DOMException("Dismissed", "NotAllowedError")));
      await t.waitFor(() => document.activeElement && document.activeElement.matches(".pastefield"), undefined, "the paste field");
      expectEqual(await line(), null, "no line over the paste field");
      await t.press("Escape");
      await t.settled();
    },
  },
  {
    name: "while Firefox shows its own Paste button, the line near Read Call says what the page waits for",
    needs: ["clipboardQuestion"],
    page: { clipboardAsks: true },
    async run(t) {
      await t.open();
      await t.press("Alt+X", "r");
      await t.waitFor(() => document.querySelector(".waitline"), undefined, "the waiting line");
      expectEqual(await t.evaluate(() => [AlertsmithPage.busy, !!document.querySelector("[role=alertdialog]")]),
                  [true, false], "the page waits on the browser, with no box of its own");
    },
  },
  {
    name: "Tab follows the design's order, skipping the disabled help context, and goes round the window",
    async run(t) {
      await t.open();
      const order = [];
      for (let i = 0; i < 15; ++i) {
        await t.press("Tab");
        await t.settled();
        order.push(await t.focusedName());
      }
      const round = ["optIcon(0)", "optButton(0)", "txtSetting(1)", "txtSetting(2)", "cmdBrowse",
        "optModalState(0)", "cmdDefaultButton(2)", "cmdShow", "cmdPaste", "cmdReset", "chkESCMinimize",
        "chkAutoPaste", "chkAfterPaste", "optPasteSettings(0)", "txtSetting(0)"];
      expectEqual(order, round, "tab order");
      // Back the other way from the message field, round past the first control.
      const back = [];
      for (let i = 0; i < 15; ++i) {
        await t.press("Shift+Tab");
        await t.settled();
        back.push(await t.focusedName());
      }
      expectEqual(back, [...round.slice(0, 14).reverse(), "txtSetting(0)"], "Shift+Tab order");
      // The browser's own keys for leaving the page stay the browser's.
      await t.evaluate(() => {
        window.leftToBrowser = [];
        addEventListener("keydown", e => window.leftToBrowser.push(`${e.key}:${e.defaultPrevented}`));
      });
      await t.press("Control+l");
      await t.settled();
      expectEqual(await t.evaluate(() => window.leftToBrowser), ["Control:false", "l:false"], "Ctrl+L left to the browser");
      await t.click('[data-name="txtSetting(0)"]');
      await t.evaluate(() => { window.leftToBrowser = []; });
      await t.press("F6");
      await t.settled();
      expectEqual(await t.evaluate(() => window.leftToBrowser), ["F6:false"], "F6 left to the browser");
    },
  },
  {
    name: "every control is named for assistive technology by its label",
    needs: ["accessibleNames"],
    async run(t) {
      await t.open();
      const p = t.page;
      // The builder window, then the InputBox Builder in its place.
      for (const { open, named } of [
        { open: [], named: [["textbox", "Message :"], ["textbox", "Title :"], ["textbox", "Help File :"],
          ["textbox", "Help Context :"], ["button", "Browse for help file"], ["button", "View Message Box"],
          ["button", "Copy Code"], ["radio", "Critical Error"], ["checkbox", "Omit default"],
          ["img", "Information"], ["img", "Question"], ["img", "Exclamation"], ["img", "Critical Error"],
          ["group", "Icons"], ["group", "Modal State"]] },
        { open: ["Alt+X", "b"], named: [["textbox", "Prompt :"], ["textbox", "Title :"], ["textbox", "Default :"],
          ["textbox", "Left X :"], ["textbox", "Top Y :"], ["textbox", "Help File :"], ["textbox", "Help Context :"],
          ["textbox", "Variable name :"], ["button", "Browse for help file"], ["button", "View Input Box"], ["button", "Copy Code"],
          ["checkbox", "After-copy confirmation"], ["application", "InputBox Builder"]] },
      ]) {
        await t.press(...open);
        await t.settled();
        for (const [role, name] of named) {
          const count = await p.getByRole(role, { name, exact: true }).count();
          if (count !== 1) throw new Error(`${role} "${name}": ${count} found`);
        }
      }
    },
  },
  {
    name: "every control a user can reach announces the access key that reaches it",
    needs: ["accessibleNames"],
    async run(t) {
      await t.open();
      const p = t.page;
      for (const [role, name, key] of [["textbox", "Message :", "Alt+M"], ["textbox", "Help Context :", "Alt+O"],
        ["button", "Copy Code", "Alt+C"], ["radio", "Critical Error", "Alt+I"], ["radio", "System Modal", "Alt+S"],
        ["button", "Default Button", "Alt+D"], ["radio", "Copy constants", "Alt+P"],
        ["button", "Browse for help file", null], ["checkbox", "Omit default", null]]) {
        const got = await p.getByRole(role, { name, exact: true }).getAttribute("aria-keyshortcuts");
        expectEqual(got, key, `${role} "${name}"`);
      }
      // The menus: Alt and the letter on the bar, the letter alone in an open menu, and the shortcut.
      for (const [name, key] of [["mnuExitProgram", "Alt+E"], ["mnuExtras", "Alt+X"], ["mnuExtChrW", "W"],
        ["mnuExtHelpButton", "H"], ["mnuExtRtlReading", "T"], ["mnuHelAbout", "A Ctrl+A"]]) {
        const got = await p.locator(`#frmMsgMain .menubar [data-name="${name}"]`).getAttribute("aria-keyshortcuts");
        expectEqual(got, key, name);
      }
    },
  },
  {
    name: "the address follows the box, and a link opens that box",
    async run(t) {
      await t.open();
      await t.type("Save changes?");
      await t.press("Alt+T");
      await t.type("Confirm & go");
      await t.press("Alt+I", "ArrowDown", "ArrowDown", "Alt+B", "ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown");
      await t.settled();
      const link = "#m=Save%20changes%3F&t=Confirm%20%26%20go&i=2&b=4";
      await t.addressIs(link);
      // Opened in a new page, the link shows the same box and copies the same code.
      await t.goto("about:blank");
      await t.open(link);
      expectEqual([await t.value("txtSetting(0)"), await t.value("txtSetting(1)"), await t.checked("optIcon(2)"),
                   await t.checked("optButton(4)")], ["Save changes?", "Confirm & go", true, true], "window from the link");
      await t.press("Alt+C");
      await t.settled();
      await t.clipboardIs('msgbox("Save changes?", 36,"Confirm & go")', "copy from the link");
    },
  },
  {
    name: "a NUL in the address stays in the message, and is copied as chr(0) as on the desktop",
    async run(t) {
      await t.open("#m=a%00b&t=%07");
      expectEqual(await t.value("txtSetting(0)"), "a\u0000b", "message from the link");
      await t.press("Alt+C");
      await t.settled();
      await t.clipboardIs('msgbox "a" & chr(0) & "b", 0,chr(7)', "copy of a NUL");
      await t.addressIs("#m=a%00b&t=%07", "address kept");
    },
  },
  {
    name: "a link given while a box is open opens once the box is answered; the window's last state does not write over it",
    async run(t) {
      await t.open("#m=a");
      await t.press("End");
      await t.type("b");
      await t.addressIs("#m=ab", "address after the first key");
      // The next change is written a moment later: the page's timer for it says when it has run.
      await t.evaluate(() => {
        const later = window.setTimeout.bind(window);
        window.rewriteTimersRun = 0;
        window.setTimeout = (fn, ms, ...rest) => later((...a) => {
          fn(...a);
          if (fn.name === "rewriteAddress") ++window.rewriteTimersRun;
        }, ms, ...rest);
      });
      await t.type("c");
      await t.press("Alt+V");
      expectEqual((await t.box()).text, "abc", "preview");
      await t.evaluate(() => { location.hash = "#m=Linked"; });
      await t.waitFor(() => window.rewriteTimersRun > 0, undefined, "the address's timer to run");
      expectEqual(await t.evaluate(() => location.hash), "#m=Linked", "the link while the box is open");
      await t.press("Enter");
      await t.settled();
      await t.waitFor(() => AlertsmithPage.address === location.hash, undefined, "the link to be read");
      expectEqual(await t.value("txtSetting(0)"), "Linked", "message from the link");
      await t.addressIs("#m=Linked", "address after the box");
    },
  },
  {
    name: "held Backspace over a long message: the address ends empty, rewritten a few times a second, never refused",
    async run(t) {
      await t.open();
      await t.evaluate(() => {
        window.rewrites = [];
        const replace = history.replaceState.bind(history);
        history.replaceState = (...args) => { window.rewrites.push(performance.now()); return replace(...args); };
      });
      const began = await t.evaluate(() => performance.now());
      const message = "The quick brown fox jumps over the lazy dog. ".repeat(4).slice(0, 150);
      await t.type(message);
      await t.addressIs("#m=" + encodeURIComponent(message).replace(/[!'()*]/g, c => "%" + c.charCodeAt(0).toString(16).toUpperCase()),
                        "address after typing");
      await t.repeat("Backspace", 150);
      await t.settled();
      expectEqual(await t.value("txtSetting(0)"), "", "field emptied");
      await t.addressIs("", "address after the last Backspace");
      const { rewrites, now } = await t.evaluate(() => ({ rewrites: window.rewrites, now: performance.now() }));
      // At most one rewrite in each 300 ms, and the first at once.
      const allowed = Math.ceil((now - began) / 300) + 1;
      if (rewrites.length > allowed) throw new Error(`${rewrites.length} rewrites in ${Math.round(now - began)} ms`);
      const gaps = rewrites.slice(1).map((at, i) => at - rewrites[i]).filter(gap => gap < 290);
      expectEqual(gaps, [], "rewrites closer than 300 ms");
      // A reload brings back the empty window, not the deleted text.
      await t.goto(t.url.replace(/#.*$/, "") + (await t.evaluate(() => location.hash)));
      await t.waitFor(() => typeof AlertsmithPage !== "undefined" && AlertsmithPage.started && !AlertsmithPage.busy);
      expectEqual(await t.value("txtSetting(0)"), "", "after a reload");
    },
  },
  {
    name: "the address is written at once when the page is left",
    async run(t) {
      await t.open();
      await t.type("a");
      await t.addressIs("#m=a");
      await t.type("b");
      // Hidden at once after the change: the last state is in the address when the page goes.
      await t.evaluate(() => {
        Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      });
      expectEqual(await t.evaluate(() => location.hash), "#m=ab", "address on leaving");
    },
  },
  {
    name: "a link's parts the page does not use, and a help context that is no number, are named in its box",
    async run(t) {
      await t.goto(t.url + "#m=Hi&q=1&f=a.hlp&c=abc");
      await t.waitFor(() => typeof AlertsmithPage !== "undefined" && AlertsmithPage.started);
      const box = await t.box();
      expectEqual([box.title, box.icon, box.text], ["VB Alertsmith", "Exclamation",
        "This page does not use this part of the link: q=1\nThe window shows the rest of the link.\n" +
        "The help context in the link, \"abc\", is not a number from 0 to 32767."], "link box");
      await t.press("Enter");
      await t.settled();
      expectEqual([await t.value("txtSetting(0)"), await t.value("txtSetting(2)"), await t.value("txtSetting(3)"),
                   await t.focusedName()], ["Hi", "a.hlp", "abc", "txtSetting(0)"], "the rest of the link opened");
    },
  },
  {
    name: "a link the page cannot read opens the defaults and says so; markup in a link stays text",
    async run(t) {
      await t.goto(t.url + "#i=9&m=x");
      await t.waitFor(() => typeof AlertsmithPage !== "undefined" && AlertsmithPage.started);
      const box = await t.box();
      expectEqual([box.title, box.icon, box.text], ["VB Alertsmith", "Exclamation", "The link does not name a box " +
        "this page can read.\nThis part of it cannot be read: i=9\nThe window shows the defaults."], "unreadable link box");
      await t.press("Enter");
      await t.settled();
      expectEqual(await t.value("txtSetting(0)"), "", "defaults");
      const markup = encodeURIComponent('<img src=x onerror="window.hacked=1">');
      await t.open("#m=" + markup + "&t=" + markup);
      await t.press("Alt+V");
      const preview = await t.box();
      expectEqual(preview.text, '<img src=x onerror="window.hacked=1">', "markup shown as text");
      expectEqual(await t.evaluate(() => window.hacked === undefined && !document.querySelector(".msgbox img")), true, "no markup run");
      await t.press("Enter");
      await t.settled();
    },
  },
  {
    name: "F1 and the Help menu open the program's help at the topic, in both windows; Browse takes the file's name",
    needs: ["popups", "fileChooser"],
    async run(t) {
      await t.open();
      await t.press("Alt+C");
      await t.settled();  // Copy Code has the focus: its topic is 4
      const popup = t.page.waitForEvent("popup");
      await t.press("F1");
      const help = await popup;
      await help.waitForLoadState();
      expectEqual(new URL(help.url()).hash, "#context-4", "topic of the focused control");
      if (!(await help.locator('a[name="context-4"]').count())) throw new Error("no topic 4 in the help page");
      if (!(await help.locator('a[name="web"]').count())) throw new Error("no web section in the help page");
      // The help window is used again for the next topic.
      await t.press("Alt+H", "n");
      await help.waitForURL(/#context-9$/);
      const chooser = t.page.waitForEvent("filechooser");
      await t.click('[data-name="cmdBrowse"]');
      await (await chooser).setFiles({ name: "app.hlp", mimeType: "application/octet-stream", buffer: Buffer.from("x") });
      await t.page.waitForFunction(() => document.querySelector('[data-name="txtSetting(2)"]').value === "app.hlp");
      await t.settled();
      expectEqual(await t.page.evaluate(() => document.querySelector('[data-name="txtSetting(3)"]').disabled), false,
                  "context enabled after Browse");
      // The InputBox Builder's fields have topics of their own; its Browse fills its help file.
      await t.press("Alt+X", "b");
      await t.settled();
      await t.press("Alt+L", "F1");
      await help.waitForURL(/#context-21$/);
      if (!(await help.locator('a[name="context-21"]').count())) throw new Error("no topic 21 in the help page");
      const inputChooser = t.page.waitForEvent("filechooser");
      await t.click('#frmInputMain [data-name="cmdBrowse"]');
      await (await inputChooser).setFiles({ name: "box.chm", mimeType: "application/octet-stream", buffer: Buffer.from("x") });
      await t.page.waitForFunction(() => document.querySelector('#frmInputMain [data-name="txtInput(5)"]').value === "box.chm");
      await t.settled();
    },
  },
  {
    name: "Reset All To Default clears the box and the address; the ChrW item and the language stay",
    async run(t) {
      await t.open("#m=x&t=y&f=a.hlp&c=3&i=4&b=2&s=1&hb=1&w=1&lang=lo");
      expectEqual(await t.menuChecked("mnuExtHelpButton"), "true", "Help Button from the link");
      await t.press("Alt+R");
      await t.settled();
      expectEqual([await t.value("txtSetting(0)"), await t.value("txtSetting(2)"), await t.value("txtSetting(3)"),
                   await t.checked("optIcon(0)"), await t.checked("optButton(0)"), await t.checked("optModalState(0)"),
                   await t.menuChecked("mnuExtHelpButton"), await t.menuChecked("mnuExtChrW"),
                   await t.menuChecked("mnuExtLangLibreOffice")],
                  ["", "", "0", true, true, true, "false", "true", "true"], "after Reset");
      await t.addressIs("#w=1&lang=lo", "address after Reset");
    },
  },
  {
    name: "a button's access key takes the focus: Alt+T after a preview selects the old title",
    async run(t) {
      await t.open();
      await t.press("Alt+T");
      await t.type("Old");
      await t.press("Alt+V");
      await t.box();
      await t.press("Enter");
      await t.settled();
      expectEqual(await t.focusedName(), "cmdShow", "focus after the preview");
      await t.press("Alt+T");
      await t.type("New");
      await t.press("Alt+C");
      await t.settled();
      await t.clipboardIs('msgbox "", 0,"New"', "copied title");
      // A letter after the command reaches the button, not a field.
      await t.type("x");
      await t.press("Alt+C");
      await t.settled();
      await t.clipboardIs('msgbox "", 0,"New"', "nothing typed into a field");
      // Alt+O while the help context is disabled goes on to the modality options.
      await t.press("Alt+O");
      expectEqual(await t.focusedName(), "optModalState(0)", "Alt+O passes on");
    },
  },
  {
    name: "AltGr of a Windows browser (Ctrl+Alt) is a typed character: the help context's filter refuses it",
    needs: ["devtools"],
    async run(t) {
      await t.open();
      await t.press("Alt+F");
      await t.type("a.hlp");
      await t.press("Alt+T", "Alt+O");
      expectEqual(await t.focusedName(), "txtSetting(3)", "in the help context");
      const keys = await t.page.context().newCDPSession(t.page);
      const before = await t.page.evaluate(() => AlertsmithPage.beeps || 0);
      await macKey(keys, { key: "@", code: "KeyQ", modifiers: 3, text: "@", windowsVirtualKeyCode: 81 });
      await t.settled();
      expectEqual(await t.page.evaluate(() => AlertsmithPage.beeps || 0), before + 1, "beeps");
      expectEqual(await t.value("txtSetting(3)"), "0", "nothing inserted");
      expectEqual(await t.focusedName(), "txtSetting(3)", "no access key");
    },
  },
  {
    name: "on a Mac, Option types its character and Ctrl+Option+letter is the access key; the menus say so",
    needs: ["devtools"],
    async run(t) {
      const keys = await t.page.context().newCDPSession(t.page);
      await keys.send("Emulation.setUserAgentOverride", {
        userAgent: "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Safari/537.36",
        platform: "MacIntel" });
      await t.open();
      // Option+T types a dagger; Option+L on a German layout an at sign.
      await macKey(keys, { key: "\u2020", code: "KeyT", modifiers: 1, text: "\u2020", windowsVirtualKeyCode: 84 });
      await macKey(keys, { key: "@", code: "KeyL", modifiers: 1, text: "@", windowsVirtualKeyCode: 76 });
      expectEqual(await t.value("txtSetting(0)"), "\u2020@", "typed with Option");
      expectEqual(await t.focusedName(), "txtSetting(0)", "Option+T is no access key");
      // Ctrl+Option+T and Ctrl+Option+V: the title, then the preview.
      await macKey(keys, { key: "\u2020", code: "KeyT", modifiers: 3, windowsVirtualKeyCode: 84 });
      expectEqual(await t.focusedName(), "txtSetting(1)", "Ctrl+Option+T");
      await t.type("Mac");
      await macKey(keys, { key: "\u221a", code: "KeyV", modifiers: 3, windowsVirtualKeyCode: 86 });
      const box = await t.box();
      expectEqual([box.title, box.text], ["Mac", "\u2020@"], "preview by Ctrl+Option+V");
      await t.press("Enter");
      await t.settled();
      await macKey(keys, { key: "\u00e7", code: "KeyC", modifiers: 3, windowsVirtualKeyCode: 67 });
      await t.settled();
      expectEqual(await t.clipboard(), 'msgbox "\u2020@", 0,"Mac"', "copied by Ctrl+Option+C");
      expectEqual(await t.page.locator('#frmMsgMain .menubar [data-name="mnuHelAbout"] .shortcut').textContent(), "\u2303A",
                  "the shortcut as a Mac names it");
      expectEqual(await t.page.locator('#frmMsgMain [data-name="cmdPaste"]').getAttribute("aria-keyshortcuts"), "Control+Alt+C",
                  "the access key as a Mac has it");
    },
  },
  {
    // The program waits inside a command for a box, the clipboard or the file
    // chooser; each path to such a wait must be built to wait, or the page
    // breaks the first time the user takes it. Every command is run here, each
    // box answered with its default button, and the window must still copy.
    name: "every command, menu entry and button, of both windows, runs to its end and each window still copies",
    async run(t) {
      await t.open();
      await t.type("Save?");
      await t.click('.client [data-name="txtSetting(2)"]');
      await t.type("alertsmith.hlp");
      await t.evaluate(() => { window.readClipboardAllowed = navigator.clipboard.readText; });
      await t.evaluate(() => {
        AlertsmithPage.chooseFile = async () => "chosen.hlp";
        window.open = () => null;
      });
      // Each command of window `win` but the one that ends the program and the one that opens the other window.
      const runEvery = async win => {
        await t.refuseClipboardRead();
        const commands = await t.evaluate(w => [
          ...[...document.querySelectorAll(`#${w} .menubar button[data-name]:not([aria-haspopup])`)]
            .map(el => ({ menu: true, name: el.dataset.name })),
          ...[...document.querySelectorAll(`#${w} .client button[data-name]`)].map(el => ({ menu: false, name: el.dataset.name })),
        ].filter(c => c.name !== "mnuExitProgram" && c.name !== "mnuExtInputBoxBuilder"), win);
        expectEqual(commands.length >= 12, true, `commands of ${win} found`);
        for (const command of commands) {
          if (command.menu) {
            await t.evaluate(([w, n]) => document.querySelector(`#${w} .menubar [data-name="${n}"]`).click(), [win, command.name]);
          } else {
            await t.click(`#${win} .client [data-name="${command.name}"]`);
          }
          // Each box answered with its default button, a box it opens in turn too.
          for (let answered = 0; answered < 6; ++answered) {
            const open = await t.waitFor(() => !AlertsmithPage.busy || document.querySelector("[role=dialog]") ? "yes" : null,
                                         undefined, `${command.name} to end or show a box`);
            if (!open || !(await t.boxCount())) break;
            // The paste box's field takes Enter as a line break: its OK is clicked.
            const inField = await t.evaluate(() => document.activeElement && document.activeElement.tagName === "TEXTAREA");
            if (inField) await t.click("[role=dialog] .msgbuttons button"); else await t.press("Enter");
          }
          await t.settled();
          expectEqual(await t.boxCount(), 0, `${command.name} of ${win} left no box`);
          expectEqual(await shownWindows(t), [win], `${command.name} of ${win} left it shown`);
        }
        await t.evaluate(() => { navigator.clipboard.readText = window.readClipboardAllowed; });
      };
      await runEvery("frmMsgMain");
      // The last command was Reset; the language goes back to Visual Basic.
      await t.evaluate(() => document.querySelector('#frmMsgMain .menubar [data-name="mnuExtLangVisualBasic"]').click());
      await t.settled();
      await t.click('#frmMsgMain .client [data-name="txtSetting(0)"]');
      await t.type("Done?");
      await t.click('#frmMsgMain .client [data-name="cmdPaste"]');
      await t.settled();
      await t.clipboardIs('msgbox "Done?", 0,""', "the copy after every command");
      await t.press("Alt+X", "b");
      await t.settled();
      await t.type("Name?");
      await t.click('#frmInputMain .client [data-name="txtInput(5)"]');
      await t.type("alertsmith.hlp");
      await runEvery("frmInputMain");
      await t.evaluate(() => document.querySelector('#frmInputMain .menubar [data-name="mnuExtLangVisualBasic"]').click());
      await t.settled();
      await t.click('#frmInputMain .client [data-name="txtInput(0)"]');
      await t.type("Done?");
      await t.click('#frmInputMain .client [data-name="cmdPaste"]');
      await t.settled();
      await t.clipboardIs('strInput = InputBox("Done?")', "the InputBox Builder's copy after every command");
    },
  },
  // ---- The InputBox Builder ---------------------------------------------------
  ...[
    {
      what: "a prompt with a quote, a title and a default answer",
      fill: [["type", 'Your "name"?'], ["press", "Alt+T"], ["type", "Greeting"], ["press", "Alt+D"], ["type", "Bob"]],
      line: 'strInput = InputBox("Your ""name""?", "Greeting", "Bob")',
    },
    {
      what: "no title: an empty place in the middle",
      fill: [["type", "Your name?"], ["press", "Alt+D"], ["type", "Bob"]],
      line: 'strInput = InputBox("Your name?", , "Bob")',
    },
    {
      what: "two lines of prompt, X and Y, another variable",
      fill: [["type", "Line one"], ["press", "Enter"], ["type", "Line two"], ["press", "Alt+L"], ["type", "1500"],
             ["press", "Alt+Y"], ["type", "750"], ["press", "Alt+N"], ["type", "strName"]],
      line: 'strName = InputBox("Line one" & chr(13) & "Line two", , , 1500, 750)',
    },
  ].map(({ what, fill, line }) => ({
    name: `the InputBox Builder opens from Extras in place of the window and copies its line exactly: ${what}`,
    async run(t) {
      await t.open();
      await t.type("Kept");
      await t.press("Alt+X", "b");
      await t.settled();
      expectEqual(await shownWindows(t), ["frmInputMain"], "the InputBox Builder shown alone");
      expectEqual(await t.focusedName(), "txtInput(0)", "the prompt has the focus");
      for (const [step, ...args] of fill) {
        if (step === "type") await t.type(args[0]); else await t.press(...args);
      }
      await t.press("Alt+C");
      await t.settled();
      await t.clipboardIs(line, "copied line");
      await t.click('#frmInputMain [data-name="cmdPaste"]');
      await t.settled();
      await t.clipboardIs(line, "copied by a click");
      expectEqual(await t.value("txtSetting(0)"), "Kept", "the builder window keeps its message");
    },
  })),
  {
    name: "the InputBox Builder's Tab order, Shift+Tab back, and its access keys",
    async run(t) {
      await t.open();
      await t.press("Alt+X", "b");
      await t.settled();
      const round = ["txtInput(1)", "txtInput(2)", "txtInput(3)", "txtInput(4)", "txtInput(5)", "cmdBrowse",
                     "txtInput(6)", "txtInput(7)", "cmdShow", "cmdPaste", "cmdReset", "chkESCMinimize",
                     "chkAutoPaste", "chkAfterPaste", "txtInput(0)"];
      const forth = [];
      for (let i = 0; i < round.length; ++i) {
        await t.press("Tab");
        await t.settled();
        forth.push(await t.focusedName());
      }
      expectEqual(forth, round, "Tab order");
      const back = [];
      for (let i = 0; i < 3; ++i) {
        await t.press("Shift+Tab");
        await t.settled();
        back.push(await t.focusedName());
      }
      expectEqual(back, ["chkAfterPaste", "chkAutoPaste", "chkESCMinimize"], "Shift+Tab order");
      const reached = [];
      for (const key of ["Alt+Y", "Alt+O", "Alt+F", "Alt+N", "Alt+L", "Alt+D", "Alt+T", "Alt+P"]) {
        await t.press(key);
        await t.settled();
        reached.push(await t.focusedName());
      }
      expectEqual(reached, ["txtInput(4)", "txtInput(6)", "txtInput(5)", "txtInput(7)", "txtInput(3)", "txtInput(2)",
                            "txtInput(1)", "txtInput(0)"], "the labels' access keys");
    },
  },
  {
    name: "View Input Box shows the InputBox Builder's box; Esc gives the builder window back as it was, Extras the InputBox Builder",
    async run(t) {
      await t.open();
      await t.type("Kept");
      await t.press("Alt+T");
      await t.press("Alt+X", "b");
      await t.settled();
      await t.type("Your name?");
      await t.press("Alt+T");
      await t.type("Greeting");
      await t.press("Alt+D");
      await t.type("Bob");
      await t.press("Alt+V");
      const box = await t.waitFor(() => {
        const b = document.querySelector(".inputbox");
        return b && { title: b.querySelector(".msgtitle span").textContent, prompt: b.querySelector(".inputprompt").textContent,
                      field: b.querySelector("input").value, focused: document.activeElement === b.querySelector("input") };
      }, undefined, "the input box");
      expectEqual(box, { title: "Greeting", prompt: "Your name?", field: "Bob", focused: true }, "the box");
      await t.press("Escape");
      await t.noBox();
      await t.settled();
      expectEqual(await t.focusedName(), "cmdShow", "back on View Input Box");
      // Esc minimises the window (and copies, as its check boxes say): the builder window comes back.
      await t.press("Escape");
      await t.settled();
      await t.clipboardIs('strInput = InputBox("Your name?", "Greeting", "Bob")', "copied on Esc");
      expectEqual([await shownWindows(t), await t.focusedName(), await t.value("txtSetting(0)")],
                  [["frmMsgMain"], "txtSetting(1)", "Kept"], "the builder window as it was");
      await t.press("Alt+X", "b");
      await t.settled();
      expectEqual([await shownWindows(t), await t.focusedName(), await inputValue(t, "txtInput(2)")],
                  [["frmInputMain"], "cmdShow", "Bob"], "the InputBox Builder as it was");
      // Its title bar's minimise does the same.
      await t.click("#frmInputMain .titlebar .minimize");
      await t.settled();
      expectEqual(await shownWindows(t), ["frmMsgMain"], "minimised by its button");
    },
  },
  {
    name: "Read Call shows the window of the call it finds: an InputBox call the InputBox Builder's, a MsgBox call the builder window's",
    needs: ["clipboardRead"],
    async run(t) {
      await t.open();
      await t.setClipboard('strName = InputBox("Your ""name""?", "Greeting", "Bob", 1500, 750)');
      await t.press("Alt+X", "r");
      await t.settled();
      expectEqual(await shownWindows(t), ["frmInputMain"], "the InputBox Builder shown");
      const fields = [];
      for (const i of [0, 1, 2, 3, 4, 7]) fields.push(await inputValue(t, `txtInput(${i})`));
      expectEqual(fields, ['Your "name"?', "Greeting", "Bob", "1500", "750", "strName"], "the InputBox Builder set to the call");
      await t.setClipboard('MsgBox "Saved", vbInformation, "Done"');
      await t.press("Alt+X", "r");
      await t.settled();
      expectEqual([await shownWindows(t), await t.value("txtSetting(0)"), await t.value("txtSetting(1)"),
                   await t.checked("optIcon(1)")], [["frmMsgMain"], "Saved", "Done", true], "the builder window set to the call");
    },
  },
  {
    name: "a link given while the InputBox Builder is shown opens its box in the builder window, shown in its place",
    async run(t) {
      await t.open();
      await t.press("Alt+X", "b");
      await t.settled();
      await t.type("Kept");
      await t.evaluate(() => { location.hash = "#m=Linked"; });
      await t.waitFor(() => AlertsmithPage.address === "#m=Linked" && !AlertsmithPage.busy, undefined, "the link taken in");
      expectEqual([await shownWindows(t), await t.value("txtSetting(0)"), await t.focusedName()],
                  [["frmMsgMain"], "Linked", "txtSetting(0)"], "the builder window with the link's box");
      await t.press("Alt+X", "b");
      await t.settled();
      expectEqual([await shownWindows(t), await inputValue(t, "txtInput(0)")], [["frmInputMain"], "Kept"], "the InputBox Builder kept");
    },
  },
  {
    name: "Exit Program! asks, Cancel keeps the window, OK ends the program, from either window",
    async run(t) {
      for (const { win, open } of [{ win: "frmMsgMain", open: [] }, { win: "frmInputMain", open: ["Alt+X", "b"] }]) {
        await t.open();
        await t.press(...open);
        await t.settled();
        await t.press("Alt+E");
        const ask = await t.box();
        expectEqual([ask.title, ask.text, ask.buttons, ask.icon], ["Exit Program", "Exit this program?", ["OK", "Cancel"], "Question"],
                    `exit box of ${win}`);
        await t.press("Escape");
        await t.settled();
        expectEqual(await shownWindows(t), [win], "Cancel keeps the window");
        // A page a script opened may close itself, as a test's page is: the
        // page's own word that it has ended is what a user's tab shows.
        await t.evaluate(() => { window.close = () => { window.closeAsked = true; }; });
        await t.press("Alt+E", "Enter");
        await t.waitFor(() => document.getElementById("ended") && window.closeAsked, undefined, `the end from ${win}`);
      }
    },
  },
];

const [engineName, pageFile, over = "file"] = process.argv.slice(2);
runCases(over === "http" ? cases.filter(c => c.http !== false).slice(0, 4) : cases, { engineName, pageFile, over });
