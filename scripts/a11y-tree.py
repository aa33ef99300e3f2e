#!/usr/bin/env python3
"""The accessibility tree of a running Mirelda, as a screen reader sees it.

  a11y-tree.py            prints every window's controls: role, name, text
  a11y-tree.py --check [ROLE TITLE]
                          prints each control a screen reader cannot tell
                          apart, or whose status it would not read, in every
                          window open; exits 1 when there is one. With ROLE
                          and TITLE ("dialog" "Sound"), first waits for that
                          window to open
  a11y-tree.py --click MENU ITEM
                          clicks a menu of the main window, then its item, at
                          the places the tree gives (through xdotool)

Run it through scripts/a11y-tree.sh, which starts the program on a private X
server and D-Bus session with accessibility on; the end-to-end tests run it
against the program they started."""
import subprocess
import sys
import time

import pyatspi

# Controls a user acts on: a screen reader says their name, so they need one.
NAMED_ROLES = {
    "push button", "toggle button", "check box", "radio button", "combo box",
    "spin button", "slider", "text", "entry", "password text", "menu",
    "menu item", "check menu item", "radio menu item", "page tab", "list",
    "table", "tree", "tree table", "label", "image",
}
# Scroll bars are left out: their role and value say all a screen reader
# reads of them, and Qt's own have no names.
# What a window a user can switch to may be.
WINDOW_ROLES = {"frame", "dialog", "alert", "window", "file chooser"}


def app_of_mirelda(timeout=20.0):
    deadline = time.monotonic() + timeout
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app and app.name and "mirelda" in app.name.lower():
                return app
        if time.monotonic() > deadline:
            sys.exit("no running Mirelda on the accessibility bus")
        time.sleep(0.2)


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except Exception:
        return ""


def shown(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def walk(node, visit, path=()):
    try:
        role = node.getRoleName()
        name = node.name
    except Exception:
        return
    here = path + (f"{role} {name!r}",)
    visit(node, role, name, here)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, visit, here)


def print_tree(app):
    def visit(node, role, name, path):
        text = text_of(node)
        description = node.description
        value = ""
        try:
            value = str(node.queryValue().currentValue)
        except Exception:
            pass
        line = "  " * (len(path) - 1) + f"[{role}] name={name!r}"
        if description:
            line += f" description={description!r}"
        if text:
            line += f" text={text!r}"
        if value:
            line += f" value={value}"
        print(line)
    walk(app, visit)


def problems_of(app):
    found = []

    def visit(node, role, name, path):
        where = " > ".join(path)
        if len(path) == 2 and role not in WINDOW_ROLES:
            found.append(f"a window that is no window or dialog ({role}): {where}")
        if len(path) == 2 and not name:
            found.append(f"a window without a name: {where}")
        if len(path) > 2 and role in NAMED_ROLES and not name and shown(node):
            found.append(f"a control without a name: {where}")
        # A label's text is what a sighted user reads: a name that differs
        # from it hides it, unless the description carries it.
        if role == "label" and shown(node):
            text = text_of(node)
            if text and name != text and text not in node.description:
                found.append(f"a label whose text {text!r} a screen reader does not read: {where}")

    walk(app, visit)
    return found


def wait_for_window(app, role, title, timeout=20.0):
    deadline = time.monotonic() + timeout
    while child_named(app, {role}, title) is None:
        if time.monotonic() > deadline:
            there = [f"{w.getRoleName()} {w.name!r}" for w in (app.getChildAtIndex(i) for i in range(app.childCount)) if w]
            sys.exit(f"no {role} {title!r} opened; open: {', '.join(there)}")
        time.sleep(0.1)


def child_named(node, roles, name):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None and child.getRoleName() in roles and child.name == name:
            return child
    return None


def find(node, roles, name):
    if node.getRoleName() in roles and node.name == name:
        return node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            hit = find(child, roles, name)
            if hit is not None:
                return hit
    return None


def click(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)


def click_menu_item(app, menu_name, item_name, timeout=10.0):
    main = child_named(app, WINDOW_ROLES, "Mirelda")
    if main is None:
        sys.exit("no main window")
    # The menu bar's entries are items that open a popup menu.
    menu = find(main, {"menu item", "menu"}, menu_name)
    if menu is None:
        sys.exit(f"no menu {menu_name!r}")
    click(menu)
    deadline = time.monotonic() + timeout
    while True:
        item = find(menu, {"menu item", "check menu item", "radio menu item", "menu"}, item_name)
        if item is not None and shown(item):
            click(item)
            return
        if time.monotonic() > deadline:
            sys.exit(f"no item {item_name!r} in the menu {menu_name!r}")
        time.sleep(0.1)


def main(arguments):
    app = app_of_mirelda()
    if arguments[:1] == ["--check"] and len(arguments) in (1, 3):
        if len(arguments) == 3:
            wait_for_window(app, arguments[1], arguments[2])
        found = problems_of(app)
        print("\n".join(found))
        return 1 if found else 0
    if arguments[:1] == ["--click"] and len(arguments) == 3:
        click_menu_item(app, arguments[1], arguments[2])
        return 0
    if arguments:
        sys.exit(__doc__)
    print_tree(app)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
