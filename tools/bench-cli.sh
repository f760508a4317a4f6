#!/usr/bin/env bash
# Command-line benchmark: the wall time of whole runs of the real program, from
# process start to exit, for `--code` and for `--read` of a typical call, against
# /bin/true as the floor of starting any process here. Reports the median and the
# fastest of each (goal: `--code` answers in a few milliseconds).
#
#   tools/bench-cli.sh [BUILD_DIR]     (default build-release; `make bench` runs it)
set -euo pipefail

dir=${1:-build-release}
program=$dir/alertsmith
runs=${BENCH_RUNS:-40}
[ -x "$program" ] || { echo "bench-cli: $program is not built (run: make bench)" >&2; exit 1; }

python3 - "$program" "$runs" <<'PY'
import subprocess, sys, time
program, runs = sys.argv[1], int(sys.argv[2])
call = b'If MsgBox("Delete the file?", vbYesNo Or vbExclamation, "Files") = vbYes Then\n'
cases = [
    ("true", ["/bin/true"], b""),
    ("--code", [program, "--code", "--buttons", "yesno", "--icon", "question", "Save?"], b""),
    ("--read", [program, "--read", "--answer", "select"], call),
]
for name, argv, data in cases:
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(argv, input=data, stdout=subprocess.DEVNULL, check=True)
        times.append((time.perf_counter() - start) * 1000)
    times.sort()
    print(f"cli {name:7s} median {times[len(times) // 2]:6.2f} ms   fastest {times[0]:6.2f} ms   ({runs} runs)")
PY
