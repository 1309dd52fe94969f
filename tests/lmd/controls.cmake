# The check box, the captioned frame and the label.
foreach(name CheckBoxTest RadioGroupTest LabelTest)
    add_executable(controls_${name} ${CMAKE_CURRENT_LIST_DIR}/controls/${name}.cpp)
    target_link_libraries(controls_${name} PRIVATE testsupport lmd)
    add_test(NAME lmd.controls.${name} COMMAND controls_${name})
endforeach()
