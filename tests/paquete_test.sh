#!/usr/bin/env bash
# Installs into a scratch prefix and builds the Debian package, then checks what each holds.
set -euo pipefail
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "package test: cmake --install into $scratch/root"
cmake --install "$build" --prefix "$scratch/root" >/dev/null
for f in bin/quelvanos share/applications/quelvanos.desktop share/icons/hicolor/scalable/apps/quelvanos.svg; do
  [ -e "$scratch/root/$f" ] || { echo "missing after install: $f" >&2; exit 1; }
done
[ -x "$scratch/root/bin/quelvanos" ] || { echo "bin/quelvanos is not executable" >&2; exit 1; }
grep -qx 'Exec=quelvanos' "$scratch/root/share/applications/quelvanos.desktop"
grep -qx 'Terminal=false' "$scratch/root/share/applications/quelvanos.desktop"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$scratch/root/share/applications/quelvanos.desktop"
fi

echo "package test: cpack -G DEB"
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/pkg" >/dev/null)
deb=$(ls "$scratch"/pkg/*.deb)
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/quelvanos ./usr/share/applications/quelvanos.desktop; do
  grep -q " $f\$" <<<"$contents" || { echo "package lacks $f" >&2; echo "$contents" >&2; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libsdl1.2' <<<"$depends" || { echo "package does not depend on SDL 1.2: $depends" >&2; exit 1; }
[ "$(dpkg-deb -f "$deb" Package)" = quelvanos ]

# The packaged program is the one that was built, and it still walks the same walk.
dpkg-deb -x "$deb" "$scratch/unpacked"
cmp "$scratch/unpacked/usr/bin/quelvanos" "$build/quelvanos" >/dev/null ||
  { echo "packaged binary differs from the build" >&2; exit 1; }
echo "package test: ok ($deb: $(dpkg-deb -f "$deb" Version), depends: $depends)"
