# The code users run (k417cli, and k417.exe on Windows, with the libraries
# they link) is compiled at -O3 and optimised across files at link time;
# bench/README.md has the figures that chose these flags. The libraries are
# compiled once, each object holding both machine code and the compiler's
# intermediate form ("fat" objects): the test programs, benchmarks and
# examples link the machine code as before, so their many links take no
# longer, and only the released programs' links optimise the whole program
# again. The tests' own code keeps its -O1 (Tests.cmake).
#
# Off in the instrumented builds (the sanitizers and the fuzzers keep their
# -O1) and when the whole build is already optimised so (make bench).
#   k417_released_libraries(LIBRARY...)  libraries a released program links
#   k417_released_programs(TARGET...)    the released programs
option(K417_RELEASE_FLAGS "Compile the code users run at -O3, optimised at link time" ON)

set(K417_RELEASE_FLAGS_ACTIVE OFF)
if(K417_RELEASE_FLAGS AND NOT K417_SANITIZE AND NOT K417_FUZZ
   AND NOT CMAKE_INTERPROCEDURAL_OPTIMIZATION AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(K417_RELEASE_FLAGS_ACTIVE ON)
endif()

# The linker would otherwise optimise every program that links a fat object
# at link time, the test programs too.
if(K417_RELEASE_FLAGS_ACTIVE)
  add_link_options($<$<NOT:$<BOOL:$<TARGET_PROPERTY:K417_RELEASED>>>:-fno-lto>)
endif()

# After the build type's own -O2, so this one counts.
set(K417_RELEASE_COMPILE $<$<COMPILE_LANGUAGE:CXX>:-O3> $<$<COMPILE_LANGUAGE:CXX>:-flto>)

function(k417_released_libraries)
  if(K417_RELEASE_FLAGS_ACTIVE)
    foreach(target ${ARGN})
      target_compile_options(${target} PRIVATE ${K417_RELEASE_COMPILE}
                             $<$<COMPILE_LANGUAGE:CXX>:-ffat-lto-objects>)
    endforeach()
  endif()
endfunction()

# The link runs as many parallel parts as the machine has cores.
function(k417_released_programs)
  if(K417_RELEASE_FLAGS_ACTIVE)
    foreach(target ${ARGN})
      target_compile_options(${target} PRIVATE ${K417_RELEASE_COMPILE})
      target_link_options(${target} PRIVATE -O3 -flto=auto)
      set_target_properties(${target} PROPERTIES K417_RELEASED ON)
    endforeach()
  endif()
endfunction()
