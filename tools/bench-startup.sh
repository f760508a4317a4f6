#!/usr/bin/env bash
# Start-up benchmark: the time from process start until the window has been shown
# and the process has ended, for the real program (`alertsmith --quit-after-show`,
# a switch for benchmarking only) and for a bare Qt window of the same size shown
# the same way (bench/bare_window.cpp), measured in one run under one private Xvfb.
# Reports both times, the ratio of their medians (goal: at most 1.3) and the peak resident
# memory of both.
#
#   tools/bench-startup.sh [BUILD_DIR]     (default build-release; `make bench` runs it)
#
# Needs GNU time (/usr/bin/time); installs it when missing and root.
set -euo pipefail

dir=${1:-build-release}
program=$dir/alertsmith
bare=$dir/bench/startup/bench_bare_window
runs=${BENCH_RUNS:-40}
goal=1.3

for f in "$program" "$bare"; do
  [ -x "$f" ] || { echo "bench-startup: $f is not built (run: make bench)" >&2; exit 1; }
done

need=()
[ -x /usr/bin/time ] || need+=(time)
for tool in Xvfb xdotool xwininfo python3; do
  command -v "$tool" >/dev/null || { echo "bench-startup: $tool is missing (tools/install-deps.sh)" >&2; exit 1; }
done
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "bench-startup: missing ${need[*]}. Run: sudo apt-get install -y ${need[*]}" >&2
    exit 1
  fi
  echo "Installing: ${need[*]}"
  . "$(dirname "$0")/apt-wait.sh"
  apt_install_quietly "${need[@]}"
fi

tmp=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# Polls a command until it succeeds, at most $1 seconds.
wait_until() {
  local limit=$1; shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
}

# A private X server on a display number Xvfb picks itself.
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
wait_until 15 grep -q '^[0-9]' "$tmp/display" || { echo "bench-startup: Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$tmp/display")"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$tmp
unset WAYLAND_DISPLAY

# The bare window takes the real window's size, as the server sees it.
"$program" >/dev/null 2>"$tmp/app.log" &
app_pid=$!
find_window() { win=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Alertsmith$' 2>/dev/null | tail -n 1); [ -n "$win" ]; }
wait_until 20 find_window || { echo "bench-startup: the window \"Alertsmith\" did not appear" >&2; cat "$tmp/app.log" >&2; exit 1; }
width=$(xwininfo -id "$win" | sed -n 's/^ *Width: *//p')
height=$(xwininfo -id "$win" | sed -n 's/^ *Height: *//p')
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""

# Both must end by themselves after the first show.
for cmd in "$program --quit-after-show" "$bare --size ${width}x${height}"; do
  if ! timeout 20 $cmd >/dev/null 2>"$tmp/check.log"; then
    echo "bench-startup: '$cmd' did not show its window and end by itself" >&2
    cat "$tmp/check.log" >&2
    exit 1
  fi
done

echo "Start-up under Xvfb ($DISPLAY), window ${width}x${height} px, $runs runs each, interleaved:"
# The two programs take turns, run by run, so that a change in the machine's
# load during the measurement falls on both alike. Each run goes through GNU
# time for its peak resident memory; the wall time is taken around it.
python3 - "$runs" "$goal" "$tmp/rss" "$bare --size ${width}x${height}" "$program --quit-after-show" <<'EOF'
import statistics, subprocess, sys, time
runs, goal, rss_file = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
commands = {"bare_window": sys.argv[4].split(), "alertsmith": sys.argv[5].split()}
times = {name: [] for name in commands}
rss = {name: [] for name in commands}


def once(name):
    argv = ["/usr/bin/time", "-f", "%M", "-o", rss_file, *commands[name]]
    started = time.perf_counter()
    done = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elapsed = time.perf_counter() - started
    if done.returncode != 0:
        sys.exit(f"bench-startup: {' '.join(commands[name])} ended with {done.returncode}")
    with open(rss_file) as f:
        return elapsed, int(f.read().split()[-1])


for _ in range(3):  # warm the caches
    for name in commands:
        once(name)
for _ in range(runs):
    for name in commands:
        elapsed, kib = once(name)
        times[name].append(elapsed)
        rss[name].append(kib)

print(f"{'program':<12} {'median ms':>10} {'mean ms':>9} {'± ms':>7} {'min ms':>8} {'peak RSS MiB':>13}")
for name in commands:
    t = times[name]
    print(f"{name:<12} {statistics.median(t)*1e3:10.1f} {statistics.mean(t)*1e3:9.1f} "
          f"{statistics.stdev(t)*1e3:7.1f} {min(t)*1e3:8.1f} "
          f"{statistics.median(rss[name])/1024:13.1f}")
# Medians: a loaded machine throws the odd slow run, which a mean takes in whole.
ratio = statistics.median(times["alertsmith"]) / statistics.median(times["bare_window"])
verdict = "within" if ratio <= goal else "OVER"
print(f"start-up ratio alertsmith / bare_window (medians): {ratio:.2f} "
      f"({verdict} the goal of {goal})")
print("peak memory ratio: "
      f"{statistics.median(rss['alertsmith']) / statistics.median(rss['bare_window']):.2f}")
EOF
