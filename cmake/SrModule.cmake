# sr_module(NAME DIR [DEPS ...])
# A static library from every .cpp below DIR (globbed, so adding a file needs no CMake edit).
set(SR_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
# A replayed match must step exactly as it was recorded, on every compiler: a fused multiply-add
# rounds differently from a multiply and an add, so the compiler may not contract them anywhere.
add_compile_options(-ffp-contract=off)

# A file FooWeb.cpp is the browser build's Foo.cpp: the browser build compiles it instead of
# Foo.cpp, a native build leaves it out.
function(sr_pick_platform_sources var)
  set(picked)
  foreach(src ${${var}})
    if(src MATCHES "Web\\.cpp$")
      if(EMSCRIPTEN)
        list(APPEND picked ${src})
      endif()
    else()
      string(REGEX REPLACE "\\.cpp$" "Web.cpp" web ${src})
      if(NOT (EMSCRIPTEN AND EXISTS ${web}))
        list(APPEND picked ${src})
      endif()
    endif()
  endforeach()
  set(${var} ${picked} PARENT_SCOPE)
endfunction()

function(sr_module name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  sr_pick_platform_sources(srcs)
  if(NOT srcs)
    # A module that has no sources yet still exists as a target so others can depend on it.
    set(stub ${CMAKE_BINARY_DIR}/generated/${name}_empty.cpp)
    file(WRITE ${stub} "// empty module\n")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_compile_options(${name} PRIVATE ${SR_WARNINGS})
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# sr_test(NAME DIR LIBS...) : one GoogleTest executable from every .cpp below DIR.
function(sr_test name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  # Every test program knows where the content and the build are, however it is started.
  set(env_src ${CMAKE_BINARY_DIR}/generated/test_environment.cpp)
  string(CONCAT env_code
    "#include <cstdlib>\n"
    "namespace { const bool kTestEnvironment = [] {\n"
    "  setenv(\"SR_CONTENT_DIR\", \"@CMAKE_SOURCE_DIR@/content\", 0);\n"
    "  setenv(\"SR_BUILD_DIR\", \"@CMAKE_BINARY_DIR@\", 0);\n"
    "  return true; }(); }\n")
  file(CONFIGURE OUTPUT ${env_src} CONTENT "${env_code}" @ONLY)
  add_executable(${name} ${srcs} ${env_src})
  target_compile_options(${name} PRIVATE ${SR_WARNINGS} -Werror)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} sr_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  if(sr_game IN_LIST ARGN)
    sr_link_whole(${name} sr_game ${SR_ENGINE_LIBS})
  else()
    sr_link_whole(${name} ${SR_ENGINE_LIBS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()

# sr_link_whole(TARGET LIBS...): links the libraries whole. Every component type registers itself
# from its own .cpp (engine/core/ComponentRegistry.h), so a program must keep every object file
# of the engine and the game, also those its own code never names: a type that only data files
# name would otherwise be dropped by the linker and unknown to the program.
function(sr_link_whole target)
  set(files)
  foreach(lib ${ARGN})
    string(APPEND files " $<TARGET_FILE:${lib}>")
  endforeach()
  # One option, placed before the program's own objects: every member is loaded first, and the
  # usual mentions of the same libraries further on add nothing twice.
  target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive${files} -Wl,--no-whole-archive")
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# The engine's libraries in the order of their layers, lowest first.
set(SR_ENGINE_LIBS sr_core sr_tween sr_platform sr_physics sr_render sr_audio sr_ui)
