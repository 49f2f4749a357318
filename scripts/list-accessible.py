#!/usr/bin/python3
"""Lists what assistive technology sees of a running program's window, through AT-SPI.

    list-accessible.py [--app NAME] [--wait SECONDS]

Prints every push button, text field, check box, list, menu item and separator of the program's
windows with its role, its name and whether it takes the keyboard focus (the focusable
state), then the ones that take the focus but have no name, and the names that two controls
of one window taking the focus share. Exits 1 when there are such, 2 when the program does
not show up on the accessibility bus.
"""
import argparse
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", default="tavrino")
    parser.add_argument("--wait", type=float, default=20)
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
    return 1 if unnamed or shared else 0


if __name__ == "__main__":
    sys.exit(main())
