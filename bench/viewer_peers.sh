#!/usr/bin/env bash
# The viewer beside two programs that show the same sweep file in a window: gnuplot with its
# interactive x11 terminal (one chart, SWR against height, lines and points) and kst2 (six tabs,
# the six quantities against height). Each is started on a generated sweep in an X server of
# this script's own and timed from its start until its window settles on the picture it keeps:
# the window is grabbed every few hundredths of a second until it equals, pixel for pixel, the
# picture that an unmeasured start left on the screen once the program had gone quiet (its
# window unchanged and its processor time still for two seconds). The three take turns, run by
# run, in an order that rotates, so a machine that gets busier or quieter weighs on all alike.
# Printed per sweep size: the median and the shortest start of RUNS, the processor time used by
# then (user and system, all threads of every process of the program, in the kernel's steps of
# 10 ms: steadier on a busy machine), the time and processor time until the program went quiet
# (work it does after the picture shows, out of sight), the peak memory by then, and each
# program's figures divided by the viewer's.
#
#   bench/viewer_peers.sh [BUILD_DIR] [RUNS] [LINES...]
#
# BUILD_DIR (build/release by default) needs only app/plotvik, best from a Release build. LINES
# are the sweep sizes: by default 10 (what starting costs without the data), 10,000 and
# 1,000,000. What is missing is installed first: kst2, the X server and the grabbing tools from
# the bench package set, gnuplot's x11 build unpacked by bench/gnuplot_x11.sh.
#
# Peak memory is the largest resident size each process of the program reached (VmHWM), added
# over the processes: the viewer and kst2 are one process each, gnuplot hands the drawing to its
# driver gnuplot_x11, which keeps what it was sent to draw the window again. Resident sizes count
# the pages of shared libraries each program touches (Qt 6 for the viewer, Qt 5 and kst's own
# for kst2).
#
# What tilts the comparison, one way or the other:
# - gnuplot draws one chart and converts only the two columns it plots (the viewer's first page,
#   SWR against height); the viewer and kst2 read all nine columns and build six pages. The
#   viewer fills the chart in sight after the read and those of the hidden pages one by one
#   once the window has painted, each with its own copy of the points: the start does not wait
#   for them, the "done" figures and the peak memory do. What kst2 computes for its hidden tabs,
#   and when, is its own affair.
# - gnuplot_x11 draws every point gnuplot sends it down a pipe, and a second process shares the
#   work; kst2 reads through its own ASCII data source, with more than one thread (three while
#   it loads here). The processor time counts every thread of every process; the start does not
#   care how many cores did the work. The machine has two, shared with whatever else runs.
# - The windows differ in size, each the program's own choice: the viewer's 627 x 423, gnuplot's
#   640 x 463, kst2's 800 x 600 with toolbars and a larger chart. The grabs (ImageMagick's
#   import, about every 20 ms plus its own time) use the same processors the programs start on
#   and cost more on a larger window; they give the figures a resolution of some tens of
#   milliseconds, coarse beside the starts on small sweeps.
# - Each program's picture is its own: the viewer draws lines and point markers, gnuplot lines
#   and points, kst2 plain lines. kst2 opens on the tab it made last, so its SWR tab comes last
#   to be the one in sight. kst2's status bar (the free memory, which changes by itself) is left
#   out of the comparison.
# - kst2 keeps the file open after the load (it can follow a growing file) and writes its
#   settings (recent files) into a configuration folder of this script's own; the viewer reads
#   and writes no settings.
# - All three start with their libraries and the sweep in the page cache, warmed by the
#   unmeasured start; a first start after a reboot would read them from the disk.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=${2:-5}
sizes=("${@:3}")
[ ${#sizes[@]} -gt 0 ] || sizes=(10 10000 1000000)
plotvik=$build/app/plotvik
[ -x "$plotvik" ] || { echo "no $plotvik: build $build (Release) first" >&2; exit 2; }
"$root/scripts/setup.sh" run bench
gnuplot_dir=$("$root/bench/gnuplot_x11.sh")
gnuplot_libs=$(printf '%s:' "$gnuplot_dir"/usr/lib/*-linux-gnu*)

# shellcheck source=tests/e2e/e2e_common.sh
source "$root/tests/e2e/e2e_common.sh"
export LC_ALL=C.UTF-8
e2e_start_server
export XDG_CONFIG_HOME=$work/config
# The pointer rests off every window: gnuplot shows the coordinates under it.
xdotool mousemove 1279 1023

programs=(plotvik gnuplot-x11 kst2)
declare -A window_name=(
  [plotvik]='^Plotvik \(by Tarnek\)'
  [gnuplot-x11]='^Gnuplot$'
  [kst2]='^Kst'
)
# Rows at the window's bottom that change by themselves and are left out of the comparison.
declare -A bottom_cut=([plotvik]=0 [gnuplot-x11]=0 [kst2]=32)

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Starts program $1 on sweep $2 in the background, as itself (no shell in between, whose memory
# and time would count), its process id in app_pid.
start_program() {
  local name=$1 sweep=$2
  case $name in
    plotvik) "$plotvik" "$sweep" >"$work/$name.log" 2>&1 & ;;
    gnuplot-x11)
      # `pause mouse close` keeps gnuplot, and so its driver, running until the window closes.
      env LD_LIBRARY_PATH="${gnuplot_libs%:}" GNUPLOT_DRIVER_DIR="$gnuplot_dir/usr/lib/gnuplot" \
        "$gnuplot_dir/usr/bin/gnuplot-x11" \
        -e "set terminal x11; plot '$sweep' using 3:6 with linespoints; pause mouse close" \
        >"$work/$name.log" 2>&1 &
      ;;
    kst2)
      kst2 "$sweep" -x 3 -T R -y 4 -T jX -y 5 -T Gain -y 7 -T FB -y 8 -T Elevation -y 9 \
        -T SWR -y 6 >"$work/$name.log" 2>&1 &
      ;;
  esac
  app_pid=$!
}

# The program's processes: app_pid and every process below it.
tree_pids() {
  ps -e -o pid=,ppid= | awk -v top="$app_pid" '
    { parent[$1] = $2 }
    END {
      in_tree[top] = 1
      do {
        grew = 0
        for (p in parent)
          if (!(p in in_tree) && (parent[p] in in_tree)) { in_tree[p] = 1; grew = 1 }
      } while (grew)
      for (p in in_tree) print p
    }'
}

# Processor time (user and system, with that of ended children) of the program's processes, in
# milliseconds.
tree_processor_ms() {
  local pid fields total=0
  for pid in $(tree_pids); do
    read -ra fields <<<"$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null)" || continue
    [ ${#fields[@]} -gt 14 ] || continue
    total=$((total + fields[11] + fields[12] + fields[13] + fields[14]))
  done
  echo $((total * 1000 / $(getconf CLK_TCK)))
}

# The largest resident size of each process, added, in kB.
tree_peak_kb() {
  local pid kb total=0
  for pid in $(tree_pids); do
    kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || continue
    total=$((total + ${kb:-0}))
  done
  echo "$total"
}

stop_program() {
  [ -n "$app_pid" ] || return 0
  local pids
  pids=$(tree_pids)
  # shellcheck disable=SC2086
  kill $pids 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  for _ in $(seq 100); do
    # shellcheck disable=SC2086
    ps -o pid= -p "$(echo $pids | tr ' ' ,)" >/dev/null || break
    sleep 0.05
  done
  app_pid=""
}
trap 'stop_program; e2e_cleanup' EXIT

# Grabs program $1's window into $2 (raw RGB), less its bottom rows; fails while the program
# shows no window. The window's size is left in grab_size.
grab_size=""
grab() {
  local name=$1 out=$2 id w h
  id=$(xdotool search --onlyvisible --limit 1 --name "${window_name[$name]}" 2>/dev/null) ||
    return 1
  [ -n "$id" ] || return 1
  read -r w h < <(xwininfo -id "$id" 2>/dev/null |
    awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }')
  [ -n "$w" ] && [ -n "$h" ] || return 1
  grab_size="${w}x$((h - ${bottom_cut[$name]}))"
  import -window "$id" -crop "$grab_size+0+0" -depth 8 "rgb:$out" 2>/dev/null
}

alive() { kill -0 "$app_pid" 2>/dev/null || fail "$1 ended early: $(tail -n 5 "$work/$1.log")"; }

# An unmeasured start of program $1 on sweep $2: waits until its window has shown the same
# picture and the program used next to no processor time for two seconds, and keeps that picture
# as the one the measured starts wait for. Also warms the page cache.
declare -A settled_ms
settle() {
  local name=$1 sweep=$2 start quiet=0 cpu last_cpu=-1000 colours
  start=$(now_ms)
  start_program "$name" "$sweep"
  rm -f "$work/last.rgb"
  while ((quiet < 4)); do
    alive "$name"
    (($(now_ms) - start < 600000)) || fail "$name never settled"
    sleep 0.5
    cpu=$(tree_processor_ms)
    if grab "$name" "$work/now.rgb" && [ -f "$work/last.rgb" ] &&
      cmp -s "$work/now.rgb" "$work/last.rgb" && ((cpu - last_cpu < 50)); then
      quiet=$((quiet + 1))
    else
      quiet=0
    fi
    [ -f "$work/now.rgb" ] && mv "$work/now.rgb" "$work/last.rgb"
    last_cpu=$cpu
  done
  colours=$(convert -size "$grab_size" -depth 8 "rgb:$work/last.rgb" -format %k info:)
  ((colours > 1)) || fail "$name settled on a blank window"
  mv "$work/last.rgb" "$work/$name.expected.rgb"
  settled_ms[$name]=$(($(now_ms) - start))
  stop_program
}

# A measured start of program $1 on sweep $2: leaves in `measured` the milliseconds until its
# window shows the settled picture and the processor time used by then; then, as a program may
# go on working out of sight (charts of hidden pages, a driver still drawing), the milliseconds
# until it goes quiet (a fifth of a second without processor time) and the processor time by
# then; and the peak memory in kB. Not run in a subshell, so that a failure still ends the
# program on the way out.
one_start() {
  local name=$1 sweep=$2 start shown cpu limit last now quiet_at
  limit=$((3 * settled_ms[$name] + 30000))
  start=$(now_ms)
  start_program "$name" "$sweep"
  until grab "$name" "$work/now.rgb" && cmp -s "$work/now.rgb" "$work/$name.expected.rgb"; do
    alive "$name"
    (($(now_ms) - start < limit)) || fail "$name did not show its settled picture again"
    sleep 0.02
  done
  shown=$(($(now_ms) - start))
  cpu=$(tree_processor_ms)
  last=$cpu
  while :; do
    quiet_at=$(now_ms)
    sleep 0.2
    now=$(tree_processor_ms)
    ((now - last > 10)) || break
    last=$now
    alive "$name"
    (($(now_ms) - start < limit)) || fail "$name never went quiet"
  done
  measured="$shown $cpu $((quiet_at - start)) $last $(tree_peak_kb)"
  stop_program
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
minimum() { sort -n | head -n 1; }
# The median of field $1 of the measured starts in `rows`.
column() { cut -d' ' -f"$1" <<<"$rows" | median; }

printf '%-8s %-12s %8s %8s %8s %8s %9s %8s %7s %7s %6s\n' lines program start shortest proc \
  "done" proc-done "peak MB" start/v proc/v MB/v
for lines in "${sizes[@]}"; do
  sweep=$work/sweep_$lines.txt
  "$root/bench/make_sweep.sh" "$lines" >"$sweep"
  for name in "${programs[@]}"; do settle "$name" "$sweep"; done
  declare -A results=()
  for run in $(seq 0 $((runs - 1))); do
    for i in 0 1 2; do
      name=${programs[$(((run + i) % 3))]}
      one_start "$name" "$sweep"
      results[$name]+="$measured"$'\n'
    done
  done
  base_start="" base_cpu="" base_peak=""
  for name in "${programs[@]}"; do
    rows=${results[$name]%$'\n'}
    start=$(column 1)
    shortest=$(cut -d' ' -f1 <<<"$rows" | minimum)
    cpu=$(column 2)
    peak=$(column 5)
    [ -n "$base_start" ] || { base_start=$start base_cpu=$cpu base_peak=$peak; }
    printf '%-8s %-12s %8d %8d %8d %8d %9d %8.1f %7.2f %7.2f %6.2f\n' "$lines" "$name" "$start" \
      "$shortest" "$cpu" "$(column 3)" "$(column 4)" "$(echo "$peak / 1024" | bc -l)" \
      "$(echo "$start / $base_start" | bc -l)" "$(echo "$cpu / $base_cpu" | bc -l)" \
      "$(echo "$peak / $base_peak" | bc -l)"
  done
  unset results
done
echo "medians of $runs runs, in ms and MB. start: until the settled picture shows (shortest:" \
  "the least of the runs); proc: processor time by then; done, proc-done: the same until the" \
  "program went quiet; start/v, proc/v, MB/v: the program's median divided by the viewer's"
