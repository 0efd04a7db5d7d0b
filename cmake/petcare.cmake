# Shared build settings: warnings, sanitizers and the helpers every folder uses.

add_library(petcare_options INTERFACE)
target_compile_options(petcare_options INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wimplicit-fallthrough
  -Wshadow -Wconversion -Wsign-conversion -Wdouble-promotion)
# No fused multiply-add contraction, whatever the target: every float expression rounds as written,
# so a particle's values are the same bits from any loop that computes them and on every machine.
target_compile_options(petcare_options INTERFACE -ffp-contract=off)
if(PETCARE_WERROR)
  target_compile_options(petcare_options INTERFACE -Werror)
endif()
if(PETCARE_SANITIZE)
  target_compile_options(petcare_options INTERFACE
    -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow
    -fno-omit-frame-pointer)
  target_link_options(petcare_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
if(PETCARE_FUZZ)
  # Every library is instrumented for the fuzzer's coverage; only the targets link its driver.
  # Clang 14 cannot emit the function-type check of a coroutine with coverage on, so that one
  # check is left out.
  target_compile_options(petcare_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-sanitize=function
    -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  target_link_options(petcare_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
    -fno-sanitize=function)
endif()
if(PETCARE_TSAN)
  target_compile_options(petcare_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(petcare_options INTERFACE -fsanitize=thread)
endif()
target_include_directories(petcare_options INTERFACE ${PROJECT_SOURCE_DIR})

# petcare_library(NAME SOURCES ... DEPS ...): one static library for one folder.
function(petcare_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC petcare_options ${ARG_DEPS})
endfunction()

# petcare_test(NAME SOURCES ... DEPS ...): one GoogleTest executable, registered with CTest. A
# parameterised test is named by its name generator (or its index), never by its value's bytes,
# so that names read well and stay the same from run to run.
function(petcare_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE petcare_options ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# petcare_subdirectories(a b ...): adds each listed folder that has a CMakeLists.txt.
macro(petcare_subdirectories)
  foreach(sub ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/CMakeLists.txt)
      add_subdirectory(${sub})
    endif()
  endforeach()
endmacro()

# petcare_bench(NAME SOURCES ... DEPS ...): one Google Benchmark executable (not a test).
function(petcare_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE petcare_options ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
