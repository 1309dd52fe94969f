# SPDX-License-Identifier: GPL-3.0-or-later
# The lmd controls' part of the Qt 6 Widgets backend, added to the lmd target.
target_sources(lmd PRIVATE
    qt/QtCheckBox.cpp qt/QtCheckBox.h
    qt/QtLMDLabel.cpp qt/QtLMDLabel.h
    qt/QtLmdWidgetSet.cpp
    qt/QtRadioGroup.cpp qt/QtRadioGroup.h)
set_target_properties(lmd PROPERTIES AUTOMOC ON)
target_include_directories(lmd PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/qt)
target_include_directories(lmd_internals INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/qt)
target_link_libraries(lmd PRIVATE vcl_internals)
