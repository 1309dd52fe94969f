# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program: a windowed program (no console), one self-contained .exe with the C and C++
# runtimes linked in, and its resources: the icon, the version, the manifest and the titling face.
find_file(STELVAR_TITLING_FACE_FILE YanoneKaffeesatz-Regular.otf
          PATHS /usr/share/fonts/opentype/yanone-kaffeesatz NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(STELVAR_ICON_FILE ${PROJECT_SOURCE_DIR}/assets/icons/stelvar.ico)
set(STELVAR_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
set(STELVAR_MANIFEST_FILE ${CMAKE_CURRENT_BINARY_DIR}/stelvar.manifest)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/win32/stelvar.manifest ${STELVAR_MANIFEST_FILE} @ONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/win32/stelvar.rc.in ${CMAKE_CURRENT_BINARY_DIR}/stelvar.rc @ONLY)
target_sources(stelvar PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/stelvar.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/stelvar.rc PROPERTIES
    OBJECT_DEPENDS "${STELVAR_ICON_FILE};${STELVAR_MANIFEST_FILE};${STELVAR_TITLING_FACE_FILE}")
set_target_properties(stelvar PROPERTIES WIN32_EXECUTABLE ON)
target_link_options(stelvar PRIVATE -static -static-libgcc -static-libstdc++)
