# The Python module's speed beside the command line's: sweep() of every target at stride 1 in
# this process against quelvanos-sweep's whole run, paired run by run, and world() and walk().
#   PYTHONPATH=BUILD/python /usr/bin/python3 bench/python.py BUILD/quelvanos-sweep [RUNS]
import statistics
import subprocess
import sys
import tempfile
import time

started = time.perf_counter()
import quelvanos  # noqa: E402
import pandas  # noqa: E402,F401  (sweep() imports it on its first call)

imported = time.perf_counter() - started
sweep_bin = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15


def median_ms(f, n):
    times = []
    for _ in range(n):
        t = time.perf_counter()
        f()
        times.append(time.perf_counter() - t)
    return statistics.median(times) * 1e3


quelvanos.sweep(stride=1)
with tempfile.TemporaryDirectory() as out:
    pairs = []
    for _ in range(runs):
        t = time.perf_counter()
        quelvanos.sweep(stride=1)
        a = time.perf_counter() - t
        t = time.perf_counter()
        subprocess.run([sweep_bin, "--stride", "1", "--out", out], check=True,
                       stdout=subprocess.DEVNULL)
        pairs.append((a, time.perf_counter() - t))
ratios = [a / b for a, b in pairs]
print(f"python: import quelvanos and pandas {imported * 1e3:.0f} ms")
print(f"python: sweep(stride=1) {statistics.median(a for a, _ in pairs) * 1e3:.1f} ms, "
      f"quelvanos-sweep --stride 1 {statistics.median(b for _, b in pairs) * 1e3:.1f} ms; "
      f"paired ratio {statistics.median(ratios):.2f} (from {min(ratios):.2f} to {max(ratios):.2f},"
      f" {runs} pairs)")
print(f"python: world() {median_ms(quelvanos.world, 200):.2f} ms, walk() of the program's walk "
      f"{median_ms(lambda: quelvanos.walk(87, (16, 300), (530, 280)), 200):.2f} ms (medians)")
