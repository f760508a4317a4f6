"use strict";
// The page's view of the builder window: it reports what the browser saw to
// the program (WebMain.cpp) and shows what the program tells it, and it draws
// the message boxes. Nothing here decides what a command does.
//
// The program runs one event at a time. An event that shows a box (or waits
// for the clipboard or the file chooser) suspends the program until the
// answer comes; while it waits, the window takes no event of its own.
const AlertsmithPage = (() => {
  const controls = new Map();  // design name -> element
  const windowElement = () => document.getElementById("frmMsgMain");
  let busy = false;            // the program is running an event (or waiting inside one)
  let started = false;
  let reportedFocus = null;    // the control whose arrival the program saw last
  let focusCause = 0;          // cause of the next focus change
  const Cause = { User: 0, Click: 1, Program: 2, Window: 3 };
  const Boxes = AlertsmithBoxes;
  Boxes.connect({ windowElement,
                  moveFocus: action => { focusCause = Cause.Window; action(); focusCause = Cause.User; } });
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
    call("as_focusArrived", null, ["string", "number"], [reportedFocus, Cause.Program]);
  }

  // ---- The view: what the program asks of the window ------------------------

  const view = {
    text(name) {
      const el = controls.get(name);
      if (!el) return "";
      // The rest of the program reads CR LF line breaks.
      return el.value.replace(/\r?\n/g, "\r\n");
    },
    setText(name, text) {
      const el = controls.get(name);
      if (el) el.value = text.replace(/\r\n|\r/g, "\n");
    },
    setEnabled(name, enabled) {
      const el = controls.get(name);
      if (el) el.disabled = !enabled;
    },
    setFocus(name) {
      const el = controls.get(name);
      if (el) { focusCause = Cause.Program; el.focus(); focusCause = Cause.User; }
    },
    selectAll(name) {
      const el = controls.get(name);
      if (el && el.select) el.select();
    },
    selectedOption(group) {
      const options = [...document.querySelectorAll(`input[name="${group}"]`)];
      return options.findIndex(o => o.checked);
    },
    selectOption(name) {
      const el = controls.get(name);
      if (el) el.checked = true;
    },
    value(name) {
      const el = controls.get(name);
      return el && el.checked ? 1 : 0;
    },
    setValue(name, value) {
      const el = controls.get(name);
      if (el) el.checked = value !== 0;
    },
    setChecked(name, checked) {
      const el = menuEntry(name);
      if (el) el.setAttribute("aria-checked", checked ? "true" : "false");
    },
    close() { endPage(); },
  };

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

  function toWasm(text) {
    const bytes = (text.length + 1) * 2;
    const pointer = Module._malloc(bytes);
    Module.stringToUTF16(text, pointer, bytes);
    return pointer;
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

  const menuEntry = name => document.querySelector(`.menubar [data-name="${name}"]`);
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
      const bars = [...document.querySelectorAll(".menubar > .barmenu > .bar")];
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
    if (key.length === 1 && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
      if (event.altKey && barAccessKey(key.toLowerCase())) return;
      const hit = items.find(i => i.dataset.key === key.toLowerCase());
      if (hit) choose(hit);
    }
  }

  // The menu bar's access keys: a command runs, a menu opens. True when the
  // letter is one of the bar's.
  function barAccessKey(letter) {
    const entry = document.querySelector(`.menubar > [data-key="${letter}"], .menubar > .barmenu > [data-key="${letter}"]`);
    if (!entry) return false;
    if (entry.getAttribute("aria-haspopup") === "menu") showMenu(entry, true);
    else { closeMenus(true); whenIdle(() => call("as_menu", null, ["string"], [nameOf(entry)])); }
    return true;
  }

  // ---- The window's keys ---------------------------------------------------------

  // The control an access key of the window goes to: a label names its
  // field, a frame its selected option (or its first control), a command
  // button is pressed.
  function accessKey(letter) {
    const target = [...document.querySelectorAll(".client [data-key]")].find(e => e.dataset.key === letter);
    if (!target) return false;
    if (target.tagName === "LABEL") {
      const field = document.getElementById(target.htmlFor);
      if (field && !field.disabled) focusControl(field, Cause.User);
      return true;
    }
    if (target.classList.contains("frame")) {
      const inside = [...target.querySelectorAll("input, button")].filter(e => !e.disabled);
      const chosen = inside.find(e => e.type === "radio" && e.checked) || inside[0];
      if (chosen) focusControl(chosen, Cause.User);
      return true;
    }
    if (target.tagName === "BUTTON" && !target.disabled) {
      // As a click: the focus goes to the button first, then it is pressed.
      focusControl(target, Cause.Click);
      whenIdle(() => clicked(target));
    }
    return true;
  }

  function focusControl(element, cause) {
    focusCause = cause;
    element.focus();
    focusCause = Cause.User;
  }

  // A key as the program counts it: a letter is its capital, a digit its
  // character; keys the program has no use for are 0.
  const namedKeys = { Escape: 27, F1: 112, Tab: 9, Enter: 13, Backspace: 8, " ": 32 };
  function vbKey(event) {
    if (namedKeys[event.key]) return namedKeys[event.key];
    const code = event.code || "";
    if (/^Key[A-Z]$/.test(code)) return code.charCodeAt(3);
    if (/^Digit[0-9]$/.test(code)) return code.charCodeAt(5);
    return 0;
  }
  const modifiersOf = event => (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);

  // The menu entry whose shortcut (from the design) this key is.
  function shortcutEntry(key, modifiers) {
    if (!key) return null;
    return document.querySelector(`.menubar [data-shortcut="${modifiers}:${key}"]`);
  }

  function keyDown(event) {
    if (!started) return;
    if (Boxes.open) { Boxes.key(event); return; }
    if (busy) { event.preventDefault(); return; }
    if (openMenu) { menuKey(event); return; }
    if (["Shift", "Control", "Alt", "Meta", "AltGraph"].includes(event.key)) return;
    const key = vbKey(event);
    const modifiers = modifiersOf(event);
    // The key preview: the program sees every key before the control does.
    const focused = isControl(document.activeElement) ? nameOf(document.activeElement) : "";
    const swallowed = call("as_keyDown", "number", ["string", "number", "number"], [focused, key, modifiers]);
    if (swallowed instanceof Promise || swallowed === 1) { event.preventDefault(); return; }
    const entry = shortcutEntry(key, modifiers);
    if (entry) {
      event.preventDefault();
      whenIdle(() => call("as_menu", null, ["string"], [nameOf(entry)]));
      return;
    }
    if (event.altKey && !event.ctrlKey && !event.metaKey && event.key.length === 1) {
      const letter = event.key.toLowerCase();
      event.preventDefault();
      if (!barAccessKey(letter)) accessKey(letter);
      return;
    }
    typedKey(event);
  }

  // A character typed into a field goes to the field's key handler first,
  // which may change it or take it away.
  function typedKey(event) {
    const field = event.target;
    if (!isControl(field) || !/^txtSetting/.test(nameOf(field))) return;
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    let code = 0;
    if (event.key.length === 1) code = event.key.charCodeAt(0);
    else if (event.key === "Enter") code = 13;
    else if (event.key === "Backspace") code = 8;
    else return;
    const result = call("as_typed", "number", ["string", "number", "number"], [nameOf(field), code, modifiersOf(event)]);
    if (result === code) return;
    event.preventDefault();
    const insert = c => {
      if (c === 0) return;
      if (c === 8) { if (field.selectionStart === field.selectionEnd && field.selectionStart > 0) field.setRangeText("", field.selectionStart - 1, field.selectionStart, "end"); else field.setRangeText("", field.selectionStart, field.selectionEnd, "end"); }
      else if (c === 13) { if (field.tagName === "TEXTAREA") field.setRangeText("\n", field.selectionStart, field.selectionEnd, "end"); }
      else field.setRangeText(String.fromCharCode(c), field.selectionStart, field.selectionEnd, "end");
      field.dispatchEvent(new Event("input", { bubbles: true }));
    };
    if (result instanceof Promise) result.then(insert); else insert(result);
  }

  // ---- The window's clicks and focus -------------------------------------------------

  function clicked(element) {
    call("as_clicked", null, ["string"], [nameOf(element)]);
  }

  function wire() {
    const win = windowElement();
    for (const el of win.querySelectorAll(".client [data-name]")) {
      if (el.matches("input, textarea, button")) controls.set(nameOf(el), el);
    }
    for (const el of controls.values()) {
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

  // ---- The box in the address ------------------------------------------------------

  // The address follows the window: after every event and every change of a field.
  let shownFragment = null;
  function keepAddress() {
    if (!started || busy) return;
    const pointer = Module.ccall("as_fragment", "number", [], []);
    const fragment = Module.UTF16ToString(pointer);
    Module._free(pointer);
    if (fragment === shownFragment) return;
    shownFragment = fragment;
    history.replaceState(null, "", fragment ? "#" + fragment : location.pathname + location.search);
  }

  // Opens the box the address names; one it cannot read leaves the defaults, and says so.
  function openAddress() {
    const fragment = location.hash.replace(/^#/, "");
    if (fragment === (shownFragment || "")) return;
    shownFragment = fragment;
    // One it cannot read, the program says so in a box.
    const opened = call("as_openFragment", "number", ["number"], [toWasm(fragment)]);
    const reopened = () => { keepAddress(); focusControl(controls.get("txtSetting(0)"), Cause.Program); };
    if (opened instanceof Promise) opened.then(reopened);
  }

  function start() {
    wire();
    call("as_start", null, [], []);
    started = true;
    AlertsmithPage.onChange = keepAddress;
    if (location.hash.length > 1) openAddress(); else shownFragment = "";
    window.addEventListener("hashchange", () => whenIdle(openAddress));
    // The message field has the focus at start.
    const first = controls.get("txtSetting(0)");
    if (!busy) focusControl(first, Cause.Program);
    while (!busy && idle.length) idle.shift()();
  }

  return { view, toWasm, setClipboard: Boxes.setClipboard,
           readClipboard: Boxes.readClipboard, chooseFile, showHelp: Boxes.showHelp, beep, longDate,
           pageFolder, endProgram, start, call, whenIdle, get busy() { return busy; }, get started() { return started; },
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
