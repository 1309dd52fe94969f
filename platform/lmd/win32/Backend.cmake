# SPDX-License-Identifier: GPL-3.0-or-later
# The lmd controls' part of the Win32 backend, added to the lmd target.
target_sources(lmd PRIVATE
    win32/Win32CheckBox.cpp win32/Win32CheckBox.h
    win32/Win32LmdWidgetSet.cpp
    win32/Win32RadioGroup.cpp win32/Win32RadioGroup.h)
target_include_directories(lmd PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/win32)
target_link_libraries(lmd PRIVATE vcl_internals)
