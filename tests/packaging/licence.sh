#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the sources say their licence: COPYING holds the GNU GPL version 3 as Debian ships it,
# the README names the licence, and every source file (C++, CMake, shell, Python, and the templates
# that take a comment) has the SPDX identifier in a comment on one of its first three lines.
#   licence.sh SOURCE-DIR
set -u
source=$1
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
identifier='SPDX-License-Identifier: GPL-3.0-or-later'

check "COPYING is the GNU GPL version 3" cmp -s "$source/COPYING" /usr/share/common-licenses/GPL-3
licence_section() { awk '/^## / { inside = $0 == "## Licence" } inside' "$source/README.md"; }
check "the README's Licence section names GPL-3.0-or-later" grep -qF 'GPL-3.0-or-later' <(licence_section)

# The files of the tree, without what builds leave behind.
files() {
    if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$source" ls-files --cached --others --exclude-standard
    else
        (cd "$source" && find . -name '.git' -prune -o -path './build*' -prune -o -type f -printf '%P\n')
    fi
}
# The copyright file and the changelog follow formats without comments; the Windows read-me is plain
# text for people to read.
is_source() {
    case "$1" in
        *.cpp | *.h | *.hpp | CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.py) return 0 ;;
        data/copyright.in | data/changelog.in | data/windows/README.txt.in) return 1 ;;
        *.in) return 0 ;;
    esac
    [ "$(head -c 2 "$source/$1" | tr -d '\0')" = '#!' ]
}
has_identifier() {
    head -n 3 "$source/$1" | grep -qE "^(//|#|\\.\\\\\"|<!--) $identifier( -->)?\$"
}

missing=() count=0
while IFS= read -r file; do
    [ -f "$source/$file" ] && is_source "$file" || continue
    count=$((count + 1))
    has_identifier "$file" || missing+=("$file")
done < <(files | sort)
if [ ${#missing[@]} -eq 0 ] && [ "$count" -gt 0 ]; then
    pass "all $count source files carry '$identifier'"
else
    fail "${#missing[@]} of $count source files lack '$identifier' near their top:"
    printf '  %s\n' "${missing[@]}"
fi

finish
