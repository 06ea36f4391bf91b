#!/usr/bin/python3
"""A screen reader's view of oplix-test: the program runs on its own X screen and its own
session bus with the accessibility bus, and an AT-SPI client (pyatspi, as Orca uses it) finds
it on the registry, reads the question and the answers by their accessible names, marks an
answer by its accessible action and sees it checked, answers the rest by the rows' and tiles'
actions (each new question is told by a name change), grades by the grade button's action and
reads the summary. Nothing is clicked with the mouse.

Run by ctest with the paths of the program, the test file and the tools; exits 77 (skipped)
when pyatspi or the tools are missing, 1 on a failure.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77


def Fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def Check(condition, message):
    if not condition:
        Fail(message)


class Processes:
    """The X server, the buses and the program, ended in reverse order whatever happens."""

    def __init__(self):
        self.started = []

    def Start(self, command, environment, **options):
        process = subprocess.Popen(command, env=environment, **options)
        self.started.append(process)
        return process

    def EndAll(self):
        for process in reversed(self.started):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def StartXServer(processes, xvfb):
    reading, writing = os.pipe()
    processes.Start([xvfb, "-displayfd", str(writing), "-screen", "0", "1024x768x24",
                     "-nolisten", "tcp", "-noreset"], os.environ.copy(), pass_fds=[writing])
    os.close(writing)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(reading, 16)
        if not chunk:
            Fail("the X server did not start")
        number += chunk
    os.close(reading)
    return ":" + number.decode().strip()


def StartSessionBus(processes, dbus_daemon, environment):
    bus = processes.Start([dbus_daemon, "--session", "--nofork", "--print-address=1"],
                          environment, stdout=subprocess.PIPE, text=True)
    address = bus.stdout.readline().strip()
    Check(address, "the session bus did not start")
    return address


def Wait(what, find, seconds):
    """What `find` returns once it is not None, within the time given."""
    from gi.repository import GLib
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while GLib.MainContext.default().iteration(False):
            pass
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    Fail("no " + what + " within %d s" % seconds)


def Nodes(root, depth=0, limit=12):
    """Every node under `root`, depth first, with its depth."""
    if root is None or depth > limit:
        return
    yield root, depth
    for index in range(root.childCount):
        try:
            child = root.getChildAtIndex(index)
        except Exception:  # a node that went away while the tree was walked
            continue
        yield from Nodes(child, depth + 1, limit)


def Showing(node):
    import pyatspi
    return node.getState().contains(pyatspi.STATE_SHOWING)


def Find(root, role=None, name=None, prefix=None):
    """The first showing node of the role whose name is `name` or begins with `prefix`."""
    for node, _ in Nodes(root):
        if role is not None and node.getRoleName() != role:
            continue
        if name is not None and node.name != name:
            continue
        if prefix is not None and not node.name.startswith(prefix):
            continue
        if Showing(node):
            return node
    return None


def Press(node):
    action = node.queryAction()
    Check(action.nActions >= 1, "%s %r has no action" % (node.getRoleName(), node.name))
    action.doAction(0)


def IsChecked(node):
    import pyatspi
    node.clearCache()
    return node.getState().contains(pyatspi.STATE_CHECKED)


def PrintTree(root, limit):
    print("The test panel as the AT-SPI client sees it (role \"name\"):")
    for node, depth in Nodes(root, limit=limit):
        if Showing(node) and (node.name or node.childCount == 0):
            print("  " * depth + "%s \"%s\"" % (node.getRoleName(), node.name.replace("\n", " ")))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--test-file", required=True)
    parser.add_argument("--xvfb", required=True)
    parser.add_argument("--dbus-daemon", required=True)
    parser.add_argument("--bus-launcher", required=True)
    arguments = parser.parse_args()

    for tool in (arguments.xvfb, arguments.dbus_daemon, arguments.bus_launcher):
        if not os.access(tool, os.X_OK):
            print("SKIPPED: %s is missing (Debian packages xvfb, dbus-daemon, at-spi2-core)"
                  % tool)
            return SKIPPED
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        import pyatspi  # noqa: F401
    except (ImportError, ValueError) as error:
        print("SKIPPED: no AT-SPI client (Debian packages python3-pyatspi, gir1.2-atspi-2.0): %s"
              % error)
        return SKIPPED

    processes = Processes()
    home = tempfile.mkdtemp(prefix="oplix-screen-reader-")
    try:
        return Run(arguments, processes, home)
    finally:
        processes.EndAll()
        shutil.rmtree(home, ignore_errors=True)


def Run(arguments, processes, home):
    os.makedirs(os.path.join(home, "Documents"))
    os.makedirs(os.path.join(home, "runtime"), mode=0o700)
    environment = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": home,
        "XDG_DATA_HOME": os.path.join(home, "data"),
        "XDG_CONFIG_HOME": os.path.join(home, "config"),
        "XDG_RUNTIME_DIR": os.path.join(home, "runtime"),
        "LANG": "C.UTF-8",
    }
    environment["DISPLAY"] = StartXServer(processes, arguments.xvfb)
    environment["DBUS_SESSION_BUS_ADDRESS"] = StartSessionBus(
        processes, arguments.dbus_daemon, environment)
    processes.Start([arguments.bus_launcher, "--launch-immediately"], environment,
                    stdout=subprocess.DEVNULL)

    # The client reaches the accessibility bus through the same session bus as the program.
    os.environ.update(environment)
    import pyatspi
    checked_events = []
    pyatspi.Registry.registerEventListener(
        lambda event: checked_events.append((event.source.name, event.detail1)),
        "object:state-changed:checked")
    renamed = []
    pyatspi.Registry.registerEventListener(
        lambda event: renamed.append(event.source.name), "object:property-change:accessible-name")

    program = processes.Start(
        [arguments.program, arguments.test_file],
        dict(environment, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
             QT_ACCESSIBILITY="1"))

    def Application():
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is not None and application.name == "oplix-test":
                return application
        return None

    application = Wait("oplix-test on the AT-SPI registry", Application, 20)
    print("Found on the registry: application \"%s\"" % application.name)

    # A first run tells that it made the settings file: the box is closed by its button.
    alert = Wait("message box", lambda: Find(application, role="alert"), 10)
    print("Message box: \"%s\"" % alert.name.replace("\n", " "))
    Press(Wait("message box's close button",
               lambda: Find(alert, role="push button", name="Zamknij"), 5))

    question = Wait("question text", lambda: Find(application, prefix="Pytanie 1 z "), 10)
    count = int(re.match(r"Pytanie 1 z (\d+): ", question.name).group(1))
    print("Question: \"%s\"" % question.name)
    panel = question.parent
    answers = [node for node, _ in Nodes(panel, limit=1)
               if node.getRoleName() == "radio button" and Showing(node)]
    Check(len(answers) >= 2, "fewer than two answer tiles: %r" % [a.name for a in answers])
    for letter, answer in zip("ABCDE", answers):
        Check(answer.name.startswith(letter + ": ") and len(answer.name) > 3,
              "answer tile named %r" % answer.name)
        Check(not IsChecked(answer), "%r is checked before any mark" % answer.name)
        print("Answer: \"%s\"" % answer.name)
    PrintTree(panel, limit=3)

    # B by its action: it becomes checked, A stays unchecked, and the change is told.
    Check(answers[1].queryAction().getName(0) == "Press", "the tile's action is not Press")
    Press(answers[1])
    Wait("B checked", lambda: True if IsChecked(answers[1]) else None, 5)
    Check(not IsChecked(answers[0]), "A checked after B was marked")
    Wait("checked event of B", lambda: True if (answers[1].name, 1) in checked_events else None, 5)
    Wait("row 1 telling B", lambda: Find(panel, role="list item",
                                         name="Pytanie 1: zaznaczona odpowiedź B"), 5)

    # The other questions by their rows' actions, each answered with A.
    for number in range(2, count + 1):
        Press(Find(panel, role="list item", prefix="Pytanie %d: " % number))
        shown = Wait("question %d" % number,
                     lambda: Find(panel, prefix="Pytanie %d z %d: " % (number, count)), 5)
        Wait("the new question told", lambda: True if shown.name in renamed else None, 5)
        tile = Wait("tile A", lambda: Find(panel, role="radio button", prefix="A: "), 5)
        Press(tile)
        Wait("A checked", lambda: True if IsChecked(tile) else None, 5)

    Press(Wait("grade button", lambda: Find(panel, role="push button", name="Oceń"), 5))
    summary = Wait("summary", lambda: Find(application, name="Podsumowanie"), 10)
    text = Wait("summary text",
                lambda: Find(summary, role="label", prefix="Pytań w teście: %d" % count), 5)
    print("Summary: \"%s\"" % text.name.replace("\n", " | "))
    Check("Poprawnych odpowiedzi: " in text.name, "no count of correct answers in the summary")
    rows = [node.name for node, _ in Nodes(panel) if node.getRoleName() == "list item"]
    Check(len(rows) == count and all(row.endswith((": dobrze", ": źle")) for row in rows),
          "rows after grading: %r" % rows)
    print("Rows after grading: %s" % ", ".join(rows))

    Press(Find(summary, role="push button", name="Zamknij"))
    Press(Wait("leave area", lambda: Find(panel, role="push button", name="Zrezygnuj"), 5))
    Press(Wait("close area", lambda: Find(application, role="push button",
                                          name="Zamknij program"), 5))
    try:
        code = program.wait(timeout=10)
    except subprocess.TimeoutExpired:
        Fail("the program did not end by its close area's action")
    Check(code == 0, "the program ended with %d" % code)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
