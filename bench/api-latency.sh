#!/usr/bin/env bash
# The HTTP API's latency while bots play: TABLES tables of six bots (1,000
# players at 167 tables) play against a server of its own, and a client on
# the same machine sends API commands one after the other over HTTP (curl):
# a balance read (AccountsGet) and a credit (AccountsIncBalance), each
# timed from the request to the whole answer. Prints the count, median, p99
# and max per command, then the bots' report.
#
#   bench/api-latency.sh [--tables N] [--seconds S] [--build DIR] [--keep]
#
# The API client, the bots and the server share the machine's cores.
set -euo pipefail

tables=167 seconds=60 keep=0
build="$(cd "$(dirname "$0")/.." && pwd)/build"
while [ $# -gt 0 ]; do
  case "$1" in
    --tables) tables=$2; shift ;;
    --seconds) seconds=$2; shift ;;
    --build) build=$2; shift ;;
    --keep) keep=1 ;;
    *) echo "api-latency: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

work=$(mktemp -d /tmp/q7apilat-XXXXXX)
cleanup() {
  [ -n "${server:-}" ] && { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; } || true
  [ "$keep" = 1 ] && echo "work folder: $work" || rm -rf "$work"
}
trap cleanup EXIT

free_port() {
  /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
http=$(free_port) ws=$(free_port)
printf 'HTTPPort=%s\nWSPort=%s\n' "$http" "$ws" > "$work/q.conf"
"$build/q7bots" make-tables "$work/data" "$tables" >/dev/null
"$build/quillon7" --config "$work/q.conf" --data "$work/data" \
  --setting SiteName=ApiLatency --setting AutoStart=Yes \
  --setting BalanceStarting=10000 --setting AllowBalanceResets=Yes \
  --setting MaxSessions=0 --setting MaxSessionsIP=0 \
  --setting MaxNewAccountsIP=0 --setting MaxLoginsIP=0 \
  --setting APIHash=secret --setting EnableAPI=Yes --setting LogAPI=No \
  > "$work/server.out" 2>&1 &
server=$!
for _ in $(seq 1 600); do
  grep -qs "is running" "$work/server.out" && break
  kill -0 "$server" 2>/dev/null || { cat "$work/server.out" >&2; exit 1; }
  sleep 0.1
done
url="http://127.0.0.1:$http/api"
curl -s "$url" --data "Command=AccountsAdd&Password=secret&Player=ApiProbe&PW=x&Email=probe@example.com" >/dev/null

"$build/q7bots" --port "$ws" --tables "$tables" --seconds "$seconds" --pid "$server" \
  --ramp-ms 2 > "$work/bots.txt" 2>&1 &
bots=$!
sleep $((seconds / 4))  # the bots make their accounts and sit down first
end=$((SECONDS + seconds / 2))
: > "$work/read.txt"; : > "$work/credit.txt"
while [ $SECONDS -lt $end ]; do
  curl -s -o /dev/null -w '%{time_total}\n' "$url" \
    --data "Command=AccountsGet&Password=secret&Player=ApiProbe" >> "$work/read.txt"
  curl -s -o /dev/null -w '%{time_total}\n' "$url" \
    --data "Command=AccountsIncBalance&Password=secret&Player=ApiProbe&Amount=1" >> "$work/credit.txt"
done
wait "$bots" || true

report() {
  sort -n "$2" | awk -v name="$1" '{ t[NR] = $1 * 1000 } END {
    if (NR == 0) { print name ": no requests"; exit }
    p50 = t[int((NR + 1) / 2)]; i99 = int(NR * 0.99); if (i99 < 1) i99 = 1
    printf "%s: %d requests, median %.2f ms, p99 %.2f ms, max %.2f ms\n", name, NR, p50, t[i99], t[NR] }'
}
echo "API latency with $((tables * 6)) bots on $tables tables (load average: $(cut -d' ' -f1-3 /proc/loadavg))"
report "AccountsGet (balance read)" "$work/read.txt"
report "AccountsIncBalance (credit)" "$work/credit.txt"
echo "--- bots"
cat "$work/bots.txt"
