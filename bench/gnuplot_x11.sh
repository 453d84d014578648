#!/usr/bin/env bash
# gnuplot with its interactive x11 terminal, unpacked beside the machine's packages rather than
# installed: Debian's gnuplot-x11 takes the place of gnuplot-nox, which render_vs_gnuplot.sh and
# million_lines.sh use, so the package and the libraries it needs that the machine lacks (the
# wxWidgets and GTK ones its other terminal links to) are fetched with `apt-get download` and
# unpacked once into ${PLOTVIK_CACHE:-~/.cache/plotvik}/gnuplot-x11-VERSION. Nothing outside
# that folder changes; a second call finds it there and fetches nothing.
#
#   bench/gnuplot_x11.sh          prints the unpacked folder
#   bench/gnuplot_x11.sh ARGS...  runs that gnuplot with ARGS, its x11 driver (gnuplot_x11)
#                                 and libraries taken from the folder
set -euo pipefail
cache=${PLOTVIK_CACHE:-$HOME/.cache/plotvik}

candidate() { apt-cache show --no-all-versions gnuplot-x11 2>/dev/null | sed -n 's/^Version: //p'; }
version=$(candidate)
if [ -z "$version" ]; then
  # A machine whose package lists were never fetched knows no gnuplot-x11 yet.
  apt-get update -qq >/dev/null
  version=$(candidate)
fi
[ -n "$version" ] || { echo "apt knows no gnuplot-x11 package" >&2; exit 2; }
dir=$cache/gnuplot-x11-$version

if [ ! -e "$dir/.unpacked" ]; then
  mkdir -p "$cache"
  rm -rf "$dir.part"
  mkdir -p "$dir.part/debs"
  # What installing it would add to this machine: the package itself and what it needs that is
  # missing. gnuplot-nox, which an install would remove, stays.
  mapfile -t packages < <(apt-get install --simulate --no-install-recommends gnuplot-x11 \
    2>/dev/null | awk '$1 == "Inst" { print $2 }')
  [ ${#packages[@]} -gt 0 ] || { echo "apt would install nothing for gnuplot-x11" >&2; exit 2; }
  echo "unpacking gnuplot-x11 $version and ${#packages[@]} packages it needs into $dir" >&2
  # The unprivileged download user may not write here; apt then downloads as the caller.
  (cd "$dir.part/debs" && apt-get download -q "${packages[@]}" >download.log 2>&1) ||
    { cat "$dir.part/debs/download.log" >&2; exit 1; }
  for deb in "$dir.part/debs"/*.deb; do dpkg -x "$deb" "$dir.part"; done
  rm -rf "$dir.part/debs"
  if [ ! -x "$dir.part/usr/bin/gnuplot-x11" ] ||
    [ ! -x "$dir.part/usr/lib/gnuplot/gnuplot_x11" ]; then
    echo "gnuplot-x11 did not unpack as expected" >&2
    exit 1
  fi
  touch "$dir.part/.unpacked"
  rm -rf "$dir"
  mv "$dir.part" "$dir"
fi

if [ $# -eq 0 ]; then
  echo "$dir"
  exit 0
fi
libs=$(printf '%s:' "$dir"/usr/lib/*-linux-gnu*)
export LD_LIBRARY_PATH=${libs%:}${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
export GNUPLOT_DRIVER_DIR=$dir/usr/lib/gnuplot
exec "$dir/usr/bin/gnuplot-x11" "$@"
