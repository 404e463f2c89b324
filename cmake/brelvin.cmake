# One static library per source folder, from the sources it holds (no list to
# keep in step). A folder without sources yet is an interface library that
# only passes its links on. UNITY compiles the sources in batches, one
# translation unit each, which spares parsing the same headers again and
# again. Files of a batch share one unnamed namespace: a name with internal
# linkage (an anonymous namespace or static) in two of them would clash or,
# worse, quietly pick another file's overload. ALONE names the files that
# compile on their own for that reason (or for macros the files after them
# must not see).
function(brelvin_library name dir)
  cmake_parse_arguments(ARG "UNITY" "" "LINKS;ALONE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  if(ARG_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
    foreach(f ${ARG_ALONE})
      set_source_files_properties(${dir}/${f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# One test program per test folder: *_test.cpp are headless, *_gui_test.cpp
# need a display and carry the label gui as well. Each test is a CTest test
# of its own, run in a process of its own; with BRELVIN_TEST_SHARDS set, each
# program runs instead as that many shards (a process each, the framework's
# own sharding), which spares the sanitizer builds a process start per test.
# In a batch the test files are included ones, which gcc takes for headers:
# a test on a fixture of the file's unnamed namespace is fine, so gcc's
# warning on it is off. Other compilers have no such warning (and clang
# warns of an option it does not know).
set(BRELVIN_TEST_WARNING_OPTIONS "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(BRELVIN_TEST_WARNING_OPTIONS -Wno-subobject-linkage)
endif()

set(BRELVIN_TEST_SHARDS 0 CACHE STRING "shards per test program (0: a CTest test per test)")

function(brelvin_test_shards exe labels)
  foreach(shard RANGE 1 ${BRELVIN_TEST_SHARDS})
    math(EXPR index "${shard} - 1")
    set(name ${exe}.shard_${shard}_of_${BRELVIN_TEST_SHARDS})
    add_test(NAME ${name} COMMAND ${exe})
    set_tests_properties(${name} PROPERTIES LABELS "${labels}"
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${BRELVIN_TEST_SHARDS};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

function(brelvin_tests folder)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  file(GLOB all CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  file(GLOB gui CONFIGURE_DEPENDS ${dir}/*_gui_test.cpp)
  set(headless ${all})
  if(gui)
    list(REMOVE_ITEM headless ${gui})
  endif()
  foreach(kind headless gui)
    if(NOT ${kind})
      continue()
    endif()
    if(kind STREQUAL "gui")
      set(exe test_${folder}_gui)
      set(labels "${folder};gui")
    else()
      set(exe test_${folder})
      set(labels "${folder}")
    endif()
    add_executable(${exe} ${${kind}})
    # The test files compile in batches of eight: a batch shares the work of
    # the test framework's templates, most of a test file's compile time.
    # Files of one batch share their unnamed namespace, so their helpers'
    # names must differ (a clash of equal signatures fails to compile). A
    # file with a namespace-wide using-directive or the X11 headers (their
    # macros: None, Bool, Status) compiles alone: they would reach the files
    # after it.
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
      UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    foreach(src ${${kind}})
      file(STRINGS ${src} directives REGEX "^(using namespace |#include <X11/)")
      if(directives)
        set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
    target_link_libraries(${exe} PRIVATE ${ARG_LINKS} brelvin_testkit GTest::gmock GTest::gtest_main)
    target_compile_definitions(${exe} PRIVATE
      BRELVIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      BRELVIN_BIN_DIR="${BRELVIN_BIN_DIR}"
      BRELVIN_TESTS_DIR="${CMAKE_BINARY_DIR}/tests")
    add_dependencies(${exe} brelvin_data)
    target_link_libraries(${exe} PRIVATE OpenMP::OpenMP_CXX)
    target_compile_options(${exe} PRIVATE ${BRELVIN_TEST_OPTIMIZE} ${BRELVIN_TEST_WARNING_OPTIONS})
    if(TARGET brelvin_test_pch)
      target_precompile_headers(${exe} REUSE_FROM brelvin_test_pch)
    endif()
    if(BRELVIN_TEST_SHARDS GREATER 0)
      brelvin_test_shards(${exe} "${labels}")
      continue()
    endif()
    gtest_discover_tests(${exe}
      TEST_LIST ${exe}_tests
      PROPERTIES LABELS "${folder}"
      DISCOVERY_TIMEOUT 60)
    # The discovery passes no list as one property value, so the display
    # tests get both labels from a script read after the discovered tests.
    # A skipped test shows as skipped, not as passed.
    set(property_script ${CMAKE_CURRENT_BINARY_DIR}/${exe}_properties.cmake)
    file(WRITE ${property_script}
      "if(${exe}_tests)\n  set_tests_properties(\${${exe}_tests} PROPERTIES LABELS \"${labels}\"\n"
      "    SKIP_REGULAR_EXPRESSION \"\\\\[  SKIPPED \\\\]\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${property_script})
  endforeach()
endfunction()
