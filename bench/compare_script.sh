#!/usr/bin/env bash
# Runs the small programs of bench/script in our VM (orvane2-cli --run), in Lua 5.4 and
# compiled by Free Pascal (-O2), and prints the best CPU time of several runs of each and
# the ratios. CPU time (user + system, from getrusage) is used rather than wall time
# because the machines these run on are shared.
#   CLI=path/to/orvane2-cli RUNS=5 bench/compare_script.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=${CLI:-$here/../build-script/src/cli/orvane2-cli}
runs=${RUNS:-5}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if [[ ! -x $cli ]]; then
  echo "orvane2-cli not found at $cli (set CLI=...)" >&2
  exit 2
fi
have_lua=1; command -v lua5.4 >/dev/null || have_lua=0
have_fpc=1; command -v fpc >/dev/null || have_fpc=0

for prog in "$here"/script/*.pas; do
  name=$(basename "$prog" .pas)
  if ((have_fpc)); then
    if ! fpc -Mdelphi -O2 -v0 -FE"$tmp" -o"$tmp/$name" "$prog" >"$tmp/fpc.log" 2>&1; then
      cat "$tmp/fpc.log" >&2
      exit 1
    fi
  fi
done

python3 - "$cli" "$here/script" "$tmp" "$runs" "$have_lua" "$have_fpc" <<'PY'
import os, resource, subprocess, sys
cli, src, tmp, runs, have_lua, have_fpc = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5] == "1", sys.argv[6] == "1"

def cpu(cmd):
    best, out = None, None
    for _ in range(runs):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        res = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        t = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        best = t if best is None else min(best, t)
        out = res.stdout.decode().strip()
    return best, out

# What starting the process costs each runtime: an empty program, subtracted for the
# "net" ratios so that start-up (orvane2-cli links the whole engine) does not dominate
# the smallest programs.
empty_pas = os.path.join(tmp, "empty.pas")
with open(empty_pas, "w") as f:
    f.write("begin end.\n")
empty_lua = os.path.join(tmp, "empty.lua")
open(empty_lua, "w").close()
base_ours = cpu([cli, "--run", empty_pas])[0]
base_lua = cpu(["lua5.4", empty_lua])[0] if have_lua else None
base_fpc = None
if have_fpc:
    subprocess.run(["fpc", "-v0", "-FE" + tmp, "-o" + os.path.join(tmp, "empty"), empty_pas],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    base_fpc = cpu([os.path.join(tmp, "empty")])[0]

print(f"{'program':<10} {'ours ms':>9} {'lua ms':>9} {'fpc ms':>9} {'ours/lua':>9} {'ours/fpc':>9} {'net/lua':>9} {'net/fpc':>9}  output")
for name in sorted(f[:-4] for f in os.listdir(src) if f.endswith(".pas")):
    ours, out = cpu([cli, "--run", os.path.join(src, name + ".pas")])
    lua = cpu(["lua5.4", os.path.join(src, name + ".lua")])[0] if have_lua else None
    fpc = cpu([os.path.join(tmp, name)])[0] if have_fpc else None
    def ms(v): return f"{v*1000:9.1f}" if v is not None else f"{'-':>9}"
    def ratio(a, b): return f"{a/b:9.2f}" if (a is not None and b) else f"{'-':>9}"
    def net(a, base): return None if a is None or base is None else max(a - base, 1e-4)
    print(f"{name:<10} {ms(ours)} {ms(lua)} {ms(fpc)} {ratio(ours, lua)} {ratio(ours, fpc)} "
          f"{ratio(net(ours, base_ours), net(lua, base_lua))} {ratio(net(ours, base_ours), net(fpc, base_fpc))}  {out}")
print(f"start-up: ours {base_ours*1000:.1f} ms" + (f", lua {base_lua*1000:.1f} ms" if have_lua else "") +
      (f", fpc {base_fpc*1000:.1f} ms" if have_fpc else ""))
PY
