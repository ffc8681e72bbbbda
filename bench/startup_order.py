#!/usr/bin/env python3
"""Writes app/StartupOrder.txt: the program's functions that run before its first frame is drawn.

The linker lays these out together at the front of the program (app/CMakeLists.txt), so that the
code a start touches sits in a few neighbouring pages. Left to the order of the object files it is
spread over the whole program, and the kernel maps 64 KB around every first touch of a page: most
of the program ends up resident after a start.

Runs the program under callgrind to its first frame (KS_FIRST_FRAME_EXIT), offscreen, in the two
usual starts: the first one (the welcome page) and one with a gateway remembered, on the simulated
gateways; and the first start once more on an X server of its own when Xvfb is there, for what
only a window on a desktop draws (its icon). A function the list names that is gone is skipped by
the linker; one missing from the list only lies where the object files put it. Run again when
start-up code has moved much:

    bench/startup_order.py [--build build/dev] [--out app/StartupOrder.txt]
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

# A profile that remembers one of the simulated gateways, as the settings store writes it.
REMEMBERED = "Kerbsentinel settings 1\nfleet\n{length}\n{fleet}\n"
FLEET = ('{"current":"6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01","gateways":[{"address":'
         '"6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01","host":"Trekking 28","kinds":{},"name":'
         '"Gateway 1","schedule":[],"vehicles":[]}]}')


def functions_run(program, arguments, env, scratch):
    """The program's own functions that ran, by their mangled names."""
    out = os.path.join(scratch, "callgrind.out")
    subprocess.run(["valgrind", "--tool=callgrind", "--demangle=no", "--compress-strings=no",
                    "--compress-pos=no", f"--callgrind-out-file={out}", program] + arguments,
                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                   timeout=600)
    real = os.path.realpath(program)
    names = []
    object_name = None
    with open(out) as profile:
        for line in profile:
            if line.startswith("ob="):
                object_name = line[3:].strip()
            elif line.startswith("fn=") and object_name and os.path.realpath(object_name) == real:
                # callgrind names a recursive call's deeper levels NAME'2, NAME'3...
                name = line[3:].strip().split("'")[0]
                # Unnamed code (an address) and callgrind's own entries ("(below main)") go
                if not name.startswith(("0x", "(")):
                    names.append(name)
    return names


def start_x_server():
    """An Xvfb of its own and its display's name; none without Xvfb."""
    if not shutil.which("Xvfb"):
        return None, None
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as display:
        return server, ":" + display.readline().strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build/dev")
    parser.add_argument("--out", default="app/StartupOrder.txt")
    options = parser.parse_args()
    if not shutil.which("valgrind"):
        sys.exit("startup_order.py: needs valgrind")
    program = os.path.join(options.build, "app", "kerbsentinel")
    scratch = tempfile.mkdtemp(prefix="ks-order-")
    try:
        env = dict(os.environ, HOME=scratch, QT_QPA_PLATFORM="offscreen", KS_FIRST_FRAME_EXIT="1",
                   XDG_CONFIG_HOME=os.path.join(scratch, "config"),
                   XDG_DATA_HOME=os.path.join(scratch, "data"),
                   XDG_CACHE_HOME=os.path.join(scratch, "cache"))
        first = os.path.join(scratch, "first")
        remembered = os.path.join(scratch, "remembered")
        os.makedirs(remembered)
        with open(os.path.join(remembered, "settings.kerbsentinel"), "w") as settings:
            settings.write(REMEMBERED.format(length=len(FLEET), fleet=FLEET))
        names = set()
        for arguments in ([f"--profile={first}"], ["--simulate", f"--profile={remembered}"]):
            names.update(functions_run(program, arguments, env, scratch))
        server, display = start_x_server()
        if server:
            try:
                on_x = dict(env, QT_QPA_PLATFORM="xcb", DISPLAY=display)
                names.update(functions_run(program, [f"--profile={first}-x"], on_x, scratch))
            finally:
                server.terminate()
                server.wait()
        # Sorted: the list changes only where start-up code does, and a class's functions lie
        # together (their names share a prefix).
        ordered = sorted(names)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    with open(options.out, "w") as out:
        out.write("# The program's functions that run before its first frame, laid out together by\n"
                  "# the linker. Written by bench/startup_order.py; an entry that is gone is skipped.\n")
        out.write("\n".join(ordered) + "\n")
    print(f"startup_order.py: {len(ordered)} functions written to {options.out}")


if __name__ == "__main__":
    main()
