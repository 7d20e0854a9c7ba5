#!/usr/bin/env bash
# The terminal backend against real terminals: in each terminal emulator (and each multiplexer
# inside xterm) on an Xvfb display of its own, for each TERM set-up, b800paint's start screen,
# b800paint on a test page and b800tour's first screen are screenshot, then the same screen is
# redrawn cell by cell in the plainest sequences (scripts/terminal_matrix.py plain) in the same
# window and screenshot again; the two pictures must be alike pixel for pixel. Then every key of
# the keyboard table is typed into the window and the BIOS code the backend reads is checked.
#
# Usage: scripts/terminal-matrix.sh [--emulators LIST] [--setups LIST] [--out DIR]
#                                   [--build DIR] [--no-keys] [--all-shots]
# LIST is comma-separated. Exits 1 on any unexpected difference or failed key.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(dirname "$here")
helper=$here/terminal_matrix.py

default_emulators=xterm,urxvt,st,mlterm,sakura,pterm,tmux,screen,mosh
gpu_emulators=alacritty,kitty,zutty
default_setups=own,xterm-256color,truecolor
emulators=$default_emulators
setups=$default_setups
out=terminal-matrix
build=$source_dir/build-release
check_keys=1
all_shots=0

usage() {
  cat <<EOF
Usage: $0 [--emulators LIST] [--setups LIST] [--out DIR] [--build DIR] [--no-keys] [--all-shots]
  --emulators  comma-separated, from: $default_emulators (the default) and the ones
               that need OpenGL: $gpu_emulators
  --setups     comma-separated, from: own (the terminal's own TERM and COLORTERM),
               xterm-256color (TERM=xterm-256color, no COLORTERM), truecolor (its own
               TERM with COLORTERM=truecolor), xterm-truecolor (both); default $default_setups
  --out        where the report and the differing screenshots go (default terminal-matrix)
  --build      the build folder with b800paint, b800tour and tests/terminal_matrix_*
               (default build-release in the source tree)
  --no-keys    leave out the key check
  --all-shots  write the screenshots of every screen, not only of those that differ
EOF
}

# The terminal's command line, before the command it runs, for an 80 x 25 window.
emulator_command() {
  case $1 in
  xterm) command_line=(xterm -geometry 80x25 -e) ;;
  # Through a multiplexer the backend's request for Alt as an Esc prefix (CSI ? 1036 h) does
  # not reach xterm, which would send Alt-letters as 8-bit characters; users of one set this.
  tmux | screen | mosh) command_line=(xterm -xrm '*metaSendsEscape: true' -geometry 80x25 -e) ;;
  urxvt) command_line=(urxvt +sb -geometry 80x25 -e) ;;
  st) command_line=(stterm -g 80x25 -e) ;;
  mlterm) command_line=(mlterm --sb=false -g 80x25 -e) ;;
  pterm) command_line=(pterm +sb -geometry 80x25 -e) ;;
  sakura) command_line=(sakura --columns 80 --rows 25 -x) ;; # the command as one string
  alacritty) command_line=(alacritty -o window.dimensions.columns=80 -o window.dimensions.lines=25 -e) ;;
  kitty) command_line=(kitty -o initial_window_width=80c -o initial_window_height=25c -o remember_window_size=no) ;;
  zutty) command_line=(zutty -geometry 80x25 -e) ;;
  *) return 1 ;;
  esac
}

while [ $# -gt 0 ]; do
  case $1 in
  --emulators) emulators=$2 && shift 2 ;;
  --setups) setups=$2 && shift 2 ;;
  --out) out=$2 && shift 2 ;;
  --build) build=$2 && shift 2 ;;
  --no-keys) check_keys=0 && shift ;;
  --all-shots) all_shots=1 && shift ;;
  --help | -h) usage && exit 0 ;;
  *) usage >&2 && exit 2 ;;
  esac
done

IFS=, read -r -a emulator_list <<<"$emulators"
IFS=, read -r -a setup_list <<<"$setups"
for emulator in "${emulator_list[@]}"; do
  emulator_command "$emulator" || { echo "$0: no terminal is named $emulator" >&2 && exit 2; }
done
for setup in "${setup_list[@]}"; do
  [[ $setup =~ ^(own|xterm-256color|truecolor|xterm-truecolor)$ ]] ||
    { echo "$0: no set-up is named $setup" >&2 && exit 2; }
done
build=$(cd "$build" && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
for program in b800paint b800tour tests/terminal_matrix_reference tests/terminal_matrix_keys; do
  [ -x "$build/$program" ] || { echo "$0: $build/$program is missing; build it first" >&2 && exit 2; }
done
for tool in Xvfb xdotool xwd convert compare python3; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing (scripts/install-deps.sh --matrix)" >&2 && exit 2; }
done

# Everything runs in a scratch folder: its own HOME and XDG folders, so that no terminal,
# multiplexer or program reads the user's configuration or writes into the user's state.
work=$(mktemp -d /tmp/terminal-matrix.XXXXXX)
xvfb_pid=
emulator_pid=
mosh_pid=
clean_env=()
cleanup() {
  [ -n "$emulator_pid" ] && kill "$emulator_pid" 2>/dev/null
  [ -n "$mosh_pid" ] && kill "$mosh_pid" 2>/dev/null
  # A multiplexer's server left by a run cut short: the matrix's own, in its scratch folder.
  if [ ${#clean_env[@]} -gt 0 ]; then
    "${clean_env[@]}" tmux -L matrix kill-server >/dev/null 2>&1 || true
    "${clean_env[@]}" screen -S matrix -X quit >/dev/null 2>&1 || true
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

home=$work/home
mkdir -p "$home" "$home/.config" "$home/.local/state" "$home/.local/share" "$home/.cache" \
  "$work/runtime" "$work/screen" "$work/paint"
chmod 700 "$work/runtime" "$work/screen"
: >"$home/.Xdefaults"
clean_env+=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" USER="${USER:-root}"
  LANG=C.UTF-8 LC_ALL=C.UTF-8 XDG_CONFIG_HOME="$home/.config"
  XDG_STATE_HOME="$home/.local/state" XDG_DATA_HOME="$home/.local/share"
  XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$work/runtime" TMUX_TMPDIR="$work"
  SCREENDIR="$work/screen" NO_AT_BRIDGE=1 GTK_A11Y=none)

# The font caches made now, not by the first terminal, whose start would be counted.
fc-cache >/dev/null 2>&1 || true

# Xvfb picks a free display itself and says which.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp -noreset 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 display_number <"$work/display" || { echo "$0: Xvfb did not start" >&2 && exit 1; }
export DISPLAY=:$display_number
clean_env+=(DISPLAY="$DISPLAY")

# What the screens and keys must be, from the headless machine.
reference=$work/reference
mkdir -p "$reference"
python3 "$helper" page "$work/paint/matrix.scn"
(cd "$work/paint" && "${clean_env[@]}" "$build/tests/terminal_matrix_reference" screens \
  "$reference" "$work/paint/matrix.scn")
screens=(paint-start paint-page tour)

key_names=()
for key in Up Down Left Right Home End PgUp PgDn Ins Del; do
  key_names+=("$key" "Shift-$key" "Ctrl-$key" "Alt-$key")
done
for n in 1 2 3 4 5 6 7 8 9 10 11 12; do
  key_names+=("F$n" "Shift-F$n" "Ctrl-F$n" "Alt-F$n")
done
key_names+=(Esc Tab Shift-Tab Backspace Enter Space)
for c in {a..z} {0..9}; do key_names+=("$c"); done
for c in {a..z}; do key_names+=("Alt-$c"); done
for c in {a..z}; do key_names+=("Ctrl-$c"); done
declare -A expected_code
while read -r name code; do
  expected_code[$name]=$code
done < <("$build/tests/terminal_matrix_reference" keys "${key_names[@]}" =)
marker=${expected_code[=]}

# The X key (xdotool's name) for a key name of the table.
x_key() {
  local name=$1 mods=
  while [[ $name == *-?* ]]; do
    case ${name%%-*} in
    Shift) mods+=shift+ ;;
    Ctrl) mods+=ctrl+ ;;
    Alt) mods+=alt+ ;;
    esac
    name=${name#*-}
  done
  case $name in
  PgUp) name=Prior ;; PgDn) name=Next ;; Ins) name=Insert ;; Del) name=Delete ;;
  Esc) name=Escape ;; Backspace) name=BackSpace ;; Enter) name=Return ;; Space) name=space ;;
  esac
  echo "$mods$name"
}

# Keys a terminal takes for itself, so the program never sees them, or sends as it sends
# another key (seen in the bytes it sends): "emulator key reason". A key listed here and not
# delivered as itself is reported as such, not as a failure. Keys marked "unsent" change the
# session (a multiplexer's command key, a terminal's window command) and are not typed at all.
taken_keys=$(
  cat <<'EOF'
xterm Shift-PgUp scrolls the window back
xterm Shift-PgDn scrolls the window forward
xterm Shift-Ins pastes the selection
mlterm Shift-PgUp scrolls the window back
mlterm Shift-PgDn scrolls the window forward
mlterm Shift-Ins pastes the selection
mlterm unsent:Ctrl-F1 opens a new window (OPEN_SCREEN)
mlterm unsent:Ctrl-F2 opens a new pty in the window (OPEN_PTY)
mlterm unsent:Ctrl-F3 switches to the next pty (NEXT_PTY)
mlterm unsent:Ctrl-F4 switches to the previous pty (PREV_PTY)
mlterm unsent:Shift-F1 splits the window (HSPLIT_SCREEN)
mlterm unsent:Shift-F2 splits the window (VSPLIT_SCREEN)
mlterm unsent:Shift-F3 switches to the next split (NEXT_SCREEN)
mlterm unsent:Shift-F4 switches to the previous split (PREV_SCREEN)
mlterm unsent:Shift-F5 closes the split (CLOSE_SCREEN)
mlterm unsent:Shift-F6 widens the split (HEXPAND_SCREEN)
mlterm unsent:Shift-F7 heightens the split (VEXPAND_SCREEN)
urxvt Shift-PgUp scrolls the window back
urxvt Shift-PgDn scrolls the window forward
urxvt Shift-Ins pastes the selection
urxvt Shift-F1 sends what F11 sends (ESC [ 23 ~)
urxvt Shift-F2 sends what F12 sends (ESC [ 24 ~)
urxvt unsent:Alt-s starts the search of the scrollback, which takes the keys after it
st Shift-Ins pastes the selection
st Ctrl-Home sends what Home sends
st Alt-Home sends what Home sends
st Alt-End sends what End sends
st Alt-PgUp sends what PgUp sends
st Alt-PgDn sends what PgDn sends
st Alt-Ins sends what Ins sends
st Alt-Del sends what Del sends
sakura Shift-Ins pastes the selection
sakura Ctrl-Ins copies the selection
sakura F11 switches to full screen (sakura's fullscreen_key, whatever the modifiers)
sakura Shift-F11 switches to full screen (sakura's fullscreen_key, whatever the modifiers)
sakura Ctrl-F11 switches to full screen (sakura's fullscreen_key, whatever the modifiers)
pterm Shift-PgUp scrolls the window back
pterm Shift-PgDn scrolls the window forward
pterm Shift-Ins pastes the selection
pterm Ctrl-Home sends nothing
pterm Ctrl-End sends nothing
pterm Ctrl-PgUp sends nothing
pterm Ctrl-PgDn sends nothing
pterm Ctrl-Ins sends nothing
pterm Ctrl-Del sends DEL, what Backspace sends
pterm Alt-Home sends what Home sends
pterm Alt-End sends what End sends
pterm Alt-PgUp sends what PgUp sends
pterm Alt-PgDn sends what PgDn sends
pterm Alt-Ins sends what Ins sends
pterm Alt-Del sends what Del sends
pterm Shift-F1 sends what F11 sends (function keys in ESC [ n ~ form)
pterm Shift-F2 sends what F12 sends (function keys in ESC [ n ~ form)
pterm Shift-F3 sends what F13 sends (function keys in ESC [ n ~ form)
pterm Shift-F4 sends what F14 sends (function keys in ESC [ n ~ form)
pterm Shift-F5 sends what F15 sends (function keys in ESC [ n ~ form)
pterm Shift-F6 sends what F16 sends (function keys in ESC [ n ~ form)
pterm Shift-F7 sends what F17 sends (function keys in ESC [ n ~ form)
pterm Shift-F8 sends what F18 sends (function keys in ESC [ n ~ form)
pterm Shift-F9 sends what F19 sends (function keys in ESC [ n ~ form)
pterm Shift-F10 sends what F20 sends (function keys in ESC [ n ~ form)
pterm Shift-F11 sends what F11 sends
pterm Shift-F12 sends what F12 sends
pterm Ctrl-F1 sends what F1 sends
pterm Ctrl-F2 sends what F2 sends
pterm Ctrl-F3 sends what F3 sends
pterm Ctrl-F4 sends what F4 sends
pterm Ctrl-F5 sends what F5 sends
pterm Ctrl-F6 sends what F6 sends
pterm Ctrl-F7 sends what F7 sends
pterm Ctrl-F8 sends what F8 sends
pterm Ctrl-F9 sends what F9 sends
pterm Ctrl-F10 sends what F10 sends
pterm Ctrl-F11 sends what F11 sends
pterm Ctrl-F12 sends what F12 sends
alacritty Shift-Ins pastes the selection
kitty Shift-Ins pastes the selection
zutty Shift-PgUp scrolls the window back
zutty Shift-PgDn scrolls the window forward
zutty Shift-Ins pastes the selection
tmux unsent:Ctrl-b is tmux's command key
screen unsent:Ctrl-a is screen's command key
EOF
)

wait_for() { # seconds, then a test command: waits until it holds
  local tries=$(($1 * 20))
  shift
  while ! "$@"; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || return 1
    sleep 0.05
  done
}

# Starts the terminal (or the multiplexer in it) with the runner; sets window to its X window.
start_session() {
  local emulator=$1 dir=$2
  local runner=("$here/terminal-matrix-runner.sh" "$dir/fifo" "$dir")
  local inner=("${runner[@]}")
  case $emulator in
  tmux)
    echo "set -g status off" >"$work/tmux.conf"
    inner=(tmux -f "$work/tmux.conf" -L matrix new-session "${runner[*]}")
    ;;
  screen) inner=(screen -S matrix "${runner[@]}") ;;
  mosh)
    # The colours the mosh wrapper would pass on: those of the terminal mosh-client runs in.
    local connect
    connect=$("${clean_env[@]}" mosh-server new -s -c "$(tput -T xterm colors)" -i 127.0.0.1 \
      -p 60001:60999 -- "${runner[@]}" 2>"$dir/mosh-server.log" | grep 'MOSH CONNECT')
    mosh_pid=$(sed -n 's/.*detached, pid = \([0-9]*\).*/\1/p' "$dir/mosh-server.log")
    local port key
    read -r _ _ port key <<<"$connect"
    inner=(env MOSH_KEY="$key" mosh-client 127.0.0.1 "$port")
    ;;
  esac
  local before
  before=$(xdotool search --onlyvisible --name '' 2>/dev/null | sort)
  [ "$emulator" != sakura ] || inner=("${inner[*]}")
  emulator_command "$emulator"
  "${clean_env[@]}" LIBGL_ALWAYS_SOFTWARE=1 "${command_line[@]}" "${inner[@]}" \
    >"$dir/emulator.log" 2>&1 &
  emulator_pid=$!
  wait_for 60 test -s "$dir/size" || return 1
  window=
  new_window() {
    window=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '' 2>/dev/null |
      sort) | head -1)
    [ -n "$window" ]
  }
  wait_for 10 new_window || return 1
  # Keys go to the window under the pointer when no window manager sets the focus.
  xdotool mousemove --window "$window" 1 1 2>/dev/null || true
  xdotool windowfocus "$window" 2>/dev/null || true
}

stop_session() {
  local dir=$1
  echo quit >"$dir/fifo"
  wait_for 10 eval '! kill -0 "$emulator_pid" 2>/dev/null' || kill "$emulator_pid" 2>/dev/null
  wait "$emulator_pid" 2>/dev/null || true
  emulator_pid=
  if [ -n "$mosh_pid" ]; then
    kill "$mosh_pid" 2>/dev/null || true
    mosh_pid=
  fi
}

# Runs a shell command line in the session's terminal; returns once it has started.
run_in() {
  local dir=$1 line=$2
  echo "$line" >"$dir/fifo"
  wait_for 10 test -s "$dir/pid"
}

end_run() {
  local dir=$1
  kill -TERM "$(cat "$dir/pid")" 2>/dev/null || true
  if ! wait_for 5 test -s "$dir/done"; then
    kill -KILL "$(cat "$dir/pid")" 2>/dev/null || true
    wait_for 5 test -s "$dir/done" || true
  fi
}

# Each shot is of the window drawn afresh from the cells the terminal holds: unmapped and mapped
# again (and given the focus back). As it goes, a terminal draws each piece of text it is sent
# on its own, and some draw a run of cells unlike the same cells sent one at a time (xterm,
# with no bold font, makes bold by drawing a run twice a pixel apart, which fills the run's
# shade patterns and thickens its letters across the cells), so that the same cells written in
# runs and one at a time would look different until the window is next drawn.
shoot() { # file.ppm [mask rectangle]
  local mask=()
  [ -n "${2:-}" ] && mask=(-fill black -draw "rectangle $2")
  { xdotool windowunmap --sync "$window" && xdotool windowmap --sync "$window"; } 2>/dev/null || true
  xdotool windowfocus "$window" 2>/dev/null || true
  xwd -silent -nobdrs -id "$window" | convert xwd:- "${mask[@]}" "$1"
}

# Screenshots until two in a row, a little apart, are the same and not blank: of at least four
# colours (or the number given: a screen shows at least as many as its image has backgrounds),
# as every screen checked is; a blank terminal shows two, with the cursor.
settle() { # file.ppm mask [colours]
  local previous=$work/previous.ppm tries=50
  sleep 0.3
  shoot "$previous" "$2"
  while [ $tries -gt 0 ]; do
    sleep 0.2
    shoot "$1" "$2"
    if [ "$(compare -metric AE "$1" "$previous" null: 2>&1 || true)" = 0 ] &&
      [ "$(convert "$1" -format %k info:)" -ge "${3:-4}" ]; then
      # Still the same a second later: not a pause in the middle of drawing.
      sleep 1
      shoot "$previous" "$2"
      [ "$(compare -metric AE "$1" "$previous" null: 2>&1 || true)" = 0 ] && return 0
      tries=$((tries - 1))
      continue
    fi
    mv "$1" "$previous"
    tries=$((tries - 1))
  done
  mv "$previous" "$1"
  return 1
}

# The prefix that gives a command the set-up's TERM and COLORTERM.
setup_env() {
  case $1 in
  own) echo "env" ;;
  xterm-256color) echo "env -u COLORTERM TERM=xterm-256color" ;;
  truecolor) echo "env COLORTERM=truecolor" ;;
  xterm-truecolor) echo "env TERM=xterm-256color COLORTERM=truecolor" ;;
  esac
}

program_line() { # screen env
  case $1 in
  paint-start) echo "cd $work/paint && exec $2 $build/b800paint" ;;
  paint-page) echo "cd $work/paint && exec $2 $build/b800paint matrix.scn" ;;
  tour) echo "cd $source_dir/tour/data && exec $2 $build/b800tour" ;;
  esac
}

report=$out/report.txt
: >"$report"
failures=0
note() { echo "$*" | tee -a "$report"; }
printf '%-8s %-15s %-26s %-12s %-12s %s\n' terminal set-up "TERM COLORTERM" screen result pixels |
  tee -a "$report"

check_screens() {
  local emulator=$1 setup=$2 dir=$3 terminal_type=$4 env_prefix
  env_prefix=$(setup_env "$setup")
  run_in "$dir" "exec $env_prefix python3 $helper calibrate"
  local grid
  settle "$dir/calibrate.ppm" "" 2 || true
  grid=$(python3 "$helper" cells "$dir/calibrate.ppm" 2>&1) || {
    note "$emulator $setup: cannot find the cell grid: $grid"
    convert "$dir/calibrate.ppm" "$out/$emulator-$setup-calibrate.png"
    failures=$((failures + 1))
    end_run "$dir"
    return
  }
  end_run "$dir"
  local left top width height direct
  read -r left top width height direct <<<"$grid"
  # A set-up that claims 24-bit colour on a terminal that shows none is compared with the
  # redraw in the colours the terminal has.
  if [[ $setup == *truecolor ]] && [ "$direct" = no-direct ]; then
    terminal_type+=" (no 24-bit)"
  fi
  for screen in "${screens[@]}"; do
    local col row
    read -r col row <"$reference/$screen.cursor"
    local x=$((left + (col - 1) * width)) y=$((top + (row - 1) * height))
    local mask="$x,$y $((x + width - 1)),$((y + height - 1))"
    local ours=$dir/$screen-ours.ppm plain=$dir/$screen-plain.ppm least
    least=$(python3 "$helper" colours "$reference/$screen.scn")
    [ "$least" -lt 4 ] && least=4
    run_in "$dir" "$(program_line "$screen" "$env_prefix")"
    local settled=yes
    settle "$ours" "$mask" "$least" || settled=no
    end_run "$dir"
    run_in "$dir" "exec $env_prefix python3 $helper plain $reference/$screen.scn $direct"
    settle "$plain" "$mask" "$least" || settled=no
    local pixels result detail=
    pixels=$(compare -metric AE "$ours" "$plain" "$dir/$screen-diff.png" 2>&1 || true)
    if [ "$pixels" != 0 ]; then
      # A terminal starved of time on a busy machine can stop half-way through the redraw's
      # 40 KB for longer than settling waits: look once more, a while later.
      sleep 3
      settle "$plain" "$mask" "$least" || settled=no
      pixels=$(compare -metric AE "$ours" "$plain" "$dir/$screen-diff.png" 2>&1 || true)
    fi
    end_run "$dir"
    if [ "$pixels" = 0 ]; then
      result=same
    else
      local cells shaded first
      read -r cells shaded first < <(python3 "$helper" cell-diff "$ours" "$plain" "$left" "$top" \
        "$width" "$height")
      if [ "$cells" = 0 ]; then
        result=alike
        detail=" (only at the edges of $shaded cells)"
      else
        result=differs
        detail=" in $cells cells: $first"
        failures=$((failures + 1))
      fi
    fi
    if [ $result != same ] || [ $all_shots = 1 ]; then
      local name=$out/$emulator-$setup-$screen
      convert "$ours" "$name-ours.png"
      convert "$plain" "$name-plain.png"
      mv "$dir/$screen-diff.png" "$name-diff.png"
    fi
    [ $settled = yes ] || result+="(unsettled)"
    printf '%-8s %-15s %-26s %-12s %-12s %s\n' "$emulator" "$setup" "$terminal_type" "$screen" \
      "$result" "$pixels$detail" | tee -a "$report"
  done
}

check_keys() {
  local emulator=$1 setup=$2 dir=$3 env_prefix log=$3/keys.log
  env_prefix=$(setup_env "$setup")
  run_in "$dir" "exec $env_prefix $build/tests/terminal_matrix_keys $log"
  wait_for 10 grep -qs ready "$log" || {
    note "$emulator $setup keys: the key logger did not start"
    failures=$((failures + 1))
    end_run "$dir"
    return
  }
  sleep 1 # the terminal modes the backend set reach the outer terminal through a multiplexer
  xdotool mousemove --window "$window" 1 1 2>/dev/null || true
  local failed=() taken=() unsent=() key reason got=() code
  declare -A taken_reason=() unsent_reason=()
  while read -r key reason; do
    [ -n "$key" ] || continue
    if [[ $key == unsent:* ]]; then
      unsent_reason[${key#unsent:}]=$reason
    else
      taken_reason[$key]=$reason
    fi
  done < <(sed -n "s/^$emulator //p" <<<"$taken_keys"
    # A multiplexer runs in xterm, which takes its own keys first.
    case $emulator in tmux | screen | mosh) sed -n "s/^xterm //p" <<<"$taken_keys" ;; esac)
  # Each key is followed by "=", a key outside the table, so that the codes between two of
  # its codes are that key's (none when the terminal took it). Esc comes last and alone: a lone
  # Esc is told from the start of a sequence by the pause after it, and a multiplexer holds it
  # a while (tmux half a second) to see whether more follows.
  local sequence=() sent=() typed_esc=0
  for name in "${key_names[@]}"; do
    if [ -n "${unsent_reason[$name]:-}" ]; then
      unsent+=("$name: ${unsent_reason[$name]};")
    elif [ "$name" = Esc ]; then
      typed_esc=1
    else
      sent+=("$name")
      sequence+=("$(x_key "$name")" equal)
    fi
  done
  xdotool key --clearmodifiers --delay 30 "${sequence[@]}"
  if [ $typed_esc = 1 ]; then
    xdotool key Escape
    sleep 0.8
    xdotool key equal
    sent+=(Esc)
  fi
  markers() { grep -c "^$marker$" "$log" || true; }
  wait_for 5 eval '[ "$(markers)" -ge ${#sent[@]} ]' || true
  local codes=() i=0 line
  mapfile -t -s 1 codes <"$log"
  for line in "${codes[@]}" "$marker"; do
    if [ "$line" != "$marker" ]; then
      got+=("$line")
      continue
    fi
    [ $i -lt ${#sent[@]} ] || break
    name=${sent[$i]}
    i=$((i + 1))
    code="${got[*]}"
    got=()
    if [ "$code" != "${expected_code[$name]}" ]; then
      if [ -n "${taken_reason[$name]:-}" ]; then
        taken+=("$name: ${taken_reason[$name]};")
      else
        failed+=("$name=${code:-nothing}/${expected_code[$name]}")
      fi
    fi
  done
  if [ "$(markers)" -ne ${#sent[@]} ]; then
    failed+=("(the terminal delivered $(markers) of the ${#sent[@]} '=' keys typed between the keys)")
  fi
  end_run "$dir"
  local result="keys ok (${#key_names[@]})"
  if [ ${#failed[@]} -gt 0 ]; then
    result="keys FAILED ${#failed[@]}: ${failed[*]}"
    failures=$((failures + 1))
  fi
  note "$emulator $setup $result"
  [ ${#taken[@]} -eq 0 ] || note "$emulator $setup taken or not told apart by the terminal: ${taken[*]}"
  [ ${#unsent[@]} -eq 0 ] || note "$emulator $setup not typed: ${unsent[*]}"
}

# One set-up of one terminal: its screens, then its keys.
check_setup() { # emulator setup attempt
  local emulator=$1 setup=$2 dir=$work/$1-$2-$3 rows columns own_term own_colorterm terminal_type
  mkdir -p "$dir"
  mkfifo "$dir/fifo"
  if ! start_session "$emulator" "$dir"; then
    note "$emulator $setup: the terminal did not start ($(tail -1 "$dir/emulator.log" 2>/dev/null))"
    failures=$((failures + 1))
    [ -n "$emulator_pid" ] && kill "$emulator_pid" 2>/dev/null
    emulator_pid=
    return
  fi
  read -r rows columns own_term own_colorterm <"$dir/size"
  case $setup in
  own) terminal_type="$own_term ${own_colorterm:-}" ;;
  xterm-256color) terminal_type=xterm-256color ;;
  truecolor) terminal_type="$own_term truecolor" ;;
  xterm-truecolor) terminal_type="xterm-256color truecolor" ;;
  esac
  if [ "$rows $columns" != "25 80" ]; then
    note "$emulator $setup: the window is $columns x $rows, not 80 x 25"
    failures=$((failures + 1))
  else
    check_screens "$emulator" "$setup" "$dir" "$terminal_type"
    if [ $check_keys = 1 ] && [ "$setup" != truecolor ] && [ "$setup" != xterm-truecolor ]; then
      check_keys "$emulator" "$setup" "$dir"
    fi
  fi
  stop_session "$dir"
}

# A set-up that shows an unexpected difference is tried once more from the start, so that a
# terminal slow to start or to draw on a busy machine is told from a wrong screen; both tries
# are in the report, and only a difference seen twice fails the run.
for emulator in "${emulator_list[@]}"; do
  for setup in "${setup_list[@]}"; do
    failures_before=$failures
    check_setup "$emulator" "$setup" 1
    if [ $failures -gt $failures_before ]; then
      note "$emulator $setup: unexpected on the first try; trying the set-up once more"
      failures=$failures_before
      check_setup "$emulator" "$setup" 2
    fi
  done
done

if [ $failures -gt 0 ]; then
  # Again at the end, where a log's tail shows them.
  echo "the unexpected ones:"
  grep -E ' differs |keys FAILED|cannot find the cell grid|did not start|, not 80 x 25' "$report" || true
fi
note "$failures unexpected difference(s) or failure(s); screenshots of each difference in $out"
[ $failures -eq 0 ]
