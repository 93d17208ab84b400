# Build helpers shared by every folder.
include(GoogleTest)

set(LUMTRA_WARNINGS -Wall -Wextra)
option(LUMTRA_BENCH "Build the benchmark programs" ON)
# One CTest entry per test case gives the finest report; one per executable spares a
# process start per case, which is what costs most under the sanitizers.
option(LUMTRA_TEST_PER_CASE "Register each test case with CTest on its own" ON)
set(LUMTRA_TEST_SHARDS 4 CACHE STRING
    "With LUMTRA_TEST_PER_CASE off: CTest entries per test program, each running a share of its cases")
if(LUMTRA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1)
  add_link_options(-fsanitize=address,undefined)
endif()
add_compile_options(${LUMTRA_WARNINGS})
add_compile_definitions(LUMTRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

set(LUMTRA_CLANG_FUZZ OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(LUMTRA_CLANG_FUZZ ON)
  if(LUMTRA_SANITIZE)
    # Coverage for the fuzzers reaches into every library, not just the entry points.
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()

# Adds every folder below the given top folders that holds a CMakeLists.txt.
function(lumtra_add_folders)
  foreach(top ${ARGN})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${top})
      file(GLOB_RECURSE lists RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
           ${CMAKE_SOURCE_DIR}/${top}/CMakeLists.txt)
      list(SORT lists)
      foreach(f ${lists})
        get_filename_component(dir ${f} DIRECTORY)
        add_subdirectory(${dir})
      endforeach()
    endif()
  endforeach()
endfunction()

# lumtra_add_test(<name> SOURCES ... [LIBS ...])
# One GoogleTest executable, its cases registered with CTest one by one (or the
# executable as LUMTRA_TEST_SHARDS entries when LUMTRA_TEST_PER_CASE is off).
function(lumtra_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  # GoogleTest's headers dominate a test file's compile time.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <memory>)
  set(environment "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
  if(LUMTRA_TEST_PER_CASE)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "${environment}")
  else()
    # Shares of one program run side by side and each stays well inside the per-test timeout,
    # however many cases the program gathers.
    math(EXPR last "${LUMTRA_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}.${shard} COMMAND ${name})
      set_tests_properties(${name}.${shard} PROPERTIES ENVIRONMENT
                           "${environment};GTEST_TOTAL_SHARDS=${LUMTRA_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  endif()
endfunction()

# lumtra_add_bench(<name> SOURCES ... [LIBS ...]) — built, never run by CTest.
function(lumtra_add_bench name)
  if(NOT LUMTRA_BENCH)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()

# lumtra_add_fuzz(<name> SOURCES ... [LIBS ...] [CORPUS dir])
# With clang: a libFuzzer binary. With another compiler: the same entry point driven by a
# small main that replays files. Either way CTest replays the seed corpus, and with clang
# it also fuzzes for a few seconds.
function(lumtra_add_fuzz name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  if(NOT F_CORPUS)
    set(F_CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  endif()
  if(LUMTRA_CLANG_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
    add_test(NAME fuzz.${name}
             COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
                     sh -c "mkdir -p '${work}' && exec \"$0\" -seed=1 -max_total_time=5 -timeout=10 -rss_limit_mb=2048 '${work}' '${F_CORPUS}'"
                     $<TARGET_FILE:${name}>)
  else()
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz/ReplayMain.cpp)
    add_test(NAME fuzz.${name} COMMAND ${name} ${F_CORPUS})
  endif()
  set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 120)
endfunction()
