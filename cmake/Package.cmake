# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by CPack from the install rules: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stelvar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${STELVAR_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "see which zodiac sign a person's character resembles")
set(CPACK_PACKAGE_DESCRIPTION [=[STELVAR is a small desktop program in Russian. Tick which of 27 character
traits fit a person, type the person's name and press «Вычислить»: a result
window ranks the twelve zodiac signs by how closely the person resembles each,
with a figure from -100 to 100.
.
A promotional window shows live facts about the computer: the date and time,
memory, the computer's name, and the registered owner and organisation.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The section of the desktop entry's categories (games, as STELVAR_INSTALL_BINDIR says).
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${STELVAR_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Stripped as Debian strips a program (dh_strip), which also drops the compilers' version notes.
set(stelvar_installed_program "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${STELVAR_INSTALL_BINDIR}/$<TARGET_FILE_NAME:stelvar>")
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"${stelvar_installed_program}\" COMMAND_ERROR_IS_FATAL ANY)
endif()")
# The libraries come from what the executable links; beside them, the faces that the font stand-ins
# (platform/vcl/FontStandIns.cpp) take first, and Qt's Wayland platform. Qt's Russian texts are
# wanted but not needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-fantasque-sans, fonts-liberation2, fonts-yanone-kaffeesatz, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
