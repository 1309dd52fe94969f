# SPDX-License-Identifier: GPL-3.0-or-later
# The Qt 6 Widgets backend, added to the vcl target. Its X11 parts need the X11 client library (xcb);
# where that is not found the program is built without them and never takes itself to be on X11.
target_sources(vcl PRIVATE
    qt/Accelerator.cpp qt/Accelerator.h
    qt/AccessibleGroup.cpp qt/AccessibleGroup.h
    qt/AccessibleText.cpp qt/AccessibleText.h
    qt/CaptionExcerpt.cpp qt/CaptionExcerpt.h
    qt/FirstPicture.cpp qt/FirstPicture.h
    qt/FontStandIns.cpp qt/FontStandIns.h
    qt/FormAccessibility.cpp qt/FormAccessibility.h
    qt/FormIcon.cpp qt/FormIcon.h
    qt/FormReading.cpp qt/FormReading.h
    qt/FramePlacement.cpp qt/FramePlacement.h
    qt/ProgramIcon.cpp qt/ProgramIcon.h ${PROJECT_SOURCE_DIR}/assets/stelvar.qrc
    qt/QtApplication.cpp qt/QtApplication.h
    qt/QtButton.cpp qt/QtButton.h
    qt/QtEdit.cpp qt/QtEdit.h
    qt/QtForm.cpp qt/QtForm.h
    qt/QtGraphics.cpp qt/QtGraphics.h
    qt/QtLabel.cpp qt/QtLabel.h
    qt/QtStaticText.cpp qt/QtStaticText.h
    qt/QtTextControl.cpp qt/QtTextControl.h
    qt/QtWidgetSet.cpp qt/QtWidgetSet.h
    qt/TextDrawing.cpp qt/TextDrawing.h
    qt/Utf8Text.cpp qt/Utf8Text.h qt/WidgetHandle.h qt/X11Icon.h
    qt/WindowSystem.cpp qt/WindowSystem.h
    qt/x11/X11Window.h)
set_target_properties(vcl PROPERTIES AUTOMOC ON AUTORCC ON)
target_include_directories(vcl PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/qt)
target_include_directories(vcl_internals INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/qt)
target_link_libraries(vcl PRIVATE Qt6::Widgets)
target_link_libraries(vcl_internals INTERFACE Qt6::Widgets)

option(STELVAR_X11 "Build the Qt backend's X11 parts, where the X11 client library is found" ON)
if(STELVAR_X11)
    find_library(STELVAR_XCB_LIBRARY xcb)
endif()
if(STELVAR_X11 AND STELVAR_XCB_LIBRARY)
    target_sources(vcl PRIVATE qt/x11/X11Window.cpp)
    target_link_libraries(vcl PRIVATE ${STELVAR_XCB_LIBRARY})
    target_compile_definitions(vcl PRIVATE STELVAR_WITH_X11)
    target_compile_definitions(vcl_internals INTERFACE STELVAR_WITH_X11)
else()
    message(STATUS "The Qt backend is built without its X11 parts (STELVAR_X11 off, or xcb not found)")
    target_sources(vcl PRIVATE qt/x11/WithoutX11.cpp)
endif()
