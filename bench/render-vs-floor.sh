#!/bin/sh
# Times `corvane --render` of the first-start view (the whole skeleton and muscles) from
# process start to PNG against the bare floor program (bench_floor: the same meshes from
# the same unpacked copy, drawn once in one material), five runs each, and prints the
# medians and the ratio. Both read an unpacked copy that a first run leaves in the cache
# folder, so the runs measured are warm. When F3D, a general 3D viewer, is installed
# (Debian package f3d), it is timed too, drawing the same structures from one binary glTF
# file (bench_export_glb) into a PNG of the same size. Needs an X display (use xvfb-run).
# Usage: bench/render-vs-floor.sh [BUILD_FOLDER]
set -eu
build=${1:-build}
program=$build/bin
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_CACHE_HOME="$scratch/cache" XDG_CONFIG_HOME="$scratch/config" \
    XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$scratch/floor"
chmod 700 "$XDG_RUNTIME_DIR"

median_ms() {
    # Runs the command five times after one warm-up run; prints the median in ms.
    "$@" >/dev/null 2>&1
    for i in 1 2 3 4 5; do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        echo $(( (end - start) / 1000000 ))
    done | sort -n | sed -n 3p
}

corvane=$(median_ms "$program/corvane" --render --output "$scratch/corvane.png")
floor=$(median_ms "$program/bench_floor" "$program" "$scratch/floor" "$scratch/floor.png")
echo "corvane --render, process start to PNG: $corvane ms (median of 5)"
echo "bare floor, same meshes to PNG: $floor ms (median of 5)"
awk -v c="$corvane" -v f="$floor" 'BEGIN { printf "ratio corvane / floor: %.2f\n", c / f }'
if command -v f3d >/dev/null 2>&1; then
    "$program/bench_export_glb" "$program" "$scratch/floor" "$scratch/body.glb"
    f3d=$(median_ms f3d --dry-run --resolution 1280,800 --output "$scratch/f3d.png" "$scratch/body.glb")
    echo "f3d, same meshes from one glTF file to PNG: $f3d ms (median of 5)"
    awk -v c="$corvane" -v f="$f3d" 'BEGIN { printf "ratio corvane / f3d: %.2f\n", c / f }'
fi
