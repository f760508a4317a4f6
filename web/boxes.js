// The page's message boxes, drawn as the Windows message box draws them, and
// the page's services that answer through one: the clipboard (with a field to
// paste into where the browser will not let the page read it) and help files.
// A box is modal: the window behind it takes nothing until it is answered.
const AlertsmithBoxes = (() => {
  // Set by the page (connect): its window, and how to move the focus so that
  // the program hears of the move as a box opening or closing.
  let windowElement = () => document.body;
  let moveFocus = action => action();

  function connect(hooks) {
    windowElement = hooks.windowElement;
    moveFocus = hooks.moveFocus;
  }

  const captions = { 1: "OK", 2: "Cancel", 3: "&Abort", 4: "&Retry", 5: "&Ignore", 6: "&Yes", 7: "&No" };
  const iconNames = { 16: ["critical", "Critical Error"], 32: ["question", "Question"],
                      48: ["exclamation", "Exclamation"], 64: ["information", "Information"] };
  const Flag = { SystemModal: 1, HelpButton: 2, SetForeground: 4, Right: 8, Rtl: 16 };
  let openBox = null;   // the box that has the keyboard
  let boxCount = 0;

  function captionNode(caption) {
    const fragment = document.createDocumentFragment();
    for (let i = 0; i < caption.length; ++i) {
      if (caption[i] === "&" && i + 1 < caption.length) {
        ++i;
        const u = document.createElement("u");
        u.textContent = caption[i];
        fragment.append(u);
      } else {
        fragment.append(caption[i]);
      }
    }
    return fragment;
  }
  const plain = caption => caption.replace(/&(.)/g, "$1");

  // A box as the Windows message box draws it; resolves to the code of the
  // button that answered it.
  function modalBox({ title, prompt, buttons, icon, defaultIndex, flags, helpFile, helpContext, extra }) {
    return new Promise(resolve => {
      const before = document.activeElement;
      const id = `box${++boxCount}`;
      const overlay = document.createElement("div");
      overlay.className = "overlay";
      const box = document.createElement("div");
      box.className = "msgbox" + (flags & Flag.Right ? " right" : "");
      box.setAttribute("role", "alertdialog");
      box.setAttribute("aria-modal", "true");
      box.setAttribute("aria-labelledby", `${id}-title`);
      box.setAttribute("aria-describedby", `${id}-text`);
      if (flags & Flag.Rtl) box.dir = "rtl";
      const titleBar = document.createElement("div");
      titleBar.className = "msgtitle";
      const titleText = document.createElement("span");
      titleText.id = `${id}-title`;
      titleText.textContent = title;
      const close = document.createElement("button");
      close.type = "button";
      close.className = "close";
      close.tabIndex = -1;
      close.setAttribute("aria-label", "Close");
      close.textContent = "\u00d7";
      titleBar.append(titleText, close);
      const body = document.createElement("div");
      body.className = "msgbody";
      if (iconNames[icon]) {
        const picture = document.createElement("span");
        picture.className = `msgicon icon-${iconNames[icon][0]}`;
        picture.setAttribute("role", "img");
        picture.setAttribute("aria-label", iconNames[icon][1]);
        body.append(picture);
      }
      const text = document.createElement("div");
      text.className = "msgtext";
      text.id = `${id}-text`;
      text.textContent = prompt.replace(/\r\n|\r/g, "\n");
      body.append(text);
      const row = document.createElement("div");
      row.className = "msgbuttons";
      const placed = [];
      for (const code of buttons) {
        const b = document.createElement("button");
        b.type = "button";
        b.dataset.code = String(code);
        b.append(captionNode(captions[code]));
        placed.push({ button: b, caption: captions[code], code });
      }
      if (flags & Flag.HelpButton) {
        const b = document.createElement("button");
        b.type = "button";
        b.textContent = "Help";
        placed.push({ button: b, caption: "Help", code: 0 });
      }
      for (const p of placed) row.append(p.button);
      box.append(titleBar, body);
      if (extra) box.append(extra);
      box.append(row);
      overlay.append(box);

      // Esc and the close button: Cancel, or OK when it is the only button;
      // a set with no way out has neither.
      const escape = buttons.includes(2) ? 2 : (buttons.length === 1 && buttons[0] === 1 ? 1 : 0);
      close.disabled = escape === 0;

      const help = () => { if (helpFile) showHelp(helpFile, false, helpContext); };
      const answer = code => {
        overlay.remove();
        openBox = boxStack.pop() || null;
        if (!openBox) windowElement().inert = false;
        moveFocus(() => { if (openBox) openBox.focusInside(); else if (before && before.focus) before.focus(); });
        resolve(code);
      };
      for (const p of placed) {
        p.button.addEventListener("click", () => (p.code === 0 ? help() : answer(p.code)));
      }
      close.addEventListener("click", () => { if (escape) answer(escape); });

      const textOf = () => {
        const rule = "---------------------------\r\n";
        return rule + title + "\r\n" + rule + prompt.replace(/\r\n|\r/g, "\r\n") + "\r\n" + rule +
          placed.map(p => plain(p.caption) + "   ").join("") + "\r\n" + rule;
      };
      const current = { box, escape, placed, help, answer, textOf, extra,
        focusInside() {
          const focusable = [...(extra ? extra.querySelectorAll("textarea") : []), ...placed.map(p => p.button)];
          if (!focusable.includes(document.activeElement)) placed[defaultIndex].button.focus();
        } };
      if (openBox) boxStack.push(openBox);
      openBox = current;
      windowElement().inert = true;
      document.body.append(overlay);
      moveFocus(() => (extra ? extra.querySelector("textarea") : placed[defaultIndex].button).focus());
    });
  }
  const boxStack = [];

  // The keys of the open box, as the Windows message box takes them.
  function boxKey(event) {
    const box = openBox;
    const key = event.key;
    const ctrl = event.ctrlKey && !event.altKey && !event.metaKey;
    const inField = event.target instanceof HTMLTextAreaElement;
    if (ctrl && (key === "c" || key === "C" || key === "Insert") && !inField) {
      event.preventDefault();
      navigator.clipboard.writeText(box.textOf()).catch(() => {});
      return;
    }
    if (key === "F1") { event.preventDefault(); box.help(); return; }
    if (key === "Escape") { event.preventDefault(); if (box.escape) box.answer(box.escape); return; }
    const buttons = box.placed.map(p => p.button);
    const at = buttons.indexOf(document.activeElement);
    if (key === "Tab") {
      event.preventDefault();
      const focusable = [...(box.extra ? box.extra.querySelectorAll("textarea") : []), ...buttons];
      const i = focusable.indexOf(document.activeElement);
      const next = (i + (event.shiftKey ? focusable.length - 1 : 1)) % focusable.length;
      focusable[next < 0 ? 0 : next].focus();
      return;
    }
    if (inField) return;
    if (["ArrowRight", "ArrowDown", "ArrowLeft", "ArrowUp"].includes(key)) {
      event.preventDefault();
      const forward = key === "ArrowRight" || key === "ArrowDown";
      buttons[(Math.max(at, 0) + (forward ? 1 : buttons.length - 1)) % buttons.length].focus();
      return;
    }
    if (key === "Enter" || key === " ") {
      event.preventDefault();
      if (at >= 0 && !event.repeat) buttons[at].click();
      return;
    }
    // A button's underlined letter presses it, with or without Alt.
    if (key.length === 1 && !event.ctrlKey && !event.metaKey) {
      const letter = key.toLowerCase();
      const hit = box.placed.find(p => /&(.)/.test(p.caption) && p.caption.match(/&(.)/)[1].toLowerCase() === letter);
      event.preventDefault();
      if (hit) hit.button.click();
    }
  }


  // ---- Clipboard and help ----------------------------------------------------

  async function setClipboard(text) {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch (error) {
      return false;
    }
  }

  // The clipboard's text; where the browser will not let the page read it,
  // a box with a field to paste into, and null when the user cancels it.
  async function readClipboard() {
    try {
      if (navigator.clipboard && navigator.clipboard.readText) return await navigator.clipboard.readText();
    } catch (error) { /* refused: the field below */ }
    const extra = document.createElement("div");
    const label = document.createElement("label");
    const field = document.createElement("textarea");
    field.className = "pastefield";
    field.id = `paste${boxCount + 1}`;
    label.htmlFor = field.id;
    label.textContent = "The browser does not let the page read the clipboard. Paste the call here:";
    label.style.display = "block";
    label.style.margin = "0 1.5em 0.5em";
    extra.append(label, field);
    const code = await modalBox({ title: "Read Call from Clipboard", prompt: "", buttons: [1, 2], icon: 0,
                                  defaultIndex: 0, flags: 0, helpFile: "", helpContext: 0, extra });
    return code === 1 ? field.value.replace(/\r?\n/g, "\r\n") : null;
  }

  const helpPage = "alertsmith-help.html";
  function showHelp(file, contents, context) {
    const own = /(^|[\\/])alertsmith\.hlp$/i.test(file);
    if (!own) {
      modalBox({ title: "Help", icon: 64, buttons: [1], defaultIndex: 0, flags: 0, helpFile: "", helpContext: 0,
                 prompt: `A web page cannot open the help file ${file}. Open it on the machine it belongs to.` });
      return;
    }
    const url = helpPage + (contents ? "" : `#context-${context}`);
    window.open(url, "alertsmith-help");
  }

  // While a box is open, the focus stays inside it.
  function keepFocusInside(target) {
    if (openBox && !openBox.box.contains(target)) openBox.focusInside();
  }

  return { connect, modalBox, key: boxKey, get open() { return openBox !== null; }, keepFocusInside,
           setClipboard, readClipboard, showHelp };
})();
