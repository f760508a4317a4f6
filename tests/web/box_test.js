"use strict";
// The page's boxes: drawn as Windows 10 draws a message box, the keyboard
// theirs whatever is clicked, a Mac's keys, and what a screen reader is given.
//   node box_test.js ENGINE PAGE     ENGINE: chromium, firefox, webkit
const { runCases, expectEqual } = require("./harness");

const CRLF = "\r\n";
const rule = "---------------------------" + CRLF;

// Types `prompt` as the message, picks Yes, No, Cancel and the exclamation
// icon, and opens the preview.
async function preview(t, prompt) {
  await t.open();
  await t.type(prompt);
  await t.press("Alt+T");
  await t.type("Wrap");
  await t.press("Alt+I", "ArrowDown", "ArrowDown", "ArrowDown", "Alt+B", "ArrowDown", "ArrowDown", "ArrowDown");
  await t.press("Alt+V");
  return t.box();
}

// What a Mac's browser reports, replayed through the DevTools protocol.
async function macKey(session, { key, code, text, modifiers }) {
  const base = { key, code, modifiers, windowsVirtualKeyCode: code.startsWith("Key") ? code.charCodeAt(3) : 0 };
  await session.send("Input.dispatchKeyEvent", { type: text ? "keyDown" : "rawKeyDown", text, ...base });
  await session.send("Input.dispatchKeyEvent", { type: "keyUp", ...base });
}
const CdpAlt = 1;
const CdpMeta = 4;

const cases = [
  {
    name: "the preview is drawn as Windows 10 draws it: text wrapped at Windows' width, white panel, grey band",
    async run(t) {
      const prompt = "word ".repeat(37);
      await preview(t, prompt);
      const drawn = await t.evaluate(() => {
        const box = document.querySelector("[role=dialog]");
        const rect = e => e.getBoundingClientRect();
        const text = box.querySelector(".msgtext");
        const panel = text.parentElement;
        const band = box.querySelector(".msgbuttons");
        const buttons = [...band.querySelectorAll("button")];
        const probe = document.createElement("span");
        probe.style.cssText = "position:fixed;visibility:hidden;white-space:pre";
        probe.textContent = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        text.append(probe);
        const average = Math.floor((Math.floor(rect(probe).width) / 26 + 1) / 2);
        probe.remove();
        return {
          lines: text.textContent.split("\n").length,
          textWidth: rect(text).width, limit: 278 * average / 4,
          panel: getComputedStyle(panel).backgroundColor, band: getComputedStyle(band).backgroundColor,
          iconLeft: rect(box.querySelector(".msgicon")).right <= rect(text).left,
          bandBelow: rect(band).top >= rect(panel).bottom - 1 && Math.abs(rect(band).width - rect(panel).width) < 1,
          rightAligned: rect(band).right - rect(buttons[buttons.length - 1]).right < 16 &&
                        rect(buttons[0]).left - rect(band).left > 60,
          sameLine: new Set(buttons.map(b => Math.round(rect(b).top))).size === 1,
        };
      });
      if (drawn.lines < 2) throw new Error(`one line ${drawn.textWidth} px wide`);
      if (drawn.textWidth > drawn.limit + 2 || drawn.textWidth < drawn.limit * 3 / 4) {
        throw new Error(`text ${drawn.textWidth} px wide, Windows wraps at ${drawn.limit}`);
      }
      expectEqual([drawn.panel, drawn.band], ["rgb(255, 255, 255)", "rgb(240, 240, 240)"], "panel and band");
      expectEqual([drawn.iconLeft, drawn.bandBelow, drawn.rightAligned, drawn.sameLine], [true, true, true, true],
                  "icon left of the text, band below, buttons at its right in a row");
      // The lines are the prompt's words: a copy has the prompt as typed.
      await t.press("Control+c");
      await t.clipboardIs(rule + "Wrap" + CRLF + rule + prompt + CRLF + rule + "Yes   No   Cancel   " + CRLF + rule,
                          "copy");
      await t.press("n");
      await t.noBox();
    },
  },
  {
    name: "a click on the text, the panel or the dimmed page leaves the keyboard with the box",
    async run(t) {
      await preview(t, "Save changes?");
      await t.click("[role=dialog] .msgtext");
      expectEqual((await t.box()).focused, "Yes", "focus kept on the default button");
      await t.press("Tab", "Enter");  // from Yes to No, then No
      await t.noBox();
      await t.settled();
      await t.press("Alt+V");
      await t.box();
      await t.click("[role=dialog] .msgtitle");
      await t.press("c");  // Cancel has no letter: the box stays
      expectEqual((await t.box()).focused, "Yes", "still open, the focus kept");
      await t.press("Escape");
      await t.noBox();
      await t.settled();
      if (t.engine === "chromium") {
        await t.press("Alt+V");
        await t.box();
        await t.page.mouse.click(5, 5);  // on the dimmed page, beside the box
        await t.press("Space");
        await t.noBox();
      }
    },
  },
  {
    name: "a box taken off the page by anything else is answered, and the window goes on",
    async run(t) {
      await preview(t, "Save changes?");
      // Boxes are numbered from 1; whichever is open goes, as a script of the
      // page or an extension might take it.
      await t.evaluate(() => { for (let id = 1; id < 100; id++) AlertsmithBoxes.close(id); });
      await t.noBox();
      await t.settled();
      await t.press("Alt+V");
      expectEqual((await t.box()).focused, "Yes", "a new preview opens");
      await t.press("Escape");
      await t.noBox();
    },
  },
  {
    name: "on a Mac, Option+letter answers and Cmd+C copies the box",
    needs: ["devtools"],
    async run(t) {
      const session = await t.page.context().newCDPSession(t.page);
      await session.send("Emulation.setUserAgentOverride", {
        userAgent: "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Safari/537.36",
        platform: "MacIntel" });
      await t.open();
      await t.type("Go on?");
      await t.click('[data-name="optButton(4)"]');
      await t.click('[data-name="cmdShow"]');
      await t.box();
      await macKey(session, { key: "c", code: "KeyC", modifiers: CdpMeta });
      await t.clipboardIs(rule + "VB Alertsmith" + CRLF + rule + "Go on?" + CRLF + rule + "Yes   No   " + CRLF + rule,
                          "Cmd+C");
      await macKey(session, { key: "\u00a5", code: "KeyY", text: "\u00a5", modifiers: CdpAlt });  // Option+Y
      await t.noBox();
      await t.settled();
      expectEqual(await t.focusedName(), "cmdShow", "back on the window");
    },
  },
  {
    name: "a box is a modal dialog: named by its title, described by its icon and text, no close button read",
    needs: ["accessibleNames"],
    async run(t) {
      await preview(t, "Save changes?");
      const tree = await t.page.locator("[role=dialog]").ariaSnapshot();
      expectEqual(tree.split("\n").map(l => l.trim()), [
        '- dialog "Wrap":',
        '- img "Exclamation"',
        "- text: Save changes?",
        '- button "Yes"',
        '- button "No"',
        '- button "Cancel"'], "what a screen reader is given");
      const box = await t.evaluate(() => document.querySelector("[role=dialog]")).then(() => t.evaluate(() => {
        const b = document.querySelector("[role=dialog]");
        return {
        modal: b.getAttribute("aria-modal"),
        description: b.getAttribute("aria-describedby").split(" ").map(id => document.getElementById(id))
          .map(e => e.getAttribute("aria-label") || e.textContent).join(" "),
        windowInert: document.getElementById("frmMsgMain").inert };
      }));
      expectEqual(box, { modal: "true", description: "Exclamation Save changes?", windowInert: true }, "dialog");
      await t.press("y");
      await t.noBox();
      await t.settled();
      expectEqual(await t.evaluate(() => document.getElementById("frmMsgMain").inert), false, "window back");
    },
  },
];

const [engineName, pageFile] = process.argv.slice(2);
runCases(cases, { engineName, pageFile, over: "file" });
