#!/usr/bin/env bash
# Runs inside the terminal that scripts/terminal-matrix.sh checks. It reads commands from the
# FIFO, one a line (a shell command that ends by exec-ing its program), and runs each in the
# foreground on the terminal after a full reset of it, with the cursor hidden so that a screen
# nothing is drawn on yet is of one colour. DIR/size gets the terminal's size, TERM and
# COLORTERM at the start, DIR/pid each command's process id as it starts, DIR/done its exit
# status when it ends. The line "quit" ends the runner.
set -u
fifo=$1
dir=$2
exec 3<>"$fifo" # read and write: the FIFO stays open between the matrix's writes
echo "$(stty size) ${TERM:-} ${COLORTERM:-}" >"$dir/size.new" && mv "$dir/size.new" "$dir/size"
while IFS= read -r line <&3; do
  [ "$line" = quit ] && exit 0
  rm -f "$dir/pid" "$dir/done"
  printf '\033c\033[?25l'
  stty sane
  sh -c 'echo $$ >"$1/pid.new" && mv "$1/pid.new" "$1/pid" && eval "$2"' \
    runner "$dir" "$line"
  echo $? >"$dir/done"
done
