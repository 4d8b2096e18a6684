# The Python module against the programs themselves: its rows against quelvanos-sweep's sweep.csv,
# its grids and walks against quelvanos-record's files, its errors against the command line's.
import os
import re
import signal
import subprocess
import sys
import textwrap
import threading
import time

import numpy as np
import pandas as pd
import pandas.testing as pdt
import pytest

import quelvanos

SWEEP = os.environ["QUELVANOS_SWEEP_BIN"]
RECORD = os.environ["QUELVANOS_RECORD_BIN"]
DOCS = os.path.join(os.path.dirname(__file__), "..", "..", "docs", "python.md")
# Pythons of their own import the very module this one does, from any folder.
ENV = {**os.environ, "PYTHONPATH": os.path.dirname(os.path.dirname(os.path.abspath(quelvanos.__file__)))}


def cli_sweep(tmp_path, *args):
    out = tmp_path / "cli"
    out.mkdir(exist_ok=True)
    subprocess.run([SWEEP, *args, "--out", str(out)], check=True, stdout=subprocess.DEVNULL)
    return pd.read_csv(out / "sweep.csv")


# Each sweep as keyword arguments and as the command line's options: targets, starts, one walk,
# several seeds, patch counts, a shard, the last seed, the grid's corners.
SWEEPS = [
    ({}, []),
    ({"vary": "start", "target": (90, 30), "stride": 7},
     ["--vary", "start", "--target", "90,30", "--stride", "7"]),
    ({"vary": "none", "target": "90,30"}, ["--vary", "none", "--target", "90,30"]),
    ({"vary": "none", "start": (599, 0), "target": (0, 599)},
     ["--vary", "none", "--start", "599,0", "--target", "0,599"]),
    ({"seeds": range(1, 4), "stride": 12}, ["--seeds", "1-3", "--stride", "12"]),
    ({"patches": range(0, 1501, 500), "seeds": range(5, 7), "stride": 20},
     ["--patches", "0-1500:500", "--seeds", "5-6", "--stride", "20"]),
    ({"patches": "0-100000:49999", "stride": 40, "start": (300, 599)},
     ["--patches", "0-100000:49999", "--stride", "40", "--start", "300,599"]),
    ({"seeds": "4-5", "stride": 9, "shard": (3, 7)},
     ["--seeds", "4-5", "--stride", "9", "--shard", "3/7"]),
    ({"seeds": 4294967295, "stride": 30, "vary": "start", "rules": "program"},
     ["--seed", "4294967295", "--stride", "30", "--vary", "start"]),
    # Other rules: one, several in their order (the first the baseline, rows rule by rule within
    # each world), and rule= before rules= across patch counts.
    ({"rule": "box=7,step=3", "stride": 40}, ["--stride", "40", "--rule", "box=7,step=3"]),
    ({"rules": ["steer=off", "program", "aim=both,headings=boxes"], "seeds": range(2, 4),
      "stride": 45, "vary": "start", "target": (300, 310)},
     ["--rule", "steer=off", "--rule", "program", "--rule", "aim=both,headings=boxes",
      "--seeds", "2-3", "--stride", "45", "--vary", "start", "--target", "300,310"]),
    ({"rule": "arrive=12", "rules": ("reversal=off,box=3,step=4",),
      "patches": range(300, 1301, 1000), "stride": 60},
     ["--rule", "arrive=12", "--rule", "reversal=off,box=3,step=4", "--patches", "300-1300:1000",
      "--stride", "60"]),
    ({"rules": "step=1", "vary": "none"}, ["--rule", "step=1", "--vary", "none"]),
    # A shard that begins in the first rule's rows and ends in the second's.
    ({"rules": ["program", "steer=off"], "stride": 50, "shard": (2, 3)},
     ["--rule", "program", "--rule", "steer=off", "--stride", "50", "--shard", "2/3"]),
    # Counts as a list and as a geometric series; random pairs, whole and a shard.
    ({"patches": [0, 300, 1000], "stride": 60}, ["--patches", "0,300,1000", "--stride", "60"]),
    ({"patches": "0,50-800:x2", "stride": 100, "seeds": "1-2"},
     ["--patches", "0,50-800:x2", "--stride", "100", "--seeds", "1-2"]),
    ({"vary": "pairs", "pairs": 300, "distance": (50, 80), "seeds": range(3, 5)},
     ["--vary", "pairs", "--pairs", "300", "--distance", "50-80", "--seeds", "3-4"]),
    ({"vary": "pairs", "pairs": 40, "distance": "0-848", "patches": "0,900", "shard": (2, 3)},
     ["--vary", "pairs", "--pairs", "40", "--distance", "0-848", "--patches", "0,900",
      "--shard", "2/3"]),
]


@pytest.mark.parametrize("kwargs,args", SWEEPS, ids=[" ".join(a) or "defaults" for _, a in SWEEPS])
def test_rows_are_the_programs_sweep_csv_as_read_csv_reads_it(tmp_path, kwargs, args):
    expected = cli_sweep(tmp_path, *args)
    got = quelvanos.sweep(**kwargs)
    # Values and dtypes alike: a cycle column with an empty field is float with NaN there, one
    # of cycles only is int64.
    pdt.assert_frame_equal(got, expected, check_exact=True)


def test_rows_are_the_same_on_any_number_of_threads():
    one = quelvanos.sweep(seeds=range(1, 3), stride=8, jobs=1)
    pdt.assert_frame_equal(quelvanos.sweep(seeds=range(1, 3), stride=8, jobs=7), one, check_exact=True)


def test_without_pandas_the_rows_are_a_numpy_structured_array(tmp_path):
    expected = cli_sweep(tmp_path, "--stride", "25", "--seeds", "2-3")
    program = textwrap.dedent("""
        import sys
        sys.modules["pandas"] = None  # as if it were not installed
        import numpy as np, quelvanos
        np.save(sys.argv[1], quelvanos.sweep(stride=25, seeds=range(2, 4)), allow_pickle=False)
    """)
    subprocess.run([sys.executable, "-c", program, str(tmp_path / "t.npy")], check=True, env=ENV)
    got = np.load(tmp_path / "t.npy", allow_pickle=False)
    assert got.dtype.names == tuple(expected.columns)
    for name in expected.columns:
        # Text as fixed-width strings: the outcome, and the rule ("program" here).
        text = name in ("outcome", "rule")
        assert got[name].dtype == (np.dtype("U7") if text else expected[name].dtype)
        np.testing.assert_array_equal(got[name], expected[name].to_numpy(), err_msg=name)


# The window's colour of each density, as the README's table gives them.
COLOURS = {1: (152, 251, 152), 2: (0, 255, 127), 3: (0, 255, 0), 4: (0, 255, 0),
           5: (50, 205, 50), 6: (50, 205, 50), 7: (34, 139, 34)}


@pytest.mark.parametrize("seed,patches,start,target", [
    (87, 300, (16, 300), (530, 280)),
    (5, 2000, (40, 500), (300, 100)),
    (4294967295, 0, (599, 599), (0, 0)),
])
def test_the_grid_is_the_recorders_first_frame(tmp_path, seed, patches, start, target):
    subprocess.run([RECORD, "--out", str(tmp_path), "--seed", str(seed), "--patches", str(patches),
                    "--start", "%d,%d" % start, "--target", "%d,%d" % target],
                   check=True, stdout=subprocess.DEVNULL)
    frame = subprocess.run(["convert", str(tmp_path / "walk.gif") + "[0]", "-depth", "8", "rgb:-"],
                           check=True, stdout=subprocess.PIPE).stdout
    pixels = np.frombuffer(frame, dtype=np.uint8).reshape(600, 600, 3)
    grid = quelvanos.world(seed, patches, cleared=(start, target))
    assert grid.shape == (600, 600) and grid.dtype == np.int32
    palette = np.zeros((8, 3), dtype=np.uint8)
    for density, rgb in COLOURS.items():
        palette[density] = rgb
    assert grid.min() >= 1 and grid.max() <= 7
    np.testing.assert_array_equal(palette[grid], pixels)
    if (start, target) == ((16, 300), (530, 280)):
        np.testing.assert_array_equal(quelvanos.world(seed, patches, cleared=True), grid)


def test_the_grid_is_indexed_y_then_x_and_cleared_on_request():
    plain = quelvanos.world()
    cleared = quelvanos.world(cleared=True)
    # The 60 x 60 square around the target (530, 280) is rows 250 to 309, columns 500 to 559.
    assert (plain[250:310, 500:560] != 1).any()
    assert (cleared[250:310, 500:560] == 1).all()
    outside = np.ones((600, 600), dtype=bool)
    outside[250:310, 500:560] = False
    outside[285:315, 1:31] = False
    np.testing.assert_array_equal(plain[outside], cleared[outside])
    np.testing.assert_array_equal(quelvanos.world(87, 0), np.ones((600, 600), dtype=np.int32))


WALKS = [
    (87, (16, 300), (530, 280), 300),  # the program's walk: arrives in 134 steps
    (87, (16, 300), (90, 30), 300),  # cycles from step 51, period 2
    (87, (16, 300), (10, 10), 300),  # stops for good at (16, 596)
    (12, (200, 20), (420, 580), 1500),
    (0, (598, 1), (598, 1), 0),  # arrives where it starts
]


@pytest.mark.parametrize("seed,start,target,patches", WALKS)
def test_walks_are_the_recorders(tmp_path, seed, start, target, patches):
    subprocess.run([RECORD, "--out", str(tmp_path), "--seed", str(seed), "--patches", str(patches),
                    "--start", "%d,%d" % start, "--target", "%d,%d" % target],
                   check=True, stdout=subprocess.DEVNULL)
    w = quelvanos.walk(seed, start, target, patches=patches)
    assert w.trace == (tmp_path / "trace.txt").read_text()
    steps = pd.read_csv(tmp_path / "walk.csv")
    path = np.vstack([[start], steps[["next_x", "next_y"]].to_numpy()])
    assert w.path.dtype == np.int64 and w.path.shape == (len(steps) + 1, 2)
    np.testing.assert_array_equal(w.path, path)
    # Its end as the sweep's row of the same walk has it.
    row = cli_sweep(tmp_path, "--vary", "none", "--seed", str(seed), "--patches", str(patches),
                    "--start", "%d,%d" % start, "--target", "%d,%d" % target).iloc[0]
    assert (w.outcome, w.steps, w.end) == (row.outcome, row.steps, (row.end_x, row.end_y))
    assert w.cycle == (None if np.isnan(row.cycle) else row.cycle)
    if w.outcome == "cycles":
        assert len(steps) == w.steps + w.cycle
        np.testing.assert_array_equal(w.path[w.steps], w.path[-1])
    same = quelvanos.walk(seed, start, target, patches=patches, rule="program")
    assert same.trace == w.trace and np.array_equal(same.path, w.path)


def test_the_programs_walk_is_its_standard_output():
    # The program's own trace, as the suite keeps it.
    with open(os.path.join(os.path.dirname(__file__), "..", "..", "tests", "data", "trace.txt")) as f:
        program = f.read()
    w = quelvanos.walk(87, (16, 300), (530, 280))
    assert w.trace == program
    assert (w.outcome, w.steps, w.end, w.cycle) == ("arrived", 134, (525, 281), None)


def python_words(cli_message, function="sweep"):
    # The command line's message as the module words it: no program name, the option's name as
    # the argument's, help() for --help.
    text = cli_message.strip().removeprefix("quelvanos-sweep: ").removeprefix("quelvanos-record: ")
    return text.replace(" (see --help)", "").replace("--", "") + f" (see help(quelvanos.{function}))"


# Bad values, each as keyword arguments and the command line that gets the same message.
BAD_SWEEPS = [
    ({"stride": 0}, ["--stride", "0"]),
    ({"stride": "601"}, ["--stride", "601"]),
    ({"vary": "diagonal"}, ["--vary", "diagonal"]),
    ({"start": (600, 3)}, ["--start", "600,3"]),
    ({"start": "1;2"}, ["--start", "1;2"]),
    ({"seeds": "9-3"}, ["--seeds", "9-3"]),
    ({"seeds": -1}, ["--seed", "-1"]),
    ({"seeds": 4294967296}, ["--seed", "4294967296"]),
    ({"patches": 100001}, ["--patches", "100001"]),
    ({"patches": "0-10:0"}, ["--patches", "0-10:0"]),
    ({"jobs": 0}, ["--jobs", "0"]),
    ({"shard": (8, 7)}, ["--shard", "8/7"]),
    ({"target": (3, 3)}, ["--target", "3,3"]),
    ({"vary": "start", "start": (3, 3)}, ["--vary", "start", "--start", "3,3"]),
    ({"stride": 2, "patches": "0-74720", "seeds": "0-2743055138"},
     ["--stride", "2", "--patches", "0-74720", "--seeds", "0-2743055138"]),
    ({"patches": [300, 0]}, ["--patches", "300,0"]),
    ({"patches": "1-9:x1.2"}, ["--patches", "1-9:x1.2"]),
    ({"patches": "0-900:x3"}, ["--patches", "0-900:x3"]),
    ({"vary": "pairs", "distance": "5-9"}, ["--vary", "pairs", "--distance", "5-9"]),
    ({"vary": "pairs", "pairs": 0, "distance": "5-9"},
     ["--vary", "pairs", "--pairs", "0", "--distance", "5-9"]),
    ({"vary": "pairs", "pairs": 5}, ["--vary", "pairs", "--pairs", "5"]),
    ({"vary": "pairs", "pairs": 5, "distance": "9-5"},
     ["--vary", "pairs", "--pairs", "5", "--distance", "9-5"]),
    ({"vary": "pairs", "pairs": 5, "distance": "831-900"},
     ["--vary", "pairs", "--pairs", "5", "--distance", "831-900"]),
    ({"vary": "pairs", "pairs": 5, "distance": "5-9", "stride": 3},
     ["--vary", "pairs", "--pairs", "5", "--distance", "5-9", "--stride", "3"]),
    ({"pairs": 5}, ["--pairs", "5"]),
]


@pytest.mark.parametrize("kwargs,args", BAD_SWEEPS, ids=[" ".join(a) for _, a in BAD_SWEEPS])
def test_bad_values_raise_value_error_worded_as_the_command_line(tmp_path, kwargs, args):
    run = subprocess.run([SWEEP, *args, "--out", str(tmp_path)], stderr=subprocess.PIPE, text=True)
    assert run.returncode == 2 and not os.listdir(tmp_path)
    with pytest.raises(ValueError) as e:
        quelvanos.sweep(**kwargs)
    assert str(e.value) == python_words(run.stderr)


def test_bad_walks_and_worlds_are_worded_as_the_recorder(tmp_path):
    for kwargs, args, call in [
        ({"seed": 4294967296}, ["--seed", "4294967296"],
         lambda: quelvanos.walk(4294967296, (1, 1), (2, 2))),
        ({"target": (0, 600)}, ["--target", "0,600"], lambda: quelvanos.walk(87, (1, 1), (0, 600))),
        ({"patches": -3}, ["--patches", "-3"], lambda: quelvanos.walk(87, (1, 1), (2, 2), -3)),
    ]:
        run = subprocess.run([RECORD, *args, "--out", str(tmp_path)], stderr=subprocess.PIPE,
                             text=True)
        assert run.returncode == 2
        with pytest.raises(ValueError) as e:
            call()
        assert str(e.value) == python_words(run.stderr, "walk")
    with pytest.raises(ValueError, match=r"^patches takes a whole number from 0 to 100000, not "
                                         r"'100001' \(see help\(quelvanos.world\)\)$"):
        quelvanos.world(patches=100001)


# Walks by rules of every key, arriving, stopping (one standing still at once) and cycling.
RULE_WALKS = [
    ("box=7,step=3", 5, (400, 100), (20, 500), 1000),
    ("step=2,aim=both", 5, (400, 100), (20, 500), 1000),
    ("headings=boxes,reversal=off", 87, (16, 300), (90, 30), 300),
    ("box=15,step=22,aim=both,steer=off", 87, (16, 300), (90, 30), 300),
    ("arrive=0", 87, (16, 300), (530, 280), 300),
    ("step=1", 87, (16, 300), (90, 30), 300),
    # One step of it lands where it stood, turned, and the walk goes on from there.
    ("step=1", 87, (16, 300), (300, 300), 300),
]


@pytest.mark.parametrize("rule,seed,start,target,patches", RULE_WALKS)
def test_walks_by_other_rules_are_the_recorders(tmp_path, rule, seed, start, target, patches):
    where = ["--seed", str(seed), "--patches", str(patches), "--start", "%d,%d" % start,
             "--target", "%d,%d" % target, "--rule", rule]
    subprocess.run([RECORD, "--out", str(tmp_path), *where], check=True, stdout=subprocess.DEVNULL)
    w = quelvanos.walk(seed, start, target, patches=patches, rule=rule)
    assert w.trace == (tmp_path / "trace.txt").read_text()
    steps = pd.read_csv(tmp_path / "walk.csv")
    np.testing.assert_array_equal(w.path, np.vstack([[start], steps[["next_x", "next_y"]].to_numpy()]))
    row = cli_sweep(tmp_path, "--vary", "none", *where).iloc[0]
    assert (w.outcome, w.steps, w.end) == (row.outcome, row.steps, (row.end_x, row.end_y))
    assert w.cycle == (None if np.isnan(row.cycle) else row.cycle)
    # Its rule is not the program's: the same walk by the program's differs.
    assert w.trace != quelvanos.walk(seed, start, target, patches=patches).trace


# Rules the command line refuses, and how each function is given them.
BAD_RULES = [
    ("box=4", lambda r: quelvanos.walk(87, (16, 300), (530, 280), rule=r), "walk", "rule"),
    ("step=9", lambda r: quelvanos.sweep(rule=r), "sweep", "rule"),
    ("wind=3", lambda r: quelvanos.sweep(rules=["program", r]), "sweep", "rules"),
    ("box=3", lambda r: quelvanos.sweep(rules=r), "sweep", "rules"),
    ("", lambda r: quelvanos.walk(87, (16, 300), (530, 280), rule=r), "walk", "rule"),
    ("steer=on,steer=off", lambda r: quelvanos.sweep(rule=r), "sweep", "rule"),
]


@pytest.mark.parametrize("rule,call,function,name", BAD_RULES, ids=[b[0] or "empty" for b in BAD_RULES])
def test_bad_rules_raise_value_error_worded_as_the_command_line(tmp_path, rule, call, function, name):
    run = subprocess.run([SWEEP, "--rule", rule, "--vary", "none", "--out", str(tmp_path)],
                         stderr=subprocess.PIPE, text=True)
    assert run.returncode == 2 and not os.listdir(tmp_path)
    with pytest.raises(ValueError) as e:
        call(rule)
    # The argument's name where the command line has its option's.
    assert str(e.value) == python_words(run.stderr, function).replace("rule", name, 1)


def test_no_rules_at_all_is_refused():
    with pytest.raises(ValueError) as e:
        quelvanos.sweep(rules=[])
    assert str(e.value) == "rules takes a list of at least one rule, not [] (see help(quelvanos.sweep))"


def test_a_rule_given_twice_is_refused_however_spelt(tmp_path):
    run = subprocess.run([SWEEP, "--rule", "box=7", "--rule", "program", "--rule", "step=5,box=7",
                          "--out", str(tmp_path)], stderr=subprocess.PIPE, text=True)
    assert run.returncode == 2
    with pytest.raises(ValueError) as e:
        quelvanos.sweep(rule="box=7", rules=["program", "step=5,box=7"])
    assert str(e.value) == python_words(run.stderr).replace("rule", "rules", 1)


@pytest.mark.parametrize("call,message", [
    (lambda: quelvanos.sweep(stride=2.5), "stride takes a whole number, not float"),
    (lambda: quelvanos.sweep(seeds=True), "seeds takes N, a range or 'A-B', not bool"),
    (lambda: quelvanos.sweep(seeds=(1, 5)), "seeds takes N, a range or 'A-B', not tuple"),
    (lambda: quelvanos.sweep(patches={0, 300}), "patches takes N, a range or 'A-B:S', not set"),
    (lambda: quelvanos.sweep(patches=[0, 2.5]),
     "patches takes whole numbers or 'A-B:S' in its list, not float"),
    (lambda: quelvanos.sweep(vary="pairs", pairs=3, distance=5),
     "distance takes (a, b) or 'A-B', not int"),
    (lambda: quelvanos.sweep(start=5), "start takes a cell (x, y) or 'X,Y', not int"),
    (lambda: quelvanos.sweep(shard=3), "shard takes (k, n) or 'K/N', not int"),
    (lambda: quelvanos.sweep(vary=1), "vary takes one of target, start, none, pairs, not int"),
    (lambda: quelvanos.sweep(rules=7), "rules takes a rule or a list of rules, not int"),
    (lambda: quelvanos.sweep(rules=["program", None]), "rules takes rules as text, not NoneType"),
    (lambda: quelvanos.sweep(rule=["box=7"]), "rule takes a rule as text, not list"),
    (lambda: quelvanos.walk(87, (1, 2), (3, 4), rule=7), "rule takes a rule as text, not int"),
    (lambda: quelvanos.walk(87, (1.5, 2), (3, 4)), "start takes a whole number, not float"),
    (lambda: quelvanos.world(cleared="yes"), "cleared takes True, False or (start, target), not str"),
])
def test_wrong_types_raise_type_error(call, message):
    with pytest.raises(TypeError) as e:
        call()
    assert str(e.value) == message


def test_ctrl_c_stops_a_long_sweep_at_once():
    # A sweep of 100,000 dense worlds of one walk each (minutes of making worlds, on any number
    # of cores) in a Python of its own, Ctrl-C'd once it walks: the time from the signal to
    # KeyboardInterrupt, then a sweep after it in the same process.
    program = textwrap.dedent("""
        import sys, time, quelvanos
        print("walking", flush=True)
        try:
            quelvanos.sweep(seeds=range(0, 100000), patches=100000, stride=600)
        except KeyboardInterrupt:
            print(time.monotonic(), flush=True)
        print(len(quelvanos.sweep(stride=50)), flush=True)
    """)
    child = subprocess.Popen([sys.executable, "-c", program], stdout=subprocess.PIPE, text=True,
                             env=ENV)
    try:
        assert child.stdout.readline() == "walking\n"
        time.sleep(1.0)
        sent = time.monotonic()
        child.send_signal(signal.SIGINT)
        stopped = float(child.stdout.readline())
        assert child.stdout.readline() == "144\n"
        assert child.wait(timeout=30) == 0
    finally:
        child.kill()
        child.wait()
    assert stopped - sent < 0.3


def test_the_walks_run_with_the_gil_released_on_every_thread_asked_for():
    # Another Python thread keeps running while the sweep walks, and sees the engine's threads
    # beside it: as many as were asked for.
    ticks = []
    tasks = []
    done = threading.Event()

    def count():
        while not done.is_set():
            ticks.append(time.monotonic())
            tasks.append(len(os.listdir("/proc/self/task")))
            time.sleep(0.001)

    counter = threading.Thread(target=count)
    before = len(os.listdir("/proc/self/task"))
    wall = time.monotonic()
    counter.start()
    try:
        table = quelvanos.sweep(seeds=range(1, 41), stride=2, jobs=4)
    finally:
        done.set()
        counter.join()
    wall = time.monotonic() - wall
    assert len(table) == 40 * 90000
    during = [t for t in ticks if t < ticks[0] + wall * 0.9]
    assert len(during) > wall * 0.9 / 0.001 * 0.1, "the other thread was held back"
    # This thread, the counter and the engine's four.
    assert max(tasks) == before + 1 + 4, f"{max(tasks)} threads at most, {before} before"


def test_sweeps_on_two_python_threads_at_once_are_each_their_own():
    results = {}

    def run(name, **kwargs):
        results[name] = quelvanos.sweep(**kwargs)

    a = threading.Thread(target=run, args=("a",), kwargs={"seeds": range(1, 7), "stride": 5})
    b = threading.Thread(target=run, args=("b",), kwargs={"vary": "start", "stride": 5})
    a.start(), b.start(), a.join(), b.join()
    pdt.assert_frame_equal(results["a"], quelvanos.sweep(seeds=range(1, 7), stride=5, jobs=1))
    pdt.assert_frame_equal(results["b"], quelvanos.sweep(vary="start", stride=5, jobs=1))


def test_a_groupby_over_patches_as_users_write_it(tmp_path):
    df = quelvanos.sweep(patches=range(0, 1501, 500), seeds=range(1, 6), stride=10)
    shares = df.groupby("patches").outcome.value_counts(normalize=True).unstack(fill_value=0)
    by_world = df.assign(arrived=df.outcome == "arrived").groupby(["patches", "seed"]).arrived.mean()
    # The same question put to the program's own table.
    csv = cli_sweep(tmp_path, "--patches", "0-1500:500", "--seeds", "1-5")
    pdt.assert_frame_equal(
        shares, csv.groupby("patches").outcome.value_counts(normalize=True).unstack(fill_value=0))
    # Denser worlds, fewer arrivals (docs/sweep.md): the share falls at every step of 500.
    assert shares.arrived.is_monotonic_decreasing and shares.index.tolist() == [0, 500, 1000, 1500]
    assert by_world.groupby("patches").size().tolist() == [5, 5, 5, 5]
    median_steps = df[df.outcome == "arrived"].groupby("patches").steps.median()
    assert median_steps.loc[1000] > median_steps.loc[0]


def test_help_reads_like_the_man_page():
    import inspect

    doc = quelvanos.sweep.__doc__
    names = list(inspect.signature(quelvanos.sweep).parameters)
    assert names == ["vary", "start", "target", "stride", "seeds", "patches", "jobs", "shard",
                     "rules", "rule", "pairs", "distance"]
    for name in names:
        assert re.search(rf"^    {name} +\S", doc, re.M), f"{name} is not described"
    usage = subprocess.run([SWEEP, "--help"], stdout=subprocess.PIPE, text=True).stdout
    # Every option the command line and the function share, with the same limits.
    for limits in ["1 to 600", "0 to 4294967295", "0 to 100000", "1 to 4096", "1 <= K <= N",
                   "1 to 1000000"]:
        assert limits in doc
    for option in ["--vary", "--start", "--target", "--stride", "--seeds", "--patches", "--jobs",
                   "--shard", "--pairs", "--distance"]:
        assert option in usage
    for f in (quelvanos.world, quelvanos.walk):
        for name in inspect.signature(f).parameters:
            assert re.search(rf"^    {name} +\S", f.__doc__, re.M), f"{f.__name__}: {name}"


def test_the_docs_examples_run(tmp_path):
    # Each Python block of docs/python.md, in a Python of its own in a scratch folder.
    with open(DOCS) as f:
        blocks = re.findall(r"```python\n(.*?)```", f.read(), re.S)
    assert len(blocks) >= 3
    env = {**ENV, "MPLBACKEND": "Agg"}
    for block in blocks:
        run = subprocess.run([sys.executable, "-c", block], cwd=tmp_path, env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=120)
        assert run.returncode == 0, block + run.stderr


def _documented_pairs(seed, patches, n, a, b):
    # The pairs as docs/sweep.md tells how they are drawn, written again from the text alone.
    mask = (1 << 64) - 1

    def mix(z):
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & mask
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & mask
        return z ^ (z >> 31)

    lx, ly = 591, 586  # x from 2 to 592, y from 7 to 592
    rows = []  # (dy, allowed |dx| values, weight, before)
    total = 0
    for dy in range(-(ly - 1), ly):
        dxs = [dx for dx in range(-(lx - 1), lx) if a * a <= dx * dx + dy * dy <= b * b]
        if not dxs:
            continue
        weight = sum(lx - abs(dx) for dx in dxs) * (ly - abs(dy))
        rows.append((dy, dxs, weight, total))
        total += weight
    pairs = []
    for k in range(n):
        state = mix((mix(seed) + k) & mask)
        floor = (-total) % total
        while True:
            state = (state + 0x9E3779B97F4A7C15) & mask
            v = mix(state)
            if v >= floor:
                break
        u = v % total
        dy, dxs, weight, before = [r for r in rows if r[3] <= u][-1]
        u -= before
        hy = ly - abs(dy)
        sy, u = u % hy, u // hy
        for dx in dxs:
            if u < lx - abs(dx):
                break
            u -= lx - abs(dx)
        xi = 2 + (u if dx >= 0 else -dx + u)
        yi = 7 + (sy if dy >= 0 else -dy + sy)
        pairs.append((xi, yi, xi + dx, yi + dy))
    return pairs


@pytest.mark.parametrize("seed,patches,a,b", [(87, 300, 60, 90), (0, 0, 0, 3), (4294967295, 100000, 700, 830)])
def test_random_pairs_are_drawn_as_the_docs_say(seed, patches, a, b):
    got = quelvanos.sweep(vary="pairs", pairs=30, distance=(a, b), seeds=seed, patches=patches)
    assert list(zip(got.start_x, got.start_y, got.target_x, got.target_y)) == \
        _documented_pairs(seed, patches, 30, a, b)
