#!/usr/bin/env bash
# The sweep as a Slurm job array on a real one-node cluster this test starts and stops itself:
# scripts/sweep-shard.sbatch over 8 shards joined by scripts/join-shards is byte for byte one
# unsharded run; a task cancelled while it walks is named by the join, which draws nothing, and
# once it is submitted again alone the join is whole.
#   tests/slurm_test.sh BUILD_DIR SOURCE_DIR   (as root: the daemons run as root)
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
export PATH="$build:$PATH"
fail() { echo "slurm test: $*" >&2; exit 1; }
for p in munged mungekey slurmctld slurmd sbatch; do
  command -v "$p" >/dev/null || fail "$p is missing: run scripts/setup (it installs munge, slurmctld and slurmd)"
done

# Everything lives in one private folder: munge's key and socket, the daemons' state, spool,
# logs and pid files, and the sweep's folders. Ports are free loopback ports of this run, so two
# runs side by side (two build configurations) do not meet.
scratch=$(mktemp -d /tmp/quelvanos-slurm.XXXXXX)
chmod 700 "$scratch"
pids=()
# Every process the daemons started carries this run's SLURM_CONF in its environment: the tasks'
# shells and sweeps and slurmstepd. Those still alive at the end are ended by their pids, then the
# daemons by theirs, so nothing is left behind however the test ends.
leftovers() {
  local p
  for p in /proc/[0-9]*; do
    p=${p#/proc/}
    [ "$p" = $$ ] && continue
    if { tr '\0' '\n' <"/proc/$p/environ"; } 2>/dev/null | grep -qxF "SLURM_CONF=$scratch/slurm.conf"; then
      echo "$p"
    fi
  done
}
cleanup() {
  local status=$? p
  # Jobs still queued or running go first, while the controller is there to end them.
  if [ -n "${SLURM_CONF:-}" ] && [ ${#pids[@]} -gt 1 ]; then
    timeout 5 scancel --quiet --full --user=root 2>/dev/null || true
  fi
  # The daemons by their pids, the last started first; then whatever a job left.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    p=${pids[i]}
    kill -TERM "$p" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  # With the daemons gone every job has ended: a process of one still alive is a fault.
  local left
  left=$(leftovers)
  if [ -n "$left" ]; then
    echo "slurm test: left behind after the daemons stopped: ${left//$'\n'/ }" >&2
    for p in $left; do kill -KILL "$p" 2>/dev/null || true; done
    [ "$status" -ne 0 ] || status=1
  fi
  if [ "$status" -ne 0 ] && [ -d "$scratch" ]; then
    for log in "$scratch"/*.log; do [ -f "$log" ] && { echo "--- $log"; tail -n 20 "$log"; }; done >&2
  fi
  rm -rf "$scratch"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

free_ports() {
  /usr/bin/python3 -c '
import socket
ss = [socket.socket() for _ in range(2)]
for s in ss: s.bind(("127.0.0.1", 0))
print(*[s.getsockname()[1] for s in ss])'
}
read -r ctld_port slurmd_port < <(free_ports)
# Eight slots whatever the cores, so every task of an array runs at once: a task that waited
# for a slot would wait for the scheduler's next pass, and sbatch --wait polls at 2, 10 and 42 s.
cpus=8
node=q$(basename "$scratch" | tr -cd 'a-zA-Z0-9')
mkdir -p "$scratch/munge" "$scratch/state" "$scratch/spool" "$scratch/work"
chmod 755 "$scratch/munge"

# munge with a key of its own, on a socket of its own.
mungekey --create --keyfile="$scratch/munge/munge.key"
chmod 600 "$scratch/munge/munge.key"
socket=$scratch/munge/munge.socket
munged --foreground --force --socket="$socket" --key-file="$scratch/munge/munge.key" \
  --pid-file="$scratch/munge/munged.pid" --log-file="$scratch/munged.log" \
  --seed-file="$scratch/munge/munged.seed" >>"$scratch/munged.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$socket" ] && break; sleep 0.05; done
[ -S "$socket" ] || fail "munged did not open its socket"

export SLURM_CONF=$scratch/slurm.conf
cat >"$SLURM_CONF" <<CONF
ClusterName=$node
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$socket
StateSaveLocation=$scratch/state
SlurmdSpoolDir=$scratch/spool
SlurmctldPidFile=$scratch/slurmctld.pid
SlurmdPidFile=$scratch/slurmd.pid
SlurmctldLogFile=$scratch/slurmctld.log
SlurmdLogFile=$scratch/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
MpiDefault=none
SwitchType=switch/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SlurmdParameters=config_overrides
ReturnToService=2
KillWait=5
NodeName=$node NodeHostname=$(hostname) NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=debug Nodes=$node Default=YES MaxTime=INFINITE State=UP
CONF

slurmctld -D -i -f "$SLURM_CONF" >>"$scratch/slurmctld.log" 2>&1 &
pids+=($!)
slurmd -D -N "$node" -f "$SLURM_CONF" >>"$scratch/slurmd.log" 2>&1 &
pids+=($!)
# Up once the node has registered and is idle.
up=no
for _ in $(seq 200); do
  if [ "$(sinfo -h -n "$node" -o %t 2>/dev/null)" = idle ]; then up=yes; break; fi
  sleep 0.1
done
[ "$up" = yes ] || fail "the node did not come up: $(sinfo -h -o '%n %t' 2>&1)"
echo "slurm test: one node of $cpus slots on $(nproc) cores up, slurmctld on port $ctld_port, slurmd on $slurmd_port"

sbatch_script=$source_dir/scripts/sweep-shard.sbatch
join=$source_dir/scripts/join-shards
sweep=(--seeds 1-6 --stride 3)

echo "slurm test: the array of 8 shards, joined, against one unsharded run"
mkdir "$scratch/work/array" "$scratch/work/whole"
start=$SECONDS
sbatch --wait --quiet --array=1-8 --chdir="$scratch/work/array" "$sbatch_script" "${sweep[@]}" ||
  fail "the array did not end well: $(cat "$scratch"/work/array/slurm-*.out 2>/dev/null)"
echo "slurm test: the array ran in $((SECONDS - start)) s"
out=$("$join" 8 "$scratch/work/array") || fail "the join refused a whole array"
quelvanos-sweep "${sweep[@]}" --out "$scratch/work/whole" >/dev/null
for f in sweep.csv sweep.png sweep.html; do
  cmp "$scratch/work/whole/$f" "$scratch/work/array/$f" || fail "the joined $f is not the unsharded run's"
done
grep -q "^quelvanos-sweep: 240000 walks: " <<<"$out" || fail "the join's summary: $out"
[ -z "$(find "$scratch/work/array" -maxdepth 1 -name '.join.*')" ] || fail "the join left its folder"

echo "slurm test: a task cancelled while it walks is named, and nothing is drawn"
# A sweep of many dense worlds of one walk each: its tasks take a few seconds on one thread each,
# nearly all of it making worlds, and write a few hundred rows.
slow_sweep=(--seeds 1-800 --patches 100000 --stride 600)
slow=("${slow_sweep[@]}" --jobs 1)
mkdir "$scratch/work/cancelled"
sbatch --wait --parsable --array=1-4 --chdir="$scratch/work/cancelled" "$sbatch_script" \
  "${slow[@]}" >"$scratch/work/sbatch.out" 2>&1 &
waiting=$!
# Cancelled once its sweep is walking: its table is there beside its place, not yet in it.
walking=no
for _ in $(seq 400); do
  if compgen -G "$scratch/work/cancelled/part3/.sweep.csv.*" >/dev/null; then walking=yes; break; fi
  sleep 0.05
done
[ "$walking" = yes ] || fail "task 3 never started walking"
job=$(head -n 1 "$scratch/work/sbatch.out" | cut -d ";" -f 1)
scancel "${job}_3"
status=0
wait "$waiting" || status=$?
[ "$status" -ne 0 ] || fail "sbatch --wait said all went well with a task cancelled"
[ ! -e "$scratch/work/cancelled/part3/sweep.csv" ] || fail "the cancelled task left a table"
for k in 1 2 4; do
  [ -s "$scratch/work/cancelled/part$k/summary" ] || fail "task $k did not finish beside the cancelled one"
done
status=0
err=$("$join" 4 "$scratch/work/cancelled" 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "the join of a cancelled array ended with $status: $err"
grep -qF "join-shards: shard 3/4: $scratch/work/cancelled/part3 has no summary: its task did not finish" <<<"$err" ||
  fail "the join did not name shard 3: $err"
[ "$(grep -c 'shard [0-9]*/4' <<<"$err")" -eq 1 ] || fail "the join named more than shard 3: $err"
[ -z "$(find "$scratch/work/cancelled" -maxdepth 1 -name 'sweep.*' -o -maxdepth 1 -name '.join.*')" ] ||
  fail "the join wrote something for a cancelled array"

echo "slurm test: the cancelled task submitted again alone, and the join whole"
QUELVANOS_SHARDS=4 sbatch --wait --quiet --array=3 --chdir="$scratch/work/cancelled" \
  "$sbatch_script" "${slow[@]}" || fail "task 3 submitted again did not end well"
"$join" 4 "$scratch/work/cancelled" >/dev/null || fail "the join refused the array made whole"
mkdir "$scratch/work/slow-whole"
quelvanos-sweep "${slow_sweep[@]}" --out "$scratch/work/slow-whole" >/dev/null
for f in sweep.csv sweep.png sweep.html; do
  cmp "$scratch/work/slow-whole/$f" "$scratch/work/cancelled/$f" ||
    fail "the $f joined after task 3 ran again is not the unsharded run's"
done

echo "slurm test: a shard cut short after it was written is named, and nothing is drawn"
cp -r "$scratch/work/array" "$scratch/work/cut"
rm "$scratch/work/cut"/sweep.*
head -c 5000 "$scratch/work/array/part5/sweep.csv" >"$scratch/work/cut/part5/sweep.csv"
status=0
err=$("$join" 8 "$scratch/work/cut" 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "the join of a cut shard ended with $status: $err"
grep -qF "join-shards: shard 5/8: $scratch/work/cut/part5/sweep.csv is cut: " <<<"$err" ||
  fail "the join did not name shard 5: $err"
[ -z "$(find "$scratch/work/cut" -maxdepth 1 -name 'sweep.*')" ] || fail "the join drew from a cut shard"

# The recipe shown in the docs is this very script.
grep -qF "$(sed -n '/^set -euo/,$p' "$sbatch_script")" "$source_dir/docs/cluster.md" ||
  fail "docs/cluster.md does not show scripts/sweep-shard.sbatch as it is"
echo "slurm test: all held in $SECONDS s"
