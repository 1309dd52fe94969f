#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package of a build with CPack and checks it: its name, version and section,
# dependencies worked out from the executable plus the packages of the faces the program takes and Qt's
# Wayland platform, the same files as the install rules put in place, a machine-readable copyright file
# that gives the licences of the program and of those faces, no error or warning from lintian and no
# hardening tag at all, a program hardened and stripped as Debian's are, and the program, unpacked,
# running.
#   debian_package.sh BUILD-DIR SOURCE-DIR VERSION FONT-FACES-PROGRAM
set -u
build=$1 source=$2 version=$3 font_faces=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb="$work/out/stelvar_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { cat "$work/cpack.log"; echo "FAIL: no $deb"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
check "the package is stelvar" test "$(field Package)" = stelvar
check "the package's version is $version" test "$(field Version)" = "$version"
check "the package's section is games" test "$(field Section)" = games
depends=$(field Depends | sed 's/ *([^)]*)//g; s/, */\n/g')
depends_on() { grep -qxF "$1" <<<"$depends"; }
# Worked out from the executable: the libraries it links, Qt's among them.
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    check "depends on $package" depends_on "$package"
done
check "depends on qt6-wayland" depends_on qt6-wayland
# Each face that stands in for a layout's font, by the package that holds it on this machine.
face_packages=()
packaged_face() {
    local face=$1 file owner
    [ "$(fc-match -f '%{family[0]}' "$face")" = "$face" ] || { echo "no face $face installed"; return 1; }
    file=$(fc-match -f '%{file}' "$face")
    owner=$(dpkg-query -S "$file" 2>/dev/null | sed 's/:.*//')
    echo "the face $face is $file, of the package ${owner:-(none)}"
    [ -n "$owner" ] && face_packages+=("$owner") && depends_on "$owner"
}
while read -r face; do
    check "depends on the package of the face $face" packaged_face "$face"
done < <(mkdir -m 700 "$work/runtime" && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" "$font_faces")

# The package holds exactly what the install rules install.
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null 2>&1 || fail "cmake --install"
dpkg-deb -x "$deb" "$work/unpacked"
(cd "$work/stage" && find . -type f | sort) >"$work/staged"
(cd "$work/unpacked" && find . -type f | sort) >"$work/packaged"
check "the package's files are the installed ones ($(wc -l <"$work/packaged") files)" diff -u "$work/staged" "$work/packaged"
for file in ./usr/games/stelvar ./usr/share/man/man6/stelvar.6.gz ./usr/share/doc/stelvar/copyright; do
    check "the package holds $file" grep -qxF "$file" "$work/packaged"
done
entry=$(ls "$work"/unpacked/usr/share/applications/*.desktop)
check "the desktop entry's categories are games'" grep -qx 'Categories=Game;.*' "$entry"

# The copyright file: the program's licence for every file, and those of the faces it shows.
copyright_file() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/copyright_file.py" "$work/unpacked/usr/share/doc/stelvar/copyright" "$@"; }
check "the copyright file is machine-readable (copyright-format 1.0)" copyright_file format
check "the copyright file puts every file under GPL-3+, with Debian's copy of its text" copyright_file program
for package in $(printf '%s\n' "${face_packages[@]}" | sort -u); do
    check "the copyright file gives the holders and licence of the faces of $package" copyright_file faces "$package"
done

# Every tag lintian knows, informational and pedantic ones too: none may be an error or a warning, and
# none may say the program lacks hardening or keeps what Debian strips.
lintian --pedantic -I --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1
check "lintian finds no error or warning" test $? -eq 0
grep -v 'running with root privileges' "$work/lintian"
check "lintian finds no hardening tag" bash -c '! grep -E " hardening-" "$1"' - "$work/lintian"
check "lintian finds no section left unstripped" bash -c '! grep -E " binary-has-unneeded-section" "$1"' - "$work/lintian"

# Hardened as dpkg-buildflags makes it: PIE, stack protector, fortified functions, read-only
# relocations bound at start. Control-flow protection is not among Debian 12's build flags.
program="$work/unpacked/usr/games/stelvar"
hardening-check --nocfprotection "$program"
check "hardening-check passes the packaged program" test $? -eq 0
check "the packaged program keeps no .comment section" bash -c '! readelf -W -S "$1" | grep -qF " .comment "' - "$program"

"$source/scripts/xsession" -- "$source/tests/packaging/run_installed.sh" "$program" "$entry" "$version"
check "the unpacked program runs" test $? -eq 0

finish
