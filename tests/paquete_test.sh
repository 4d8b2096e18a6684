#!/usr/bin/env bash
# Installs this build into a scratch prefix, then makes the Debian package with scripts/package,
# unpacks it into a scratch root and runs the unpacked programs: the walk must be the reference.
set -euo pipefail
build=$1
source=$2
scratch=$(mktemp -d)
prog_pid=""
cleanup() {
  [ -n "$prog_pid" ] && kill -9 "$prog_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

echo "package test: cmake --install into $scratch/root"
cmake --install "$build" --prefix "$scratch/root" >/dev/null
for f in bin/quelvanos bin/quelvanos-record bin/quelvanos-sweep share/applications/quelvanos.desktop \
  share/icons/hicolor/scalable/apps/quelvanos.svg; do
  [ -e "$scratch/root/$f" ] || { echo "missing after install: $f" >&2; exit 1; }
done
[ -x "$scratch/root/bin/quelvanos" ] || { echo "bin/quelvanos is not executable" >&2; exit 1; }
grep -qx 'Exec=quelvanos' "$scratch/root/share/applications/quelvanos.desktop"
grep -qx 'Terminal=false' "$scratch/root/share/applications/quelvanos.desktop"
desktop-file-validate "$scratch/root/share/applications/quelvanos.desktop"

echo "package test: scripts/package"
deb=$(QUELVANOS_PACKAGE_DIR="$scratch/package-build" "$source/scripts/package" 2>"$scratch/package.log" | tail -n 1) ||
  { cat "$scratch/package.log" >&2; exit 1; }
[ -f "$deb" ] || { echo "scripts/package printed no package path: '$deb'" >&2; exit 1; }
[ "$(dpkg-deb -f "$deb" Package)" = quelvanos ]
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/quelvanos ./usr/bin/quelvanos-record ./usr/bin/quelvanos-sweep ./usr/share/applications/quelvanos.desktop; do
  grep -q " $f\$" <<<"$contents" || { echo "package lacks $f" >&2; echo "$contents" >&2; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
# Versioned dependencies found from the binaries: SDL 1.2, giflib and the sweep's libpng among them.
for lib in 'libsdl1.2debian (>= ' 'libgif7 (>= ' 'libpng16-16 (>= ' 'libc6 (>= '; do
  grep -qF "$lib" <<<"$depends" || { echo "package does not depend on ${lib%% *}: $depends" >&2; exit 1; }
done
category=$(grep '^Categories=' "$source/packaging/quelvanos.desktop" | cut -d= -f2 | cut -d';' -f1)
section=$(dpkg-deb -f "$deb" Section)
[ "$section" = "${category,,}" ] ||
  { echo "section $section does not agree with the desktop category $category" >&2; exit 1; }

echo "package test: the unpacked programs"
dpkg-deb -x "$deb" "$scratch/unpacked"
SDL_VIDEODRIVER=dummy "$scratch/unpacked/usr/bin/quelvanos" >"$scratch/trace.txt" 2>/dev/null &
prog_pid=$!
for _ in $(seq 600); do
  grep -q '_chegou_no_fim_' "$scratch/trace.txt" && break
  sleep 0.05
done
sleep 0.2
kill -9 "$prog_pid"
wait "$prog_pid" 2>/dev/null || true
prog_pid=""
cmp "$scratch/trace.txt" "$source/tests/data/trace.txt" ||
  { echo "the unpacked program's walk differs from the reference" >&2; exit 1; }
mkdir "$scratch/recording"
"$scratch/unpacked/usr/bin/quelvanos-record" --out "$scratch/recording" >/dev/null
cmp "$scratch/recording/trace.txt" "$source/tests/data/trace.txt" ||
  { echo "the unpacked recorder's trace differs from the reference" >&2; exit 1; }
# The unpacked sweep: the program's own walk as its one row, and its map from a small sweep.
mkdir "$scratch/sweep"
"$scratch/unpacked/usr/bin/quelvanos-sweep" --vary none --out "$scratch/sweep" >"$scratch/sweep.out"
expected='87,16,300,530,280,arrived,134,525,281,,300'
[ "$(sed -n 2p "$scratch/sweep/sweep.csv")" = "$expected" ] && [ "$(wc -l <"$scratch/sweep/sweep.csv")" = 2 ] ||
  { echo "the unpacked sweep's row is not the program's walk:" >&2; cat "$scratch/sweep/sweep.csv" >&2; exit 1; }
grep -q '^quelvanos-sweep: 1 walks: 1 arrived, 0 stopped, 0 cycles; median steps of the arrivals 134; ' \
  "$scratch/sweep.out" || { echo "the unpacked sweep's summary: $(cat "$scratch/sweep.out")" >&2; exit 1; }
# A small sweep of three worlds: every file as the build's own sweep writes it.
mkdir "$scratch/sweep-build"
"$scratch/unpacked/usr/bin/quelvanos-sweep" --stride 100 --seeds 86-88 --jobs 2 --out "$scratch/sweep" >/dev/null
"$build/quelvanos-sweep" --stride 100 --seeds 86-88 --jobs 1 --out "$scratch/sweep-build" >/dev/null
for f in sweep.csv sweep.png sweep.html; do
  cmp "$scratch/sweep/$f" "$scratch/sweep-build/$f" ||
    { echo "the unpacked sweep's $f differs from the build's" >&2; exit 1; }
done
echo "package test: ok ($(basename "$deb"): $(dpkg-deb -f "$deb" Version), depends: $depends)"
