add_executable(tst_form2 ${CMAKE_CURRENT_LIST_DIR}/promo/tst_Form2.cpp)
target_link_libraries(tst_form2 PRIVATE ui testsupport)
add_test(NAME ui.Form2 COMMAND tst_form2)

# Placement depends on the desktop's size and, with real frames, on the window manager.
foreach(desktop 1024x768 520x768)
    add_test(NAME ui.Form2.x11.${desktop}
        COMMAND ${CMAKE_SOURCE_DIR}/scripts/xsession --size ${desktop} --
            $<TARGET_FILE:tst_form2> firstShowCentresOnTheDesktop laterShowsKeepPlaceAndSize)
    set_tests_properties(ui.Form2.x11.${desktop} PROPERTIES ENVIRONMENT STELVAR_TEST_ON_X11=1)
endforeach()
