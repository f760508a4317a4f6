"use strict";
// The page as a user drives it: real key presses and clicks in Chromium, the
// real clipboard, the boxes read as a screen reader reads them.
//   node page_test.js PAGE [file|http]
const { runCases, expectEqual } = require("./harness");

const CRLF = "\r\n";
const rule = "---------------------------" + CRLF;

const cases = [
  {
    name: "the page is one file: it asks for nothing beside itself",
    async run(t) {
      const asked = [];
      t.page.on("request", r => { if (!r.url().startsWith("data:")) asked.push(r.url().replace(/#.*$/, "")); });
      await t.open();
      await t.press("Alt+V", "Enter");
      await t.settled();
      expectEqual([...new Set(asked)], [t.url], "requests");
    },
  },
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
      expectEqual(await t.clipboard(), 'msgbox("Line ""one""" & chr(13) & "Line two", 36,"Confirm")', "copied code");
      // Copy constants with Omit default.
      await t.press("Alt+P", "ArrowDown", "Tab", "Space", "Alt+C");
      await t.settled();
      expectEqual(await t.clipboard(), 'msgbox("Line ""one""" & chr(13) & "Line two", vbYesNo+vbQuestion, "Confirm")',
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
      // The box by its role and name, as assistive technology finds it.
      await t.page.getByRole("dialog", { name: "Confirm" }).waitFor();
      await t.press("Control+c");
      await t.page.waitForFunction(() => navigator.clipboard.readText().then(x => x.startsWith("---")));
      expectEqual(await t.clipboard(), rule + "Confirm" + CRLF + rule + "Save changes?" + CRLF + rule +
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
      await t.page.click('[data-name="cmdDefaultButton(2)"]');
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
      expectEqual(await t.clipboard(),
                  'msgbox("Go on?", vbYesNo + vbDefaultButton2 + vbApplicationModal, "")', "copy after the trial box");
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
      expectEqual(await t.page.evaluate(() => AlertsmithPage.beeps), 1, "beeps");
      await t.press("Alt+C");
      await t.settled();
      expectEqual(await t.clipboard(), 'msgbox "", 0,"","c:\\help\\app.hlp",12', "copy with help file and context");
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
      expectEqual(await t.page.evaluate(() => { const f = document.activeElement; return f.value.slice(f.selectionStart, f.selectionEnd); }),
                  "1299999", "its text selected");
      expectEqual(await t.page.locator("[role=dialog]").count(), 0, "refused once");
    },
  },
  {
    name: "a command clicked from a refused help context reports it once and goes on with the last good number",
    async run(t) {
      await t.open("#f=app.hlp&c=7");
      await t.press("Alt+O", "End");
      await t.type("99999");
      await t.page.click('[data-name="cmdPaste"]');
      expectEqual((await t.box()).title, "Invalid Help Context", "refused");
      await t.press("Enter");
      await t.settled();
      expectEqual(await t.page.locator("[role=dialog]").count(), 0, "reported once");
      expectEqual(await t.clipboard(), 'msgbox "", 0,"","app.hlp",7', "copied with the last accepted number");
    },
  },
  {
    name: "Esc with auto-copy copies the code, and the page stays",
    async run(t) {
      await t.open();
      await t.type("Saved.");
      await t.press("Escape");
      await t.settled();
      expectEqual(await t.clipboard(), 'msgbox "Saved.", 0,""', "copied on Esc");
      await t.press("Alt+P");  // the page still answers
      expectEqual(await t.focusedName(), "optPasteSettings(0)", "page stays usable");
      await t.page.click('[data-name="chkAutoPaste"]');
      await t.setClipboard("untouched");
      await t.press("Alt+M", "Escape");
      await t.settled();
      expectEqual(await t.clipboard(), "untouched", "no copy with auto-copy off");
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
      await t.page.click('[data-name="chkAfterPaste"]');
      await t.press("Alt+C");
      const done = await t.box();
      expectEqual([done.title, done.text], ["Paste Declaration", "Message box declaration copied to clipboard."], "confirmation");
      await t.press("Enter");
      await t.settled();
    },
  },
  {
    name: "Extras by keys: Read Call fills the window, the skeletons, LibreOffice Basic, the check items",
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
      expectEqual(await t.clipboard(), ["Select Case msgbox(\"Disk full\", 16405,\"Backup\")", "    Case vbRetry", "",
                                        "    Case vbCancel", "", "End Select"].join(CRLF), "Select Case copy");
      await t.press("Alt+X", "ArrowUp", "Enter");  // the last entry first: the Language submenu is above it
      await t.settled();
      await t.press("Alt+X", "l", "l");
      await t.settled();
      expectEqual(await t.menuChecked("mnuExtLangLibreOffice"), "true", "LibreOffice chosen");
      await t.press("Alt+P", "ArrowDown", "Alt+C");
      const notice = await t.box();
      expectEqual(notice.title, "LibreOffice Basic", "what LibreOffice leaves out is said");
      await t.press("Enter");
      await t.settled();
      expectEqual(await t.clipboard(),
        'msgbox("Disk full", MB_RETRYCANCEL + MB_ICONSTOP + MB_DEFBUTTON1 + MB_APPLMODAL, "Backup")', "LibreOffice copy");
    },
  },
  {
    name: "a call that cannot be read is named in its box and the window stays",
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
    noClipboardRead: true,
    async run(t) {
      await t.open();
      const field = t.page.getByRole("textbox", { name: /Paste the call here/ });
      // Cancelled: nothing was given to read, so no box says it is not understood.
      await t.press("Alt+X", "r");
      await field.waitFor();
      await t.type('MsgBox "Not this", vbYesNo, "Cancelled"');
      await t.press("Escape");
      await t.settled();
      expectEqual(await t.page.locator("[role=dialog]").count(), 0, "no box after the cancel");
      expectEqual(await t.value("txtSetting(1)"), "", "nothing read from a cancelled paste");
      await t.press("Alt+X", "r");
      await field.waitFor();
      await t.type('MsgBox "Hello", vbYesNo, "Pasted"');
      await t.press("Tab", "Enter");
      await t.settled();
      expectEqual(await t.value("txtSetting(1)"), "Pasted", "pasted call read");
      expectEqual(await t.checked("optButton(4)"), true, "Yes & No");
    },
  },
  {
    name: "Tab follows the design's order, skipping the disabled help context",
    async run(t) {
      await t.open();
      const order = [];
      for (let i = 0; i < 15; ++i) {
        await t.press("Tab");
        await t.settled();
        order.push(await t.focusedName());
      }
      expectEqual(order, ["optIcon(0)", "optButton(0)", "txtSetting(1)", "txtSetting(2)", "cmdBrowse",
        "optModalState(0)", "cmdDefaultButton(2)", "cmdShow", "cmdPaste", "cmdReset", "chkESCMinimize",
        "chkAutoPaste", "chkAfterPaste", "optPasteSettings(0)", order[14]], "tab order");
      await t.press("Shift+Tab");
      expectEqual(await t.focusedName(), "optPasteSettings(0)", "Shift+Tab back");
    },
  },
  {
    name: "every control is named for assistive technology by its label",
    async run(t) {
      await t.open();
      const p = t.page;
      for (const [role, name] of [["textbox", "Message :"], ["textbox", "Title :"], ["textbox", "Help File :"],
        ["textbox", "Help Context :"], ["button", "Browse for help file"], ["button", "View Message Box"],
        ["button", "Copy Code"], ["radio", "Critical Error"], ["checkbox", "Omit default"],
        ["img", "Information"], ["img", "Question"], ["img", "Exclamation"], ["img", "Critical Error"],
        ["group", "Icons"], ["group", "Modal State"]]) {
        const count = await p.getByRole(role, { name, exact: true }).count();
        if (count !== 1) throw new Error(`${role} "${name}": ${count} found`);
      }
    },
  },
  {
    name: "every control a user can reach announces the access key that reaches it",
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
        const got = await p.locator(`.menubar [data-name="${name}"]`).getAttribute("aria-keyshortcuts");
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
      const link = await t.page.evaluate(() => location.hash);
      expectEqual(link, "#m=Save%20changes%3F&t=Confirm%20%26%20go&i=2&b=4", "address");
      // Opened in a new page, the link shows the same box and copies the same code.
      await t.page.goto("about:blank");
      await t.open(link);
      expectEqual([await t.value("txtSetting(0)"), await t.value("txtSetting(1)"), await t.checked("optIcon(2)"),
                   await t.checked("optButton(4)")], ["Save changes?", "Confirm & go", true, true], "window from the link");
      await t.press("Alt+C");
      await t.settled();
      expectEqual(await t.clipboard(), 'msgbox("Save changes?", 36,"Confirm & go")', "copy from the link");
    },
  },
  {
    name: "a link the page cannot read opens the defaults and says so; markup in a link stays text",
    async run(t) {
      await t.page.goto(t.url + "#i=9&m=x");
      await t.page.waitForFunction(() => typeof AlertsmithPage !== "undefined" && AlertsmithPage.started);
      const box = await t.box();
      expectEqual([box.title, box.icon], ["VB Alertsmith", "Exclamation"], "unreadable link box");
      await t.press("Enter");
      await t.settled();
      expectEqual(await t.value("txtSetting(0)"), "", "defaults");
      const markup = encodeURIComponent('<img src=x onerror="window.hacked=1">');
      await t.open("#m=" + markup + "&t=" + markup);
      await t.press("Alt+V");
      const preview = await t.box();
      expectEqual(preview.text, '<img src=x onerror="window.hacked=1">', "markup shown as text");
      expectEqual(await t.page.evaluate(() => window.hacked === undefined && !document.querySelector(".msgbox img")), true, "no markup run");
      await t.press("Enter");
      await t.settled();
    },
  },
  {
    name: "F1 and the Help menu open the program's help at the topic; Browse takes the file's name",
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
      await t.page.click('[data-name="cmdBrowse"]');
      await (await chooser).setFiles({ name: "app.hlp", mimeType: "application/octet-stream", buffer: Buffer.from("x") });
      await t.page.waitForFunction(() => document.querySelector('[data-name="txtSetting(2)"]').value === "app.hlp");
      await t.settled();
      expectEqual(await t.page.evaluate(() => document.querySelector('[data-name="txtSetting(3)"]').disabled), false,
                  "context enabled after Browse");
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
      expectEqual(await t.page.evaluate(() => location.hash), "#w=1&lang=lo", "address after Reset");
    },
  },
  {
    name: "Exit Program! asks, Cancel keeps the window, OK ends the program",
    async run(t) {
      await t.open();
      await t.press("Alt+E");
      const ask = await t.box();
      expectEqual([ask.title, ask.text, ask.buttons, ask.icon], ["Exit Program", "Exit this program?", ["OK", "Cancel"], "Question"], "exit box");
      await t.press("Escape");
      await t.settled();
      await t.press("Alt+E", "Enter");
      await t.page.locator("#ended").waitFor();
    },
  },
];

const [pageFile, over = "file"] = process.argv.slice(2);
runCases(over === "http" ? cases.filter(c => c.http !== false).slice(0, 4) : cases, { pageFile, over });
