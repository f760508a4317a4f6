#!/usr/bin/env bash
# Start-up benchmark: the time from process start until the window has been shown
# and the process has ended, for the real program (`alertsmith --quit-after-show`,
# a switch for benchmarking only) and for a bare Qt window of the same size shown
# the same way (bench/bare_window.cpp), measured in one run under one private Xvfb.
# Reports both mean times, their ratio (goal: at most 1.3) and the peak resident
# memory of both.
#
#   tools/bench-startup.sh [BUILD_DIR]     (default build-release; `make bench` runs it)
#
# Needs hyperfine and GNU time (/usr/bin/time); installs them when missing and root.
set -euo pipefail

dir=${1:-build-release}
program=$dir/alertsmith
bare=$dir/bench/startup/bench_bare_window
runs=${BENCH_RUNS:-30}
goal=1.3

for f in "$program" "$bare"; do
  [ -x "$f" ] || { echo "bench-startup: $f is not built (run: make bench)" >&2; exit 1; }
done

need=()
command -v hyperfine >/dev/null || need+=(hyperfine)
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
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null ||
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null; }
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
find_window() { win=$(xdotool search --onlyvisible --pid "$app_pid" --name '^Alertsmith$' 2>/dev/null | tail -n 1); [ -n "$win" ]; }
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

echo "Start-up under Xvfb ($DISPLAY), window ${width}x${height} px, $runs runs each:"
hyperfine -N --style basic --warmup 3 --runs "$runs" --export-json "$tmp/times.json" \
  -n bare_window "$bare --size ${width}x${height}" \
  -n alertsmith "$program --quit-after-show" >"$tmp/hyperfine.log" 2>&1 ||
  { cat "$tmp/hyperfine.log" >&2; exit 1; }

# Peak resident memory, the median of five runs each.
peak_rss() {
  local i
  for i in 1 2 3 4 5; do
    /usr/bin/time -f '%M' -o "$tmp/rss" "$@" >/dev/null 2>&1
    cat "$tmp/rss"
  done | sort -n | sed -n 3p
}
rss_bare=$(peak_rss "$bare" --size "${width}x${height}")
rss_app=$(peak_rss "$program" --quit-after-show)

python3 - "$tmp/times.json" "$rss_bare" "$rss_app" "$goal" <<'EOF'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
rss = {"bare_window": int(sys.argv[2]), "alertsmith": int(sys.argv[3])}
goal = float(sys.argv[4])
print(f"{'program':<12} {'mean ms':>9} {'± ms':>7} {'min ms':>8} {'peak RSS MiB':>13}")
for name in ("bare_window", "alertsmith"):
    r = results[name]
    print(f"{name:<12} {r['mean']*1e3:9.1f} {r['stddev']*1e3:7.1f} {r['min']*1e3:8.1f} "
          f"{rss[name]/1024:13.1f}")
ratio = results["alertsmith"]["mean"] / results["bare_window"]["mean"]
verdict = "within" if ratio <= goal else "OVER"
print(f"start-up ratio alertsmith / bare_window: {ratio:.2f} ({verdict} the goal of {goal})")
print(f"peak memory ratio: {rss['alertsmith'] / rss['bare_window']:.2f}")
EOF
