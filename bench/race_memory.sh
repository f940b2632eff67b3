#!/bin/sh
# Peak memory of a headless run of N races, each on the next of the eight
# race environments: the race scene and its track loaded, the grid, the
# countdown and 20 s of racing under the autopilot, then the menu. It prints
# "races N peak_kB K" for 5 and for 40 races; a run that keeps nothing of a
# race behind it peaks about the same in both.
#
# Left out: whole races (a finish, its result panel and its replay file); the
# track loads, the spawn and the racing are what it measures.
#
#   bench/race_memory.sh [path/to/kickstand]
set -eu
game=${1:-build/kickstand}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {
  n=$1
  script="$work/races_$n.ks"
  {
    echo "pref set int Consent 1"
    echo "pref set int ProfileCreated 1"
    echo "pref set string PlayerVehicle Sportbike_1"
    echo "pref set string RaceType Circuit"
    echo "pref set int Opponents 5"
    echo "pref set int Laps 1"
    i=0
    while [ "$i" -lt "$n" ]; do
      echo "pref set int RaceTrack $((i % 8))"
      echo "load BikeRace"
      echo "wait 3.5"
      echo "autopilot on"
      echo "wait 20"
      echo "load MainMenu"
      echo "wait 1"
      i=$((i + 1))
    done
  } >"$script"
  rm -rf "$work/data"
  /usr/bin/time -f "%M" -o "$work/peak" "$game" --headless --quiet --data-dir "$work/data" \
    --script "$script" >/dev/null
  echo "races $n peak_kB $(cat "$work/peak")"
}

run 5
run 40
