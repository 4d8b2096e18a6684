"""Quelvanos from Python: the worlds, walks and sweeps of the very core the programs run.

A fire-fighting robot crosses a 600 x 600 world of vegetation toward its target, steering away
from dense boxes. Every function here runs the programs' own core (no second implementation):

  world(seed=87, patches=300, cleared=False)
      the vegetation grid as a NumPy array, indexed [y, x]
  walk(seed, start, target, patches=300, rule=None)
      one walk to its true end: outcome, steps, end, cycle, its path and its step trace
  sweep(vary="target", start=None, target=None, stride=10, seeds=87, patches=300, jobs=None,
        shard=None, rules=None, rule=None)
      every walk of a sweep, as the rows of quelvanos-sweep's sweep.csv in a pandas DataFrame

x is the column from the left and y the row from the top, 0 to 599 each, as in the window.
See docs/python.md, and quelvanos-sweep(1) for what a sweep is.
"""

import warnings as _warnings

import numpy as _np

from . import _quelvanos

__all__ = ["world", "walk", "sweep", "Walk", "COLUMNS"]

# The columns of sweep.csv, in its order.
COLUMNS = ("seed", "start_x", "start_y", "target_x", "target_y", "outcome", "steps",
           "end_x", "end_y", "cycle", "patches", "length", "vegetation", "rule")
_INTEGERS = tuple(name for name in COLUMNS if name not in ("outcome", "cycle", "length", "rule"))
_OUTCOMES = _np.array(["arrived", "stopped", "cycles"], dtype=object)


def _whole(name, value):
    # A whole number as the command line reads it; text is read as the command line reads it.
    if isinstance(value, str):
        return value
    if isinstance(value, bool) or not isinstance(value, (int, _np.integer)):
        raise TypeError(f"{name} takes a whole number, not {type(value).__name__}")
    return str(int(value))


def _cell(name, value):
    # (x, y), or "X,Y" as the command line writes it.
    if isinstance(value, str):
        return value
    if isinstance(value, (tuple, list, _np.ndarray)) and len(value) == 2:
        return f"{_whole(name, value[0])},{_whole(name, value[1])}"
    raise TypeError(f"{name} takes a cell (x, y) or 'X,Y', not {type(value).__name__}")


def _series(name, value, allow_step):
    # N, a range(A, B + 1[, S]), or the command line's "A-B[:S]".
    if isinstance(value, str):
        return value
    if isinstance(value, range):
        if len(value) == 0:
            raise ValueError(f"{name} takes a range with at least one number, not {value!r}")
        if value.step < 1 or (value.step != 1 and not allow_step):
            raise ValueError(f"{name} takes a range of step {'1 or more' if allow_step else '1'},"
                             f" not {value!r}")
        text = f"{value[0]}-{value[-1]}"
        return text + (f":{value.step}" if value.step != 1 else "")
    if isinstance(value, bool) or not isinstance(value, (int, _np.integer)):
        forms = "N, a range or 'A-B:S'" if allow_step else "N, a range or 'A-B'"
        raise TypeError(f"{name} takes {forms}, not {type(value).__name__}")
    return str(int(value))


def _counts(name, value):
    # A list of counts as the command line joins them; each item N or the command line's text.
    if isinstance(value, (list, tuple)):
        if len(value) == 0:
            raise ValueError(f"{name} takes a list with at least one count, not {value!r}")
        for v in value:
            if isinstance(v, bool) or not isinstance(v, (int, _np.integer, str)):
                raise TypeError(f"{name} takes whole numbers or 'A-B:S' in its list, "
                                f"not {type(v).__name__}")
        return ",".join(v if isinstance(v, str) else str(int(v)) for v in value)
    return _series(name, value, allow_step=True)


def _shard(value):
    if isinstance(value, str):
        return value
    if isinstance(value, (tuple, list)) and len(value) == 2:
        return f"{_whole('shard', value[0])}/{_whole('shard', value[1])}"
    raise TypeError(f"shard takes (k, n) or 'K/N', not {type(value).__name__}")


def _rule(value):
    if not isinstance(value, str):
        raise TypeError(f"rule takes a rule as text, not {type(value).__name__}")
    return value


def _rules(value):
    if isinstance(value, str):
        return [value]
    if isinstance(value, (tuple, list)):
        for r in value:
            if not isinstance(r, str):
                raise TypeError(f"rules takes rules as text, not {type(r).__name__}")
        if not value:
            raise ValueError(f"rules takes a list of at least one rule, not {value!r} "
                             "(see help(quelvanos.sweep))")
        return list(value)
    raise TypeError(f"rules takes a rule or a list of rules, not {type(value).__name__}")


def world(seed=87, patches=300, cleared=False):
    """The vegetation grid of a world, as the program generates it: a 600 x 600 NumPy array of
    int32 densities (1 is bare ground, up to 7), indexed world[y, x] with y the row from the top
    and x the column from the left, so that it shows as the window shows it.

    seed     the world's seed, 0 to 4294967295 (default 87, the program's)
    patches  vegetation patches, 0 to 100000 (default 300, the program's); fewer are the first
             patches of the same seed's world
    cleared  False (default): the world as generated; True: with the program's two squares
             cleared to 1 (30 x 30 around the start (16, 300), 60 x 60 around the target
             (530, 280)), the world the window first shows; or ((sx, sy), (tx, ty)): the squares
             of a walk from that start toward that target, the world that walk crosses
    """
    args = ["--seed", _whole("seed", seed), "--patches", _whole("patches", patches)]
    if cleared is True or cleared is False:
        return _quelvanos.world(args, cleared)
    if isinstance(cleared, (tuple, list)) and len(cleared) == 2:
        args += ["--start", _cell("cleared", cleared[0]), "--target", _cell("cleared", cleared[1])]
        return _quelvanos.world(args, True)
    raise TypeError("cleared takes True, False or (start, target), not "
                    f"{type(cleared).__name__}")


class Walk(tuple):
    """One walk to its true end, as quelvanos-record walks it.

    outcome  "arrived", "stopped" (for good, at an edge or on a step that cannot land) or
             "cycles" (back to a state it had, so going round for ever)
    steps    the steps taken; for "cycles", the steps before the state that comes back
    end      (x, y) where it stood then
    cycle    for "cycles" the period in steps; None otherwise
    path     an (N, 2) int64 array of the cells it stood on, [x, y]: the start, then one row per
             step (for a cycle, steps + cycle steps: the loop once round, as the recorder films
             it)
    trace    the step trace, exactly the recorder's trace.txt (and the program's standard output
             for its own walk)
    The first four are sweep.csv's fields of the same walk.
    """

    __slots__ = ()
    _fields = ("outcome", "steps", "end", "cycle", "path", "trace")

    def __new__(cls, outcome, steps, end, cycle, path, trace):
        return tuple.__new__(cls, (outcome, steps, end, cycle, path, trace))

    outcome = property(lambda self: self[0])
    steps = property(lambda self: self[1])
    end = property(lambda self: self[2])
    cycle = property(lambda self: self[3])
    path = property(lambda self: self[4])
    trace = property(lambda self: self[5])

    def __repr__(self):
        cycle = "" if self.cycle is None else f", cycle={self.cycle}"
        return (f"Walk(outcome={self.outcome!r}, steps={self.steps}, end={self.end}{cycle}, "
                f"path=<{len(self.path)} cells>)")


def walk(seed, start, target, patches=300, rule=None):
    """One walk from start toward target to its true end, in the seed's world with the walk's
    own two squares cleared, the last deviation heading starting at 360: exactly the walk
    quelvanos-record and quelvanos-sweep take. Returns a Walk (see help(quelvanos.Walk)):
    outcome, steps, end, cycle, path and trace.

    seed     the world's seed, 0 to 4294967295 (87 is the program's)
    start    (x, y), 0 to 599 each (the program's is (16, 300))
    target   (x, y), 0 to 599 each (the program's is (530, 280))
    patches  vegetation patches, 0 to 100000 (default 300, the program's)
    rule     the rule it walks by, as quelvanos-record --rule takes it: key=value pairs joined
             by commas (box=3-15 odd, step=1 to box + (box - 1) / 2, arrive=0-50,
             headings=slots|boxes, reversal=on|off, aim=forward|both, steer=on|off; a key left
             out keeps the program's value), or "program" (None, the default, is the program's)
    """
    args = ["--seed", _whole("seed", seed), "--start", _cell("start", start),
            "--target", _cell("target", target), "--patches", _whole("patches", patches)]
    if rule is not None:
        args += ["--rule", _rule(rule)]
    outcome, steps, end, period, path, trace = _quelvanos.walk(args)
    return Walk(outcome, steps, end, period if outcome == "cycles" else None, path, trace)


def sweep(vary="target", start=None, target=None, stride=None, seeds=None, patches=None,
          jobs=None, shard=None, rules=None, rule=None, pairs=None, distance=None):
    """Every walk of a sweep, walked to its end by quelvanos-sweep's own engine on every core,
    as the rows of its sweep.csv: a pandas DataFrame with the table's columns, values and dtypes
    exactly as pandas.read_csv("sweep.csv") gives them (a NumPy structured array where pandas
    is not installed). Rows in the table's order: patch count, then seed, then y, then x of the
    varied point.

    vary     "target" (default): every target from the start; "start": every start toward the
             target; "none": just the one walk; "pairs": random start-target pairs at a
             distance (with pairs and distance)
    start    (x, y) or "X,Y", 0 to 599 each (default (16, 300)); not with vary="start"
    target   (x, y) or "X,Y", 0 to 599 each (default (530, 280)); not with vary="target"
    stride   1 to 600 (default 10): the varied point's x and y run 0, S, 2S, ... up to 599:
             3,600 walks a world at 10, 90,000 at 2, 360,000 at 1
    seeds    the worlds' seeds, 0 to 4294967295: N (default 87), or range(A, B + 1) or "A-B":
             every seed from A to B, each its own world
    patches  the vegetation patches of each world, 0 to 100000: N (default 300), or
             range(A, B + 1, S), "A-B" or "A-B:S": every count from A to B, or A, A + S, ...
             up to B, "A-B:xF": A, A times F, ... (each rounded half up) up to B, or a list
             of these in increasing order ([0, 300, 1000], "0,50-12800:x2"); each count and
             seed is a world of its own
    jobs     threads, 1 to 4096 (default: every core it may run on); the rows are the same for
             any number
    shard    (k, n) or "K/N", 1 <= K <= N <= 1000000: only the K-th of N contiguous blocks of
             the rows, as --shard K/N
    rule     the rule the walks go by, as --rule takes it (see help(quelvanos.walk)); None,
             the default, is the program's
    rules    several rules, a list of them (or one, as text), as --rule given once for each:
             every rule walks the very same walks, the first (rule, when given, comes before
             them) the baseline; a world's rows by the first rule, then by the second, and so on
    pairs    with vary="pairs", the pairs drawn in each world, 1 to 1000000
    distance with vary="pairs", (a, b) or "A-B": each pair's straight-line distance in cells,
             from a to b, as quelvanos-sweep --distance draws them

    Columns: seed; start_x, start_y; target_x, target_y; outcome ("arrived", "stopped" for good,
    "cycles"); steps (for a cycle, the steps before the state that comes back); end_x, end_y;
    cycle (the period of a cycle, NaN otherwise, as read_csv reads the empty field); patches;
    length (the path in cells, to three decimals); vegetation (the vegetation stood on after
    each step); rule (the rule's canonical spelling, "program" for the program's).

    The walks run with the GIL released; Ctrl-C (KeyboardInterrupt) stops them at once. Bad
    arguments raise ValueError, worded as quelvanos-sweep's messages, or TypeError.
    """
    args = []
    if vary is not None:
        if not isinstance(vary, str):
            raise TypeError(f"vary takes one of target, start, none, pairs, not {type(vary).__name__}")
        args += ["--vary", vary]
    if start is not None:
        args += ["--start", _cell("start", start)]
    if target is not None:
        args += ["--target", _cell("target", target)]
    if stride is not None:
        args += ["--stride", _whole("stride", stride)]
    if seeds is not None:
        text = _series("seeds", seeds, allow_step=False)
        args += ["--seeds" if "-" in text.lstrip("-") else "--seed", text]
    if patches is not None:
        args += ["--patches", _counts("patches", patches)]
    if pairs is not None:
        args += ["--pairs", _whole("pairs", pairs)]
    if distance is not None:
        if isinstance(distance, (tuple, list)) and len(distance) == 2:
            distance = f"{_whole('distance', distance[0])}-{_whole('distance', distance[1])}"
        elif not isinstance(distance, str):
            raise TypeError(f"distance takes (a, b) or 'A-B', not {type(distance).__name__}")
        args += ["--distance", distance]
    if jobs is not None:
        args += ["--jobs", _whole("jobs", jobs)]
    if shard is not None:
        args += ["--shard", _shard(shard)]
    if rule is not None:
        args += ["--rule", _rule(rule)]
    if rules is not None:
        for r in _rules(rules):
            args += ["--rules", r]
    columns = _quelvanos.sweep(args)
    ran, asked = columns["threads"], columns["threads_asked"]
    if ran < asked:
        _warnings.warn(f"{asked} threads asked for, {ran} could start: the sweep ran on {ran}",
                       RuntimeWarning, stacklevel=2)
    integers = columns["integers"]
    outcome = _OUTCOMES[columns["outcome"]]
    cycle = columns["cycle"]
    length = columns["length"]
    # Each row's rule by its spelling, as read_csv reads the field.
    rule = _np.array(columns["rules"], dtype=object)[columns["rule"]]
    # read_csv reads a column without an empty field as whole numbers.
    if len(cycle) and not _np.isnan(cycle).any():
        cycle = cycle.astype(_np.int64)
    try:
        import pandas
    except ImportError:
        # Text as wide as its longest value.
        width = max((len(r) for r in rule), default=1)
        kinds = {"outcome": "U7", "cycle": cycle.dtype, "length": _np.float64, "rule": f"U{width}"}
        table = _np.empty(len(outcome), dtype=[(name, kinds.get(name, _np.int64))
                                               for name in COLUMNS])
        for i, name in enumerate(_INTEGERS):
            table[name] = integers[i]
        table["outcome"], table["cycle"] = outcome, cycle
        table["length"], table["rule"] = length, rule
        return table
    # The whole numbers stay the block they were walked into; the other two join it.
    table = pandas.DataFrame(integers.T, columns=list(_INTEGERS), copy=False)
    table.insert(COLUMNS.index("outcome"), "outcome", outcome)
    table.insert(COLUMNS.index("cycle"), "cycle", cycle)
    table.insert(COLUMNS.index("length"), "length", length)
    table.insert(COLUMNS.index("rule"), "rule", rule)
    return table
