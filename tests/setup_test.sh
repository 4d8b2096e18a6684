#!/usr/bin/env bash
# scripts/setup as a user without root: with no sudo it names what is missing and the exact
# command to run as root; with sudo it hands DEBIAN_FRONTEND to apt through it.
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
mkdir "$scratch/bin"
for c in bash env id dpkg-query; do ln -s "$(command -v "$c")" "$scratch/bin/$c"; done
# A copy the other user can read, wherever the checkout lives (/root is not readable by nobody).
cp "$source_dir/scripts/setup" "$scratch/setup"
chmod 755 "$scratch/setup"
missing=no-such-package-quelvanos

# As root, the checks run as nobody; otherwise as ourselves, who are not root either.
as_user=()
if [ "$(id -u)" -eq 0 ]; then as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi

echo "setup test: no sudo on PATH"
status=0
out=$("${as_user[@]}" env -i PATH="$scratch/bin" bash "$scratch/setup" "$missing" bash 2>&1) ||
  status=$?
[ "$status" -eq 1 ] || { echo "expected status 1, got $status: $out" >&2; exit 1; }
grep -qxF "  apt-get update && apt-get install -y --no-install-recommends $missing" <<<"$out" ||
  { echo "no install line to run as root in: $out" >&2; exit 1; }
grep -q "missing: $missing\$" <<<"$out" || { echo "bash is installed, only $missing is missing: $out" >&2; exit 1; }

echo "setup test: sudo on PATH (a stand-in that records how it was called)"
cat >"$scratch/bin/sudo" <<STUB
#!$(command -v bash)
echo "\$*" >>"$scratch/sudo.log"
STUB
chmod 755 "$scratch/bin/sudo"
touch "$scratch/sudo.log"
chmod 666 "$scratch/sudo.log"
"${as_user[@]}" env -i PATH="$scratch/bin" bash "$scratch/setup" "$missing" >/dev/null
grep -qx "env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing" \
  "$scratch/sudo.log" || { echo "apt was not given the frontend: $(cat "$scratch/sudo.log")" >&2; exit 1; }
echo "setup test: ok"
