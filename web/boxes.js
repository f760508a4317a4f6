// The page's message boxes, drawn as Windows 10 and 11 draw them: the icon and
// the text on a white panel, the buttons at the right of a grey band below.
// The program hands over each box whole (its texts, its lines as it broke
// them, its buttons, which one is the default) and hears of every key, click
// and close on it; it says what each does. Nothing here decides an answer.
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

  // What a box is drawn with around its text, in pixels (see page.css).
  const Drawing = { panel: 24, iconAndGap: 32 + 12, titleBar: 31, band: 11 + 26 + 11, frame: 1 };
  // What the program hears: a key, a click on a button, the close button.
  const { BoxReport: Report, Key } = AlertsmithCodes;
  const keyCodes = { Enter: Key.Return, NumpadEnter: Key.Return, Space: Key.Space, Escape: Key.Escape,
                     Tab: Key.Tab, F1: Key.F1, ArrowLeft: Key.Left, ArrowUp: Key.Up, ArrowRight: Key.Right,
                     ArrowDown: Key.Down, Insert: Key.Insert };

  const boxes = new Map();  // id -> the open box
  const stack = [];         // the open boxes, the one with the keyboard last
  let boxCount = 0;
  const top = () => stack[stack.length - 1] || null;

  // ---- Measuring, in the box's own font ------------------------------------

  let probe = null;
  function probeLine() {
    if (!probe || !probe.isConnected) {
      const box = document.createElement("div");
      box.className = "msgbox";
      box.setAttribute("aria-hidden", "true");
      box.style.cssText = "position:fixed;left:-10000px;top:0;visibility:hidden";
      probe = document.createElement("span");
      probe.className = "msgtext";
      probe.style.cssText = "display:inline-block;width:auto;max-height:none";
      box.append(probe);
      document.body.append(box);
    }
    return probe;
  }
  // Widths come from a canvas in the text's own font: as the text is drawn,
  // and without laying the page out again for every word.
  let canvas = null;
  function takeFont() {
    if (!canvas) canvas = document.createElement("canvas").getContext("2d");
    canvas.font = getComputedStyle(probeLine()).font;
  }
  function measure(text) {
    if (!canvas) takeFont();
    return Math.ceil(canvas.measureText(text).width);
  }
  // Asked first for every box: the font is taken again, as the page's may change.
  function room(hasIcon) {
    takeFont();
    const line = probeLine();
    line.textContent = "X";
    // The box is centred on what the browser shows of the page.
    const html = document.documentElement;
    const seen = window.visualViewport;
    return { workWidth: Math.floor(seen ? seen.width : html.clientWidth),
             workHeight: Math.floor(seen ? seen.height : html.clientHeight),
             lineHeight: Math.ceil(line.getBoundingClientRect().height),
             besideText: 2 * Drawing.panel + (hasIcon ? Drawing.iconAndGap : 0),
             aroundText: Drawing.titleBar + 2 * Drawing.panel + Drawing.band };
  }

  // ---- Drawing --------------------------------------------------------------

  function captionNode(text, mark) {
    const fragment = document.createDocumentFragment();
    if (mark < 0 || mark >= text.length) {
      fragment.append(text);
      return fragment;
    }
    const u = document.createElement("u");
    u.textContent = text[mark];
    fragment.append(text.slice(0, mark), u, text.slice(mark + 1));
    return fragment;
  }

  // What every box has: the dimmed page it stands over, which takes the
  // box's keys, and the box itself, a modal dialog named by its title bar,
  // whose close button the keyboard reaches as Esc.
  function boxFrame(name, title, canClose) {
    const overlay = document.createElement("div");
    overlay.className = "overlay";
    // Keys on the box are the box's: a screen reader stays in its focus mode
    // there rather than taking the letters for its own commands.
    overlay.setAttribute("role", "application");
    const box = document.createElement("div");
    box.className = "msgbox";
    // A dialog rather than an alert dialog: a screen reader reads an alert
    // as it appears and again as its button takes the focus.
    box.setAttribute("role", "dialog");
    box.setAttribute("aria-modal", "true");
    box.setAttribute("aria-labelledby", `${name}-title`);
    // The title bar names the box; read as its name, it is not read again.
    const titleBar = document.createElement("div");
    titleBar.className = "msgtitle";
    titleBar.setAttribute("aria-hidden", "true");
    const titleText = document.createElement("span");
    titleText.id = `${name}-title`;
    titleText.textContent = title;
    const close = document.createElement("button");
    close.type = "button";
    close.className = "close";
    close.tabIndex = -1;
    close.textContent = "\u2715";
    close.disabled = !canClose;
    titleBar.append(titleText, close);
    box.append(titleBar);
    overlay.append(box);
    return { overlay, box, close };
  }

  // The box's buttons, each reporting its click.
  const boxButtons = (model, current) => model.buttons.map((b, index) => {
    const button = document.createElement("button");
    button.type = "button";
    button.append(captionNode(b.text, b.mark));
    button.addEventListener("click", () => report(current(), { kind: Report.Click, button: index }));
    return button;
  });

  // Puts the box on the page over the window and gives it the keyboard.
  function showBox(current, frame, focus) {
    const { overlay, close } = frame;
    const { field, buttons } = current;
    close.addEventListener("click", () => report(current, { kind: Report.Close }));
    // A click beside the buttons and the field (on the text, the dimmed
    // page) leaves the focus where it was, as on Windows: the keys still answer.
    overlay.addEventListener("mousedown", event => {
      if (!(field && event.target === field) && !buttons.includes(event.target.closest("button"))) {
        event.preventDefault();
      }
    });
    probeLine().textContent = "";
    boxes.set(current.id, current);
    stack.push(current);
    // The window under the box takes nothing until it is answered.
    current.window = windowElement();
    current.window.inert = true;
    document.body.append(overlay);
    moveFocus(focus);
    return current.id;
  }

  // Opens the box `model` describes; its id for the program's next calls.
  function openBox(model) {
    const id = ++boxCount;
    const name = `box${id}`;
    const before = document.activeElement;
    const frame = boxFrame(name, model.title, model.canClose);
    const { box } = frame;
    if (model.right) box.classList.add("right");
    // Described by its icon's meaning and its text, as a screen reader says
    // the box: "Confirm dialog Exclamation Save changes?".
    box.setAttribute("aria-describedby", model.icon ? `${name}-icon ${name}-text` : `${name}-text`);
    if (model.rtl) box.dir = "rtl";
    const panel = document.createElement("div");
    panel.className = "msgpanel";
    if (model.icon) {
      const picture = document.createElement("span");
      picture.className = `msgicon icon-${model.icon}`;
      picture.id = `${name}-icon`;
      picture.setAttribute("role", "img");
      picture.setAttribute("aria-label", model.iconMeaning);
      panel.append(picture);
    }
    const text = document.createElement("div");
    text.className = "msgtext";
    text.id = `${name}-text`;
    text.textContent = model.lines.join("\n");
    text.style.width = `${model.textWidth + 1}px`;
    panel.append(text);
    box.append(panel);
    let field = null;
    if (model.field) {
      field = document.createElement("textarea");
      field.className = "pastefield";
      field.setAttribute("aria-labelledby", text.id);
      const holder = document.createElement("div");
      holder.className = "msgfield";
      holder.append(field);
      box.append(holder);
    }
    const band = document.createElement("div");
    band.className = "msgbuttons";
    const buttons = boxButtons(model, () => current);
    band.append(...buttons);
    box.append(band);
    const current = { id, box, overlay: frame.overlay, buttons, field, before, defaultButton: model.defaultButton,
                      queue: [], waiting: null };
    return showBox(current, frame, () => (field || buttons[model.defaultButton]).focus());
  }

  // ---- The input box -----------------------------------------------------------

  // What the program lays an input box out by, in pixels: what the browser
  // shows of the page is its screen; the dialog font's base units (the
  // average width of a letter, rounded as Windows rounds it, and the height
  // of a line); the frame and the title bar (see page.css).
  function inputRoom() {
    takeFont();
    const line = probeLine();
    line.textContent = "X";
    const height = Math.ceil(line.getBoundingClientRect().height);
    const letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const html = document.documentElement;
    const seen = window.visualViewport;
    return { screenWidth: Math.floor(seen ? seen.width : html.clientWidth),
             screenHeight: Math.floor(seen ? seen.height : html.clientHeight),
             baseUnitX: Math.floor((Math.floor(canvas.measureText(letters).width) / 26 + 1) / 2),
             baseUnitY: height, lineHeight: height, frameWidth: Drawing.frame, titleHeight: Drawing.titleBar };
  }

  const placeAt = (element, r, left = 0, top = 0) => {
    Object.assign(element.style, { left: `${r.left - left}px`, top: `${r.top - top}px`,
                                   width: `${r.width}px`, height: `${r.height}px` });
  };

  // Opens the input box `model` describes, every part where it says; its id.
  function openInputBox(model) {
    const id = ++boxCount;
    const name = `box${id}`;
    const before = document.activeElement;
    const frame = boxFrame(name, model.title, true);
    const { box } = frame;
    box.classList.add("inputbox");
    placeAt(box, model.window);
    // A box wider or taller than what the browser shows (a phone) is scaled
    // down to fit, from its corner, as the window is.
    const seen = inputRoom();
    const scale = Math.min(1, seen.screenWidth / model.window.width, seen.screenHeight / model.window.height);
    if (scale < 1) {
      box.style.transformOrigin = "0 0";
      box.style.transform = `scale(${Math.floor(scale * 1000) / 1000})`;
    }
    // The prompt is read once, as the field's name, in the words a screen
    // reader should say; its drawn lines are not read, nor is it the box's
    // description, which a screen reader would say just before the field.
    const readable = document.createElement("span");
    readable.id = `${name}-text`;
    readable.hidden = true;
    readable.textContent = model.readable;
    const client = document.createElement("div");
    client.className = "inputclient";
    placeAt(client, model.client, model.window.left + Drawing.frame, model.window.top + Drawing.frame);
    const prompt = document.createElement("div");
    prompt.className = "inputprompt";
    prompt.setAttribute("aria-hidden", "true");
    prompt.textContent = model.lines.join("\n");
    placeAt(prompt, model.prompt);
    const buttons = boxButtons(model, () => current);
    buttons.forEach((button, index) => placeAt(button, model.places[index]));
    const field = document.createElement("input");
    field.type = "text";
    field.className = "inputfield";
    field.spellcheck = false;
    field.autocomplete = "off";
    field.setAttribute("aria-labelledby", readable.id);
    field.value = model.defaultText;
    placeAt(field, model.field);
    // In the order of the keyboard, which a screen reader reads them in.
    client.append(prompt, field, ...buttons);
    box.append(readable, client);
    const current = { id, box, overlay: frame.overlay, buttons, field, before, defaultButton: 0,
                      queue: [], waiting: null };
    // The field has the focus, its default text all selected.
    return showBox(current, frame, () => { field.focus(); field.select(); });
  }

  function report(box, what) {
    if (!boxes.has(box.id)) return;
    const full = { kind: 0, key: 0, character: 0, modifiers: AlertsmithCodes.Modifier.None, repeat: false,
                   focused: AlertsmithCodes.BoxField, button: 0, ...what };
    if (box.waiting) {
      const resolve = box.waiting;
      box.waiting = null;
      resolve(full);
    } else {
      box.queue.push(full);
    }
  }

  // The next thing the user did on the box.
  function nextReport(id) {
    const box = boxes.get(id);
    if (!box) return Promise.resolve({ kind: Report.Gone });
    if (box.queue.length) return Promise.resolve(box.queue.shift());
    return new Promise(resolve => { box.waiting = resolve; });
  }

  function focus(id, index) {
    const box = boxes.get(id);
    if (!box) return;
    const target = index === AlertsmithCodes.BoxField ? box.field : box.buttons[index];
    if (target) target.focus();
  }

  function fieldText(id) {
    const box = boxes.get(id);
    return box && box.field ? box.field.value : "";
  }

  function close(id) {
    const box = boxes.get(id);
    if (!box) return;
    boxes.delete(id);
    // Whoever waits on the box learns it is gone instead of waiting for ever.
    if (box.waiting) {
      const resolve = box.waiting;
      box.waiting = null;
      resolve({ kind: Report.Gone });
    }
    stack.splice(stack.indexOf(box), 1);
    box.overlay.remove();
    const under = top();
    if (!under) box.window.inert = false;
    moveFocus(() => {
      if (under) focusInside(under); else if (box.before && box.before.focus) box.before.focus();
    });
  }

  function focusInside(box) {
    const focusable = [...(box.field ? [box.field] : []), ...box.buttons];
    if (!focusable.includes(document.activeElement)) (box.field || box.buttons[box.defaultButton]).focus();
  }

  // ---- Keys -----------------------------------------------------------------

  // The modifiers held, as the program counts them; the window's keys too.
  const { Modifier } = AlertsmithCodes;
  const modifiersOf = event =>
    (event.shiftKey ? Modifier.Shift : 0) | (event.ctrlKey ? Modifier.Control : 0) |
    (event.altKey ? Modifier.Alt : 0) | (event.metaKey ? Modifier.Meta : 0);

  // The key as the program names it: a letter by its key, whatever the
  // layout or Option makes of it; the character typed apart from it.
  function keyCode(event) {
    if (/^Key[A-Z]$/.test(event.code)) return event.code.charCodeAt(3);
    if (/^Digit[0-9]$/.test(event.code)) return event.code.charCodeAt(5);
    return keyCodes[event.code] || keyCodes[event.key] || 0;
  }

  // Every key on the open box goes to the program; the field, where the box
  // has one, also takes its keys as a field does, all but Tab, with which the
  // program moves the focus.
  function boxKey(event) {
    const box = top();
    if (!box) return;
    const inField = box.field !== null && event.target === box.field;
    const key = keyCode(event);
    if (!inField || key === Key.Tab) event.preventDefault();
    const character = [...event.key].length === 1 ? event.key.codePointAt(0) : 0;
    report(box, { kind: Report.Key, key, character: character > 0xffff ? 0 : character,
                  modifiers: modifiersOf(event),
                  repeat: event.repeat,
                  focused: inField ? AlertsmithCodes.BoxField : box.buttons.indexOf(document.activeElement) });
  }

  // While a box is open, the focus stays inside it.
  function keepFocusInside(target) {
    const box = top();
    if (box && !box.box.contains(target)) focusInside(box);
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

  // The clipboard's text; null where the browser will not let the page read it.
  async function readClipboard() {
    try {
      if (navigator.clipboard && navigator.clipboard.readText) return await navigator.clipboard.readText();
    } catch (error) { /* refused */ }
    return null;
  }

  const helpPage = "alertsmith-help.html";
  function showHelp(contents, context) {
    window.open(helpPage + (contents ? "" : `#context-${context}`), "alertsmith-help");
  }

  return { connect, measure, room, openBox, inputRoom, openInputBox, nextReport, focus, fieldText, close, key: boxKey, modifiersOf,
           get open() { return stack.length > 0; }, keepFocusInside, setClipboard, readClipboard, showHelp };
})();
