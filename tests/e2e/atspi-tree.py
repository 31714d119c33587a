#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# Reads an application's windows through the accessibility bus, as a screen reader does.
# Prints every object, indented by depth, as "role|name|value|states"; with --do ROLE NAME
# ACTION it then does that action on the first object with that role and name, and with
# --listen after it prints what the application announced meanwhile, one
# "event|type|role|name" line each.
import sys
import time

import pyatspi
from gi.repository import GLib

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


def act(found, role, name, action):
    for accessible in found:
        if accessible.getRoleName() == role and accessible.name == name:
            actions = accessible.queryAction()
            for i in range(actions.nActions):
                if actions.getName(i) == action:
                    actions.doAction(i)
                    return True
    return False


EVENTS = ("object:state-changed", "object:property-change:accessible-name", "object:children-changed", "focus:")


def act_and_listen(found, role, name, action):
    heard = []

    def hear(event):
        source = event.source
        heard.append("event|%s|%s|%s" % (event.type, source.getRoleName() if source else "",
                                         source.name if source else ""))

    for event in EVENTS:
        pyatspi.Registry.registerEventListener(hear, event)
    loop = GLib.MainLoop()
    done = []
    # The application learns of the listeners a moment after they register.
    GLib.timeout_add(800, lambda: done.append(act(found, role, name, action)) and False)
    GLib.timeout_add(3000, loop.quit)
    loop.run()
    for line in heard:
        print(line)
    return bool(done and done[0])


def main(argv):
    app = find_application(argv[1], 10)
    if app is None:
        print("no application named %s on the accessibility bus" % argv[1], file=sys.stderr)
        return 2
    found = []
    walk(app, 0, found)
    if len(argv) >= 6 and argv[2] == "--do":
        role, name, action = argv[3], argv[4], argv[5]
        listen = len(argv) == 7 and argv[6] == "--listen"
        if not (act_and_listen(found, role, name, action) if listen else act(found, role, name, action)):
            print("no %s named %s with action %s" % (role, name, action), file=sys.stderr)
            return 3
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
