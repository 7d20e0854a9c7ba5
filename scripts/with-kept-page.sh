#!/usr/bin/env bash
# Runs a command as a user with a changed page kept in their state folder (left by a hang-up
# or by another painter) would: HOME is a scratch folder whose state folder holds such a page,
# and XDG_STATE_HOME is unset, so the state folder is HOME/.local/state/b800. A test that reads
# the user's state folder instead of one of its own meets the page's question and fails; the
# suite's user_folders fixture and the check below fail a test that changes the folder.
set -euo pipefail
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
state=$home/.local/state/b800
mkdir -p "$state"
chmod 700 "$home/.local" "$home/.local/state" "$state"
# A whole screen image: "kept" in white on red, repeated over the 2000 cells.
kept=$state/page-1.scn.save
for _ in $(seq 500); do printf 'k\x4fp\x4f'; done >"$kept"
chmod 600 "$kept"
before=$(sha256sum "$kept")
status=0
env -u XDG_STATE_HOME HOME="$home" "$@" || status=$?
if [ "$(sha256sum "$kept" 2>/dev/null)" != "$before" ] ||
  [ "$(find "$state" -mindepth 1 | wc -l)" != 1 ]; then
  echo "with-kept-page: the state folder changed during: $*" >&2
  find "$state" -mindepth 1 -ls >&2
  status=1
fi
exit $status
