#!/usr/bin/env bash
# scripts/compare-sweep holds a build to itself, and catches a build whose sweep writes one byte
# more in one file, or says one word more, or ends with another status.
set -euo pipefail
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

out=$("$source/scripts/compare-sweep" "$build" "$build")
case $out in
  "compare-sweep: "*" cases, every file, output and status the same") ;;
  *) echo "compare sweep test: a build against itself said: $out" >&2; exit 1 ;;
esac

# The same program, each time altered one way after it has run.
for how in file stderr status; do
  mkdir -p "$scratch/$how"
  cat >"$scratch/$how/quelvanos-sweep" <<SCRIPT
#!/usr/bin/env bash
status=0
'$build/quelvanos-sweep' "\$@" || status=\$?
case $how in
  file) [ ! -f out/sweep.png ] || printf x >>out/sweep.png ;;
  stderr) [ "\$status" -eq 0 ] || echo more >&2 ;;
  status) [ "\$status" -ne 2 ] || status=3 ;;
esac
exit "\$status"
SCRIPT
  chmod +x "$scratch/$how/quelvanos-sweep"
  status=0
  "$source/scripts/compare-sweep" "$build" "$scratch/$how" >"$scratch/$how.out" 2>"$scratch/$how.err" ||
    status=$?
  if [ "$status" -ne 1 ] || ! grep -q '^compare-sweep: .*differ' "$scratch/$how.err"; then
    echo "compare sweep test: a sweep altered in its $how was not caught (status $status):" >&2
    cat "$scratch/$how.err" >&2
    exit 1
  fi
done
echo "compare sweep test: the same build passes; an altered file, message or status is caught"
