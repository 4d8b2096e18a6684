#!/usr/bin/env bash
# The built package installed by apt into a minimal Debian 12 root of its own, with nothing but its
# own dependencies, and each installed program run there: without a display, on the dummy driver,
# the recorder, the sweep; and the program on the classic SDL 1.2 that takes over a terminal.
set -euo pipefail
deb=$1
build=$2
source=$3
[ -f "$deb" ] || { echo "no package at $deb: run the package test first (ctest -R '^package$')" >&2; exit 1; }
command -v mmdebstrap >/dev/null ||
  { echo "mmdebstrap is not installed: scripts/setup installs it" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# What the root is checked against, made here by this build.
mkdir "$scratch/in" "$scratch/in/sweep"
cp "$deb" "$scratch/in/quelvanos.deb"
cp "$source/tests/data/trace.txt" "$scratch/in/trace.txt"
LSAN_OPTIONS=detect_leaks=0 "$build/quelvanos-sweep" --stride 100 --seeds 86-88 --jobs 1 \
  --out "$scratch/in/sweep" >/dev/null

cat >"$scratch/in/check.sh" <<'CHECK'
set -euo pipefail
cd /tmp/in
fail() { echo "installed package: $*" >&2; exit 1; }
apt-get install -y -q --no-install-recommends ./quelvanos.deb >/tmp/apt.log 2>&1 ||
  { tail -n 20 /tmp/apt.log >&2; fail "apt-get could not install the package"; }
# The media library the program is built and tested with, and not the classic one.
state() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true; }
[[ "$(state libsdl1.2-compat-shim)" == *"ok installed"* ]] || fail "libsdl1.2-compat-shim is not installed"
[[ "$(state libsdl1.2debian)" != *"ok installed"* ]] || fail "the classic libsdl1.2debian was installed"
clean=(env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8)

echo "installed package: no display"
status=0
"${clean[@]}" timeout 20 quelvanos </dev/null >out.txt 2>err.txt || status=$?
[ "$status" -eq 1 ] || fail "without a display the program ended with status $status: $(cat out.txt err.txt)"
grep -q $'^Imposs\xEDvel iniciar o SDL: no display' out.txt || fail "without a display: $(cat out.txt)"
[ ! -s err.txt ] || fail "without a display the program wrote to stderr: $(cat err.txt)"

echo "installed package: the dummy driver"
"${clean[@]}" SDL_VIDEODRIVER=dummy quelvanos >trace.out 2>err.txt &
pid=$!
for _ in $(seq 600); do
  grep -q '_chegou_no_fim_' trace.out && break
  sleep 0.05
done
sleep 0.2
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
cmp trace.out trace.txt || fail "the installed program's walk differs from the reference"
[ ! -s err.txt ] || fail "on the dummy driver the program wrote to stderr: $(cat err.txt)"

echo "installed package: the recorder"
mkdir rec
"${clean[@]}" quelvanos-record --out rec >/dev/null
cmp rec/trace.txt trace.txt || fail "the installed recorder's trace differs from the reference"
for f in walk.gif walk.csv walk.html; do [ -s "rec/$f" ] || fail "the recorder wrote no $f"; done

echo "installed package: the sweep"
mkdir sw
"${clean[@]}" quelvanos-sweep --stride 100 --seeds 86-88 --jobs 2 --out sw >/dev/null
for f in sweep.csv sweep.png sweep.html; do
  cmp "sw/$f" "sweep/$f" || fail "the installed sweep's $f differs from the build's"
done

# The classic SDL 1.2 beside it, in a folder of its own: with no display that answers, it falls to
# a text-mode driver. That is no display either: said at once, not a terminal taken over.
echo "installed package: on the classic SDL 1.2"
apt-get install -y -q --no-install-recommends libasound2 libcaca0 libpulse0 libx11-6 libxext6 \
  >/tmp/apt.log 2>&1 || { tail -n 20 /tmp/apt.log >&2; fail "the classic SDL's libraries did not install"; }
(cd /tmp && apt-get download -q libsdl1.2debian >/tmp/apt.log 2>&1) ||
  { tail -n 20 /tmp/apt.log >&2; fail "apt-get download libsdl1.2debian failed"; }
dpkg-deb -x /tmp/libsdl1.2debian_*.deb classic
lib=$(dirname "$(find classic -name 'libSDL-1.2.so.0*' | head -n 1)")
status=0
"${clean[@]}" LD_LIBRARY_PATH="$PWD/$lib" DISPLAY=:5987 TERM=xterm timeout 20 quelvanos \
  </dev/null >out.txt 2>err.txt || status=$?
[ "$status" -eq 1 ] || fail "on the classic SDL the program ended with status $status: $(head -c 300 out.txt)"
grep -q $'^Imposs\xEDvel iniciar o SDL: no display' out.txt ||
  fail "on the classic SDL, no display: $(head -c 300 out.txt)"
echo "installed package: ok"
CHECK

# A minimal root from the same archive as this machine's, the package installed by apt with only
# its own dependencies, the checks run inside it. mmdebstrap mounts /proc, /sys and /dev for the
# hooks and takes them down again, whatever happens.
sources=$scratch/sources
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  cp /etc/apt/sources.list.d/debian.sources "$sources"
else
  echo "deb http://deb.debian.org/debian bookworm main" >"$sources"
fi
echo "installed package: a minimal Debian 12 root (mmdebstrap)"
if ! mmdebstrap --variant=apt --mode=root --quiet --format=directory \
  --customize-hook="copy-in $scratch/in /tmp" \
  --customize-hook='chroot "$1" bash /tmp/in/check.sh' \
  bookworm "$scratch/root" - <"$sources" >"$scratch/log" 2>&1; then
  tail -n 30 "$scratch/log" >&2
  echo "installed package: failed (the lines above)" >&2
  exit 1
fi
grep '^installed package: ' "$scratch/log"
