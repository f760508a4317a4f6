#!/usr/bin/env python3
"""What a screen reader reads of the real program: its window, its boxes and
its help viewer, read through AT-SPI (the library Orca reads through) on a
desktop of its own with the accessibility bus running.

The window is checked against the design table (printed by the
design_table_dump program): every control a user can reach has a name made
of words, the role of its kind and the access key that reaches it; every box
is an alert named by its title whose text can be read.

  a11y_cases.py --list                     the names of the cases, one a line
  a11y_cases.py PROGRAM DESIGN_DUMP CASE   runs one case
"""

import json
import re
import subprocess
import sys

from a11y_session import AccessibleDesktop, missing_tools
from desktop_session import E2EFailure, wait_for

ROLE_OF_KIND = {
    "label": "label",
    "textbox": "text",
    "multilinetextbox": "text",
    "frame": "panel",
    "commandbutton": "push button",
    "checkbox": "check box",
    "option": "radio button",
    "image": "image",
}


def access_letter(caption):
    """The letter after a single "&" of a caption, lower case, or None."""
    match = re.search(r"(?<!&)&([^&])", caption.replace("&&", ""))
    return match.group(1).lower() if match else None


def words(name):
    return re.search(r"[A-Za-z]{2,}", name or "") is not None


def read_design(dump):
    rows = [json.loads(line) for line in subprocess.run(
        [dump], capture_output=True, text=True, check=True).stdout.splitlines()]
    return ([r for r in rows if r["table"] == "control"],
            [r for r in rows if r["table"] == "menu"])


def expected_keys(controls):
    """Each reachable control's access key from the design: its own caption's, or that
    of the label just before it in the tab order, or, for the options of a frame and the
    frame's first stop, the frame's."""
    by_tab = sorted((c for c in controls if c["tab"] >= 0), key=lambda c: c["tab"])
    keys = {}
    for i, c in enumerate(by_tab):
        if c["kind"] in ("label", "frame"):
            continue
        letter = access_letter(c["caption"]) if c["kind"] == "commandbutton" else None
        before = by_tab[i - 1] if i > 0 else None
        if letter is None and before is not None and before["kind"] == "label":
            letter = access_letter(before["caption"])
        if letter is None and c["container"]:
            frame = next(f for f in controls if f["name"] == c["container"])
            stops = [s for s in by_tab if s["container"] == c["container"]]
            if c["kind"] == "option" or stops[0] is c:
                letter = access_letter(frame["caption"])
        keys[c["name"]] = letter
    return keys


# ------------------------------------------------------------------ reading

def children(obj):
    return [obj.getChildAtIndex(i) for i in range(obj.childCount)]


def descendants(obj):
    for child in children(obj):
        yield child
        yield from descendants(child)


def key_bindings(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return []
    return [k.lower() for i in range(action.nActions) for k in action.getKeyBinding(i).split(";")
            if k]


def relation_targets(obj, pyatspi, kind):
    return [r.getTarget(i) for r in obj.getRelationSet() if r.getRelationType() == kind
            for i in range(r.getNTargets())]


def describe(obj):
    return f'{obj.getRoleName()} "{obj.name}"'


def top_windows(app):
    return [w for w in children(app) if w is not None]


def main_frame(app):
    return wait_for(lambda: next((w for w in top_windows(app) if w.getRoleName() == "frame"
                                  and w.name == "Alertsmith"), None),
                    10.0, 'the frame "Alertsmith" on the accessibility bus')


def window_objects(frame, controls):
    """Each design control's accessible object, by the design's order: the client area's
    children are the controls placed on the window, a frame's those inside it."""
    client = next(c for c in children(frame) if c.getRoleName() == "filler")
    found = {}

    def match(parent, container):
        rows = [c for c in controls if c["container"] == container]
        objects = children(parent)
        if len(objects) != len(rows):
            raise E2EFailure(f"{describe(parent)} has {len(objects)} children for the design's "
                             f"{len(rows)}: {[describe(o) for o in objects]}")
        for row, obj in zip(rows, objects):
            found[row["name"]] = obj
            if row["kind"] == "frame":
                match(obj, row["name"])
    match(client, "")
    return found


# -------------------------------------------------------------------- cases

def case_window_controls(s, dump):
    controls, _menu = read_design(dump)
    pyatspi = s.atspi()
    app = s.application()
    objects = window_objects(main_frame(app), controls)
    keys = expected_keys(controls)
    problems = []
    for c in controls:
        obj = objects[c["name"]]
        role = obj.getRoleName()
        if role != ROLE_OF_KIND[c["kind"]]:
            problems.append(f'{c["name"]}: role "{role}", expected "{ROLE_OF_KIND[c["kind"]]}"')
        reachable = c["tab"] >= 0 and c["kind"] not in ("label", "frame")
        if (reachable or c["kind"] == "image") and not words(obj.name):
            problems.append(f'{c["name"]}: named "{obj.name}", which says nothing')
        if c["accessibleName"] and obj.name != c["accessibleName"]:
            problems.append(f'{c["name"]}: named "{obj.name}", expected "{c["accessibleName"]}"')
        enabled = obj.getState().contains(pyatspi.STATE_ENABLED)
        letter = keys.get(c["name"])
        if reachable and letter and enabled and f"alt+{letter}" not in key_bindings(obj):
            problems.append(f'{c["name"]}: keys {key_bindings(obj)}, expected Alt+{letter}')
    # A field is labelled by the label before it, and the label is for that field.
    by_tab = sorted((c for c in controls if c["tab"] >= 0), key=lambda c: c["tab"])
    for before, c in zip(by_tab, by_tab[1:]):
        if before["kind"] != "label" or c["kind"] not in ("textbox", "multilinetextbox"):
            continue
        field, label = objects[c["name"]], objects[before["name"]]
        if label not in relation_targets(field, pyatspi, pyatspi.RELATION_LABELLED_BY):
            problems.append(f'{c["name"]}: not labelled by "{label.name}"')
        if relation_targets(label, pyatspi, pyatspi.RELATION_LABEL_FOR) != [field]:
            problems.append(f'"{label.name}" labels '
                            f'{[describe(t) for t in relation_targets(label, pyatspi, pyatspi.RELATION_LABEL_FOR)]}'
                            f', not {c["name"]}')
    if problems:
        raise E2EFailure("what a screen reader reads of the window:\n  " + "\n  ".join(problems))

    # The help context field, disabled at start, gets its access key once a help file
    # is named.
    s.keys("alt+f")
    s.type("app.hlp")
    s.keys("Tab")
    context = objects["txtSetting(3)"]
    wait_for(lambda: context.getState().contains(pyatspi.STATE_ENABLED), 10.0,
             "the help context field to be enabled")
    letter = keys["txtSetting(3)"]
    if f"alt+{letter}" not in key_bindings(context):
        raise E2EFailure(f"the enabled help context field has keys {key_bindings(context)}, "
                         f"expected Alt+{letter}")


def case_menu_keys(s, dump):
    """Every menu item has an access key, and within one menu no two share a letter."""
    _controls, menu = read_design(dump)
    problems = []
    groups = {"bar": []}
    current = sub = None
    for item in menu:
        place = item["place"]
        if place in ("barcommand", "barmenu"):
            groups["bar"].append(item)
            current, sub = item["name"], None
            groups[current] = []
        elif place == "radioitem":
            groups[sub].append(item)
        elif place != "separator":
            groups[current].append(item)
            if place == "submenu":
                sub = item["name"]
                groups[sub] = []
    for group, items in groups.items():
        letters = [access_letter(i["caption"]) for i in items]
        for i, letter in zip(items, letters):
            if letter is None:
                problems.append(f'{i["name"]} "{i["caption"]}" has no access key')
            elif letters.count(letter) > 1:
                problems.append(f'{i["name"]} shares "{letter}" with another item of {group}')
    pyatspi = s.atspi()
    frame = main_frame(s.application())
    bar = next(c for c in children(frame) if c.getRoleName() == "menu bar")
    for obj in descendants(bar):
        if obj.getRoleName() == "menu item" and not key_bindings(obj):
            problems.append(f"{describe(obj)} is read with no key")
    if problems:
        raise E2EFailure("the menus:\n  " + "\n  ".join(problems))
    del pyatspi


def alert_named(s, title):
    app = s.application()

    def find():
        return next((w for w in top_windows(app) if w.getRoleName() == "alert"
                     and w.name == title), None)
    try:
        return wait_for(find, 10.0, f'an alert named "{title}"')
    except E2EFailure:
        raise E2EFailure(f'no alert named "{title}"; the program\'s windows: '
                         f'{[describe(w) for w in top_windows(app)]}') from None


def readable_texts(alert):
    return [o.name for o in descendants(alert) if o.getRoleName() == "label"]


def case_boxes(s, dump):
    del dump
    s.type("Save the changes?")
    s.keys("alt+t")
    s.type("Save Changes")
    s.keys("alt+i", "Down", "Down", "Down")  # Exclamation
    s.keys("alt+v")
    alert = alert_named(s, "Save Changes")
    if "Save the changes?" not in readable_texts(alert):
        raise E2EFailure(f"the box's text is not read: labels {readable_texts(alert)}")
    icons = [o.name for o in descendants(alert) if o.getRoleName() in ("image", "label", "icon")
             and o.name == "Exclamation"]
    if not icons:
        raise E2EFailure("the box's icon is not named by its meaning: "
                         f"{[describe(o) for o in descendants(alert)]}")
    s.keys("Escape")
    wait_for(lambda: all(w.name != "Save Changes" for w in top_windows(s.application())), 10.0,
             "the box to close")
    # The Default Button trial box centres its words with blanks that are not read.
    s.keys("alt+d", "space")
    alert = alert_named(s, "Default Button")
    if "Choose the default button" not in readable_texts(alert):
        raise E2EFailure(f"the trial box reads {readable_texts(alert)!r}")
    s.keys("Return")


def case_help_viewer(s, dump):
    del dump
    pyatspi = s.atspi()
    app = s.application()
    s.keys("alt+h", "c")

    def viewer():
        return next((w for w in top_windows(app) if w.name != "Alertsmith"
                     and w.getRoleName() in ("frame", "dialog")), None)
    try:
        window = wait_for(viewer, 10.0, "the help viewer as a window of its own")
    except E2EFailure:
        raise E2EFailure(f"no help window; the program's windows: "
                         f"{[describe(w) for w in top_windows(app)]}") from None
    if not words(window.name):
        raise E2EFailure(f"the help window is named {window.name!r}")
    objects = list(descendants(window))
    lists = [o for o in objects if o.getRoleName() == "list"]
    if [o.name for o in lists] != ["Topics"]:
        raise E2EFailure(f"the topic list reads as {[describe(o) for o in lists]}")
    # Qt reads a QTextBrowser as read-only text: a "label" that takes the focus.
    pages = [o for o in objects
             if o.getRoleName() in ("label", "text", "document text", "document frame")]
    page = next((p for p in pages if p.getState().contains(pyatspi.STATE_FOCUSABLE)), None)
    if page is None or not words(page.name):
        raise E2EFailure(f"the help page reads as {[describe(p) for p in pages]}")
    # Tab from link to link: each is said, and the list follows.
    topics = lists[0]
    page.queryComponent().grabFocus()
    wait_for(lambda: page.getState().contains(pyatspi.STATE_FOCUSED), 10.0,
             "the help page to have the focus")
    def selected_topics():
        return [o.name for o in children(topics) if o.getState().contains(pyatspi.STATE_SELECTED)]
    said = []
    for _link in range(2):
        s.keys("Tab")
        wait_for(lambda: (page.description or "").startswith("Link: ")
                 and page.description not in said, 10.0, "the link Tab moved to to be said")
        said.append(page.description)
        link = page.description[len("Link: "):]
        # The contents page's links lead to the topics, named as the topics are.
        wait_for(lambda: selected_topics() == [link], 10.0,
                 f"the topic list to mark the topic of the link {link!r}")
    if not page.getState().contains(pyatspi.STATE_FOCUSED):
        raise E2EFailure("Tab between the page's links took the focus out of the page")


def case_input_box(s, dump):
    """The InputBox Builder's preview: a dialog named by its title whose field is named by
    the prompt and holds the default text, with the focus, beside OK and Cancel."""
    del dump
    pyatspi = s.atspi()
    app = s.application()
    s.keys("alt+x", "b")
    wait_for(lambda: next((w for w in top_windows(app) if w.name == "InputBox Builder"), None),
             10.0, 'the window "InputBox Builder"')
    s.type("Your name?")
    s.keys("alt+t")
    s.type("Greeting")
    s.keys("alt+d")
    s.type("Bob")
    s.keys("alt+v")

    def box():
        return next((w for w in top_windows(app) if w.name == "Greeting"
                     and w.getRoleName() == "dialog"), None)
    try:
        dialog = wait_for(box, 10.0, 'a dialog named "Greeting"')
    except E2EFailure:
        raise E2EFailure(f'no dialog named "Greeting"; the program\'s windows: '
                         f'{[describe(w) for w in top_windows(app)]}') from None
    objects = list(descendants(dialog))
    fields = [o for o in objects if o.getRoleName() == "text"]
    if [f.name for f in fields] != ["Your name?"]:
        raise E2EFailure(f"the field is not named by the prompt: {[describe(f) for f in fields]}")
    field = fields[0]
    wait_for(lambda: field.getState().contains(pyatspi.STATE_FOCUSED), 10.0,
             "the field to have the focus")
    text = field.queryText()
    if text.getText(0, -1) != "Bob":
        raise E2EFailure(f"the field holds {text.getText(0, -1)!r}, not the default text")
    buttons = sorted(o.name for o in objects if o.getRoleName() == "push button")
    if buttons != ["Cancel", "OK"]:
        raise E2EFailure(f"the box's buttons read {buttons}")
    s.keys("Escape")
    wait_for(lambda: box() is None, 10.0, "the box to close")


CASES = {
    "window_controls": case_window_controls,
    "menu_keys": case_menu_keys,
    "boxes": case_boxes,
    "help_viewer": case_help_viewer,
    "input_box": case_input_box,
}


def main(argv):
    if argv[1:] == ["--list"]:
        print("\n".join(CASES))
        return 0
    if len(argv) != 4 or argv[3] not in CASES:
        print(__doc__, file=sys.stderr)
        return 2
    program, dump, name = argv[1:]
    missing = missing_tools()
    if missing:
        print(f"skipped: this machine lacks {', '.join(missing)} (tools/install-deps.sh)")
        return 77
    try:
        with AccessibleDesktop(program) as s:
            s.start_program()
            s.main_window()
            CASES[name](s, dump)
    except E2EFailure as failure:
        print(f"FAILED {name}: {failure}", file=sys.stderr)
        return 1
    print(f"ok {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
