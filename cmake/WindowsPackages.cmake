# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer and the portable archive, made from the Windows build of the program:
#   windows_installer  stelvar-VERSION-setup.exe (makensis)
#   windows_portable   stelvar-VERSION-windows-x86_64.zip: the program and a read-me in Russian
#   windows_packages   both
# Both land at the top of the build folder and hold the same stripped copy of the program.
# stelvar_add_windows_packages(PROGRAM-TARGET) takes the version from project() and the publisher from
# STELVAR_MAINTAINER, the setting the Debian package takes its maintainer from, without the address.
set(STELVAR_WINDOWS_DATA_DIR ${CMAKE_CURRENT_LIST_DIR}/../data/windows)
set(STELVAR_WINDOWS_ICONS_DIR ${CMAKE_CURRENT_LIST_DIR}/../assets/icons)

function(stelvar_add_windows_packages program)
    find_program(STELVAR_MAKENSIS makensis REQUIRED)
    find_program(STELVAR_CONVERT convert REQUIRED)
    if(NOT CMAKE_STRIP)
        message(FATAL_ERROR "No strip for the Windows build; configure it with cmake/mingw-w64.cmake")
    endif()

    set(work ${CMAKE_BINARY_DIR}/windows-packages)
    set(staged ${work}/stage/stelvar.exe)
    set(readme ${work}/stage/README.txt)
    set(STELVAR_WINDOWS_PROGRAM ${staged})
    set(STELVAR_WINDOWS_ICON ${STELVAR_WINDOWS_ICONS_DIR}/stelvar.ico)
    set(STELVAR_WINDOWS_WIZARD_BITMAP ${work}/wizard.bmp)
    set(STELVAR_INSTALLER_PATH ${CMAKE_BINARY_DIR}/stelvar-${PROJECT_VERSION}-setup.exe)
    set(portable ${CMAKE_BINARY_DIR}/stelvar-${PROJECT_VERSION}-windows-x86_64.zip)
    string(REGEX REPLACE " *<[^>]*> *$" "" STELVAR_PUBLISHER "${STELVAR_MAINTAINER}")
    # Windows wants four numbers in a file's version.
    set(STELVAR_FILE_VERSION ${PROJECT_VERSION_MAJOR})
    foreach(part MINOR PATCH TWEAK)
        if("${PROJECT_VERSION_${part}}" STREQUAL "")
            string(APPEND STELVAR_FILE_VERSION ".0")
        else()
            string(APPEND STELVAR_FILE_VERSION ".${PROJECT_VERSION_${part}}")
        endif()
    endforeach()

    configure_file(${STELVAR_WINDOWS_DATA_DIR}/stelvar.nsi.in ${work}/stelvar.nsi @ONLY)
    # Notepad on any Windows reads the read-me as UTF-8 when it starts with a byte-order mark.
    set(readme_template ${STELVAR_WINDOWS_DATA_DIR}/README.txt.in)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme_template})
    file(READ ${readme_template} text)
    string(ASCII 239 187 191 byte_order_mark)
    file(CONFIGURE OUTPUT ${readme} CONTENT "${byte_order_mark}${text}" @ONLY NEWLINE_STYLE CRLF)

    add_custom_command(OUTPUT ${staged}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${work}/stage
        COMMAND ${CMAKE_STRIP} -o ${staged} $<TARGET_FILE:${program}>
        DEPENDS ${program}
        COMMENT "Stripping the program for the Windows packages")
    set(icons ${STELVAR_WINDOWS_ICONS_DIR})
    # The wizard's side picture: the icon on the night blue of its disc, as MUI wants it (164 x 314, no alpha).
    add_custom_command(OUTPUT ${STELVAR_WINDOWS_WIZARD_BITMAP}
        COMMAND ${STELVAR_CONVERT} -size 164x314 "xc:#16204a" ${icons}/stelvar-128.png -gravity center -composite
                BMP3:${STELVAR_WINDOWS_WIZARD_BITMAP}
        DEPENDS ${icons}/stelvar-128.png
        COMMENT "Making the installer's side picture")

    add_custom_command(OUTPUT ${STELVAR_INSTALLER_PATH}
        COMMAND ${STELVAR_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${work}/stelvar.nsi
        DEPENDS ${staged} ${work}/stelvar.nsi ${STELVAR_WINDOWS_ICON} ${STELVAR_WINDOWS_WIZARD_BITMAP}
        COMMENT "Making stelvar-${PROJECT_VERSION}-setup.exe")
    add_custom_target(windows_installer DEPENDS ${STELVAR_INSTALLER_PATH})

    add_custom_command(OUTPUT ${portable}
        COMMAND ${CMAKE_COMMAND} -E rm -f ${portable}
        COMMAND ${CMAKE_COMMAND} -E tar cf ${portable} --format=zip stelvar.exe README.txt
        WORKING_DIRECTORY ${work}/stage
        DEPENDS ${staged} ${readme}
        COMMENT "Making stelvar-${PROJECT_VERSION}-windows-x86_64.zip")
    add_custom_target(windows_portable DEPENDS ${portable})

    add_custom_target(windows_packages DEPENDS windows_installer windows_portable)
endfunction()
