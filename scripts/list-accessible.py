#!/usr/bin/python3
"""Lists what assistive technology sees of a running program's window, through AT-SPI.

    list-accessible.py [--app NAME] [--wait SECONDS] [--tab-walk]

Prints every push button, text field, check box, list, menu item and separator of the program's
windows with its role, its name and whether it takes the keyboard focus (the focusable
state), then the ones that take the focus but have no name, and the names that two controls
of one window taking the focus share. With --tab-walk it then presses Tab (through xdotool,
so DISPLAY must be the program's) and follows the focus as a screen reader hears it, until
the focus comes back to where it started: every control of the main window that takes the
focus and is shown must be reached on the way. Then, by keys alone, it picks a medium from
the medium's list and today's date from the lending date's calendar. Exits 1 when a check
fails, 2 when the program does not show up on the accessibility bus.
"""
import argparse
import subprocess
import sys
import time

import pyatspi

# Roles listed; their children are parts (cells, rows), not controls, for the containers.
LISTED = {
    pyatspi.ROLE_PUSH_BUTTON: "push button",
    pyatspi.ROLE_TOGGLE_BUTTON: "toggle button",
    pyatspi.ROLE_CHECK_BOX: "check box",
    pyatspi.ROLE_TEXT: "text",
    pyatspi.ROLE_ENTRY: "text",
    pyatspi.ROLE_PASSWORD_TEXT: "text",
    pyatspi.ROLE_SPIN_BUTTON: "spin button",
    pyatspi.ROLE_MENU: "menu",
    pyatspi.ROLE_MENU_ITEM: "menu item",
    pyatspi.ROLE_CHECK_MENU_ITEM: "menu item",
    pyatspi.ROLE_SEPARATOR: "separator",
    pyatspi.ROLE_LIST: "list",
    pyatspi.ROLE_LIST_BOX: "list",
    pyatspi.ROLE_TABLE: "table",
    pyatspi.ROLE_TREE: "tree",
    pyatspi.ROLE_TREE_TABLE: "tree table",
    pyatspi.ROLE_CALENDAR: "calendar",
}
CONTAINERS = {pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE,
              pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_CALENDAR}


def find_application(name, wait):
    deadline = time.monotonic() + wait
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and (app.name or "").lower() == name.lower():
                return app
        if time.monotonic() > deadline:
            return None
        time.sleep(0.5)


def walk(node, path, rows):
    try:
        role = node.getRole()
        name = node.name or ""
        states = node.getState()
    except Exception:  # a node that went away while it was read
        return
    if role in LISTED:
        rows.append({
            "role": LISTED[role],
            "name": name,
            "focusable": states.contains(pyatspi.STATE_FOCUSABLE),
            "showing": states.contains(pyatspi.STATE_SHOWING),
            "path": path,
        })
        if role in CONTAINERS:
            return
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            walk(child, path + [name or node.getRoleName()], rows)


def focused(node):
    """The control that holds the keyboard focus under node, or None."""
    try:
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
        if node.getRole() in CONTAINERS:
            return None
        children = [node.getChildAtIndex(index) for index in range(node.childCount)]
    except Exception:
        return None
    for child in children:
        if child is not None:
            found = focused(child)
            if found is not None:
                return found
    return None


def describe(node):
    return (LISTED.get(node.getRole(), node.getRoleName()), node.name or "")


def tab_walk(app, rows, window_name):
    """Presses Tab until the focus is back at its start; returns what was missed."""
    window = next((app.getChildAtIndex(i) for i in range(app.childCount)
                   if (app.getChildAtIndex(i).name or "") == window_name), None)
    if window is None:
        print(f"no window {window_name!r}", file=sys.stderr)
        return ["the main window"]
    # Keys go to the window the X server gives the input focus to.
    ids = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", window_name],
                         capture_output=True, text=True, check=True).stdout.split()
    subprocess.run(["xdotool", "windowfocus", "--sync", ids[0]], check=True)
    time.sleep(0.5)

    expected = {(row["role"], row["name"].strip()) for row in rows
                if row["path"][0] == window_name and row["focusable"] and row["showing"]
                and row["role"] not in ("menu", "menu item", "separator")}
    reached = []
    start = None
    for _ in range(4 * len(expected) + 10):
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        time.sleep(0.15)
        node = focused(window)
        here = describe(node) if node is not None else ("nothing", "")
        print(f"  Tab -> {here[0]} {here[1]!r}")
        if here == start:
            break
        if start is None:
            start = here
        reached.append(here)
    else:
        print("the focus never came back to where Tab first took it")
        return ["a cycle"]
    missed = sorted(expected - {(role, name.strip()) for role, name in reached})
    print(f"{len(reached)} Tab steps reach {len(set(reached))} controls of "
          f"{len(expected)} that take the focus; missed: {len(missed)}")
    for role, name in missed:
        print(f"  not reached by Tab: {role} {name!r}")
    return missed


def press(*keys):
    subprocess.run(["xdotool", "key", "--delay", "150", *keys], check=True)
    time.sleep(0.3)


def tab_to(window, role, name, limit=80):
    """Presses Tab until the named control has the focus; returns it, or None."""
    for _ in range(limit):
        node = focused(window)
        if node is not None and describe(node) == (role, name):
            return node
        press("Tab")
    return None


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except Exception:
        return None


def pick_by_keys(app, window_name, medium, lent):
    """Picks a medium from its list and a day from the calendar without the mouse."""
    window = next(app.getChildAtIndex(i) for i in range(app.childCount)
                  if (app.getChildAtIndex(i).name or "") == window_name)
    failures = []
    field = tab_to(window, "text", medium)
    if field is None:
        return [f"Tab never reaches the field {medium!r}"]
    before = text_of(field)
    press("Down")
    shown = focused(window)
    if shown is None or describe(shown)[0] != "list":
        failures.append("Down in the medium field does not put the focus into its list")
    press("Down", "Return")
    after = text_of(field)
    print(f"  medium by keys: {before!r} -> {after!r}")
    if not after or after == before:
        failures.append("arrows and Enter in the medium list take no value")

    field = tab_to(window, "text", lent)
    if field is None:
        return failures + [f"Tab never reaches the field {lent!r}"]
    press("ctrl+a", "BackSpace")
    press("Tab")  # to the calendar's button
    press("space")
    press("Return")  # today, where the calendar opens
    taken = text_of(field)
    print(f"  lending date by keys: {taken!r}")
    if not taken:
        failures.append("Space on the calendar button and Enter on a day take no date")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", default="tavrino")
    parser.add_argument("--wait", type=float, default=20)
    parser.add_argument("--tab-walk", action="store_true")
    parser.add_argument("--window", default="Tavrino",
                        help="the name of the window Tab walks through")
    parser.add_argument("--medium", default="Medium",
                        help="the accessible name of the field with the medium's list")
    parser.add_argument("--lent", default="Půjčeno",
                        help="the accessible name of the lending date's field")
    options = parser.parse_args()

    app = find_application(options.app, options.wait)
    if app is None:
        print(f"{options.app} is not on the accessibility bus", file=sys.stderr)
        return 2

    rows = []
    for index in range(app.childCount):
        window = app.getChildAtIndex(index)
        if window is not None:
            walk(window, [window.name or window.getRoleName()], rows)

    print(f"{'role':<12} {'focusable':<9} {'showing':<7} name  (where)")
    for row in rows:
        print(f"{row['role']:<12} {'yes' if row['focusable'] else 'no':<9} "
              f"{'yes' if row['showing'] else 'no':<7} {row['name']!r}  "
              f"({' > '.join(row['path'][-2:])})")

    unnamed = [row for row in rows if row["focusable"] and not row["name"].strip()]
    print(f"\n{len(rows)} controls, {sum(row['focusable'] for row in rows)} take the focus, "
          f"{len(unnamed)} of those have no name")
    for row in unnamed:
        print(f"  no name: {row['role']} ({' > '.join(row['path'][-2:])})")

    # Two controls of one window that take the focus under one name cannot be told apart
    # by ear. Menu items are left out: a menu's items are only reached inside their menu.
    by_name = {}
    for row in rows:
        if row["focusable"] and row["name"].strip() and row["role"] not in ("menu", "menu item"):
            by_name.setdefault((row["path"][0], row["name"].strip()), []).append(row)
    shared = {key: found for key, found in by_name.items() if len(found) > 1}
    print(f"{len(shared)} names are shared by more than one control that takes the focus")
    for (window, name), found in sorted(shared.items()):
        roles = ", ".join(f"{row['role']} ({' > '.join(row['path'][-2:])})" for row in found)
        print(f"  shared name {name!r} in {window!r}: {roles}")
    missed = []
    if options.tab_walk:
        print("\nTab walk through the main window:")
        missed = tab_walk(app, rows, options.window)
        print("\nPicks by keys alone:")
        failures = pick_by_keys(app, options.window, options.medium, options.lent)
        for failure in failures:
            print(f"  {failure}")
        missed = missed + failures
    return 1 if unnamed or shared or missed else 0


if __name__ == "__main__":
    sys.exit(main())
