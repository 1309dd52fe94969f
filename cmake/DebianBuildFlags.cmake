# SPDX-License-Identifier: GPL-3.0-or-later
# A release build takes the flags Debian builds its packages with, as dpkg-buildflags gives them:
# _FORTIFY_SOURCE, the stack protector, format checks, a relocation table made read-only and bound at
# start (relro, now), and the source folder mapped out of file names. PIE comes from Debian's compiler
# itself. The packager's DEB_BUILD_MAINT_OPTIONS are taken as they are; without them every hardening
# feature is on, bindnow included, which dpkg-buildflags alone leaves off. Optimisation and debug
# information stay the build type's.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR CMAKE_CROSSCOMPILING)
    return()
endif()
find_program(DPKG_BUILDFLAGS_EXECUTABLE dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS_EXECUTABLE)
    return()
endif()

if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
    set(stelvar_maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
else()
    set(stelvar_maint_options hardening=+all)
endif()
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${stelvar_maint_options}"
                ${DPKG_BUILDFLAGS_EXECUTABLE} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE stelvar_flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(stelvar_flags UNIX_COMMAND "${stelvar_flags}")
    list(FILTER stelvar_flags EXCLUDE REGEX "^-(O|g)")
    list(JOIN stelvar_flags " " stelvar_debian_${kind})
endforeach()
message(STATUS "Debian's build flags: ${stelvar_debian_CPPFLAGS} ${stelvar_debian_CXXFLAGS} ${stelvar_debian_LDFLAGS}")

# In front of the project's own, so that anything given on the command line still has the last word.
string(PREPEND CMAKE_CXX_FLAGS "${stelvar_debian_CPPFLAGS} ${stelvar_debian_CXXFLAGS} ")
foreach(kind EXE SHARED MODULE)
    string(PREPEND CMAKE_${kind}_LINKER_FLAGS "${stelvar_debian_LDFLAGS} ")
endforeach()
