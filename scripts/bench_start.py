#!/usr/bin/env python3
"""Times starts of the program as processes until idle, beside the empty-window floor.

bench_start.py BUILD PLATFORM: BUILD holds program/tavrino, bench/start_floor and
bench/make_catalogue; PLATFORM is Qt's (offscreen, xcb). Runs are interleaved, so every
catalogue and the floor see the same load; each figure is the median of its runs.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SIZES = [0, 1000, 10000, 32767]
# CPU of a start as a multiple of the floor's, where there is a target.
TARGETS = {0: 1.2, 32767: 1.6}
TIMEOUT_S = 120  # only to end a start that hangs


def run(command, env):
    """Wall seconds until idle, CPU seconds until idle (user + system, as the program
    reports it then) and peak resident MiB of one run. What the process does after, taking
    its windows down, is not part of its start."""
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
    killer = threading.Timer(TIMEOUT_S, process.kill)
    killer.start()
    line = process.stdout.readline().decode(errors="replace")
    wall = time.perf_counter() - start
    rest = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    killer.cancel()
    process.returncode = os.waitstatus_to_exitcode(status)
    errors = process.stderr.read().decode(errors="replace")
    process.stdout.close()
    process.stderr.close()
    words = line.split()
    if process.returncode != 0 or words[:2] != ["idle", "after"]:
        sys.exit(f"{' '.join(command)} ended with {process.returncode}, "
                 f"saying {line!r}{rest[:200]!r}:\n{errors}")
    return wall, float(words[2]) / 1e3, usage.ru_maxrss / 1024


def main():
    build, platform = sys.argv[1], sys.argv[2]
    rounds = int(os.environ.get("BENCH_START_ROUNDS", "9"))
    program = os.path.join(build, "program", "tavrino")
    floor = os.path.join(build, "bench", "start_floor")
    maker = os.path.join(build, "bench", "make_catalogue")

    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, QT_QPA_PLATFORM=platform, TAVRINO_QUIT_WHEN_IDLE="1")
        # Settings and per-user data of these runs stay in the scratch folder.
        for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            env[name] = os.path.join(work, "home")
        commands = {"floor": [floor]}
        for size in SIZES:
            folder = os.path.join(work, f"titles-{size}")
            subprocess.run([maker, folder, str(size)], check=True)
            commands[size] = [program, "--data", folder]

        for command in commands.values():  # warms the page cache
            run(command, env)
        samples = {key: [] for key in commands}
        for _ in range(rounds):
            for key, command in commands.items():
                samples[key].append(run(command, env))

    def medians(key):
        runs = samples[key]
        return tuple(statistics.median(run[i] for run in runs) for i in range(3))

    load = open("/proc/loadavg").read().split()[0]
    print(f"== start until idle, platform {platform}, {rounds} runs each, "
          f"load average {load} on {os.cpu_count()} cores")
    floor_wall, floor_cpu, floor_rss = medians("floor")
    print(f"{'':>14} {'wall ms':>8} {'cpu ms':>8} {'rss MiB':>8} {'x floor cpu':>12}")
    print(f"{'empty window':>14} {floor_wall * 1e3:8.1f} {floor_cpu * 1e3:8.1f} "
          f"{floor_rss:8.1f} {'floor':>12}")
    for size in SIZES:
        wall, cpu, rss = medians(size)
        ratio = cpu / floor_cpu if floor_cpu > 0 else 0
        line = (f"{str(size) + ' titles':>14} {wall * 1e3:8.1f} {cpu * 1e3:8.1f} "
                f"{rss:8.1f} {ratio:11.2f}x")
        if size in TARGETS:
            met = "meets" if ratio <= TARGETS[size] else "MISSES"
            line += f"  {met} <= {TARGETS[size]}x floor cpu"
        print(line)


if __name__ == "__main__":
    main()
