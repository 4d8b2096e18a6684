#!/usr/bin/env bash
# The man pages as man shows them: each renders with no warning from man or from groff -ww, has
# every section a user looks for, and each companion's page holds every option its --help lists.
set -euo pipefail
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

pages=("$build/packaging/man/quelvanos.1" "$build/packaging/man/quelvanos-record.1"
  "$build/packaging/man/quelvanos-sweep.1")
sections=(NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" SIGNALS FILES EXAMPLES "SEE ALSO")
failed=0
fail() {
  echo "man test: $*" >&2
  failed=1
}

for page in "${pages[@]}"; do
  name=$(basename "$page" .1)
  echo "man test: $name"
  [ -f "$page" ] || { fail "$page is missing"; continue; }
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l --warnings=w "$page" >"$scratch/$name.txt" 2>"$scratch/$name.man.err"
  [ -s "$scratch/$name.man.err" ] && fail "$name: man -l warns: $(cat "$scratch/$name.man.err")"
  groff -k -man -ww -z "$page" 2>"$scratch/$name.groff.err"
  [ -s "$scratch/$name.groff.err" ] && fail "$name: groff -ww warns: $(cat "$scratch/$name.groff.err")"
  for s in "${sections[@]}"; do
    grep -qx "$s" "$scratch/$name.txt" || fail "$name: no $s section"
  done
  grep -qE "^ +$name +- " "$scratch/$name.txt" || fail "$name: its NAME does not name it"
done

# Every option a companion's --help lists is in the OPTIONS section of its page, at the start of
# a line as a page lists an option.
for name in quelvanos-record quelvanos-sweep; do
  [ -f "$scratch/$name.txt" ] || continue
  options=$(sed -n '/^OPTIONS$/,/^[A-Z]/p' "$scratch/$name.txt")
  listed=$("$build/$name" --help | grep -oE '^ +--[a-z-]+' | tr -d ' ')
  [ -n "$listed" ] || fail "$name: --help lists no options"
  for o in $listed; do
    grep -qE "^ +$o( |\$)" <<<"$options" || fail "$name: $o is in --help but not in the page's OPTIONS"
  done
done

[ "$failed" -eq 0 ] || exit 1
echo "man test: ok"
