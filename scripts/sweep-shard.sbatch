#!/usr/bin/env bash
# One task of a Slurm job array of a sweep: shard K of N into part<K>/ of the submit folder.
#SBATCH --job-name=quelvanos-sweep
#SBATCH --output=slurm-%A_%a.out
# Submitted as `sbatch --array=1-N scripts/sweep-shard.sbatch SWEEP-OPTIONS...`: task K walks
# `--shard K/N` of the sweep the options give, into part<K>/, with the summary the sweep prints in
# part<K>/summary once its table is in place. QUELVANOS_SHARDS=N names N when only some tasks are
# submitted again (`--array=3` alone counts one task).
set -euo pipefail
k=${SLURM_ARRAY_TASK_ID:?run this with sbatch --array=1-N}
n=${QUELVANOS_SHARDS:-${SLURM_ARRAY_TASK_COUNT:?run this with sbatch --array=1-N}}
dir=part$k
# A task that ran before left its table there: it goes first, so a task that does not finish
# leaves no table a join could take for this one's.
rm -rf "$dir"
mkdir "$dir"
quelvanos-sweep "$@" --shard "$k/$n" --out "$dir" >"$dir/summary.part"
mv "$dir/summary.part" "$dir/summary"
