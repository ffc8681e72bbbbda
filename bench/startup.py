#!/usr/bin/env python3
"""Start-up of the app beside a bare Qt Widgets window built here (bench_bare_window).

The bare window shows nothing; the same program with --text shows one line of text, which is the
part of the floor every window with text pays (fonts, shaping, glyphs): both are reported, time
and memory, and the app against each.

Times exec to the first drawn frame (each program prints the monotonic clock when its first frame
is drawn, with KS_FIRST_FRAME_EXIT set, and ends there), the two run in turn, and reads the
resident memory of each once it has sat idle for a while (/proc/PID/smaps_rollup). The app runs
on the real Bluetooth code in a fresh throwaway profile for every run (--profile), unless other
arguments are given after --.

    bench/startup.py [--build build/dev] [--before DIR] [--runs 30] [--idle 3] [--xvfb]
                     [-- APP ARGS...]

--before names another build folder whose app runs in the same turns, for a change's figures
before and after in one run.

Prints medians with minimum and maximum, the ratio of the medians and the median of the ratios of
the pairs (a pair is one run of each, back to back, so a drift of the machine's speed cancels).
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time


def first_frame_ms(command, env):
    """Milliseconds from just before exec to the first drawn frame."""
    start = time.monotonic_ns()
    done = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True, timeout=60)
    for line in done.stdout.splitlines():
        if line.startswith("first-frame "):
            return (int(line.split()[1]) - start) / 1e6
    sys.exit(f"startup.py: {command[0]} drew no frame (exit {done.returncode})")


def idle_memory_mb(command, env, idle):
    """Rss and Pss in MB once the program has sat idle for `idle` seconds."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        time.sleep(idle)
        figures = {}
        with open(f"/proc/{process.pid}/smaps_rollup") as rollup:
            for line in rollup:
                parts = line.split()
                if parts[0] in ("Rss:", "Pss:"):
                    figures[parts[0][:-1]] = int(parts[1]) / 1024
        return figures
    finally:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def describe(values, unit):
    return (f"{statistics.median(values):8.1f} {unit}  (min {min(values):.1f}, "
            f"max {max(values):.1f})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build/dev")
    parser.add_argument("--before", help="another build folder, its app timed in the same turns")
    parser.add_argument("--runs", type=int, default=30, help="timed runs of each (after 3 more)")
    parser.add_argument("--memory-runs", type=int, default=3)
    parser.add_argument("--idle", type=float, default=3, help="seconds idle before memory is read")
    parser.add_argument("--xvfb", action="store_true", help="on an X server of its own, not offscreen")
    parser.add_argument("app_args", nargs="*", help="the app's arguments (after --)")
    options = parser.parse_args()

    app = os.path.join(options.build, "app", "kerbsentinel")
    bare = os.path.join(options.build, "bench", "bench_bare_window")
    scratch = tempfile.mkdtemp(prefix="ks-startup-")
    env = dict(os.environ, HOME=scratch, XDG_CONFIG_HOME=os.path.join(scratch, "config"),
               XDG_DATA_HOME=os.path.join(scratch, "data"),
               XDG_CACHE_HOME=os.path.join(scratch, "cache"))
    xvfb = None
    if options.xvfb:
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as display:
            env["DISPLAY"] = ":" + display.readline().strip()
        env["QT_QPA_PLATFORM"] = "xcb"
    else:
        env["QT_QPA_PLATFORM"] = "offscreen"

    def app_command(program=app):
        profile = tempfile.mkdtemp(dir=scratch)
        return [program] + (options.app_args or [f"--profile={profile}"])

    try:
        timed = dict(env, KS_FIRST_FRAME_EXIT="1")
        commands = {"bare": lambda: [bare], "text": lambda: [bare, "--text"], "app": app_command}
        if options.before:
            before = os.path.join(options.before, "app", "kerbsentinel")
            commands["before"] = lambda: app_command(before)
        times = {name: [] for name in commands}
        for run in range(options.runs + 3):
            for name, command in commands.items():
                figure = first_frame_ms(command(), timed)
                if run >= 3:
                    times[name].append(figure)
        memory = {name: [] for name in commands}
        for _ in range(options.memory_runs):
            for name in memory:
                memory[name].append(idle_memory_mb(commands[name](), env, options.idle))
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(scratch, ignore_errors=True)

    platform = "Xvfb" if options.xvfb else "offscreen"
    arguments = " ".join(options.app_args) or "--profile=FRESH"
    print(f"exec to first drawn frame, {options.runs} runs each in turn, {platform}, "
          f"app {arguments}")
    print(f"  bare window  {describe(times['bare'], 'ms')}")
    print(f"  with text    {describe(times['text'], 'ms')}")
    print(f"  app          {describe(times['app'], 'ms')}")
    if options.before:
        print(f"  app before   {describe(times['before'], 'ms')}")
    ratios = [a / b for a, b in zip(times["app"], times["bare"])]
    print(f"  app / bare   {statistics.median(times['app']) / statistics.median(times['bare']):8.2f}"
          f"     (pairs: median {statistics.median(ratios):.2f}, min {min(ratios):.2f}, "
          f"max {max(ratios):.2f})")
    print(f"  app / text   {statistics.median(times['app']) / statistics.median(times['text']):8.2f}")
    if options.before:
        pairs = [a / b for a, b in zip(times["app"], times["before"])]
        print(f"  app / before {statistics.median(times['app']) / statistics.median(times['before']):8.2f}"
              f"     (pairs: median {statistics.median(pairs):.2f})")
    print(f"memory after {options.idle:g} s idle, median of {options.memory_runs} runs")
    for figure in ("Rss", "Pss"):
        median = {name: statistics.median(m[figure] for m in runs) for name, runs in memory.items()}
        line = (f"  {figure}: bare window {median['bare']:6.1f} MB, with text {median['text']:6.1f} MB, "
                f"app {median['app']:6.1f} MB; app - bare {median['app'] - median['bare']:+6.1f} MB, "
                f"app - text {median['app'] - median['text']:+6.1f} MB")
        if options.before:
            line += (f"; before {median['before']:6.1f} MB, "
                     f"{median['before'] - median['bare']:+6.1f} MB")
        print(line)


if __name__ == "__main__":
    main()
