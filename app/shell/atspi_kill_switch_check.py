#!/usr/bin/python3
"""Drives the program as a screen-reader user does, over AT-SPI only.

usage: atspi_kill_switch_check.py TREE_CHECK_FOLDER EMAIL PASSWORD PROGRAM [ARGUMENT...]

Starts an X server and the AT-SPI bus (with the helpers of the toolkit's
tree check, found in TREE_CHECK_FOLDER), then PROGRAM on them; skips the
introduction, signs in with EMAIL and PASSWORD by setting the fields' texts
and pressing "Sign In", opens the settings, toggles "Kill Switch" through its
accessible action and waits until the preferences file (under
$XDG_CONFIG_HOME) holds the kill switch on and the tree reads it checked.

Run it inside a D-Bus session of its own, with a Secret Service for the
sign-in's tokens, and a program whose configuration names a backend that
knows the account (scripts/with-session and scripts/testbed-backend.sh).
"""
import json
import os
import subprocess
import sys
import time

from gi.repository import GLib

sys.path.insert(0, sys.argv[1] if len(sys.argv) > 1 else ".")
import atspi_tree_check as tree_check  # noqa: E402

# The program starts cold on a loaded machine: every step waits until what
# it needs is there, up to this long.
STEP_SECONDS = 90
POLL_SECONDS = 0.2


class Tree:
    def __init__(self, pyatspi, program):
        self.pyatspi = pyatspi
        self.program = program

    def nodes(self):
        """Every node of the program's tree, depth first."""
        application = tree_check.application_of(self.pyatspi, self.program.pid)
        found = []
        if application is None:
            return found

        def walk(node, depth):
            if depth > 64:
                return
            for index in range(node.childCount):
                child = node.getChildAtIndex(index)
                if child is not None:
                    found.append(child)
                    walk(child, depth + 1)

        walk(application, 0)
        return found

    def find(self, role, name, showing=True):
        for node in self.nodes():
            if node.getRoleName() != role or (node.name or "") != name:
                continue
            if showing and not node.getState().contains(self.pyatspi.STATE_SHOWING):
                continue
            return node
        return None

    def wait_for(self, what, condition):
        deadline = time.monotonic() + STEP_SECONDS
        while True:
            if self.program.poll() is not None:
                sys.exit(f"the program ended with {self.program.returncode} while waiting for {what}")
            try:
                result = condition()
                if result:
                    return result
            except GLib.Error:
                pass  # the tree changed while it was read: read it again
            if time.monotonic() > deadline:
                shown = []
                try:
                    shown = [f"  {node.getRoleName()}: {node.name}" for node in self.nodes()
                             if node.getState().contains(self.pyatspi.STATE_SHOWING)]
                except GLib.Error:
                    pass
                sys.exit(f"timed out waiting for {what}; the tree showed:\n" + "\n".join(shown))
            time.sleep(POLL_SECONDS)

    def act(self, role, name, action):
        """Runs the node's accessible action named `action` (as Qt names it)."""
        def done():
            node = self.find(role, name)
            if node is None:
                return False
            actions = node.queryAction()
            for index in range(actions.nActions):
                if actions.getName(index).lower() == action:
                    return actions.doAction(index)
            sys.exit(f"{role} {name!r} offers no {action}: "
                     f"{[actions.getName(i) for i in range(actions.nActions)]}")
        self.wait_for(f"{action} on {role} {name!r}", done)

    def type_into(self, role, name, text):
        def done():
            node = self.find(role, name)
            return node is not None and node.queryEditableText().setTextContents(text)
        self.wait_for(f"the text of {role} {name!r}", done)


def stored_kill_switch():
    path = os.path.join(os.environ["XDG_CONFIG_HOME"], "MorvaneVPN", "preferences.json")
    try:
        with open(path, encoding="utf-8") as file:
            return json.load(file).get("kill_switch")
    except (OSError, ValueError):
        return None


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    email, password, command = sys.argv[2], sys.argv[3], sys.argv[4:]
    children = []
    try:
        environment = tree_check.start_display_and_bus(children, time.monotonic() + STEP_SECONDS)
        program = subprocess.Popen(command, env=dict(environment, QT_QPA_PLATFORM="xcb",
                                                     QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        children.append(program)

        # Read only now: pyatspi finds the AT-SPI bus when it is imported.
        import pyatspi

        tree = Tree(pyatspi, program)
        tree.act("push button", "Skip", "press")
        tree.type_into("text", "Email address", email)
        tree.type_into("password text", "Password", password)
        tree.act("push button", "Sign In", "press")
        tree.act("push button", "Settings", "press")
        if stored_kill_switch() is not None:
            sys.exit(f"the kill switch was stored before it was toggled: {stored_kill_switch()}")
        def kill_switch_checked():
            node = tree.find("check box", "Kill Switch")
            return node is not None and node.getState().contains(pyatspi.STATE_CHECKED)

        tree.wait_for("the kill switch shown off",
                      lambda: tree.find("check box", "Kill Switch") is not None and not kill_switch_checked())
        tree.act("check box", "Kill Switch", "toggle")
        tree.wait_for("the kill switch stored on",
                      lambda: stored_kill_switch() == {"type": "bool", "value": True})
        tree.wait_for("the kill switch read as checked", kill_switch_checked)
        print("toggled the kill switch over AT-SPI and found it stored")
        return 0
    finally:
        tree_check.stop(children)


if __name__ == "__main__":
    sys.exit(main())
