#!/usr/bin/env python3
"""How long the game takes from a process's start to its first frame, over many starts.

    scripts/start-time.py [--build BUILD] [--runs N] [--window]

Each start plays a script of one frame and one query, on one save: the query's answer comes
only after that frame, and for the window only once the frame has been shown, so the time to
that answer is the time to the first frame (the process's own loading included). The whole
process (its ending too) is timed beside it, and the processor time it took, which a busy
machine inflates less. Prints the median, the fastest and the slowest of each.
--window times the window program (it needs a display: under xvfb-run, or DISPLAY set);
otherwise the headless host. Wall-clock times on a busy machine vary a lot: compare medians of
runs made side by side.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

SCRIPT = '{"frames": 1}\n{"state": true}\n'


def one_start(command):
    start = time.monotonic()
    run = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    answer = run.stdout.readline()
    first = time.monotonic()
    run.stdout.read()
    _, status, usage = os.wait4(run.pid, 0)
    whole = time.monotonic()
    if status != 0 or not answer:
        sys.exit(f"start-time: {' '.join(command)} ended with status {status} and no answer")
    return (first - start) * 1000, (whole - start) * 1000, (usage.ru_utime + usage.ru_stime) * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--window", action="store_true")
    args = parser.parse_args()
    program = os.path.join(args.build, "src/app", "skyfling-window" if args.window else "skyfling")
    if not os.access(program, os.X_OK):
        sys.exit(f"start-time: {program} is not built (make test builds it)")
    with tempfile.TemporaryDirectory() as folder:
        script = os.path.join(folder, "first-frame.jsonl")
        with open(script, "w") as f:
            f.write(SCRIPT)
        command = [program] + ([] if args.window else ["--headless"])
        command += ["--script", script, "--prefs", os.path.join(folder, "save.sqlite")]
        one_start(command)  # the first start also reads the program from disk and makes the save
        times = [one_start(command) for _ in range(args.runs)]
    for label, values in (("first frame", [t[0] for t in times]), ("whole process", [t[1] for t in times]),
                          ("processor time (user and system)", [t[2] for t in times])):
        print(f"{os.path.basename(program)} {label}: median {statistics.median(values):.1f} ms, "
              f"fastest {min(values):.1f} ms, slowest {max(values):.1f} ms ({len(values)} starts)")


if __name__ == "__main__":
    main()
