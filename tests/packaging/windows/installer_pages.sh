#!/usr/bin/env bash
# The installer as a person goes through it, with the keyboard, in a fresh Wine prefix for each system
# language: its window is titled in that language (Russian on a Russian system, English on any other)
# and its first page is saved as a picture, WORK-DIR/installer-LANGUAGE.png, to look at. On the Russian
# system the install is taken to its end with the desktop shortcut ticked, and the uninstaller is run
# as the list of installed programs runs it, clicked through as well; it takes the desktop shortcut
# with the rest.
#   installer_pages.sh PACKAGES-DIR WORK-DIR VERSION      (inside scripts/xsession, with LOCPATH holding
#                                                          ru_RU.UTF-8 and en_US.UTF-8)
set -uo pipefail
packages=$1 work=$2 version=$3
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/../checks.sh"
. "$here/wine_prefix.sh"
mkdir -p "$work"
shortcut="STELVAR $version.lnk"

# Passes when the process ends within a minute.
ends() { timeout 60 tail --pid="$1" -f /dev/null; }
# Passes once the command does, within a minute.
eventually() {
    for _ in $(seq 1 300); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

# Welcome, components (down to the desktop shortcut, ticked), folder, install; the finish page comes
# by itself once the files are in place.
install_with_desktop_shortcut() {
    press "$1" Return Down space Return Return &&
        eventually key_exists "$UninstallKey" &&
        eventually test -f "$DriveC/$PublicDesktop/$shortcut" &&
        press "$1" Return
}

# Each case: the system's locale, its language's name, the installer's title there.
cases=(
    "ru_RU.UTF-8|ru|Установка STELVAR $version"
    "en_US.UTF-8|en|STELVAR $version Setup"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r locale language title <<<"$entry"
    new_prefix "$work" "$locale"
    "$wine" "$packages/stelvar-$version-setup.exe" >/dev/null 2>&1 &
    setup=$!
    if ! window=$(wait_window "$title"); then
        fail "$language: no installer window titled '$title'"
        continue
    fi
    pass "$language: the installer's window is titled '$title'"
    picture=$work/installer-$language.png
    check "$language: a picture of the first page" import -frame -window "$window" "$picture"
    [ "$language" = ru ] || continue

    check "$language: the install goes to its end with the desktop shortcut" install_with_desktop_shortcut "$window"
    check "$language: the installer ends" ends "$setup"
    check "$language: the Start menu has «STELVAR $version»" test -f "$DriveC/$StartMenu/$shortcut"

    uninstaller=$(registry_value "$UninstallKey" UninstallString | sed -n 's/^REG_SZ "\(.*\)"$/\1/p')
    "$wine" "$uninstaller" >/dev/null 2>&1 &
    if window=$(wait_window "Удаление STELVAR $version"); then
        pass "$language: the uninstaller's window is titled in Russian"
        # Confirm, then close once it is done.
        check "$language: the uninstaller removes the program" \
            eval 'press "$window" Return && eventually key_missing "$UninstallKey" && press "$window" Return'
        check "$language: the uninstaller ends" timeout 60 "$wineserver" -w
    else
        fail "$language: no uninstaller window titled 'Удаление STELVAR $version'"
    fi
    check "$language: the desktop shortcut is gone" test ! -e "$DriveC/$PublicDesktop/$shortcut"
    check "$language: the Start-menu shortcut is gone" test ! -e "$DriveC/$StartMenu/$shortcut"
    check "$language: the install folder is gone" test ! -e "$DriveC/$InstallFolder"
done
finish
