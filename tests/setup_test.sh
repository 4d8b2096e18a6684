#!/usr/bin/env bash
# scripts/setup as a user without root: with no sudo it names what is missing and the exact
# command to run as root; with sudo it hands DEBIAN_FRONTEND to apt through it.
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
mkdir "$scratch/bin"
for c in bash env id dpkg-query mktemp rm tail grep sed seq wc paste; do ln -s "$(command -v "$c")" "$scratch/bin/$c"; done
# A copy the other user can read, wherever the checkout lives (/root is not readable by nobody).
cp "$source_dir/scripts/setup" "$scratch/setup"
chmod 755 "$scratch/setup"
missing=no-such-package-quelvanos

# As root, the checks run as nobody; otherwise as ourselves, who are not root either.
as_user=()
if [ "$(id -u)" -eq 0 ]; then as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi

echo "setup test: the package lists"
# scripts/package builds by debian/control: every build dependency it names, and build-essential,
# which dpkg-buildpackage requires of every package, must be in setup's --package list, and all of
# them in the full list, or the first scripts/test on a fresh machine stops at the package.
mapfile -t package_list < <(bash "$source_dir/scripts/setup" --list --package)
mapfile -t full_list < <(bash "$source_dir/scripts/setup" --list)
build_depends=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$source_dir/debian/control" | sed '$d' |
  sed 's/^Build-Depends://' | tr ',' '\n' | sed 's/([^)]*)//; s/ //g; /^$/d; s/^debhelper-compat$/debhelper/')
# (Membership is asked of a here-string: grep -q quitting early would break a pipe's writer.)
for p in build-essential $build_depends; do
  grep -qx "$p" <<<"$(printf '%s\n' "${package_list[@]}")" ||
    { echo "setup --package does not install $p, which scripts/package needs" >&2; exit 1; }
done
for set in --run --package --web; do
  for p in $(bash "$source_dir/scripts/setup" --list "$set"); do
    grep -qx "$p" <<<"$(printf '%s\n' "${full_list[@]}")" ||
      { echo "setup's full list lacks $p of its $set list" >&2; exit 1; }
  done
done
for set in --run --package --web ""; do
  twice=$(bash "$source_dir/scripts/setup" --list $set | sort | uniq -d)
  [ -z "$twice" ] || { echo "setup's list ${set:-(all)} names $twice more than once" >&2; exit 1; }
done

echo "setup test: no sudo on PATH"
status=0
out=$("${as_user[@]}" env -i PATH="$scratch/bin" bash "$scratch/setup" "$missing" bash 2>&1) ||
  status=$?
[ "$status" -eq 1 ] || { echo "expected status 1, got $status: $out" >&2; exit 1; }
grep -qxF "  apt-get update && apt-get install -y --no-install-recommends $missing" <<<"$out" ||
  { echo "no install line to run as root in: $out" >&2; exit 1; }
grep -q "missing: $missing\$" <<<"$out" || { echo "bash is installed, only $missing is missing: $out" >&2; exit 1; }

echo "setup test: sudo on PATH (a stand-in that records how it was called)"
# Like apt, it is chatty: hundreds of lines; with $scratch/fail present the install fails.
cat >"$scratch/bin/sudo" <<STUB
#!$(command -v bash)
echo "\$*" >>"$scratch/sudo.log"
case "\$*" in *--print-uris*)
  echo "Need to get 12.3 MB of archives."
  echo "After this operation, 45.6 MB of additional disk space will be used."
  exit 0 ;;
esac
for i in \$(seq 300); do echo "Get:\$i http://deb.example/ package \$i"; done
case "\$*" in *install*)
  if [ -e "$scratch/fail" ]; then echo "E: Unable to locate package $missing"; exit 100; fi
  echo "0 upgraded, 1 newly installed, 0 to remove and 0 not upgraded." ;;
esac
STUB
chmod 755 "$scratch/bin/sudo"
touch "$scratch/sudo.log"
chmod 666 "$scratch/sudo.log"
out=$("${as_user[@]}" env -i PATH="$scratch/bin" bash "$scratch/setup" "$missing" 2>&1)
[ "$(wc -l <<<"$out")" -le 5 ] || { echo "the installer's lines must stay out of sight: $out" >&2; exit 1; }
grep -qx "setup: 0 upgraded, 1 newly installed, 0 to remove and 0 not upgraded." <<<"$out" ||
  { echo "no one-line summary in: $out" >&2; exit 1; }
# What it costs is said before the install, in apt's figures, asked of apt in English.
grep -qx "setup: installing $missing (12.3 MB to download, 45.6 MB on disk)" <<<"$out" ||
  { echo "no download size before the install in: $out" >&2; exit 1; }
grep -qx "env DEBIAN_FRONTEND=noninteractive env LC_ALL=C apt-get install -y -q --no-install-recommends --print-uris $missing" \
  "$scratch/sudo.log" || { echo "the size was not asked of apt: $(cat "$scratch/sudo.log")" >&2; exit 1; }
[ "$(grep -n -- --print-uris "$scratch/sudo.log" | cut -d: -f1)" -lt \
  "$(grep -n -- 'install -y -q --no-install-recommends no-such' "$scratch/sudo.log" | cut -d: -f1)" ] ||
  { echo "the size must be asked before the install: $(cat "$scratch/sudo.log")" >&2; exit 1; }
grep -qx "env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing" \
  "$scratch/sudo.log" || { echo "apt was not given the frontend: $(cat "$scratch/sudo.log")" >&2; exit 1; }
echo "setup test: a failing install shows its end and says what to do"
touch "$scratch/fail"
chmod 644 "$scratch/fail"
status=0
out=$("${as_user[@]}" env -i PATH="$scratch/bin" bash "$scratch/setup" "$missing" 2>&1) || status=$?
[ "$status" -eq 1 ] || { echo "expected status 1, got $status: $out" >&2; exit 1; }
grep -qx "E: Unable to locate package $missing" <<<"$out" || { echo "no apt error in: $out" >&2; exit 1; }
grep -q "failed (its last lines are above)" <<<"$out" || { echo "no message in: $out" >&2; exit 1; }
[ "$(wc -l <<<"$out")" -le 40 ] || { echo "only the end of the log: $out" >&2; exit 1; }
echo "setup test: ok"
