# Resources of the Windows programs (Windows builds). Resource scripts are
# UTF-8 (code page 65001).
#
# The version comes from project() alone: k417cli --version prints it, and
# the version resources, k417.exe's manifest and the release's zip name take
# it from here.
enable_language(RC)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")

set(K417_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
set(K417_COPYRIGHT "© 2026 k417 developers")
set(K417_GENERATED ${CMAKE_BINARY_DIR}/generated)

# Gives a program the version resource that Explorer's properties show:
# product name, version, copyright and a description in Japanese.
function(k417_version_resource target description)
  set(K417_PROGRAM ${target})
  set(K417_FILE_DESCRIPTION ${description})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/VersionInfo.rc.in
                 ${K417_GENERATED}/${target}-version.rc @ONLY)
  target_sources(${target} PRIVATE ${K417_GENERATED}/${target}-version.rc)
endfunction()
