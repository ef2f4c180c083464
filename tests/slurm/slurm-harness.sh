#!/usr/bin/env bash
# A private single-node Slurm cluster for the cluster tests.
#
#   tests/slurm/slurm-harness.sh COMMAND [ARGS...]
#
# Starts munged, slurmctld and slurmd on this machine with their own key,
# configuration and state folder (nothing under /etc or /var is read or
# written), on loopback only and on unprivileged ports; waits until the node
# is idle; runs COMMAND with SLURM_CONF pointing at the private cluster; and
# stops every daemon it started, also when COMMAND or the start fails.
# Exits with COMMAND's status; 77 when Slurm or munge is not installed, so a
# test runner can report the test as skipped; 2 when the cluster would not
# start (the daemon logs are printed then).
set -uo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi

find_daemon() {
  command -v "$1" 2>/dev/null || { [ -x "/usr/sbin/$1" ] && echo "/usr/sbin/$1"; }
}
MUNGED=$(find_daemon munged)
SLURMCTLD=$(find_daemon slurmctld)
SLURMD=$(find_daemon slurmd)
for tool in "$MUNGED" "$SLURMCTLD" "$SLURMD" "$(command -v sbatch)" "$(command -v sinfo)"; do
  if [ -z "$tool" ]; then
    echo "slurm-harness: SKIPPED: slurm-wlm or munge is not installed (munged, slurmctld, slurmd, sbatch, sinfo)" >&2
    exit 77
  fi
done

STATE=$(mktemp -d "${TMPDIR:-/tmp}/kestrel-slurm.XXXXXX")
PIDS=()

print_logs() {
  for log in "$STATE"/log/*.log; do
    [ -f "$log" ] || continue
    echo "---- $log" >&2
    tail -n 40 "$log" >&2
  done
}

stop_all() {
  local pid i
  # Jobs still in the queue die with the daemons; their processes too.
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  for i in $(seq 50); do
    local alive=0
    for pid in "${PIDS[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
    [ $alive -eq 0 ] && break
    sleep 0.1
  done
  for pid in "${PIDS[@]}"; do kill -9 "$pid" 2>/dev/null; done
  [ -n "${KEEP_SLURM_STATE:-}" ] || rm -rf "$STATE"
}
trap stop_all EXIT
trap 'exit 130' INT TERM

# Two free unprivileged ports on loopback.
port_free() { ! ss -Hltn "sport = :$1" 2>/dev/null | grep -q .; }
pick_port() {
  local p
  for _ in $(seq 200); do
    p=$((20000 + RANDOM % 30000))
    if port_free "$p" && [ "$p" != "${1:-}" ]; then echo "$p"; return 0; fi
  done
  return 1
}
CTLD_PORT=$(pick_port) && SLURMD_PORT=$(pick_port "$CTLD_PORT") || {
  echo "slurm-harness: no free port" >&2
  exit 2
}

mkdir -p "$STATE"/{munge,ctld,spool,log,run}
chmod 700 "$STATE"/munge
head -c 1024 /dev/urandom >"$STATE/munge/munge.key"
chmod 400 "$STATE/munge/munge.key"

NODE=$(hostname -s)
CPUS=$(nproc)
USER_NAME=$(id -un)
export SLURM_CONF="$STATE/slurm.conf"
cat >"$SLURM_CONF" <<EOF
ClusterName=kestrel-test
SlurmctldHost=$NODE(127.0.0.1)
SlurmctldPort=$CTLD_PORT
SlurmdPort=$SLURMD_PORT
CommunicationParameters=NoCtldInAddrAny,NoInAddrAny
SlurmUser=$USER_NAME
SlurmdUser=$USER_NAME
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$STATE/munge/munge.socket
StateSaveLocation=$STATE/ctld
SlurmdSpoolDir=$STATE/spool
SlurmctldPidFile=$STATE/run/slurmctld.pid
SlurmdPidFile=$STATE/run/slurmd.pid
SlurmctldLogFile=$STATE/log/slurmctld.log
SlurmdLogFile=$STATE/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SwitchType=switch/none
MpiDefault=none
AccountingStorageType=accounting_storage/none
JobAcctGatherType=jobacct_gather/none
JobCompType=jobcomp/none
ReturnToService=2
SchedulerType=sched/backfill
SchedulerParameters=sched_interval=1
MinJobAge=300
SlurmctldTimeout=30
SlurmdTimeout=30
NodeName=$NODE NodeAddr=127.0.0.1 CPUs=$CPUS State=UNKNOWN
PartitionName=test Nodes=$NODE Default=YES MaxTime=INFINITE State=UP
EOF

"$MUNGED" --foreground --force --socket="$STATE/munge/munge.socket" \
  --key-file="$STATE/munge/munge.key" --pid-file="$STATE/run/munged.pid" \
  --seed-file="$STATE/munge/munge.seed" --log-file="$STATE/log/munged.log" \
  >>"$STATE/log/munged.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 50); do [ -S "$STATE/munge/munge.socket" ] && break; sleep 0.1; done

"$SLURMCTLD" -D -i -f "$SLURM_CONF" >>"$STATE/log/slurmctld.out.log" 2>&1 &
PIDS+=($!)
"$SLURMD" -D -N "$NODE" -f "$SLURM_CONF" >>"$STATE/log/slurmd.out.log" 2>&1 &
PIDS+=($!)

ready=0
for _ in $(seq 300); do
  for pid in "${PIDS[@]}"; do
    kill -0 "$pid" 2>/dev/null || { echo "slurm-harness: a daemon ended at start-up" >&2; print_logs; exit 2; }
  done
  state=$(sinfo -h -n "$NODE" -o '%t' 2>/dev/null)
  if [ "$state" = idle ]; then ready=1; break; fi
  sleep 0.2
done
if [ $ready -ne 1 ]; then
  echo "slurm-harness: node $NODE did not become idle within 60 s (state: ${state:-none})" >&2
  print_logs
  exit 2
fi

"$@"
status=$?
[ $status -ne 0 ] && [ -n "${SLURM_HARNESS_LOGS:-}" ] && print_logs
exit $status
