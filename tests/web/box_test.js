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

// ---- The input box --------------------------------------------------------

// Opens the input box of `setting` as the program shows it; the answer comes
// later, in window.inputAnswer (the text, or null for none).
async function inputBox(t, { prompt = "Your name?", title = "Greeting", defaultText = "", x = -1, y = -1,
                             helpFile = "", context = -1 } = {}) {
  await t.open();
  await t.evaluate(s => {
    const P = AlertsmithPage;
    window.inputAnswer = undefined;
    const text = P.call("as_showInputBox", "number", ["number", "number", "number", "number", "number", "number", "number"],
                        [P.toWasm(s.prompt), P.toWasm(s.title), P.toWasm(s.defaultText), s.x, s.y,
                         P.toWasm(s.helpFile), s.context]);
    Promise.resolve(text).then(pointer => {
      window.inputAnswer = JSON.parse(Module.UTF16ToString(pointer));
      Module._free(pointer);
    });
  }, { prompt, title, defaultText, x, y, helpFile, context });
  return readInputBox(t);
}

// The open input box as the user sees it: its title, prompt lines, buttons,
// the field's text and what of it is selected, the focused control, and
// where each part is, in pixels from the box's client area.
async function readInputBox(t) {
  await t.waitFor(() => document.querySelector(".inputbox"), undefined, "an input box");
  return t.evaluate(() => {
    const box = document.querySelector(".inputbox");
    const client = box.querySelector(".inputclient").getBoundingClientRect();
    const at = e => {
      const r = e.getBoundingClientRect();
      return { left: Math.round(r.left - client.left), top: Math.round(r.top - client.top),
               right: Math.round(client.right - r.right), bottom: Math.round(client.bottom - r.bottom),
               height: Math.round(r.height) };
    };
    const field = box.querySelector("input");
    const active = document.activeElement;
    const buttons = [...box.querySelectorAll(".inputclient button")];
    return {
      title: document.getElementById(box.getAttribute("aria-labelledby")).textContent,
      lines: box.querySelector(".inputprompt").textContent.split("\n"),
      buttons: buttons.map(b => b.textContent),
      field: field.value, selected: field.value.slice(field.selectionStart, field.selectionEnd),
      focused: active === field ? "field" : (buttons.includes(active) ? active.textContent : null),
      prompt: at(box.querySelector(".inputprompt")), places: buttons.map(at), fieldAt: at(field),
    };
  });
}

// Waits for the focus to reach `expected` of the input box ("field" or a
// button's caption): the program moves it once it has heard of the key.
async function inputFocusIs(t, expected, what) {
  try {
    await t.waitFor(e => {
      const box = document.querySelector(".inputbox");
      const active = document.activeElement;
      return box && (e === "field" ? active === box.querySelector("input")
                                   : box.contains(active) && active.textContent === e);
    }, expected);
  } catch (error) { /* said below, with what it is */ }
  expectEqual((await readInputBox(t)).focused, expected, `${what}: the focus`);
}

async function inputAnswerIs(t, expected, what) {
  await t.waitFor(() => window.inputAnswer !== undefined, undefined, "the input box's answer");
  expectEqual(await t.evaluate(() => window.inputAnswer), expected, what);
  expectEqual(await t.evaluate(() => document.querySelectorAll(".inputbox").length), 0, `${what}: the box gone`);
}

const inputCases = [
  {
    name: "the input box is laid out as VB draws it: prompt top left, OK and Cancel top right, Help below with a help file, the field along the bottom",
    async run(t) {
      for (const { helpFile, buttons } of [{ helpFile: "", buttons: ["OK", "Cancel"] },
                                           { helpFile: "c:\\app.hlp", buttons: ["OK", "Cancel", "Help"] }]) {
        const box = await inputBox(t, { defaultText: "Bob", helpFile, context: helpFile ? 12 : -1 });
        expectEqual([box.title, box.lines, box.buttons, box.field, box.selected, box.focused],
                    ["Greeting", ["Your name?"], buttons, "Bob", "Bob", "field"], `the box, help file "${helpFile}"`);
        const [ok, ...below] = box.places;
        const column = box.places.every(p => Math.abs(p.left - ok.left) < 1 && p.right < 20);
        const stacked = below.every((p, i) => p.top > (i ? below[i - 1] : ok).top + 10);
        const prompt = box.prompt.left < 20 && box.prompt.top < 20 && box.prompt.right > ok.right + 60;
        const field = box.fieldAt.bottom < 20 && box.fieldAt.left < 20 && box.fieldAt.right < 20 &&
                      [box.prompt, ...box.places].every(p => box.fieldAt.top >= p.top + p.height);
        expectEqual({ column, stacked, prompt, field }, { column: true, stacked: true, prompt: true, field: true },
                    `the parts' places, help file "${helpFile}"`);
        await t.press("Escape");
        await inputAnswerIs(t, null, "Esc");
      }
    },
  },
  {
    name: "the input box's OK and Enter give the field's text, Cancel, Esc and the close button nothing; Tab goes round",
    async run(t) {
      for (const { how, steps, answer } of [
        { how: "Enter on the default text", steps: [["press", "Enter"]], answer: "Bob" },
        { how: "typing over the selected text, then Enter", steps: [["type", "Ann \"Q\""], ["press", "Enter"]], answer: 'Ann "Q"' },
        { how: "Tab to OK, Space", steps: [["type", "Joe"], ["press", "Tab"], ["focused", "OK"], ["press", "Space"]], answer: "Joe" },
        { how: "a click on OK", steps: [["type", "Sue"], ["click", ".inputclient button:nth-of-type(1)"]], answer: "Sue" },
        { how: "Tab twice to Cancel, Enter", steps: [["press", "Tab", "Tab"], ["focused", "Cancel"], ["press", "Enter"]], answer: null },
        { how: "Shift+Tab from the field to Cancel, and on round to the field", steps: [
          ["press", "Shift+Tab"], ["focused", "Cancel"], ["press", "Tab"], ["focused", "field"], ["press", "Escape"]], answer: null },
        { how: "a click on Cancel", steps: [["click", ".inputclient button:nth-of-type(2)"]], answer: null },
        { how: "the close button", steps: [["click", ".inputbox .close"]], answer: null },
      ]) {
        await inputBox(t, { defaultText: "Bob" });
        for (const [step, ...args] of steps) {
          if (step === "press") await t.press(...args);
          else if (step === "type") await t.type(args[0]);
          else if (step === "click") await t.click(args[0]);
          else await inputFocusIs(t, args[0], how);
        }
        await inputAnswerIs(t, answer, how);
        await t.settled();
      }
    },
  },
  {
    name: "the input box stands at X and Y twips from the top left of what is seen, or centred a third of the way down",
    async run(t) {
      for (const { x, y, expected } of [{ x: 1500, y: 750, expected: "at 100, 50" }, { x: -1, y: -1, expected: "centred" }]) {
        await inputBox(t, { x, y });
        const place = await t.evaluate(() => {
          const box = document.querySelector(".inputbox").getBoundingClientRect();
          const seen = window.visualViewport || { offsetLeft: 0, offsetTop: 0, width: innerWidth, height: innerHeight };
          return { left: box.left - seen.offsetLeft, top: box.top - seen.offsetTop,
                   across: Math.round(box.left + box.width / 2 - (seen.offsetLeft + seen.width / 2)),
                   third: Math.round(box.top - seen.offsetTop - (seen.height - box.height) / 3) };
        });
        const got = Math.abs(place.across) <= 1 && Math.abs(place.third) <= 1 ? "centred"
          : `at ${Math.round(place.left)}, ${Math.round(place.top)}`;
        expectEqual(got, expected, `X ${x}, Y ${y}`);
        await t.press("Escape");
        await inputAnswerIs(t, null, "Esc");
      }
    },
  },
  {
    name: "Help and F1 on the input box say a page cannot open another help file, and the input box stays",
    async run(t) {
      await inputBox(t, { defaultText: "Bob", helpFile: "c:\\app.hlp", context: 12 });
      for (const open of [() => t.press("F1"), () => t.click(".inputclient button:nth-of-type(3)")]) {
        await open();
        await t.waitFor(() => document.querySelectorAll("[role=dialog]").length === 2, undefined, "a box over the input box");
        const notice = await t.box();
        expectEqual([notice.title, notice.text.replace(/\n/g, " ")], ["Help", "A web page cannot open the help file c:\\app.hlp. Open it on the machine it belongs to."],
                    "the notice");
        await t.press("Enter");
        await t.waitFor(() => document.querySelectorAll("[role=dialog]").length === 1, undefined, "the notice gone");
      }
      const box = await readInputBox(t);
      expectEqual([box.field, box.focused === null ? "none" : "inside"], ["Bob", "inside"], "the input box kept, with the keyboard");
      await t.press("Escape");
      await inputAnswerIs(t, null, "Esc");
    },
  },
  {
    name: "the input box is a modal dialog named by its title, its field named by the prompt",
    needs: ["accessibleNames"],
    async run(t) {
      await inputBox(t, { prompt: "Your name,\r\nplease?", defaultText: "Bob" });
      const tree = await t.page.locator(".inputbox").ariaSnapshot();
      expectEqual(tree.split("\n").map(l => l.trim()), [
        '- dialog "Greeting":',
        '- textbox "Your name, please?": Bob',
        '- button "OK"',
        '- button "Cancel"'], "what a screen reader is given");
      expectEqual(await t.evaluate(() => document.getElementById("frmMsgMain").inert), true, "the window behind it inert");
      await t.press("Enter");
      await inputAnswerIs(t, "Bob", "Enter");
    },
  },
];

const [engineName, pageFile] = process.argv.slice(2);
runCases([...cases, ...inputCases], { engineName, pageFile, over: "file" });
