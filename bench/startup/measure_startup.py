#!/usr/bin/env python3
"""Start-up cost of tolvan5 against a bare Qt Widgets window of the same size.

Runs both programs in turns (interleaved, RUNS times each) under one Xvfb
server: from the moment before exec to the first paint of the main menu (the
program prints the monotonic clock then and quits), and the peak resident
memory of each run. Prints medians and the program's ratios to the floor.

Usage: bench/startup/measure_startup.py BUILD_DIR [RUNS]
(BUILD_DIR is a tree configured with -DTOLVAN_TESTS=ON, best Release; needs
xvfb and xauth.)
"""
import os, shutil, statistics, struct, subprocess, sys, tempfile, time

build = os.path.abspath(sys.argv[1])
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
game = os.path.join(build, "tolvan5")
bare = os.path.join(build, "bench", "bare_window")

work = tempfile.mkdtemp(prefix="tolvan-startup-")
try:
    # A program folder of our own, and a user with two players, as a
    # classroom has.
    folder = os.path.join(work, "program")
    shutil.copytree(build, folder, ignore=shutil.ignore_patterns("CMakeFiles", "*.o", "tests", "bench", "*.a",
                                                                 "Player5.dat*", "Kiroku5*"))
    records = os.path.join(work, "data", "tolvan5")
    os.makedirs(records)
    # Player5.dat, 28 bytes a record: reserved, laps, position, the name's
    # length (12), the name padded with spaces, then the four set counters.
    with open(os.path.join(records, "Player5.dat"), "wb") as f:
        for name in (b"TARO", b"HANAKO"):
            record = struct.pack("<hhhh", 0, 0, 3, 12) + name.ljust(12) + struct.pack("<hhhh", 0, 0, 0, 0)
            assert len(record) == 28
            f.write(record)
    env = dict(os.environ)
    env.update(TOLVAN5_FIRST_PAINT_EXIT="1", TOLVAN5_CONFIG_DIR=os.path.join(work, "config"),
               XDG_DATA_HOME=os.path.join(work, "data"),
               XDG_RUNTIME_DIR=os.path.join(work, "runtime"), QT_QPA_PLATFORM="xcb")
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)

    display = ":%d" % (90 + os.getpid() % 100)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-dpi", "96", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env["DISPLAY"] = display
    time.sleep(1.5)

    def once(program):
        start = time.monotonic_ns()
        child = subprocess.Popen([program], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                 cwd=work)
        out = child.stdout.read().decode()
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = status
        painted = [int(line.split()[1]) for line in out.splitlines() if line.startswith("first-paint-ns")]
        if not painted:
            raise SystemExit("%s did not report its first paint (status %d)" % (program, status))
        return ((painted[0] - start) / 1e6, usage.ru_maxrss / 1024.0,
                (usage.ru_utime + usage.ru_stime) * 1000.0)

    results = {"bare": [], "tolvan5": []}
    # One warm-up each (disk cache, font cache), not counted.
    once(bare), once(os.path.join(folder, "tolvan5"))
    for _ in range(runs):
        results["bare"].append(once(bare))
        results["tolvan5"].append(once(os.path.join(folder, "tolvan5")))
    xvfb.terminate()

    def median(name, i):
        return statistics.median(r[i] for r in results[name])

    print("runs each: %d (interleaved, one Xvfb)" % runs)
    for name in ("bare", "tolvan5"):
        print("%-8s time to first paint %7.1f ms (min %.1f, max %.1f)   peak RSS %6.1f MB   CPU %5.1f ms" % (
            name, median(name, 0), min(r[0] for r in results[name]), max(r[0] for r in results[name]),
            median(name, 1), median(name, 2)))
    print("tolvan5 / bare: time %.2fx, memory %.2fx (CPU time %.2fx, a busy machine's steadier figure)" % (
        median("tolvan5", 0) / median("bare", 0), median("tolvan5", 1) / median("bare", 1),
        median("tolvan5", 2) / median("bare", 2)))
finally:
    shutil.rmtree(work, ignore_errors=True)
