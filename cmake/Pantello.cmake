# Helpers shared by every folder's CMakeLists.txt.

# The headers that nearly every unit includes (Windows, the standard library,
# the class library) are two thirds of an ordinary unit's compile. They are
# compiled once, by pantello_precompiled, and every library and benchmark
# with the common flags reuses that. (Not the tests: GCC 12 then loses the
# system-header mark of inlined standard-library code and reports its false
# string bounds there.) Names are given as includes, not paths, so that the
# header is the same in every clone.
set(PANTELLO_PRECOMPILED_HEADERS
  <windows.h> <algorithm> <cmath> <cstdlib> <cstring> <cwchar> <functional> <memory> <string> <vector>
  [["platform/classlib/classlib.h"]] [["platform/classlib/CWnd.h"]] [["platform/classlib/CDC.h"]])
# pantello_precompiled_owner(name headers...): the target that compiles them.
# The compiler cache hashes the checksum written beside the compiled header
# instead of its 160 MB on every unit; a compiled header taken from the cache
# has the same bytes, and so the same checksum, in every clone.
function(pantello_precompiled_owner name)
  add_library(${name} STATIC ${CMAKE_SOURCE_DIR}/cmake/Precompiled.cpp)
  target_precompile_headers(${name} PRIVATE ${ARGN})
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND sh -c "'${CMAKE_COMMAND}' -E sha256sum cmake_pch.hxx.gch >cmake_pch.hxx.gch.sum"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir
    VERBATIM)
endfunction()
pantello_precompiled_owner(pantello_precompiled ${PANTELLO_PRECOMPILED_HEADERS})

# pantello_library(name [NO_PRECOMPILED] src...): the static library of one
# top-level folder. NO_PRECOMPILED for a folder below the class library.
function(pantello_library name)
  cmake_parse_arguments(L "NO_PRECOMPILED" "" "" ${ARGN})
  add_library(${name} STATIC ${L_UNPARSED_ARGUMENTS})
  if(NOT L_NO_PRECOMPILED)
    target_precompile_headers(${name} REUSE_FROM pantello_precompiled)
  endif()
endfunction()

# pantello_test(name src... LIBS lib...): one GoogleTest executable, registered
# with CTest as one test that runs under Wine in a test slot.
function(pantello_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest_main_pantello)
  # Each runs in a test slot of its own (scripts/test-slot), side by side.
  add_test(NAME ${name} COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/test-slot $<TARGET_FILE:${name}> --gtest_color=no)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 RESOURCE_GROUPS slots:1)
endfunction()

# pantello_plugins_beside(target plugin...): copies plug-in DLLs next to the
# target's executable after every build of it, where the program looks for them.
function(pantello_plugins_beside target)
  foreach(plugin ${ARGN})
    add_dependencies(${target} ${plugin})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${plugin}> $<TARGET_FILE_DIR:${target}>
      VERBATIM)
  endforeach()
endfunction()
