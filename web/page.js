// The page's view of the builder window: it reports what the browser saw to
// the program (WebMain.cpp) and shows what the program tells it, and it draws
// the message boxes. Nothing here decides what a command does.
//
// The program runs one event at a time. An event that shows a box (or waits
// for the clipboard or the file chooser) suspends the program until the
// answer comes; while it waits, the window takes no event of its own.
const AlertsmithPage = (() => {
  // The program's windows by their design names: each its element, its
  // controls by their design names, the control that had the focus when it
  // went. The page shows one at a time; the events are the shown one's.
  const windows = new Map();
  let shown = null;
  let controls = new Map();    // the shown window's controls
  const windowElement = () => (shown ? shown.element : document.getElementById("frmMsgMain"));
  let busy = false;            // the program is running an event (or waiting inside one)
  let started = false;
  let reportedFocus = null;    // the control whose arrival the program saw last
  let focusCause = AlertsmithCodes.Cause.User;  // cause of the next focus change
  let arrivalCause = AlertsmithCodes.Cause.Program;  // of a focus the program hears of after a call
  const { Cause, Modifier, Key } = AlertsmithCodes;
  const Boxes = AlertsmithBoxes;
  Boxes.connect({ windowElement,
                  moveFocus: action => { hideWaitLine(); focusCause = Cause.Window; action(); focusCause = Cause.User; } });
  const idle = [];             // what waits for the program to be free

  const nameOf = element => (element && element.dataset ? element.dataset.name : undefined);
  const isControl = element => !!element && controls.get(nameOf(element)) === element;

  // ---- Calling the program -------------------------------------------------

  // Calls an exported function; its result, or a promise of it when the
  // function had to wait for a box.
  function call(name, returnType, argTypes, args) {
    busy = true;
    let result;
    try {
      result = Module.ccall(name, returnType, argTypes, args);
    } catch (error) {
      busy = false;
      throw error;
    }
    if (result instanceof Promise) {
      return result.finally(() => { busy = false; afterCall(); });
    }
    busy = false;
    afterCall();
    return result;
  }

  function afterCall() {
    announcedNow = false;
    reconcileFocus();
    if (AlertsmithPage.onChange) AlertsmithPage.onChange();
    while (!busy && idle.length) idle.shift()();
  }

  // Runs `action` now, or once the program is free.
  function whenIdle(action) {
    if (!busy && started) action(); else idle.push(action);
  }

  // The focus moved while the program ran (a handler moved it, a box gave it
  // back): the program is told where it is now.
  function reconcileFocus() {
    if (busy) return;
    const active = document.activeElement;
    if (!isControl(active) || nameOf(active) === reportedFocus) return;
    reportedFocus = nameOf(active);
    const cause = arrivalCause;
    arrivalCause = Cause.Program;
    call("as_focusArrived", null, ["string", "number"], [reportedFocus, cause]);
  }

  // ---- The views: what the program asks of a window -------------------------

  const views = new Map();
  // The view of window `name`, whether it is shown or not.
  function view(name) {
    if (!views.has(name)) views.set(name, viewOf(windows.get(name)));
    return views.get(name);
  }

  function viewOf(win) {
    const control = name => win.controls.get(name);
    return {
      text(name) {
        const el = control(name);
        if (!el) return "";
        // The rest of the program reads CR LF line breaks.
        return el.value.replace(/\r?\n/g, "\r\n");
      },
      setText(name, text) {
        const el = control(name);
        if (el) el.value = text.replace(/\r\n|\r/g, "\n");
      },
      setEnabled(name, enabled) {
        const el = control(name);
        if (el) el.disabled = !enabled;
      },
      isEnabled(name) {
        const el = control(name);
        return !!el && !el.disabled;
      },
      openMenu(name) {
        const entry = menuEntry(name, win.element);
        if (entry && win === shown) showMenu(entry, true);
      },
      setFocus(name) {
        const el = control(name);
        if (el) { focusCause = Cause.Program; el.focus(); focusCause = Cause.User; }
      },
      selectAll(name) {
        const el = control(name);
        if (el && el.select) el.select();
      },
      selectedOption(group) {
        const options = [...win.element.querySelectorAll(`input[name="${group}"]`)];
        return options.findIndex(o => o.checked);
      },
      selectOption(name) {
        const el = control(name);
        if (el) el.checked = true;
      },
      value(name) {
        const el = control(name);
        return el && el.checked ? 1 : 0;
      },
      setValue(name, value) {
        const el = control(name);
        if (el) el.checked = value !== 0;
      },
      setChecked(name, checked) {
        const el = menuEntry(name, win.element);
        if (el) el.setAttribute("aria-checked", checked ? "true" : "false");
      },
      setDescription(name, text) {
        const el = control(name);
        if (!el) return;
        if (text) el.setAttribute("aria-description", text);
        else el.removeAttribute("aria-description");
      },
    };
  }

  // Each announcement a new node of the live region, so that the same words
  // twice are read twice; those of one event (the window shown, then its
  // copy) are read together, the later not in place of the earlier.
  let announcedNow = false;
  function announce(text) {
    const region = document.getElementById("announcer");
    if (!region) return;
    const said = text.replace(/\r\n|\r/g, "\n");
    const words = document.createElement("p");
    words.textContent = announcedNow && region.lastChild ? `${region.lastChild.textContent} ${said}` : said;
    region.replaceChildren(words);
    announcedNow = busy;
  }

  // Shows window `name` in place of the one shown, which keeps what it
  // holds, and which of its controls had the focus, for when it comes back.
  // The focus goes to `focusName`, or where it was in the window; the
  // program hears of it, once it is free, as of a window made active.
  function showWindow(name, focusName) {
    const next = windows.get(name);
    if (!next || next === shown) return;
    closeMenus(false);
    menuReturn = null;
    hideWaitLine();
    if (isControl(document.activeElement)) shown.lastFocus = document.activeElement;
    shown.element.hidden = true;
    next.element.hidden = false;
    shown = next;
    controls = next.controls;
    reportedFocus = null;
    fitWindow();
    const target = next.controls.get(focusName) || next.lastFocus;
    if (target) {
      focusControl(target, Cause.Window);
      arrivalCause = Cause.Window;
    }
    // A screen reader hears of no focus that lands in a part of the page
    // shown in the same moment: the page says where the keyboard is.
    const label = target && (target.getAttribute("aria-label") || (target.labels && target.labels[0] && target.labels[0].textContent));
    announce([next.element.getAttribute("aria-label"), label].filter(Boolean).join(". "));
  }

  function endPage() {
    document.body.replaceChildren();
    const note = document.createElement("p");
    note.className = "ended";
    note.id = "ended";
    note.textContent = "VB Alertsmith has ended. You may close this page.";
    document.body.append(note);
    try { window.close(); } catch (e) { /* a browser may refuse */ }
  }

  // ---- Texts for the program -----------------------------------------------

  // A text for the program: its length in two units, then its units, so that
  // a NUL in it (Chr(0) read from a call, %00 in the address) is kept.
  function toWasm(text) {
    const framed = String.fromCharCode(text.length & 0xFFFF, text.length >>> 16) + text;
    const bytes = (framed.length + 1) * 2;
    const pointer = Module._malloc(bytes);
    Module.stringToUTF16(framed, pointer, bytes);
    return pointer;
  }

  // A text of the program's: `length` units from `pointer`, NULs included.
  function fromWasm(heap, pointer, length) {
    const start = pointer >> 1;
    let text = "";
    for (let i = 0; i < length; i += 8192)
      text += String.fromCharCode.apply(null, heap.subarray(start + i, start + Math.min(length, i + 8192)));
    return text;
  }

  // ---- The clipboard, while the browser asks -------------------------------------

  // Reading the clipboard may wait on the user: Firefox shows its own Paste
  // button at the pointer, Chromium may ask for the permission. The page says
  // so beneath the Extras menu, where Read Call was chosen, and how to paste
  // instead; the line goes when the read is answered or a box opens.
  const waitWords = "The browser asks whether this page may read the clipboard: choose its Paste or Allow. " +
    "To paste the call yourself instead, dismiss the browser's question and paste into the field that opens.";
  const waitDelay = 150;   // ms: a read the browser answers at once shows no line
  let waitLine = null;
  let waitTimer = 0;

  function showWaitLine() {
    if (!waitLine) {
      waitLine = document.createElement("p");
      waitLine.className = "waitline";
      waitLine.setAttribute("role", "status");
      waitLine.textContent = waitWords;
    }
    const bar = windowElement().querySelector(".menubar");
    const extras = bar.querySelector('[data-name="mnuExtras"]');
    waitLine.style.left = `${extras ? extras.closest(".barmenu").offsetLeft : 0}px`;
    waitLine.style.top = `${bar.offsetTop + bar.offsetHeight}px`;
    bar.after(waitLine);
  }

  function hideWaitLine() {
    clearTimeout(waitTimer);
    waitTimer = 0;
    if (waitLine) waitLine.remove();
  }

  async function readClipboard() {
    waitTimer = setTimeout(showWaitLine, waitDelay);
    try {
      return await Boxes.readClipboard();
    } finally {
      hideWaitLine();
    }
  }

  // ---- File chooser, desktop ---------------------------------------------------



  function chooseFile() {
    return new Promise(resolve => {
      const input = document.getElementById("helpFileChooser");
      input.value = "";
      const done = name => {
        input.removeEventListener("change", changed);
        input.removeEventListener("cancel", cancelled);
        resolve(name);
      };
      const changed = () => done(input.files.length ? input.files[0].name : null);
      const cancelled = () => done(null);
      input.addEventListener("change", changed);
      input.addEventListener("cancel", cancelled);
      input.click();
    });
  }


  function beep() {
    try {
      const Audio = window.AudioContext || window.webkitAudioContext;
      if (!Audio) return;
      const audio = beep.context || (beep.context = new Audio());
      const tone = audio.createOscillator();
      const gain = audio.createGain();
      gain.gain.value = 0.05;
      tone.frequency.value = 800;
      tone.connect(gain).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.08);
    } catch (error) { /* no sound is no failure */ }
    AlertsmithPage.beeps = (AlertsmithPage.beeps || 0) + 1;
  }

  const longDate = (year, month, day) =>
    new Date(year, month - 1, day).toLocaleDateString(undefined, { year: "numeric", month: "long", day: "numeric" });

  const pageFolder = () => location.href.replace(/[#?].*$/, "").replace(/\/[^/]*$/, "");

  function endProgram() { endPage(); }

  // ---- Menus -------------------------------------------------------------------

  const menuEntry = (name, win = windowElement()) => win.querySelector(`.menubar [data-name="${name}"]`);
  let openMenu = null;   // the drop-down shown, with the bar entry that opened it
  let menuReturn = null; // the control that had the focus before the menu opened

  function showMenu(barButton, focusFirst) {
    closeMenus(false);
    const menu = barButton.nextElementSibling;
    if (!menu) return;
    if (!menuReturn) menuReturn = document.activeElement;
    barButton.setAttribute("aria-expanded", "true");
    menu.hidden = false;
    openMenu = { bar: barButton, menu };
    focusCause = Cause.Window;
    const first = menu.querySelector(":scope > button, :scope > .submenu > button");
    (focusFirst && first ? first : barButton).focus();
    focusCause = Cause.User;
  }

  function closeMenus(restore) {
    for (const m of document.querySelectorAll(".menubar .menu")) m.hidden = true;
    for (const b of document.querySelectorAll(".menubar [aria-expanded]")) b.setAttribute("aria-expanded", "false");
    openMenu = null;
    if (restore && menuReturn) {
      focusCause = Cause.Window;
      if (menuReturn.focus) menuReturn.focus();
      focusCause = Cause.User;
    }
    if (restore) menuReturn = null;
  }

  function choose(entry) {
    const name = nameOf(entry);
    if (entry.getAttribute("aria-haspopup") === "menu") {
      const sub = entry.nextElementSibling;
      sub.hidden = false;
      entry.setAttribute("aria-expanded", "true");
      focusCause = Cause.Window;
      sub.querySelector("button").focus();
      focusCause = Cause.User;
      return;
    }
    closeMenus(true);
    whenIdle(() => call("as_menu", null, ["string"], [name]));
  }

  function menuKey(event) {
    const key = event.key;
    const { bar, menu } = openMenu;
    const active = document.activeElement;
    const level = active.closest(".menu") || menu;
    const items = [...level.querySelectorAll(":scope > button, :scope > .submenu > button")];
    const at = items.indexOf(active);
    if (key === "Escape") {
      event.preventDefault();
      if (level !== menu) {
        level.hidden = true;
        level.previousElementSibling.setAttribute("aria-expanded", "false");
        level.previousElementSibling.focus();
      } else {
        closeMenus(true);
      }
      return;
    }
    if (key === "ArrowDown" || key === "ArrowUp") {
      event.preventDefault();
      const step = key === "ArrowDown" ? 1 : items.length - 1;
      items[(Math.max(at, key === "ArrowDown" ? -1 : 0) + step) % items.length].focus();
      return;
    }
    if (key === "ArrowRight" && active.getAttribute("aria-haspopup") === "menu" && level !== active.parentElement) {
      event.preventDefault();
      choose(active);
      return;
    }
    if (key === "ArrowLeft" || key === "ArrowRight") {
      event.preventDefault();
      if (key === "ArrowLeft" && level !== menu) {
        level.hidden = true;
        level.previousElementSibling.focus();
        return;
      }
      const bars = [...windowElement().querySelectorAll(".menubar > .barmenu > .bar")];
      const next = bars[(bars.indexOf(bar) + (key === "ArrowRight" ? 1 : bars.length - 1)) % bars.length];
      showMenu(next, true);
      return;
    }
    if (key === "Enter" || key === " ") {
      event.preventDefault();
      if (at >= 0) choose(items[at]);
      return;
    }
    if (key === "Tab") { event.preventDefault(); return; }
    if (event.altKey || event.ctrlKey) {
      // A key of the window (another menu's letter, a shortcut) closes this
      // menu and is the window's.
      event.preventDefault();
      closeMenus(true);
      windowKey(event);
      return;
    }
    const letter = physicalLetter(event);
    if (letter && !event.metaKey) {
      event.preventDefault();
      const hit = items.find(i => i.dataset.key === letter);
      if (hit) choose(hit);
    }
  }

  // The letter or digit of the key pressed, lower case, whatever the layout
  // or Option made it type; the character itself where the browser names no
  // such key.
  function physicalLetter(event) {
    const code = event.code || "";
    if (/^Key[A-Z]$/.test(code)) return code.charAt(3).toLowerCase();
    if (/^Digit[0-9]$/.test(code)) return code.charAt(5);
    return event.key.length === 1 ? event.key.toLowerCase() : "";
  }

  // ---- The window's keys ---------------------------------------------------------

  function focusControl(element, cause) {
    focusCause = cause;
    element.focus();
    focusCause = Cause.User;
  }

  // A key as the program counts it, Windows' key codes: a letter is its
  // capital and a digit its character whatever they type (Option+T on a Mac
  // types a dagger and is still T); keys the program has no code for are 0.
  const namedKeys = { Backspace: Key.Back, Tab: Key.Tab, Enter: Key.Return, Shift: Key.Shift,
                      Control: Key.Control, Alt: Key.Menu, AltGraph: Key.Menu, Escape: Key.Escape,
                      " ": Key.Space, PageUp: Key.PageUp, PageDown: Key.PageDown, End: Key.End,
                      Home: Key.Home, ArrowLeft: Key.Left, ArrowUp: Key.Up, ArrowRight: Key.Right,
                      ArrowDown: Key.Down, Insert: Key.Insert, Delete: Key.Delete,
                      Meta: Key.Command, OS: Key.Command };
  function vbKey(event) {
    const code = event.code || "";
    if (/^Key[A-Z]$/.test(code)) return code.charCodeAt(3);
    if (code === "Tab") return Key.Tab;  // WebKitGTK names Shift+Tab's key "Unidentified"
    if (/^Digit[0-9]$/.test(code)) return code.charCodeAt(5);
    if (/^F([1-9]|1[0-2])$/.test(event.key)) return Key.F1 - 1 + Number(event.key.slice(1));
    if (namedKeys[event.key]) return namedKeys[event.key];
    if (/^[a-z]$/i.test(event.key)) return event.key.toUpperCase().charCodeAt(0);
    if (/^[0-9]$/.test(event.key)) return event.key.charCodeAt(0);
    return 0;
  }
  const modifiersOf = Boxes.modifiersOf;

  function keyDown(event) {
    if (!started) return;
    if (Boxes.open) { Boxes.key(event); return; }
    if (busy) { event.preventDefault(); return; }
    if (openMenu) { menuKey(event); return; }
    windowKey(event);
  }

  // Every key goes to the program first (the key preview, the access keys,
  // the shortcut); what it leaves goes on to the control.
  function windowKey(event) {
    const key = vbKey(event);
    const modifiers = modifiersOf(event);
    const focused = isControl(document.activeElement) ? nameOf(document.activeElement) : "";
    const swallowed = call("as_keyDown", "number", ["string", "number", "number"], [focused, key, modifiers]);
    if (swallowed instanceof Promise || swallowed === 1) { event.preventDefault(); return; }
    if (key === Key.Tab && (modifiers & ~Modifier.Shift) === 0 && focused) {
      // Tab goes where the design's tab order says, not the page's.
      event.preventDefault();
      const next = call("as_tabStop", "string", ["string", "number"], [focused, modifiers & Modifier.Shift]);
      if (next && controls.get(next)) focusControl(controls.get(next), Cause.User);
      return;
    }
    typedKey(event, modifiers);
  }

  // The character a key typed goes to the program's key handler first,
  // whatever modifiers made it (AltGr, Option): it may keep it, change it or
  // take it away. What it keeps the browser inserts.
  function typedKey(event, modifiers) {
    const field = event.target;
    if (!isControl(field) || [...event.key].length !== 1) return;
    const code = event.key.charCodeAt(0);
    const result = call("as_typed", "number", ["string", "number", "number"], [nameOf(field), code, modifiers]);
    if (result === code) return;
    event.preventDefault();
    const insert = c => {
      if (c === 0 || !("setRangeText" in field)) return;
      field.setRangeText(String.fromCharCode(c), field.selectionStart, field.selectionEnd, "end");
      field.dispatchEvent(new Event("input", { bubbles: true }));
    };
    if (result instanceof Promise) result.then(insert); else insert(result);
  }

  // On a Mac, Option types and the access keys are Ctrl+Option+letter; the
  // menus name the keys so.
  function useMacKeys() {
    if (!/^Mac/.test(navigator.platform || "")) return;
    call("as_useMacKeys", null, ["number"], [1]);
    for (const el of document.querySelectorAll("[aria-keyshortcuts]"))
      el.setAttribute("aria-keyshortcuts", el.getAttribute("aria-keyshortcuts").replace(/\bAlt\+/g, "Control+Alt+"));
    for (const item of document.querySelectorAll(".menubar [data-shortcut]")) {
      const [modifiers, key] = item.dataset.shortcut.split(":").map(Number);
      const shown = item.querySelector(".shortcut");
      if (!shown) continue;
      const pointer = Module.ccall("as_shortcutText", "number", ["number", "number"], [modifiers, key]);
      shown.textContent = Module.UTF16ToString(pointer);
      Module._free(pointer);
    }
  }

  // ---- The window's clicks and focus -------------------------------------------------

  function clicked(element) {
    call("as_clicked", null, ["string"], [nameOf(element)]);
  }

  function wire() {
    for (const element of document.querySelectorAll("main > .window")) {
      const win = { element, controls: new Map(), lastFocus: null };
      for (const el of element.querySelectorAll(".client [data-name]")) {
        if (el.matches("input, textarea, button")) win.controls.set(nameOf(el), el);
      }
      windows.set(element.id, win);
      wireWindow(win);
      // The minimise button of a window shown later gives back the window under it.
      const minimize = element.querySelector(".titlebar .minimize");
      if (minimize) minimize.addEventListener("click", () => whenIdle(() => call("as_minimize", null, [], [])));
    }
    shown = windows.get("frmMsgMain");
    controls = shown.controls;
    document.addEventListener("mousedown", event => {
      if (openMenu && !event.target.closest(".menubar")) closeMenus(false);
    });
    // The window's own key handling, before any control sees the key.
    document.addEventListener("keydown", keyDown, true);
    // While a box is open, the focus stays inside it.
    document.addEventListener("focusin", event => {
      Boxes.keepFocusInside(event.target);
    });
  }

  function wireWindow({ element: win, controls: own }) {
    for (const el of own.values()) {
      if (el.tagName === "BUTTON") {
        el.addEventListener("click", event => {
          if (event.detail === 0 && event.isTrusted === false) return;
          whenIdle(() => clicked(el));
        });
        el.addEventListener("mousedown", () => { focusCause = Cause.Click; });
      } else if (el.type === "radio" || el.type === "checkbox") {
        el.addEventListener("change", () => {
          if (el.type === "checkbox" || el.checked) whenIdle(() => clicked(el));
        });
        el.addEventListener("mousedown", () => { focusCause = Cause.Click; });
      } else {
        el.addEventListener("mousedown", () => { focusCause = Cause.Click; });
        el.addEventListener("input", () => { if (AlertsmithPage.onChange) AlertsmithPage.onChange(); });
      }
      el.addEventListener("focus", () => {
        const cause = document.hasFocus() ? focusCause : Cause.Window;
        focusCause = Cause.User;
        if (busy || !started) return;
        reportedFocus = nameOf(el);
        call("as_focusArrived", null, ["string", "number"], [reportedFocus, cause]);
      });
      el.addEventListener("blur", event => {
        const to = event.relatedTarget;
        const toMenu = to && to.closest && to.closest(".menubar");
        const cause = !document.hasFocus() || toMenu ? Cause.Window : (isControl(to) ? focusCause : Cause.Program);
        if (busy || !started) return;
        if (cause !== Cause.Window) reportedFocus = null;
        call("as_focusLeft", null, ["string", "string", "number"], [nameOf(el), isControl(to) ? nameOf(to) : "", cause]);
      });
    }
    // The menu bar by mouse.
    for (const bar of win.querySelectorAll(".menubar > .bar, .menubar > .barmenu > .bar")) {
      bar.addEventListener("click", () => {
        if (bar.getAttribute("aria-haspopup") === "menu") {
          if (openMenu && openMenu.bar === bar) closeMenus(true); else showMenu(bar, false);
        } else {
          closeMenus(true);
          whenIdle(() => call("as_menu", null, ["string"], [nameOf(bar)]));
        }
      });
    }
    for (const item of win.querySelectorAll(".menu button")) item.addEventListener("click", () => choose(item));
  }

  // ---- The box in the address ------------------------------------------------------

  // The address follows the window: after every event and every change of a
  // field the window's state is read, and the address is rewritten at most a
  // few times a second, the last state a moment after the last change, and at
  // once when the user leaves the page. A browser may refuse a rewrite
  // (WebKit allows 100 in 10 seconds): it is tried again a little later, and
  // nothing is thrown at the user.
  const addressInterval = 300;   // ms between two rewrites
  const addressRetry = 2000;     // ms before a refused rewrite is tried again
  let shownFragment = null;      // what the address names
  let takenAddress = null;       // location.hash as the page last read or wrote it
  let latestFragment = null;     // the window's state, as last read
  let addressTimer = 0;
  let lastRewrite = -Infinity;

  function readFragment() {
    const pointer = Module.ccall("as_fragment", "number", [], []);
    const fragment = Module.UTF16ToString(pointer);
    Module._free(pointer);
    return fragment;
  }

  function keepAddress() {
    if (!started || busy) return;
    latestFragment = readFragment();
    if (!addressTimer && latestFragment !== shownFragment) {
      addressTimer = setTimeout(rewriteAddress, Math.max(0, lastRewrite + addressInterval - performance.now()));
    }
  }

  function rewriteAddress() {
    addressTimer = 0;
    const fragment = latestFragment;
    if (fragment === null || fragment === shownFragment) return;
    // An address the user has changed since is not written over: its box is
    // opened once the program is free (openAddress), and its state then kept.
    if (location.hash !== takenAddress) return;
    try {
      history.replaceState(history.state, "", fragment ? "#" + fragment : location.pathname + location.search);
      shownFragment = fragment;
      takenAddress = location.hash;
      lastRewrite = performance.now();
    } catch (error) {
      addressTimer = setTimeout(rewriteAddress, addressRetry);
    }
  }

  // Leaving the page (closed, reloaded, another page, hidden): the last state now.
  function writeAddressNow() {
    if (started && !busy) latestFragment = readFragment();
    clearTimeout(addressTimer);
    rewriteAddress();
  }

  // Opens the box the address names; the program says what it could not use.
  // The message field has the focus after it, unless a control has it.
  function openAddress() {
    takenAddress = location.hash;
    const fragment = location.hash.replace(/^#/, "");
    if (fragment === (shownFragment || "")) return;
    // The link the user gave wins over a rewrite still to come.
    clearTimeout(addressTimer);
    addressTimer = 0;
    shownFragment = latestFragment = fragment;
    const focusField = () => { if (!isControl(document.activeElement)) focusControl(controls.get("txtSetting(0)"), Cause.Program); };
    const opened = call("as_openFragment", null, ["number"], [toWasm(fragment)]);
    if (opened instanceof Promise) opened.then(focusField);
  }

  // ---- The window in the browser's width ------------------------------------------

  // A browser narrower than the window (a phone, a zoomed page) sees all of
  // it, scaled down to fit, rather than a window to scroll sideways. Boxes
  // are centred on what the browser shows of the page (a pinch-zoomed phone
  // shows only a part of it).
  function fitWindow() {
    const win = windowElement();
    if (!win) return;
    // Scaled as a picture is (the one way every engine measures and hits
    // alike), with the room it leaves given back to the page.
    if (win.style.transform) win.style.transform = win.style.marginRight = win.style.marginBottom = "";
    const { width, height } = win.getBoundingClientRect();
    const style = getComputedStyle(win.parentElement);
    const room = document.documentElement.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const scale = width > 0 ? Math.floor(Math.min(1, room / width) * 1000) / 1000 : 1;
    if (scale >= 1) return;
    win.style.transformOrigin = "0 0";
    win.style.transform = `scale(${scale})`;
    win.style.marginRight = `${-width * (1 - scale)}px`;
    win.style.marginBottom = `${-height * (1 - scale)}px`;
  }

  function followVisibleArea() {
    const seen = window.visualViewport;
    if (!seen) return;
    const root = document.documentElement.style;
    root.setProperty("--seen-left", `${seen.offsetLeft}px`);
    root.setProperty("--seen-top", `${seen.offsetTop}px`);
    root.setProperty("--seen-width", `${seen.width}px`);
    root.setProperty("--seen-height", `${seen.height}px`);
  }

  // In the first frame, before its paint, whose layout it shares: fitted
  // while the page is parsed it would cost a layout of its own. What is
  // seen is all of the page until the user zooms in, which the overlay's
  // own place already covers.
  requestAnimationFrame(fitWindow);
  window.addEventListener("resize", () => { fitWindow(); followVisibleArea(); });
  if (window.visualViewport) {
    window.visualViewport.addEventListener("resize", followVisibleArea);
    window.visualViewport.addEventListener("scroll", followVisibleArea);
  }

  // ---- Keys typed before the program is ready ------------------------------------

  // The window is painted before the program has started (compiling it takes
  // a moment, longer on a slow machine): the keys typed meanwhile are kept, in
  // order, and played to the window once it is ready, with what the browser
  // would have done with each (a character typed into its field, Tab moving
  // on). Keys with Ctrl or the Command key stay the browser's, as do the
  // function keys but F1. Until the last kept key is played, later keys queue
  // behind it.
  const earlyKeys = [];
  let playingEarlyKeys = false;
  const browserKey = event => event.ctrlKey || event.metaKey || (/^F\d+$/.test(event.key) && event.key !== "F1");

  function holdEarlyKey(event) {
    if (started && !earlyKeys.length && !playingEarlyKeys) return;
    if (event.isTrusted === false || browserKey(event) || event.isComposing) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    const { key, code, altKey, ctrlKey, shiftKey, metaKey, repeat, location: where } = event;
    earlyKeys.push({ key, code, altKey, ctrlKey, shiftKey, metaKey, repeat, location: where,
                     altGraph: event.getModifierState ? event.getModifierState("AltGraph") : false });
  }
  document.addEventListener("keydown", holdEarlyKey, true);

  function playEarlyKeys() {
    playingEarlyKeys = true;
    while (earlyKeys.length) {
      // A box takes the keys as it would take them typed; an event still running comes first.
      if (busy && !Boxes.open) { idle.push(playEarlyKeys); return; }
      playKey(earlyKeys.shift());
    }
    playingEarlyKeys = false;
  }

  // One kept key, through the window's own key handling, as it came.
  function playKey(record) {
    let prevented = false;
    const event = {
      ...record, type: "keydown", isTrusted: true, isComposing: false, target: document.activeElement,
      get defaultPrevented() { return prevented; },
      preventDefault() { prevented = true; }, stopPropagation() {}, stopImmediatePropagation() {},
      getModifierState: name => ({ Alt: record.altKey, Control: record.ctrlKey, Shift: record.shiftKey,
                                   Meta: record.metaKey, AltGraph: record.altGraph }[name] || false),
    };
    keyDown(event);
    if (!prevented) browserDefault(event);
  }

  // What the browser does with a key nobody took: a character into its text
  // field, Backspace and Enter there, Tab to the next control, Enter or Space
  // on a button, Space on a check box.
  function browserDefault(event) {
    const el = document.activeElement;
    if (event.key === "Tab" || event.code === "Tab") {
      // From outside the controls, the first stop of the program's order (Shift+Tab: the last).
      const next = controls.get(call("as_tabStop", "string", ["string", "number"], [isControl(el) ? nameOf(el) : "", Number(event.shiftKey)]));
      if (next) focusControl(next, Cause.User);
      return;
    }
    if (event.altKey && !event.altGraph) return;
    if (el && (el.tagName === "TEXTAREA" || (el.tagName === "INPUT" && el.type === "text")) && !el.disabled) {
      let insert = null;
      if (event.key.length === 1 || [...event.key].length === 1) insert = event.key;
      else if (event.key === "Enter" && el.tagName === "TEXTAREA") insert = "\n";
      if (event.key === "Backspace") {
        const from = el.selectionStart === el.selectionEnd ? Math.max(0, el.selectionStart - 1) : el.selectionStart;
        el.setRangeText("", from, el.selectionEnd, "end");
      } else if (insert !== null) {
        el.setRangeText(insert, el.selectionStart, el.selectionEnd, "end");
      } else {
        return;
      }
      el.dispatchEvent(new Event("input", { bubbles: true }));
      return;
    }
    if (!el || el.disabled) return;
    if (el.tagName === "BUTTON" && (event.key === "Enter" || event.key === " ")) whenIdle(() => clicked(el));
    else if (el.type === "checkbox" && event.key === " ") el.click();
  }

  function start() {
    wire();
    call("as_start", null, [], []);
    useMacKeys();
    started = true;
    AlertsmithPage.onChange = keepAddress;
    if (location.hash.length > 1) openAddress(); else { shownFragment = ""; takenAddress = location.hash; }
    window.addEventListener("hashchange", () => whenIdle(openAddress));
    window.addEventListener("pagehide", writeAddressNow);
    document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") writeAddressNow(); });
    // The message field has the focus at start, unless the user has already
    // clicked into a field: the keys typed there are meant for it.
    const first = controls.get("txtSetting(0)");
    if (!busy && !isControl(document.activeElement)) focusControl(first, Cause.Program);
    while (!busy && idle.length) idle.shift()();
    playEarlyKeys();
    // For the page's benchmark: from here on the program takes keys.
    if (performance.mark) performance.mark("alertsmith-ready");
  }

  return { view, announce, showWindow, toWasm, fromWasm, setClipboard: Boxes.setClipboard,
           readClipboard, chooseFile, showHelp: Boxes.showHelp, beep, longDate,
           pageFolder, endProgram, start, call, whenIdle, get busy() { return busy; }, get started() { return started; },
           // The address the page has taken in (a new one is read once the program is free).
           get address() { return takenAddress; },
           onChange: null, onStarted: null };
})();

// The compiled program finds this and calls back when it is ready.
var Module = { onRuntimeInitialized: () => AlertsmithPage.start() };

// The program (the element after this script) is run once the window has been
// painted: the window shows at once, and the program's start, which compiles
// the WebAssembly, comes after. A page in a background tab paints no frames:
// the timer starts it there.
(() => {
  let loaded = false;
  const load = () => {
    if (loaded) return;
    loaded = true;
    const source = document.getElementById("alertsmith-core");
    const program = document.createElement("script");
    program.textContent = source.textContent;
    source.remove();
    document.body.append(program);
  };
  const whenParsed = () => {
    requestAnimationFrame(() => setTimeout(load, 0));
    setTimeout(load, 200);
  };
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", whenParsed);
  else whenParsed();
})();
