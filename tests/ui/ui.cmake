# The windows in process, on the offscreen platform; each executable starts the program afresh.
foreach(group Startup Calculation Exit)
    add_executable(ui_${group}Test ${CMAKE_CURRENT_LIST_DIR}/${group}Test.cpp ${CMAKE_CURRENT_LIST_DIR}/Forms.h)
    target_link_libraries(ui_${group}Test PRIVATE ui testsupport)
    string(TOLOWER ${group} test_name)
    add_test(NAME ui_${test_name} COMMAND ui_${group}Test)
endforeach()
