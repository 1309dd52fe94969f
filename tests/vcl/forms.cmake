# The application object and forms, on the offscreen platform.
add_executable(vcl-forms-probe ${CMAKE_CURRENT_LIST_DIR}/forms/FormsProbe.cpp ${CMAKE_CURRENT_LIST_DIR}/forms/TestForms.h)
target_link_libraries(vcl-forms-probe PRIVATE vcl)

foreach(name TFormTest TApplicationTest)
    add_executable(vcl-${name} ${CMAKE_CURRENT_LIST_DIR}/forms/${name}.cpp ${CMAKE_CURRENT_LIST_DIR}/forms/TestForms.h)
    target_link_libraries(vcl-${name} PRIVATE testsupport)
    target_compile_definitions(vcl-${name} PRIVATE FORMS_PROBE="$<TARGET_FILE:vcl-forms-probe>")
    add_dependencies(vcl-${name} vcl-forms-probe)
    add_test(NAME vcl.forms.${name} COMMAND vcl-${name})
endforeach()

# The same forms under a real window manager on a private X server.
find_library(STELVAR_XCB_LIBRARY xcb REQUIRED)
add_executable(vcl-x11-test ${CMAKE_CURRENT_LIST_DIR}/x11/X11FormsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/x11/XProbe.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/x11/XProbe.h)
target_link_libraries(vcl-x11-test PRIVATE testsupport ${STELVAR_XCB_LIBRARY})
add_test(NAME vcl.x11.forms COMMAND ${CMAKE_SOURCE_DIR}/scripts/xsession -- $<TARGET_FILE:vcl-x11-test>)
add_test(NAME vcl.x11.forms-scaled
         COMMAND ${CMAKE_SOURCE_DIR}/scripts/xsession --size 1536x1152 --dpi 144 -- $<TARGET_FILE:vcl-x11-test>)
set_tests_properties(vcl.x11.forms PROPERTIES ENVIRONMENT "STELVAR_TEST_ON_X11=1")
set_tests_properties(vcl.x11.forms-scaled PROPERTIES ENVIRONMENT "STELVAR_TEST_ON_X11=1;STELVAR_TEST_SCALE=1.5")

# A form with every kind of control, to look at (scripts/sample-form-screenshot).
add_executable(vcl-sample-form ${CMAKE_CURRENT_LIST_DIR}/sample/SampleForm.cpp)
target_link_libraries(vcl-sample-form PRIVATE vcl lmd)
add_test(NAME vcl.sample-form.screenshot
         COMMAND ${CMAKE_SOURCE_DIR}/scripts/sample-form-screenshot --program $<TARGET_FILE:vcl-sample-form>
                 --out ${CMAKE_CURRENT_BINARY_DIR}/sample-form-check.png)
