#!/usr/bin/env bash
# Every command block the README and docs/*.md mark to be run works as written in a fresh copy of
# the tree, right after scripts/run: the newcomer's first steps, as a newcomer would take them.
# Before that, every link between the pages leads somewhere and no manual is orphaned.
# A block is marked by the line `<!-- docs test: runs -->` just before its opening fence; a block
# too long to run in a test is marked `<!-- docs test: runs smaller: SED -->`, and runs as written
# but for that sed substitution (a smaller size, the same commands).
set -euo pipefail
source_dir=$1
marca='<!-- docs test: runs -->'
menor='<!-- docs test: runs smaller: '

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A path with a space, as a newcomer's folder may have.
tree="$scratch/a clone"
mkdir "$tree"
# The tree as a clone has it: no build folders, no outputs, no git metadata.
tar -C "$source_dir" --exclude=./build --exclude='./build-*' --exclude=./out --exclude=./.git \
  -cf - . | tar -C "$tree" -xf -
cd "$tree"

# Blocks in document order, the README first, then docs/ by name: each marked block becomes one
# script; a marker that is not right before a fence is a mistake in the docs.
mkdir "$scratch/blocks"
n=0
for doc in README.md docs/*.md; do
  awk -v marca="$marca" -v menor="$menor" -v doc="$doc" -v dir="$scratch/blocks" -v n="$n" '
    $0 == marca || (index($0, menor) == 1 && $0 ~ / -->$/) {
                  if (esperando) { print doc ":" FNR ": two markers in a row" > "/dev/stderr"; erro = 1 }
                  esperando = 1; troca = ""
                  if ($0 != marca) troca = substr($0, length(menor) + 1, length($0) - length(menor) - 4)
                  next }
    esperando && /^```/ { esperando = 0; dentro = 1; n++; f = sprintf("%s/%03d", dir, n)
                          print doc ":" FNR + 1 > (f ".where")
                          if (troca != "") { print troca > (f ".sed"); close(f ".sed") }
                          next }
    esperando { print doc ":" FNR ": the marker is not right before a fence" > "/dev/stderr"
                erro = 1; esperando = 0 }
    dentro && /^```/ { dentro = 0; close(f); next }
    dentro { print > f }
    END { if (esperando || dentro) { print doc ": a marked block is not closed" > "/dev/stderr"; erro = 1 }
          print n > (dir "/count"); exit erro }
  ' "$doc"
  n=$(cat "$scratch/blocks/count")
done
[ "$n" -gt 0 ] || { echo "docs test: no block is marked '$marca'" >&2; exit 1; }

# Every link between the pages leads somewhere: its file is there and so is its heading; and
# every manual in docs/ is linked from the README, so none is orphaned.
slug() { # a heading's anchor, as the usual Markdown renderers make it: letters (any alphabet)
  # lower-cased, digits, spaces as hyphens, hyphens and underscores; the rest dropped
  LC_ALL=C.UTF-8 sed -e 's/.*/\L&/' -e 's/[^[:alnum:] _-]//g' -e 's/ /-/g' <<<"$1"
}
links_ok=1
for doc in README.md docs/*.md; do
  dir=$(dirname "$doc")
  while IFS= read -r link; do
    case $link in http://* | https://* | mailto:*) continue ;; esac
    file=${link%%#*}
    anchor=
    [[ $link == *'#'* ]] && anchor=${link#*#}
    target=$doc
    [ -n "$file" ] && target="$dir/$file"
    if [ ! -e "$target" ]; then
      echo "docs test: $doc links to $link, which is not there" >&2
      links_ok=0
    elif [ -n "$anchor" ]; then
      found=0
      while IFS= read -r heading; do
        [ "$(slug "$heading")" = "$anchor" ] && found=1
      done < <(sed -n 's/^#\{1,6\} //p' "$target")
      [ "$found" -eq 1 ] || { echo "docs test: $doc links to $link, a heading $target lacks" >&2; links_ok=0; }
    fi
  done < <(grep -o '](\([^)]*\))' "$doc" | sed 's/^](\(.*\))$/\1/')
done
for manual in docs/*.md; do
  grep -qF "](${manual})" README.md || grep -qF "](${manual}#" README.md ||
    { echo "docs test: $manual is not linked from README.md" >&2; links_ok=0; }
done
[ "$links_ok" -eq 1 ] || exit 1

echo "docs test: scripts/run in a fresh copy, without a display"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY scripts/run >"$scratch/run.log" 2>&1 ||
  status=$?
[ "$status" -eq 0 ] || { cat "$scratch/run.log" >&2; echo "docs test: scripts/run failed" >&2; exit 1; }

failed=0
for block in "$scratch"/blocks/[0-9][0-9][0-9]; do
  where=$(cat "$block.where")
  echo "docs test: $where"
  # As typed into a shell: each command in turn, and the first that fails is the block's fault.
  if [ -f "$block.sed" ]; then
    sed -e "$(cat "$block.sed")" "$block" >"$block.smaller"
    cmp -s "$block" "$block.smaller" &&
      { echo "docs test: $where: '$(cat "$block.sed")' changes nothing in its block" >&2; failed=1; }
    mv "$block.smaller" "$block"
  fi
  status=0
  bash -e "$block" >"$block.out" 2>&1 </dev/null || status=$?
  if [ "$status" -ne 0 ]; then
    echo "docs test: $where: status $status from:" >&2
    sed 's/^/  /' "$block" >&2
    echo "docs test: its output ends:" >&2
    tail -n 20 "$block.out" | sed 's/^/  /' >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "docs test: every marked block ran"
