#!/usr/bin/env bash
# Times the window's cold start to its first frame and its peak memory after
# some play, under Xvfb (OpenGL on Mesa's llvmpipe where no GPU exists).
#   bash tools/window-start.sh [path/to/tapblade] [seconds of play] [other/tapblade ...]
#   (defaults: build/tapblade, 60)
# Prints the median of seven starts (with the medians of the phases the window
# marks, each in ms from the process's start), and the peak resident memory of a run
# that plays the battle with auto touch for the given time: read from the
# running window before it is closed, and (the older figure) of a run ended by
# --screenshot, whose full-size picture at the end adds its own copies.
# With other binaries after the seconds (a build of main as "before"), their
# starts alternate with the first one's, start for start, so that the
# figures share the machine's load. The window picks its renderer as a
# player's would; SDL_RENDER_DRIVER=opengl or =software picks one.
set -euo pipefail
cd "$(dirname "$0")/.."
bins=("$(realpath "${1:-build/tapblade}")")
play="${2:-60}"
for other in "${@:3}"; do bins+=("$(realpath "$other")"); done
command -v Xvfb >/dev/null || { echo "needs Xvfb (apt-get install xvfb)" >&2; exit 1; }
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1080x1920x24 >/dev/null 2>&1 &
xvfb=$!
work="$(mktemp -d)"
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
python3 - "$work" "$play" "${bins[@]}" <<'PY'
import os, re, shutil, statistics, subprocess, sys, tempfile, time
work, play, binaries = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
rounds = 7

def first_frame_ms(binary, extra, phases):
    data = tempfile.mkdtemp(dir=work)
    env = dict(os.environ, TAPBLADE_START_TRACE="1")  # the window marks its phases (platform/StartTrace.h)
    t0 = time.monotonic()  # the same clock as the marks
    p = subprocess.Popen([binary, "--data-dir", data] + extra, stderr=subprocess.PIPE, text=True, env=env)
    ms = None
    for line in p.stderr:
        m = re.search(r"on the (\S+) renderer", line)
        if m:
            renderers.add(m.group(1))
        m = re.match(r"start: (.+) at (\S+) ms$", line.strip())
        if m:
            phases.setdefault(m.group(1), []).append(float(m.group(2)) - t0 * 1000)
        if "first frame shown" in line:
            ms = (time.monotonic() - t0) * 1000
            break
    p.kill(); p.wait()
    shutil.rmtree(data, ignore_errors=True)
    return ms

renderers = set()
scenes = (("title", []), ("battle", ["--scene", "Main"]))
runs = {(b, name): [] for b in binaries for name, _ in scenes}
phases = {(b, name): {} for b in binaries for name, _ in scenes}
loads = []
for _ in range(rounds):  # alternately: every binary's start of each scene in turn
    for name, extra in scenes:
        for b in binaries:
            runs[(b, name)].append(first_frame_ms(b, extra, phases[(b, name)]))
    loads.append(os.getloadavg()[0])
print(f"renderer: {', '.join(sorted(renderers))}; load average {min(loads):.1f}-{max(loads):.1f}")
for b in binaries:
    if len(binaries) > 1:
        print(b)
    for name, _ in scenes:
        r = [x for x in runs[(b, name)] if x is not None]
        print(f"cold start to the first frame ({name}): median {statistics.median(r):.0f} ms of {', '.join(f'{x:.0f}' for x in r)}")
        if phases[(b, name)]:  # medians, from the process's start
            print("  phases: " + "; ".join(f"{k} {statistics.median(v):.0f}" for k, v in phases[(b, name)].items()))

# Peak memory after playing the battle: a store with auto touch bought, the
# screenshot option ends the run after `play` seconds.
for b in binaries:
    data = tempfile.mkdtemp(dir=work)
    subprocess.run([b, "script", "-", "--data-dir", data], input="set autoTouchItem 1\n", text=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    p = subprocess.Popen([b, "--data-dir", data, "--scene", "Main"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(play + 1)
    hwm = next((line.split()[1] for line in open(f"/proc/{p.pid}/status") if line.startswith("VmHWM:")), "0")
    p.terminate(); p.wait()
    who = f" ({b})" if len(binaries) > 1 else ""
    print(f"peak memory while playing {play:.0f} s of the battle{who}: {int(hwm) / 1024:.1f} MiB")
    out = subprocess.run(["/usr/bin/time", "-f", "%M", b, "--data-dir", data, "--scene", "Main",
                          "--screenshot", os.path.join(work, "shot.png"), "--after", str(play)],
                         stderr=subprocess.PIPE, text=True).stderr.strip().splitlines()
    print(f"peak memory of a run ended by a screenshot after {play:.0f} s of the battle{who}: {int(out[-1]) / 1024:.1f} MiB")
PY
