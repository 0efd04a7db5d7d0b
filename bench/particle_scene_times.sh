#!/bin/sh
# Times every particle scene for 600 simulated seconds with the default workers and with
# --workers 0 (the median of RUNS runs of each, taken in turn), and prints a markdown table with
# the machine's load before and after.
# Usage: [RUNS=3] bench/particle_scene_times.sh [path/to/petcare]   (default: build/release/app/petcare)
set -eu
program=${1:-build/release/app/petcare}
runs=${RUNS:-3}
scenes="ParticleFountain ParticlePicture ParticlePaint ParticleMeshes ParticleExamples EffectUtilities
ParticleRings ParticleSnapshots ParticleEvents"

seconds_of() {  # wall-clock seconds of one quiet run of scene $1 with the options after it
  scene=$1
  shift
  start=$(date +%s.%N)
  "$program" run --scene "$scene" --seconds 600 --quiet "$@" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  echo "$start $end" | awk '{printf "%.2f", $2 - $1}'
}

median() { tr ' ' '\n' | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| scene | default workers (s) | --workers 0 (s) | 0 / default |"
echo "|---|---:|---:|---:|"
for scene in $scenes; do
  with=""
  without=""
  i=0
  while [ "$i" -lt "$runs" ]; do
    with="$with $(seconds_of "$scene")"
    without="$without $(seconds_of "$scene" --workers 0)"
    i=$((i + 1))
  done
  w=$(echo $with | median)
  z=$(echo $without | median)
  echo "$w $z" | awk -v s="$scene" '{printf "| %s | %.2f | %.2f | %.2f |\n", s, $1, $2, ($1 > 0 ? $2 / $1 : 0)}'
done
echo
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
