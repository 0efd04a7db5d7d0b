#!/bin/sh
# Times every particle scene for 600 simulated seconds with the default workers and with
# --workers 0, and prints a markdown table with the machine's load before and after.
# Usage: bench/particle_scene_times.sh [path/to/petcare]   (default: build/release/app/petcare)
set -eu
program=${1:-build/release/app/petcare}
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

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| scene | default workers (s) | --workers 0 (s) | 0 / default |"
echo "|---|---:|---:|---:|"
for scene in $scenes; do
  with=$(seconds_of "$scene")
  without=$(seconds_of "$scene" --workers 0)
  echo "$with $without" | awk -v s="$scene" '{printf "| %s | %.2f | %.2f | %.2f |\n", s, $1, $2, ($1 > 0 ? $2 / $1 : 0)}'
done
echo
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
