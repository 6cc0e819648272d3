# Helpers shared by every folder's CMakeLists.txt.

# pantello_library(name src...): the static library of one top-level folder.
function(pantello_library name)
  add_library(${name} STATIC ${ARGN})
endfunction()

# pantello_test(name src... LIBS lib...): one GoogleTest executable, registered
# with CTest as one test that runs under Wine.
function(pantello_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest_main_pantello)
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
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
