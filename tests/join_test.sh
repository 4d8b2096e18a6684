#!/usr/bin/env bash
# scripts/join-shards over shards walked here, as the job array's tasks walk them (the sbatch
# script run with Slurm's task variables): what it refuses and what it passes on to --from.
#   tests/join_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
export PATH="$build:$PATH"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "join test: $*" >&2; exit 1; }
join=$source_dir/scripts/join-shards

# The array's tasks, one after another, into DIR.
tasks() {
  local dir=$1 n=$2 k
  shift 2
  mkdir -p "$dir"
  for k in $(seq "$n"); do
    (cd "$dir" && SLURM_ARRAY_TASK_ID=$k SLURM_ARRAY_TASK_COUNT=$n \
      bash "$source_dir/scripts/sweep-shard.sbatch" "$@")
  done
}
refused() {
  local dir=$1 expected=$2 status=0 err
  shift 2
  err=$("$join" "$@" 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "status $status, not 1, from: join-shards $*: $err"
  grep -qF "$expected" <<<"$err" || fail "join-shards $* did not say '$expected': $err"
  [ -z "$(find "$dir" -maxdepth 1 -name 'sweep.*' -o -maxdepth 1 -name '.join.*')" ] ||
    fail "join-shards $* wrote something: $(ls -A "$dir")"
}

echo "join test: starts swept over one walk per world, drawn with --vary start"
start=(--vary start --target "300,300" --stride 600 --seeds 1-9)
tasks "$scratch/start" 3 "${start[@]}"
"$join" 3 "$scratch/start" --vary start >/dev/null
mkdir "$scratch/start-whole"
quelvanos-sweep "${start[@]}" --out "$scratch/start-whole" >/dev/null
for f in sweep.csv sweep.png sweep.html; do
  cmp "$scratch/start/$f" "$scratch/start-whole/$f" || fail "the joined $f is not the unsharded run's"
done

echo "join test: shards of two sweeps, a shard of another split, a bad count"
tasks "$scratch/a" 3 --stride 30 --seed 1
tasks "$scratch/b" 3 --stride 30 --seed 2
mkdir "$scratch/mixed"
cp -r "$scratch/a/part1" "$scratch/a/part2" "$scratch/b/part3" "$scratch/mixed/"
refused "$scratch/mixed" "do not make one sweep; nothing was drawn" \
  3 "$scratch/mixed"
tasks "$scratch/four" 4 --stride 30 --seed 1
mkdir "$scratch/other"
cp -r "$scratch/a/part1" "$scratch/a/part2" "$scratch/other/"
cp -r "$scratch/four/part3" "$scratch/other/part3"
refused "$scratch/other" "join-shards: shard 3/3: $scratch/other/part3 holds shard 3/4;" 3 "$scratch/other"
status=0
"$join" three "$scratch/a" 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "a count that is not a number ended with $status, not 2"
echo "join test: ok"
