#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# Reads an application's windows through the accessibility bus, as a screen reader does.
# Prints every object, indented by depth, as "role|name|value|states"; with --do ROLE NAME
# ACTION it then does that action on the first object with that role and name.
import sys
import time

import pyatspi

INTERESTING_STATES = ("checked", "selected", "focused", "focusable", "pressed", "sensitive")


def find_application(name, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.2)
    return None


def value_of(accessible):
    try:
        return str(int(accessible.queryValue().currentValue))
    except NotImplementedError:
        return ""


def states_of(accessible):
    states = accessible.getState()
    return ",".join(s for s in INTERESTING_STATES if states.contains(getattr(pyatspi, "STATE_" + s.upper())))


def walk(accessible, depth, found):
    line = "%s%s|%s|%s|%s" % ("  " * depth, accessible.getRoleName(), accessible.name, value_of(accessible),
                              states_of(accessible))
    print(line)
    found.append(accessible)
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, found)


def main(argv):
    app = find_application(argv[1], 10)
    if app is None:
        print("no application named %s on the accessibility bus" % argv[1], file=sys.stderr)
        return 2
    found = []
    walk(app, 0, found)
    if len(argv) == 6 and argv[2] == "--do":
        role, name, action = argv[3], argv[4], argv[5]
        for accessible in found:
            if accessible.getRoleName() == role and accessible.name == name:
                actions = accessible.queryAction()
                for i in range(actions.nActions):
                    if actions.getName(i) == action:
                        actions.doAction(i)
                        print("done: %s %s %s" % (role, name, action))
                        return 0
        print("no %s named %s with action %s" % (role, name, action), file=sys.stderr)
        return 3
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
