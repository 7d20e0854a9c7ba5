#!/usr/bin/env bash
# The README's pictures: b800paint and b800tour run on the headless machine with scripted keys
# (tests/pictures/readme_pictures), each screen saved as a .scn screen image, then drawn by
# b800conv as a 720 × 400 PNG in the PC's 8 × 16 font. Writes doc/pictures/NAME.scn and
# NAME.png; with --check, makes them in a scratch folder instead and fails unless the committed
# files are the same byte for byte.
#
# Usage: scripts/make-pictures.sh [--check] [BUILD_DIR]   (BUILD_DIR: build, by default)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(dirname "$here")
pictures=$source_dir/doc/pictures

check=0
if [[ ${1:-} == --check ]]; then
  check=1
  shift
fi
if (($# > 1)); then
  echo "Usage: $0 [--check] [BUILD_DIR]" >&2
  exit 2
fi
build=$(cd "${1:-$source_dir/build}" && pwd)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The programs run with folders of their own, never the user's.
mkdir -p "$scratch/home" "$scratch/state" "$scratch/config" "$scratch/out"
export HOME=$scratch/home XDG_STATE_HOME=$scratch/state XDG_CONFIG_HOME=$scratch/config

"$build/tests/readme_pictures" "$scratch/out"
for screen in "$scratch"/out/*.scn; do
  "$build/b800conv" --cell-width 9 "$screen" "${screen%.scn}.png"
done

if ((check == 0)); then
  mkdir -p "$pictures"
  rm -f "$pictures"/*.scn "$pictures"/*.png
  cp "$scratch"/out/*.scn "$scratch"/out/*.png "$pictures/"
  ls "$pictures"
  exit 0
fi

status=0
made=$(cd "$scratch/out" && ls)
committed=$(cd "$pictures" && ls)
if [[ $made != "$committed" ]]; then
  printf 'doc/pictures holds:\n%s\nbut the programs make:\n%s\n' "$committed" "$made" >&2
  status=1
fi
for file in "$scratch"/out/*; do
  name=$(basename "$file")
  if ! cmp -s "$file" "$pictures/$name"; then
    echo "doc/pictures/$name is not what the programs show now: run scripts/make-pictures.sh" >&2
    status=1
  fi
done
exit $status
