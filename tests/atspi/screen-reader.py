#!/usr/bin/python3
"""What a screen reader hears: the app on the simulated gateways, driven over AT-SPI alone.

Starts an X server of its own (Xvfb) and at-spi2-core's bus and registry on the session bus it
is given (run it under dbus-run-session), runs the app with its accessibility bridge on, and
walks the accessible tree with pyatspi as a screen reader does, pressing controls through their
press action only. On each screen it checks that every control has a role, a name and a press
action, that the selected tab and segments say so, that an alert or sheet leaves what is behind
it out of reading, and that the reading order follows the screen (top to bottom, then left to
right). Each screen's tree is compared with its golden dump beside this script; a change in what
a screen reader hears shows in review as a change to those files.

    dbus-run-session -- screen-reader.py APP
    KS_REFRESH_GOLDENS=1 dbus-run-session -- screen-reader.py APP   (writes the dumps anew)

Exits 77 (skipped) when Xvfb, at-spi2-core or pyatspi is not installed.
"""

import difflib
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# The whole walk ends within this many seconds, whatever hangs.
DEADLINE = 110
# How long one screen may take to show what it should.
WAIT = 20

# Roles a user operates; each needs a name, and all but text fields and spin buttons a press
# action (a text field is typed into, a spin button turned through its value).
CONTROLS = {"push button", "page tab", "list item", "check box", "toggle button", "radio button",
            "menu item", "spin button", "text", "entry", "password text"}
PRESSED = CONTROLS - {"spin button", "text", "entry", "password text"}
# States that change what a screen reader says of a control.
SAID_STATES = ["checked", "selected", "modal", "editable"]
# Texts that differ between runs for reasons outside the screens: how near a found gateway is
# (the simulated signal drifts).
VOLATILE = [(re.compile(r", (Very near|Near|Far),"), ", <signal>,")]

failures = []


def fail(screen, message):
    failures.append(f"{screen}: {message}")
    print(f"FAIL {screen}: {message}", flush=True)


# ---- The world: an X server, the accessibility bus, the app ----

def start(command, **kwargs):
    return subprocess.Popen(command, start_new_session=True, **kwargs)


def stop(process):
    if process and process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)


def start_x():
    # Another X server starting at the same moment can take the display this one reported: the
    # display must take a connection, else the server is started again.
    for _ in range(3):
        server, display = start_x_once()
        if server.poll() is None and x_answers(display):
            return server, display
        stop(server)
    raise RuntimeError("Xvfb did not take connections")


def x_answers(display):
    path = "/tmp/.X11-unix/X" + display.lstrip(":")
    for _ in range(20):
        try:
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
                probe.connect(path)
                return True
        except OSError:
            time.sleep(0.1)
    return False


def start_x_once():
    read, write = os.pipe()
    server = start(["Xvfb", "-displayfd", str(write), "-screen", "0", "480x960x24", "-noreset",
                    "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()


# ---- Reading the tree ----

def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def extents(node):
    try:
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except NotImplementedError:
        return None
    return (box.x, box.y, box.width, box.height)


def value_text(node):
    try:
        value = node.queryValue()
    except NotImplementedError:
        return None
    return f"{value.currentValue:g} of {value.minimumValue:g}…{value.maximumValue:g}"


def said(text):
    for pattern, replacement in VOLATILE:
        text = pattern.sub(replacement, text)
    return text


class Item:
    """One node a screen reader meets: what it says and where it is shown."""

    def __init__(self, node, depth):
        self.node = node
        self.depth = depth
        self.role = node.getRoleName()
        self.name = node.name or ""
        self.states = states(node)
        self.actions = actions(node)
        self.extents = extents(node)
        self.value = value_text(node) if self.role == "spin button" else None

    def line(self):
        shown = [s for s in SAID_STATES if s in self.states]
        if "sensitive" not in self.states:
            shown.append("insensitive")
        text = "  " * self.depth + f'{self.role} "{said(self.name)}"'
        if shown:
            text += " [" + " ".join(shown) + "]"
        if self.actions:
            text += " (" + " ".join(self.actions) + ")"
        if self.value is not None:
            text += " = " + self.value
        return text


def clip(box, by):
    """The part of the box (x, y, width, height) inside `by`; None when nothing of it is."""
    if box is None or by is None:
        return box or by
    left, top = max(box[0], by[0]), max(box[1], by[1])
    right = min(box[0] + box[2], by[0] + by[2])
    bottom = min(box[1] + box[3], by[1] + by[3])
    return (left, top, right - left, bottom - top) if right > left and bottom > top else None


def walk(node, depth=0, into=None, inside=None):
    """The visible nodes in tree order; containers without a name are passed through, and what a
    control holds is read as the control's name. Each knows the part of it shown on the screen,
    inside all that holds it (a list scrolled past the bottom shows none of its last rows)."""
    into = [] if into is None else into
    if "visible" not in states(node):
        return into
    item = Item(node, depth)
    item.shown = clip(item.extents, inside) if item.extents and item.extents[2] > 0 else None
    inside = item.shown if item.extents and item.extents[2] > 0 else inside
    container = item.role in ("filler", "panel") and not item.name
    if not container:
        into.append(item)
    if item.role in CONTROLS:
        return into
    for child in node:
        walk(child, depth if container else depth + 1, into, inside)
    return into


def the_app():
    for application in pyatspi.Registry.getDesktop(0):
        if application and application.name == "Kerbsentinel":
            return application
    return None


def tree():
    application = the_app()
    return walk(application) if application else []


def wait_for(what, test):
    """Reads the tree until `test` holds on it; fails the walk after WAIT seconds."""
    until = time.monotonic() + WAIT
    while True:
        try:
            items = tree()
            if test(items):
                return items
        except Exception:  # the tree changed while it was read: read it again
            pass
        if time.monotonic() > until:
            raise RuntimeError(f"waited {WAIT} s for {what}")
        time.sleep(0.1)


def settled(what, test):
    """As wait_for, and then until the screen stands still (a sheet slides in, a list fills):
    two reads in a row the same, with no toast (a notification) on its way out."""
    items = wait_for(what, test)
    until = time.monotonic() + WAIT
    while True:
        time.sleep(0.2)
        again = wait_for(what, test)
        if [(i.line(), i.extents) for i in again] == [(i.line(), i.extents) for i in items] and \
                not any(i.role == "notification" for i in again):
            return again
        if time.monotonic() > until:
            raise RuntimeError(f"{what} did not stand still within {WAIT} s")
        items = again


def having(role, name):
    pattern = re.compile(name)
    return lambda items: next((i for i in items if i.role == role and pattern.fullmatch(i.name)),
                              None)


def press(role, name):
    """Presses the control through its press action, as a screen reader does."""
    item = wait_for(f'{role} "{name}"', having(role, name))
    found = having(role, name)(item)
    action = found.node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    raise RuntimeError(f'{role} "{name}" cannot be pressed')


# ---- What each screen must say ----

def check(screen, items, tab=None, dialog=False):
    # Every control has a name and, where it is pressed, the press action
    for item in items:
        if item.role not in CONTROLS:
            continue
        if not item.name.strip():
            fail(screen, f"a {item.role} without a name")
        if item.role in PRESSED and "sensitive" in item.states and "Press" not in item.actions:
            fail(screen, f'{item.role} "{item.name}" cannot be pressed')
        if item.role == "spin button" and item.value is None:
            fail(screen, f'spin button "{item.name}" has no value')
    # The selected tab, one alone
    tabs = [i for i in items if i.role == "page tab"]
    selected = [i.name for i in tabs if "selected" in i.states]
    if tab is not None and selected != [tab]:
        fail(screen, f"the tabs say {selected} is selected, not [{tab!r}]")
    # A segmented control (buttons that can be selected, side by side) has one selected segment
    segments = {}
    for item in items:
        if item.role == "push button" and "selectable" in item.states:
            segments.setdefault(item.node.parent, []).append(item)
    for group in segments.values():
        chosen = [i.name for i in group if "selected" in i.states]
        if len(chosen) != 1:
            fail(screen, f"the segments {[i.name for i in group]} have {chosen} selected")
    # An alert or sheet: a dialog, and nothing of the screens behind it in reading
    dialogs = [i for i in items if i.role in ("dialog", "alert")]
    if dialog:
        if len(dialogs) != 1:
            fail(screen, f"{len(dialogs)} dialogs shown, not one")
        else:
            inside = dialogs[0].depth
            start = items.index(dialogs[0])
            after = items[start + 1:]
            end = next((n for n, i in enumerate(after) if i.depth <= inside), len(after))
            others = [i for i in items[:start] + after[end:] if i.role not in ("application", "frame")]
            if others:
                fail(screen, f'what is behind the dialog is still read: {others[0].role} '
                             f'"{others[0].name}"')
    elif dialogs:
        fail(screen, f'a dialog "{dialogs[0].name}" is shown')
    # The reading order follows the screen: each thing read starts below the one before, or
    # beside it on the same line, to its right
    shown = [i for i in items if i.shown and i.role not in
             ("application", "frame", "dialog", "alert", "page tab list", "scroll pane",
              "viewport")]
    for before, now in zip(shown, shown[1:]):
        bx, by, bw, bh = before.shown
        x, y, w, h = now.shown
        same_line = y < by + bh and by < y + h
        if y + 2 < by and not (same_line and x >= bx + bw - 2):
            fail(screen, f'"{now.name}" ({now.role}) is read after "{before.name}" '
                         f"({before.role}) but shown above it")


def compare(screen, items):
    golden = os.path.join(HERE, screen + ".txt")
    dump = "".join(item.line() + "\n" for item in items)
    if os.environ.get("KS_REFRESH_GOLDENS"):
        with open(golden, "w", encoding="utf-8") as file:
            file.write(dump)
        print(f"wrote {golden}")
        return
    try:
        with open(golden, encoding="utf-8") as file:
            expected = file.read()
    except FileNotFoundError:
        expected = ""
    if dump != expected:
        diff = difflib.unified_diff(expected.splitlines(True), dump.splitlines(True),
                                    golden, "now")
        fail(screen, "the screen reader hears something else than its golden dump "
                     "(KS_REFRESH_GOLDENS=1 writes it anew):\n" + "".join(diff))


def screen(name, items, **expect):
    print(f"-- {name}: {len(items)} nodes", flush=True)
    check(name, items, **expect)
    compare(name, items)


# ---- The walk: a new user's first minutes, by screen reader ----

def story():
    items = settled("the welcome", having("push button", "Find gateways nearby"))
    screen("home-welcome", items, tab="Home")

    press("push button", "Find gateways nearby")
    found = [r"Kerbsentinel …F5A01, .*", r"Kerbsentinel …B9C02, .*", r"Kerbsentinel …B0D03, .*"]
    wait_for("the gateways found",
             lambda items: all(having("list item", name)(items) for name in found))
    press("list item", r"Kerbsentinel …F5A01, .*")
    # Connected and done reading the gateway (the status line's last word on it), with the
    # other gateways nearby listed again under it
    items = settled("the gateway connected", lambda items: having(
        "label", "The charging port is on.")(items) and all(
        having("list item", name)(items) for name in [r"Gateway 1, .*Connected"] + found[1:]))
    screen("gateways-list", items, tab="Gateways")

    press("list item", r"Gateway 1, .*")
    items = settled("the gateway's page", having("list item", r"Name.*"))
    screen("gateway-page", items, tab="Gateways")

    press("list item", r"Name.*")
    items = settled("the name alert", having("dialog", r".*"))
    screen("alert-name", items, dialog=True)
    press("push button", "Cancel")
    wait_for("the alert gone", lambda items: not having("dialog", r".*")(items))

    press("page tab", "Home")
    items = settled("Home connected", having("push button", "Disconnect from the gateway"))
    screen("home-connected", items, tab="Home")

    press("push button", "Schedule")
    items = settled("the schedule", having("list item", r"Add a charging window.*"))
    screen("schedule", items, tab="Home")

    press("list item", r"Add a charging window.*")
    items = settled("which days", having("dialog", r".*"))
    screen("schedule-which-days", items, dialog=True)
    press("push button", "Monday to Friday")
    items = settled("the time sheet", having("spin button", r".+"))
    screen("time-sheet", items, dialog=True)


def main():
    app = os.path.abspath(sys.argv[1])
    for need in ("Xvfb", BUS_LAUNCHER):
        if not shutil.which(need):
            print(f"{need} is not installed (./ks installs it)")
            return 77
    global pyatspi
    try:
        import pyatspi
    except ImportError:
        print("pyatspi is not installed (./ks installs python3-pyatspi)")
        return 77

    signal.signal(signal.SIGALRM, lambda *_: (_ for _ in ()).throw(TimeoutError(
        f"the walk took more than {DEADLINE} s")))
    signal.alarm(DEADLINE)
    work = tempfile.mkdtemp(prefix="ks-atspi-")
    server = bus = process = None
    try:
        server, display = start_x()
        os.environ["DISPLAY"] = display
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        bus = start([BUS_LAUNCHER, "--launch-immediately"], stderr=subprocess.DEVNULL)
        log = open(os.path.join(work, "app.log"), "w")
        environment = dict(os.environ, HOME=work, QT_QPA_PLATFORM="xcb",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        for variable in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "WAYLAND_DISPLAY"):
            environment.pop(variable, None)
        # Tuesday 08:00 on the phone's clock, whatever the time of day: outside the demo's
        # charging windows, as the dumps were read.
        process = start([app, "--simulate", "--lang=en", "--appearance=light",
                         "--local-time=20800"],
                        env=environment, stdout=log, stderr=subprocess.STDOUT)
        story()
    except Exception as error:  # noqa: BLE001 - any stop is the walk's failure
        failures.append(f"the walk stopped: {error}")
        print(f"FAIL the walk stopped: {error}", flush=True)
        if process and process.poll() is not None:
            with open(os.path.join(work, "app.log"), encoding="utf-8") as file:
                print("the app ended:\n" + file.read())
    finally:
        signal.alarm(0)
        for running in (process, bus, server):
            stop(running)
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print(f"{len(failures)} failures")
        return 1
    print("every screen reads as it should")
    return 0


if __name__ == "__main__":
    sys.exit(main())
