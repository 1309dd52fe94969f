#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a temporary staging root (DESTDIR, prefix /usr) and checks what landed: the
# desktop entry and the AppStream file as their own validators see them, the icon in every size, the
# manual page, and the installed program starting on a private X display and without one. The program
# is a game: its command is in /usr/games and its manual page in section 6.
#   staged_install.sh BUILD-DIR SOURCE-DIR VERSION
set -u
build=$1 source=$2 version=$3
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$stage.log" 2>&1 || { cat "$stage.log"; rm -f "$stage.log"; echo "FAIL: cmake --install"; exit 1; }
rm -f "$stage.log"
usr="$stage/usr"
program="$usr/games/stelvar"

check "the program is installed as /usr/games/stelvar" test -x "$program"

entries=("$usr"/share/applications/*.desktop)
[ ${#entries[@]} -eq 1 ] && [ -f "${entries[0]}" ] || { echo "FAIL: expected one desktop entry, found: ${entries[*]}"; exit 1; }
entry=${entries[0]}
id=$(basename "$entry" .desktop)
key() { awk -v key="$1" 'index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' "$entry"; }
report=$(desktop-file-validate "$entry" 2>&1)
check "desktop-file-validate finds nothing in $id.desktop" test -z "$report"
[ -z "$report" ] || echo "$report"
for name in Name 'Name[ru]' Comment 'Comment[ru]' Categories; do
    check "the desktop entry has $name" test -n "$(key "$name")"
done
check "the desktop entry starts the installed program" test -x "$usr/games/$(key Exec)"
check "the desktop entry's icon is the program's own" test "$(key Icon)" = "$id"

# The icon in the hicolor theme: each size drawn, the size it says it is, and the scalable picture.
for size in 16 32 48 64 128 256; do
    png="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    check "icon $size×$size" test "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x${size}"
done
svg="$usr/share/icons/hicolor/scalable/apps/$id.svg"
check "scalable icon" /usr/bin/python3 -c '
import sys, xml.etree.ElementTree as tree
sys.exit(tree.parse(sys.argv[1]).getroot().tag != "{http://www.w3.org/2000/svg}svg")' "$svg"

# The AppStream file: valid without the network, about this program and version, and naming the
# screenshots that the README shows.
metainfo="$usr/share/metainfo/$id.metainfo.xml"
report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1)
check "appstreamcli validates $id.metainfo.xml, pedantic" test $? -eq 0
echo "$report" | grep -v '^$'
appstream() {
    /usr/bin/python3 -c '
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
for element in root.iterfind(sys.argv[2]):
    print(element.get(sys.argv[3]) if len(sys.argv) > 3 else element.text.strip())' "$metainfo" "$@"
}
check "the AppStream id is the desktop entry's" test "$(appstream id)" = "$id"
check "the AppStream file launches the desktop entry" test "$(appstream 'launchable[@type="desktop-id"]')" = "$id.desktop"
check "the AppStream release is version $version" test "$(appstream releases/release version)" = "$version"
check "the AppStream file has a description" test -n "$(appstream 'description/p')"
check "the AppStream file names the licence GPL-3.0-or-later" test "$(appstream project_license)" = GPL-3.0-or-later
# Menus and software centres show the same name, and the version only where releases are listed.
name=$(appstream name)
check "the menu name is the AppStream name '$name'" test -n "$name" -a "$(key Name)" = "$name" -a "$(key 'Name[ru]')" = "$name"
check "the menu name leaves the version $version out" test "${name/$version/}" = "$name"
shots=$(appstream screenshots/screenshot/image | sed 's#.*/##' | sort | xargs)
shown=$(grep -o '(docs/[a-z-]*\.png)' "$source/README.md" | sed 's#(docs/\(.*\))#\1#' | sort -u | xargs)
check "the AppStream screenshots ($shots) are those the README shows ($shown)" test -n "$shots" -a "$shots" = "$shown"
for shot in $shots; do
    check "screenshot docs/$shot exists" test -s "$source/docs/$shot"
done

# The manual page: formats without a warning, and says what the program does and takes, which keys
# reach and close its windows, and its licence.
man="$usr/share/man/man6/stelvar.6.gz"
page=$(LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -E UTF-8 -l "$man" 2>"$stage/man-warnings")
check "stelvar(6) formats without warnings" test -s "$man" -a ! -s "$stage/man-warnings"
cat "$stage/man-warnings"
check "stelvar(6) names the program" grep -q '^ *stelvar - ' <<<"$page"
check "stelvar(6) says it takes no arguments" grep -q 'takes no arguments' <<<"$page"
check "stelvar(6) describes the zodiac calculation" grep -q 'zodiac signs' <<<"$page"
for key in F6 Shift+F6 Alt+F4; do
    check "stelvar(6) lists the key $key" grep -qx " *$key\\( .*\\)\\?" <<<"$page"
done
check "stelvar(6) names the licence" grep -q 'GPL-3.0-or-later' <<<"$page"

# The installed program: on a private X display, and where there is none.
"$source/scripts/xsession" -- "$source/tests/packaging/run_installed.sh" "$program" "$entry" "$version"
check "the installed program runs on an X display" test $? -eq 0
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:97 XDG_RUNTIME_DIR="$stage" "$program" 2>&1)
code=$?
check "without a display it says so and ends with 1 ($code: $err)" test "$code" -eq 1 -a "$err" = 'stelvar: cannot open the X display ":97"'

finish
