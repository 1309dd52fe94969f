# SPDX-License-Identifier: GPL-3.0-or-later
# The warnings every target of the project is compiled with, as one interface target that each links
# privately: they apply to our own code alone, not to whatever else a build brings in.
add_library(stelvar_warnings INTERFACE)
target_compile_options(stelvar_warnings INTERFACE -Wall -Wextra -Wpedantic)

# Links the warnings into every library and executable defined in a folder and the folders below it.
# Called once at the end of the top-level CMakeLists.txt, after every folder has been added.
function(stelvar_link_warnings directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE" OR type STREQUAL "STATIC_LIBRARY")
            target_link_libraries(${target} PRIVATE stelvar_warnings)
        endif()
    endforeach()
    get_property(folders DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(folder IN LISTS folders)
        stelvar_link_warnings(${folder})
    endforeach()
endfunction()
