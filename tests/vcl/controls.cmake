# The toolkit's controls, fonts and colours.
foreach(name AcceleratorTest FontTest StaticTextTest KeyboardTest)
    add_executable(controls_${name} ${CMAKE_CURRENT_LIST_DIR}/controls/${name}.cpp)
    target_link_libraries(controls_${name} PRIVATE testsupport vcl)
    add_test(NAME vcl.controls.${name} COMMAND controls_${name})
endforeach()
