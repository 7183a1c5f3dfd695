# Additions for the window program and its tests (Windows builds).
#
# The edits switch the input method off (imm32).
if(TARGET k417gui)
  target_link_libraries(k417gui PUBLIC imm32)
endif()

# These tests start or read k417.exe and k417cli.exe from their own folder.
foreach(test test_gui_program test_program_resources)
  if(TARGET ${test})
    foreach(program k417 k417cli)
      if(TARGET ${program})
        add_dependencies(${test} ${program})
      endif()
    endforeach()
  endif()
endforeach()

# Explorer's properties are read through the version API.
if(TARGET test_program_resources)
  target_link_libraries(test_program_resources PRIVATE version)
endif()
