#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the commands' set-up on a machine where nothing is installed: dpkg-query, apt-get, sudo and
# cmake are stand-ins on PATH that only record how they were called, and cmake ends the command
# right after its set-up. Each command must ask for what it needs and for nothing that only other
# commands use.
#   setup_groups.sh SOURCE-DIR
set -u
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# A copy of the scripts, so that nothing reaches the real build folder.
mkdir -p "$work/tree/scripts" "$work/bin" "$work/user-bin"
cp "$source"/scripts/{run,test,setup,packages,xsession,package-windows} "$work/tree/scripts/"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
# Every package asked about is installed when STUB_ALL_INSTALLED is set, none otherwise.
echo "dpkg-query $*" >>"$STUB_LOG"
[ -n "${STUB_ALL_INSTALLED-}" ] || exit 1
shift 2
for name in "$@"; do echo "$name installed"; done
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $*" >>"$STUB_LOG"
STUB
cat >"$work/bin/sudo" <<'STUB'
#!/bin/sh
echo "sudo $*" >>"$STUB_LOG"
exec "$@"
STUB
cat >"$work/bin/cmake" <<'STUB'
#!/bin/sh
echo "cmake $*" >>"$STUB_LOG"
exit 3
STUB
# An ordinary user, for the cases run as one.
cat >"$work/user-bin/id" <<'STUB'
#!/bin/sh
if [ "$1" = -u ]; then echo 1000; else exec /usr/bin/id "$@"; fi
STUB
chmod +x "$work"/bin/* "$work"/user-bin/*

building="g++ cmake ninja-build qt6-base-dev qt6-wayland qt6-translations-l10n fontconfig"
faces="fonts-liberation2 fonts-fantasque-sans fonts-yanone-kaffeesatz"
headless="xvfb openbox xdotool x11-utils imagemagick dbus-daemon"
testing="googletest libgtest-dev libgmock-dev clang-tidy mutter xfwm4 weston python3-pyatspi orca speech-dispatcher espeak-ng locales lintian appstream desktop-file-utils python3-debian devscripts"
cross="g++-mingw-w64-x86-64-posix wine64 fonts-wine"
windows_packaging="nsis imagemagick"
fuzzing="clang-14 libclang-rt-14-dev"
benchmarks="libbenchmark-dev valgrind libxcb-damage0-dev libxcb-xtest0-dev"
qt="qt6-base-dev qt6-wayland qt6-translations-l10n"

# Each case: its name; the command with the environment it gets; the packages it must ask for; those
# it must not ask for; and who runs it.
cases=(
    "run with a display|DISPLAY=:5 scripts/run|$building $faces|$headless $testing $cross nsis $fuzzing $benchmarks mingw-w64|root"
    "run without a display|scripts/run|$building $faces $headless|$testing $cross nsis $fuzzing $benchmarks mingw-w64|root"
    "run on Wayland|WAYLAND_DISPLAY=wayland-0 scripts/run|$building $faces|$headless $testing $cross nsis $fuzzing $benchmarks|user"
    "test|scripts/test|$building $faces $headless $testing $cross $windows_packaging unzip|$fuzzing $benchmarks mingw-w64|root"
    "Windows packages|scripts/package-windows|g++-mingw-w64-x86-64-posix cmake ninja-build fonts-yanone-kaffeesatz $windows_packaging|$qt fonts-liberation2 fonts-fantasque-sans xvfb openbox xdotool $testing wine64 unzip $fuzzing $benchmarks g++ mingw-w64|root"
    "fuzzing set-up|scripts/setup fuzz|$fuzzing cmake ninja-build|$qt $faces $headless $testing $benchmarks g++|root"
    "benchmark set-up|scripts/setup bench|$benchmarks g++ cmake ninja-build|$qt $faces $headless $testing $fuzzing|root"
)
log="$work/log"
# Runs a command in the copied tree on the stand-ins, as root or as an ordinary user.
run() {
    local who=$1 path="$work/bin:/usr/bin:/bin"
    shift
    [ "$who" = user ] && path="$work/user-bin:$path"
    : >"$log"
    # shellcheck disable=SC2068 # the command's words
    (cd "$work/tree" && env -i PATH="$path" STUB_LOG="$log" HOME="$work" ${STUB_ALL_INSTALLED:+STUB_ALL_INSTALLED=1} $@) \
        >"$work/out" 2>&1
    code=$?
}
went_on() {
    case "$1" in
        scripts/setup*) [ "$code" -eq 0 ] ;;
        *) grep -q '^cmake ' "$log" ;;
    esac
}

for entry in "${cases[@]}"; do
    IFS='|' read -r what command wanted unwanted who <<<"$entry"
    run "$who" "$command"
    installs=$(sed -n 's/^apt-get install -y -qq --no-install-recommends //p' "$log" | tr ' ' '\n')
    missing="" extra=""
    for package in $wanted; do grep -qxF "$package" <<<"$installs" || missing+=" $package"; done
    for package in $unwanted; do ! grep -qxF "$package" <<<"$installs" || extra+=" $package"; done
    if [ -z "$missing" ]; then pass "$what: asks for all it needs"; else fail "$what: does not ask for$missing"; fi
    if [ -z "$extra" ]; then pass "$what: asks for nothing else"; else fail "$what: also asks for$extra"; fi
    calls=$(grep '^apt-get ' "$log" | cut -d' ' -f2 | xargs)
    if [ "$calls" = "update install" ]; then pass "$what: updates the lists, then installs"; else fail "$what: apt-get calls: $calls"; fi
    through=$(grep -c '^sudo apt-get ' "$log")
    if [ "$who" = root ] && [ "$through" -eq 0 ]; then
        pass "$what: as root, apt-get runs directly"
    elif [ "$who" = user ] && [ "$through" -eq 2 ]; then
        pass "$what: as a user, apt-get runs through sudo"
    else
        fail "$what: as $who, $through apt-get calls go through sudo"
    fi
    if went_on "$command"; then pass "$what: goes on after its set-up"; else fail "$what: stopped in its set-up:"; cat "$work/out"; fi
done

# Where everything is installed already, nothing is asked for and the command goes on at once.
for command in scripts/run scripts/test scripts/package-windows; do
    STUB_ALL_INSTALLED=1 run root "$command"
    if ! grep -q '^apt-get ' "$log" && went_on "$command"; then
        pass "$command with everything installed: installs nothing"
    else
        fail "$command with everything installed:"
        cat "$log" "$work/out"
    fi
done

finish
