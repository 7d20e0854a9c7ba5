#!/usr/bin/env bash
# Builds the Debian package (`make deb`), installs it with apt-get as CI does (as root), runs
# the installed programs, the man page lookup and a program built against the installed headers
# with pkg-config, then removes the package and whatever its installation brought in, leaving
# the machine's package set as it was.
set -euo pipefail
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive

fail() {
  echo "check-deb: $*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || fail "run as root: it installs and removes the package"
if dpkg-query -W -f='${Status}' b800 2>/dev/null | grep -q "ok installed"; then
  fail "b800 is installed already; remove it first so that the check can leave things as they were"
fi

make deb JOBS="${JOBS:-6}"
debs=(build-deb/b800_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package in build-deb, found: ${debs[*]}"
deb=$PWD/${debs[0]}
version=$(sed -n 's/^project(b800 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = b800 ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
for dependency in libc6 libstdc++6 libtinfo6 libansilove1 libncurses-dev pkg-config; do
  field Depends | tr ',' '\n' | grep -q "^ *$dependency\b" || fail "Depends lacks $dependency"
done
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^\./$' | grep -v '^\./usr/' &&
  fail "files outside /usr"

before=$(mktemp /tmp/check-deb-before.XXXXXX)
work=$(mktemp -d /tmp/check-deb-work.XXXXXX)
installed_packages() {
  dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" {print $2}' | sort
}
installed_packages >"$before"
# Removes the package and what its installation brought in; fails when the set of installed
# packages is not what it was before.
cleanup() {
  local brought status=0
  brought=$(installed_packages | comm -13 "$before" - | grep -vx b800 || true)
  # shellcheck disable=SC2086 # one package name per word
  apt-get remove -y -qq b800 $brought >/dev/null
  installed_packages | cmp -s "$before" - || status=1
  rm -rf "$before" "$work"
  return $status
}
trap cleanup EXIT
apt-get install -y -qq "$deb" >/dev/null

# Every file where the package says, the programs looking for their data under /usr.
dpkg -L b800 | grep -qx /usr/share/b800/paint/intro.scn || fail "painter data not installed"
# The tour names its compiled-in data folder in the note it shows when a file is missing; the
# painter's comes from the same CMAKE_INSTALL_FULL_DATADIR.
grep -qa "nor in /usr/share/b800/tour" /usr/bin/b800tour || fail "the programs were not built for /usr"

export HOME=$work/home XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME" "$XDG_STATE_HOME" "$XDG_CONFIG_HOME"
cd "$work"
[ "$(b800paint --version)" = "b800paint $version" ] || fail "b800paint --version: $(b800paint --version)"

# A page of 2000 cells: 'B' in yellow on blue.
printf 'B\x1e%.0s' {1..2000} >page.scn
[ "$(stat -c %s page.scn)" -eq 4000 ] || fail "the test page is not 4000 bytes"
b800conv page.scn page.png
b800conv page.scn page.ans
[ "$(head -c 8 page.png | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "page.png is no PNG"
width=$(od -An -tu1 -j16 -N4 page.png | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}')
[ "$width" -eq 640 ] || [ "$width" -eq 720 ] || fail "page.png is $width pixels wide"
{ grep -qa $'\e\\[' page.ans && grep -qa BBBB page.ans; } || fail "page.ans holds no coloured page"

[ "$(man -w b800paint)" = /usr/share/man/man1/b800paint.1 ] || fail "man -w b800paint: $(man -w b800paint)"

# The install check's consumer, built with pkg-config alone against /usr.
# shellcheck disable=SC2046 # pkg-config's flags are words
g++ -o consumer "$OLDPWD/tests/install/consumer/consumer.cpp" $(pkg-config --cflags --libs b800)
[ "$(./consumer)" = "b800 consumer ok" ] || fail "the consumer built on the package failed"

cd "$OLDPWD"
trap - EXIT
cleanup || fail "the installed packages differ from those before the check"
dpkg-query -W -f='${Status}' b800 2>/dev/null | grep -q "ok installed" && fail "b800 still installed"
echo "check-deb: $(basename "$deb") built, installed, used and removed"
