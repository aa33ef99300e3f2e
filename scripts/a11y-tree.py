#!/usr/bin/env python3
"""Prints the accessibility tree of a running Mirelda, as a screen reader sees it.
Run it through scripts/a11y-tree.sh, which starts the program on a private
X server and D-Bus session with accessibility on."""
import pyatspi, sys
def walk(node, depth=0):
    try:
        name = node.name; role = node.getRoleName()
    except Exception as e:
        return
    text = ""
    try:
        t = node.queryText(); text = t.getText(0, -1)
    except Exception: pass
    value = ""
    try:
        v = node.queryValue(); value = str(v.currentValue)
    except Exception: pass
    print("  " * depth + f"[{role}] name={name!r}" + (f" text={text!r}" if text else "") + (f" value={value}" if value else ""))
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), depth + 1)
desktop = pyatspi.Registry.getDesktop(0)
for i in range(desktop.childCount):
    app = desktop.getChildAtIndex(i)
    if app and app.name and "mirelda" in app.name.lower():
        walk(app)
