#!/usr/bin/env bash
# Records what every scene prints and saves for a fixed seed, clock and script, so that a change
# meant only for speed can be checked byte for byte against the build before it:
#   bench/scene_outputs.sh build/release/app/petcare /tmp/before
#   bench/scene_outputs.sh build/release/app/petcare /tmp/after && diff -r /tmp/before /tmp/after
# Each run leaves NAME.out (standard output), NAME.err, NAME.status, NAME.save (the save's bytes)
# and NAME.prefs (`petcare prefs` of it). Runs go six at a time.
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 PETCARE OUTPUT_DIR" >&2
  exit 2
fi
program=$(realpath "$1")
out=$2
root=$(cd "$(dirname "$0")/.." && pwd)
probe="$root/tests/scenes/probe/scripts"
scripts="$root/tests/app/scripts"
mkdir -p "$out"
out=$(realpath "$out")
clock=2026-01-01T08:00:00Z

# One run: NAME SAVE_TEMPLATE (or -) then the arguments after `run`.
play() {
  local name=$1 template=$2
  shift 2
  local dir
  dir=$(mktemp -d)
  [[ $template != - ]] && cp "$template" "$dir/prefs.txt"
  local status=0
  (cd "$dir" && "$program" run --prefs "$dir/prefs.txt" "$@" >"$out/$name.out" 2>"$out/$name.err") || status=$?
  echo "$status" >"$out/$name.status"
  if [[ -f $dir/prefs.txt ]]; then
    cp "$dir/prefs.txt" "$out/$name.save"
    "$program" prefs --prefs "$dir/prefs.txt" >"$out/$name.prefs" 2>&1 || true
  fi
  rm -rf "$dir"
}

jobs=()
queue() { jobs+=("$(printf '%q ' "$@")"); }

scenes=(TaskComponents)
for file in "$probe"/*.txt; do scenes+=("$(basename "$file" .txt)"); done

for scene in "${scenes[@]}"; do
  queue play "$scene.plain" - --scene "$scene" --seconds 20 --seed 1 --clock "$clock"
  queue play "$scene.buttons" - --scene "$scene" --seconds 20 --seed 1 --clock "$clock" --list-buttons
  queue play "$scene.quiet" - --scene "$scene" --seconds 20 --seed 1 --clock "$clock" --quiet --list-buttons
  script="$probe/$scene.txt"
  [[ $scene == TaskComponents ]] && script="$scripts/task_components.txt"
  queue play "$scene.script" - --scene "$scene" --script "$script" --seed 1 --clock "$clock" --list-buttons \
    --timestamps
done

# The game's scripts on the saves the program tests use, and the nine-pet session.
for file in "$scripts"/*.txt; do
  name=$(basename "$file" .txt)
  queue play "Game.$name.one_pet" "$scripts/one_pet.prefs" --scene Game --script "$file" --seed 1 \
    --clock "$clock" --list-buttons
  queue play "Game.$name.nine_pets" "$root/bench/nine_pets.prefs" --scene Game --script "$file" --seed 1 \
    --clock "$clock" --list-buttons --timestamps
done
for file in "$scripts"/training_*.txt; do
  queue play "Game.$(basename "$file" .txt).record" "$scripts/training_record.prefs" --scene Game \
    --script "$file" --seed 1 --clock "$clock" --list-buttons
done
queue play Game.session.nine_pets "$root/bench/nine_pets.prefs" --scene Game --script \
  "$root/bench/nine_pets_session.txt" --seed 7 --clock 2026-01-01T00:00:00Z --workers 0 --list-buttons
queue play Game.session.nine_pets.quiet "$root/bench/nine_pets.prefs" --scene Game --script \
  "$root/bench/nine_pets_session.txt" --seed 7 --clock 2026-01-01T00:00:00Z --workers 0 --quiet \
  --list-buttons

running=0
for job in "${jobs[@]}"; do
  eval "$job" &
  if ((++running >= 6)); then
    wait -n
    ((running--))
  fi
done
wait

# The whole game in order on one save, as a player would play it.
dir=$(mktemp -d)
for step in 01:08:00 02:08:10 03:08:20 04:08:30 05:08:40 06:08:50 07:09:00 08:09:10 09:09:20 10:15:30 \
  11:15:40 12:15:50 13:16:00 14:next; do
  number=${step%%:*}
  time=${step#*:}
  start="2026-01-01T${time}:00Z"
  [[ $time == next ]] && start=2026-01-02T08:00:00Z
  extra=()
  [[ $number == 09 ]] && extra=(--fps 10)
  file=$(ls "$scripts/playthrough/${number}_"*.txt)
  status=0
  "$program" run --prefs "$dir/prefs.txt" --seed 1 --clock "$start" --script "$file" --list-buttons \
    "${extra[@]}" >"$out/playthrough.$number.out" 2>"$out/playthrough.$number.err" || status=$?
  echo "$status" >"$out/playthrough.$number.status"
  cp "$dir/prefs.txt" "$out/playthrough.$number.save"
done
rm -rf "$dir"
