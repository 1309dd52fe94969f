#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer as a person goes through it, with the keyboard, in a fresh Wine prefix for each system
# language, its pages read with the window-tree inspector. On a Russian system its title and first page
# are Russian, on any other English, and that page is saved as a picture, WORK-DIR/installer-LANGUAGE.png,
# to look at. On the Russian system the install is taken to its end with the desktop shortcut ticked,
# and the uninstaller is started as the list of installed programs starts it and clicked through; it
# takes the desktop shortcut with the rest.
#   installer_pages.sh PACKAGES-DIR WORK-DIR VERSION WINDOW-TREE-EXE
#                      (inside scripts/xsession, with LOCPATH holding ru_RU.UTF-8 and en_US.UTF-8)
set -uo pipefail
packages=$1 work=$2 version=$3 WindowTree=$4
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/../checks.sh"
. "$here/wine_prefix.sh"
mkdir -p "$work"
shortcut="STELVAR $version.lnk"
setup_name=stelvar-$version-setup.exe

# Passes when the process ends within a minute.
ends() { timeout 60 tail --pid="$1" -f /dev/null; }

# Welcome, components (down to the desktop shortcut, ticked), folder and install; then the finish page.
install_with_desktop_shortcut() {
    press "$1" Return && wait_text "$setup_name" "Компоненты устанавливаемой программы" &&
        press "$1" Down space Return && wait_text "$setup_name" "Выбор папки установки" &&
        press "$1" Return && wait_text "$setup_name" "Завершение работы мастера установки STELVAR $version" &&
        press "$1" Return
}
# The uninstaller runs as a copy of itself, Un.exe: confirm, then close once it is done.
uninstall_by_hand() {
    wait_text Un.exe "Уд&алить" && press "$1" Return && wait_text Un.exe "Удаление завершено" &&
        wait_text Un.exe "&Закрыть" && press "$1" Return
}

# Each case: the system's locale, its language's name, the installer's title there, and texts of its
# first page.
cases=(
    "ru_RU.UTF-8|ru|Установка STELVAR $version|Вас приветствует мастер установки STELVAR $version;&Далее >;Отмена"
    "en_US.UTF-8|en|STELVAR $version Setup|Welcome to STELVAR $version Setup;&Next >;Cancel"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r locale language title texts <<<"$entry"
    new_prefix "$work" "$locale"
    "$wine" "$packages/$setup_name" >/dev/null 2>&1 &
    setup=$!
    if ! window=$(wait_window "$title"); then
        fail "$language: no installer window titled '$title'"
        continue
    fi
    pass "$language: the installer's window is titled '$title'"
    IFS=';' read -r -a page <<<"$texts"
    for text in "${page[@]}"; do
        check "$language: the first page shows '$text'" wait_text "$setup_name" "$text"
    done
    check "$language: a picture of the first page" import -frame -window "$window" "$work/installer-$language.png"
    [ "$language" = ru ] || continue

    check "$language: the install goes to its end with the desktop shortcut" install_with_desktop_shortcut "$window"
    check "$language: the installer ends" ends "$setup"
    check "$language: the Start menu has «STELVAR $version»" test -f "$DriveC/$StartMenu/$shortcut"
    check "$language: the desktop has «STELVAR $version»" test -f "$DriveC/$PublicDesktop/$shortcut"

    uninstaller=$(registry_value "$UninstallKey" UninstallString | sed -n 's/^REG_SZ "\(.*\)"$/\1/p')
    "$wine" "$uninstaller" >/dev/null 2>&1 &
    if window=$(wait_window "Удаление STELVAR $version"); then
        pass "$language: the uninstaller's window is titled in Russian"
        check "$language: the uninstaller is clicked through" uninstall_by_hand "$window"
        check "$language: the uninstaller ends" timeout 60 "$wineserver" -w
    else
        fail "$language: no uninstaller window titled 'Удаление STELVAR $version'"
    fi
    check "$language: the desktop shortcut is gone" test ! -e "$DriveC/$PublicDesktop/$shortcut"
    check "$language: the Start-menu shortcut is gone" test ! -e "$DriveC/$StartMenu/$shortcut"
    check "$language: the install folder is gone" test ! -e "$DriveC/$InstallFolder"
    check "$language: the entry is gone" key_missing "$UninstallKey"
done
finish
