# Additions for the window program and its tests (Windows builds).
#
# The edits switch the input method off (imm32).
if(TARGET k417gui)
  target_link_libraries(k417gui PUBLIC imm32)
endif()

# test_gui_program starts k417.exe and k417cli.exe from its own folder.
if(TARGET test_gui_program)
  foreach(program k417 k417cli)
    if(TARGET ${program})
      add_dependencies(test_gui_program ${program})
    endif()
  endforeach()
endif()
