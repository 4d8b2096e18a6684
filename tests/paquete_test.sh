#!/usr/bin/env bash
# Installs this build into a scratch prefix, then makes the Debian package with scripts/package,
# unpacks it into a scratch root and runs the unpacked programs: the walk must be the reference.
set -euo pipefail
build=$1
source=$2
# Where the package is kept for the test that installs it in a root of its own, when given.
keep=${3:-}
scratch=$(mktemp -d)
prog_pid=""
cleanup() {
  [ -n "$prog_pid" ] && kill -9 "$prog_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

echo "package test: cmake --install into $scratch/root"
cmake --install "$build" --prefix "$scratch/root" >/dev/null
installed=(bin/quelvanos bin/quelvanos-record bin/quelvanos-sweep share/applications/quelvanos.desktop
  share/icons/hicolor/scalable/apps/quelvanos.svg share/metainfo/org.example.quelvanos.metainfo.xml
  share/man/man1/quelvanos.1 share/man/man1/quelvanos-record.1 share/man/man1/quelvanos-sweep.1
  share/bash-completion/completions/quelvanos-record share/bash-completion/completions/quelvanos-sweep)
for f in "${installed[@]}"; do
  [ -e "$scratch/root/$f" ] || { echo "missing after install: $f" >&2; exit 1; }
done
[ -x "$scratch/root/bin/quelvanos" ] || { echo "bin/quelvanos is not executable" >&2; exit 1; }
# The Python module, where Debian's Python looks under such a prefix, imports from there and walks
# the program's walk.
pydir=$(/usr/bin/python3 -c 'import sys; print("lib/python%d.%d/dist-packages" % sys.version_info[:2])')
if [ -e "$build/python/quelvanos/__init__.py" ]; then
  PYTHONPATH="$scratch/root/$pydir" /usr/bin/python3 -c '
import sys, quelvanos
assert quelvanos.__file__.startswith(sys.argv[1]), quelvanos.__file__
assert quelvanos.walk(87, (16, 300), (530, 280)).trace == open(sys.argv[2]).read()
' "$scratch/root/$pydir/quelvanos/" "$source/tests/data/trace.txt" ||
    { echo "the installed Python module in $scratch/root/$pydir does not import or walk" >&2; exit 1; }
fi
grep -qx 'Exec=quelvanos' "$scratch/root/share/applications/quelvanos.desktop"
grep -qx 'Terminal=false' "$scratch/root/share/applications/quelvanos.desktop"
desktop-file-validate "$scratch/root/share/applications/quelvanos.desktop"
# Software centres list the program from its metainfo: valid, with nothing for even a pedantic
# validator to say, and launching the desktop entry that is installed.
metainfo="$scratch/root/share/metainfo/org.example.quelvanos.metainfo.xml"
said=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1) ||
  { echo "appstreamcli validate refuses the metainfo: $said" >&2; exit 1; }
grep -qE '^[IWEP]: ' <<<"$said" && { echo "appstreamcli validate --pedantic has things to say: $said" >&2; exit 1; }
grep -q '<launchable type="desktop-id">quelvanos.desktop</launchable>' "$metainfo"

echo "package test: scripts/package"
deb=$(QUELVANOS_PACKAGE_DIR="$scratch/package-build" "$source/scripts/package" 2>"$scratch/package.log" | tail -n 1) ||
  { cat "$scratch/package.log" >&2; exit 1; }
[ -f "$deb" ] || { echo "scripts/package printed no package path: '$deb'" >&2; exit 1; }
[ "$(dpkg-deb -f "$deb" Package)" = quelvanos ]
if [ -n "$keep" ]; then cp "$deb" "$keep"; fi
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/quelvanos ./usr/bin/quelvanos-record ./usr/bin/quelvanos-sweep \
  ./usr/share/applications/quelvanos.desktop ./usr/share/metainfo/org.example.quelvanos.metainfo.xml \
  ./usr/share/man/man1/quelvanos.1.gz ./usr/share/man/man1/quelvanos-record.1.gz \
  ./usr/share/man/man1/quelvanos-sweep.1.gz ./usr/share/bash-completion/completions/quelvanos-record \
  ./usr/share/bash-completion/completions/quelvanos-sweep ./usr/share/doc/quelvanos/copyright \
  ./usr/share/doc/quelvanos/changelog.gz; do
  grep -q " $f\$" <<<"$contents" || { echo "package lacks $f" >&2; echo "$contents" >&2; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
# Versioned dependencies found from the binaries: SDL 1.2 (the compatibility layer the programs are
# built and tested with, never the classic library), giflib, and the sweep's libpng, libzstd and zlib.
grep -q 'libsdl1.2debian' <<<"$depends" &&
  { echo "the package depends on the classic SDL 1.2, not the one it is tested with: $depends" >&2; exit 1; }
for lib in 'libsdl1.2-compat-shim (>= 1.2.60)' 'libgif7 (>= ' 'libpng16-16 (>= ' 'libzstd1 (>= ' 'zlib1g (>= ' 'libc6 (>= '; do
  grep -qF "$lib" <<<"$depends" || { echo "package does not depend on ${lib%% *}: $depends" >&2; exit 1; }
done
category=$(grep '^Categories=' "$source/packaging/quelvanos.desktop" | cut -d= -f2 | cut -d';' -f1)
section=$(dpkg-deb -f "$deb" Section)
[ "$section" = "${category,,}" ] ||
  { echo "section $section does not agree with the desktop category $category" >&2; exit 1; }

# The Python module as a package of its own, for Debian's Python, depending on it and on NumPy.
pydeb="$(dirname "$deb")/python3-quelvanos_$(dpkg-deb -f "$deb" Version)_$(dpkg-deb -f "$deb" Architecture).deb"
[ -f "$pydeb" ] || { echo "no python3-quelvanos package beside the package" >&2; exit 1; }
pycontents=$(dpkg-deb -c "$pydeb")
for f in ./usr/lib/python3/dist-packages/quelvanos/__init__.py \
  "./usr/lib/python3/dist-packages/quelvanos/_quelvanos$(/usr/bin/python3 -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')" \
  ./usr/share/doc/python3-quelvanos/copyright; do
  grep -qF " $f" <<<"$pycontents" || { echo "python3-quelvanos lacks $f" >&2; echo "$pycontents" >&2; exit 1; }
done
grep -q python <<<"$contents" && { echo "the quelvanos package holds Python files: $contents" >&2; exit 1; }
pydepends=$(dpkg-deb -f "$pydeb" Depends)
for dep in 'python3-numpy' 'python3 (>= 3.11~)' 'libstdc++6 (>= '; do
  grep -qF "$dep" <<<"$pydepends" || { echo "python3-quelvanos does not depend on $dep: $pydepends" >&2; exit 1; }
done
[ "$(dpkg-deb -f "$pydeb" Section)" = python ] || { echo "python3-quelvanos is not in section python" >&2; exit 1; }

# The package by Debian's own judges: lintian, even pedantic, has nothing to say about the
# packages and their .changes (tags only; an override needs a comment saying why), and every
# program has the hardening hardening-check asks for. Control-flow protection is not asked:
# Debian 12's C start files are built without it, so no program linked here can have it.
changes="${deb%.deb}.changes"
[ -f "$changes" ] || { echo "no $changes beside the package" >&2; exit 1; }
ls "$(dirname "$deb")"/quelvanos-dbgsym_*.deb >/dev/null ||
  { echo "no -dbgsym package beside the package" >&2; exit 1; }
grep -q '^Architecture: source ' "$changes" ||
  { echo "the .changes holds no source package: $(grep '^Architecture' "$changes")" >&2; exit 1; }
# lintian leaves caches of its own in TMPDIR: they go with the scratch folder.
mkdir "$scratch/lintian-tmp"
said=$(TMPDIR="$scratch/lintian-tmp" lintian --pedantic --display-info --display-experimental \
  --tag-display-limit 0 "$changes" 2>/dev/null) || true
[ -z "$said" ] || { echo "lintian --pedantic has things to say:" >&2; echo "$said" >&2; exit 1; }
dpkg-deb -x "$deb" "$scratch/unpacked"
for p in quelvanos quelvanos-record quelvanos-sweep; do
  hardening-check --nocfprotection "$scratch/unpacked/usr/bin/$p" >"$scratch/hardening.txt" ||
    { cat "$scratch/hardening.txt" >&2; echo "hardening-check fails $p" >&2; exit 1; }
  # Plain, it fails for that one check alone, as the docs say.
  if hardening-check "$scratch/unpacked/usr/bin/$p" >"$scratch/hardening.txt"; then
    echo "plain hardening-check passes $p: the docs say it cannot" >&2; exit 1
  fi
  failing=$(grep -v -e ': yes' -e ': unknown' -e ':$' "$scratch/hardening.txt" || true)
  grep -q '^ Control flow integrity: no' <<<"$failing" && [ "$(wc -l <<<"$failing")" -eq 1 ] ||
    { echo "plain hardening-check of $p fails for more than control-flow protection:" >&2; echo "$failing" >&2; exit 1; }
done
# Stripped, with the symbols in the -dbgsym package under each program's build id.
file "$scratch/unpacked/usr/bin/quelvanos" | grep -q ', stripped' ||
  { echo "the packaged program is not stripped: $(file "$scratch/unpacked/usr/bin/quelvanos")" >&2; exit 1; }

# One version everywhere: CMake's project, the package's (debian/changelog), the metainfo's
# newest release and the footer of each man page.
version=$(sed -n 's/^project(quelvanos VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
[ -n "$version" ] || { echo "no project version in CMakeLists.txt" >&2; exit 1; }
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
  { echo "the package is $(dpkg-deb -f "$deb" Version), the project $version (debian/changelog)" >&2; exit 1; }
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[ "$newest" = "$version" ] ||
  { echo "the metainfo's newest release is '$newest', the project $version" >&2; exit 1; }
for p in quelvanos-record quelvanos-sweep; do
  said=$("$scratch/unpacked/usr/bin/$p" --version)
  [ "$said" = "$p $version" ] || { echo "$p --version says '$said', not '$p $version'" >&2; exit 1; }
done
for p in quelvanos quelvanos-record quelvanos-sweep; do
  grep -q "^\.TH .* \"Quelvanos $version\"" "$scratch/root/share/man/man1/$p.1" ||
    { echo "the man page of $p is not of Quelvanos $version: $(grep '^\.TH' "$scratch/root/share/man/man1/$p.1")" >&2; exit 1; }
done

echo "package test: the unpacked programs"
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
# The hardened build walks as this build does on walks that stop and cycle too, to the byte.
for target in 10,10 90,30 599,0; do
  mkdir "$scratch/hardened-$target" "$scratch/build-$target"
  "$scratch/unpacked/usr/bin/quelvanos-record" --target "$target" --out "$scratch/hardened-$target" >/dev/null
  LSAN_OPTIONS=detect_leaks=0 "$build/quelvanos-record" --target "$target" --out "$scratch/build-$target" >/dev/null
  for f in trace.txt walk.csv walk.gif; do
    cmp "$scratch/hardened-$target/$f" "$scratch/build-$target/$f" ||
      { echo "toward $target the hardened recorder's $f differs from the build's" >&2; exit 1; }
  done
done
# The unpacked sweep: the program's own walk as its one row, and its map from a small sweep.
mkdir "$scratch/sweep"
"$scratch/unpacked/usr/bin/quelvanos-sweep" --vary none --out "$scratch/sweep" >"$scratch/sweep.out"
expected='87,16,300,530,280,arrived,134,525,281,,300'
[ "$(sed -n 2p "$scratch/sweep/sweep.csv")" = "$expected" ] && [ "$(wc -l <"$scratch/sweep/sweep.csv")" = 2 ] ||
  { echo "the unpacked sweep's row is not the program's walk:" >&2; cat "$scratch/sweep/sweep.csv" >&2; exit 1; }
grep -q '^quelvanos-sweep: 1 walk: 1 arrived, 0 stopped, 0 cycles; median steps of the arrivals 134; ' \
  "$scratch/sweep.out" || { echo "the unpacked sweep's summary: $(cat "$scratch/sweep.out")" >&2; exit 1; }
# A small sweep of three worlds: every file as the build's own sweep writes it.
mkdir "$scratch/sweep-build"
"$scratch/unpacked/usr/bin/quelvanos-sweep" --stride 100 --seeds 86-88 --jobs 2 --out "$scratch/sweep" >/dev/null
"$build/quelvanos-sweep" --stride 100 --seeds 86-88 --jobs 1 --out "$scratch/sweep-build" >/dev/null
for f in sweep.csv sweep.png sweep.html; do
  cmp "$scratch/sweep/$f" "$scratch/sweep-build/$f" ||
    { echo "the unpacked sweep's $f differs from the build's" >&2; exit 1; }
done
# The unpacked module under Debian's Python: the program's walk, and the unpacked sweep's rows.
dpkg-deb -x "$pydeb" "$scratch/unpacked-python"
PYTHONPATH="$scratch/unpacked-python/usr/lib/python3/dist-packages" /usr/bin/python3 -c '
import sys, pandas, quelvanos
assert quelvanos.__file__.startswith(sys.argv[1]), quelvanos.__file__
assert quelvanos.walk(87, (16, 300), (530, 280)).trace == open(sys.argv[2]).read()
pandas.testing.assert_frame_equal(quelvanos.sweep(stride=100, seeds="86-88"), pandas.read_csv(sys.argv[3]))
' "$scratch/unpacked-python/" "$source/tests/data/trace.txt" "$scratch/sweep/sweep.csv" ||
  { echo "the unpacked Python module does not walk as the programs do" >&2; exit 1; }
echo "package test: ok ($(basename "$deb"): $(dpkg-deb -f "$deb" Version), depends: $depends)"
