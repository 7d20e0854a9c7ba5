#!/usr/bin/env bash
# Installs the Debian packages that building and testing b800 need, when any is missing:
# with apt-get as root, through sudo where that is available, otherwise it prints the command.
# With --matrix, also what scripts/terminal-matrix.sh needs: Xvfb, the terminal emulators that
# run without a GPU, the multiplexers, and the tools that type keys and take screenshots; with
# --matrix-gpu, the emulators that need OpenGL too.
set -euo pipefail

packages=(cmake g++ make pkg-config libncurses-dev libvterm-dev
          libgtest-dev libgmock-dev libbenchmark-dev libtermbox-dev tmux screen mosh ncurses-term
          libansilove-dev ansilove chromium libpng-dev man-db groff-base clang libclang-rt-14-dev
          clang-tidy bsdutils dpkg-dev file python3 locales nano)
matrix_packages=(xvfb xdotool x11-apps imagemagick python3 fonts-dejavu-core xfonts-base
                 xterm rxvt-unicode stterm mlterm sakura pterm screen mosh)
gpu_packages=(alacritty kitty zutty)
for option in "$@"; do
  case $option in
  --matrix) packages+=("${matrix_packages[@]}") ;;
  --matrix-gpu) packages+=("${matrix_packages[@]}" "${gpu_packages[@]}") ;;
  *) echo "usage: $0 [--matrix | --matrix-gpu]" >&2 && exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

command=(apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive "${command[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive "${command[@]}"
else
  echo "b800 needs these packages; install them as root with:" >&2
  echo "  apt-get update && ${command[*]}" >&2
  exit 1
fi
