#!/usr/bin/env bash
# A hand build on a machine without Google Benchmark: configuring must succeed, skipping the
# benchmarks with a one-line notice, unless they were asked for by name. Without pybind11 it
# succeeds too, without the Python module, and says so in one line.
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The library is hidden from CMake, as on a machine that lacks it.
hide=-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON

out=$(cmake -S "$source_dir" -B "$scratch/auto" "$hide" -DQUELVANOS_TESTS=OFF 2>&1) ||
  { echo "configure failed without Google Benchmark: $out" >&2; exit 1; }
notices=$(grep -c 'Google Benchmark not found' <<<"$out" || true)
[ "$notices" -eq 1 ] || { echo "expected one notice, got $notices: $out" >&2; exit 1; }
grep -q 'quelvanos_bench' "$scratch/auto/CMakeCache.txt" "$scratch/auto/build.ninja" \
  "$scratch/auto/Makefile" 2>/dev/null && { echo "benchmarks configured anyway" >&2; exit 1; }

if cmake -S "$source_dir" -B "$scratch/on" "$hide" -DQUELVANOS_TESTS=OFF -DQUELVANOS_BENCH=ON \
  >"$scratch/on.log" 2>&1; then
  echo "asked for by name, missing benchmarks must fail the configure" >&2
  exit 1
fi
out=$(cmake -S "$source_dir" -B "$scratch/nopython" -DCMAKE_DISABLE_FIND_PACKAGE_pybind11=ON \
  -DQUELVANOS_TESTS=OFF -DQUELVANOS_BENCH=OFF 2>&1) ||
  { echo "configure failed without pybind11: $out" >&2; exit 1; }
notices=$(grep -c 'building without the Python module' <<<"$out" || true)
[ "$notices" -eq 1 ] || { echo "expected one notice of the Python module, got $notices: $out" >&2; exit 1; }
grep -q 'quelvanos_python' "$scratch/nopython/build.ninja" "$scratch/nopython/Makefile" 2>/dev/null &&
  { echo "the Python module configured without pybind11" >&2; exit 1; }
echo "configure test: ok"
