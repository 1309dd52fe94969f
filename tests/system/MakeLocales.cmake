# SPDX-License-Identifier: GPL-3.0-or-later
# Compiles the locales the locale tests need into OUTPUT_DIR, for use through LOCPATH.
# localedef exits with 1 for mere warnings, so success is judged by the compiled locale itself.
file(MAKE_DIRECTORY ${OUTPUT_DIR})
foreach(name en_US ru_RU)
    set(target ${OUTPUT_DIR}/${name}.UTF-8)
    if(NOT EXISTS ${target}/LC_TIME)
        execute_process(COMMAND ${LOCALEDEF} -i ${name} -f UTF-8 ${target} RESULT_VARIABLE result
                        OUTPUT_QUIET ERROR_VARIABLE errors)
        if(NOT EXISTS ${target}/LC_TIME)
            message(FATAL_ERROR "localedef could not compile ${name}.UTF-8 (${result}): ${errors}")
        endif()
    endif()
endforeach()
