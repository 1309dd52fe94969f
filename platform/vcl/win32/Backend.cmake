# SPDX-License-Identifier: GPL-3.0-or-later
# The Win32 backend, added to the vcl target: USER32 and GDI32 only, every text through the wide
# functions.
target_sources(vcl PRIVATE
    win32/ApplicationWindow.cpp win32/ApplicationWindow.h
    win32/ChildWindow.cpp win32/ChildWindow.h win32/ControlHandle.h
    win32/Fonts.cpp win32/Fonts.h
    win32/Scaling.cpp win32/Scaling.h
    win32/TextMeasure.cpp win32/TextMeasure.h
    win32/Utf16.cpp win32/Utf16.h win32/Win32.h
    win32/Win32Button.cpp win32/Win32Button.h
    win32/Win32Edit.cpp win32/Win32Edit.h
    win32/Win32Form.cpp win32/Win32Form.h
    win32/Win32Label.cpp win32/Win32Label.h
    win32/Win32StaticText.cpp win32/Win32StaticText.h
    win32/Win32WidgetSet.cpp win32/Win32WidgetSet.h)
target_include_directories(vcl PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/win32)
target_include_directories(vcl_internals INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/win32)
target_compile_definitions(vcl PRIVATE UNICODE _UNICODE)
target_compile_definitions(vcl_internals INTERFACE UNICODE _UNICODE)
target_link_libraries(vcl PUBLIC user32 gdi32)
