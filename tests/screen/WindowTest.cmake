# The window tests' shared CMake: the game (or a test program) under its own Xvfb server, sized for a
# 1080x1920 phone. Under AddressSanitizer the leak check is off: SDL's video start-up leaks inside
# libdbus and mesa. Without xvfb-run (or xdotool, where the test drives the window from outside) the
# program still runs and skips its tests.
include_guard(GLOBAL)

# korvane_xvfb_test(NAME TARGET [XDOTOOL]): the ctest `NAME` running `TARGET` inside xvfb-run.
function(korvane_xvfb_test name target)
  cmake_parse_arguments(arg "XDOTOOL" "" "" ${ARGN})
  find_program(KORVANE_XVFB_RUN xvfb-run)
  set(found ${KORVANE_XVFB_RUN})
  set(needs "xvfb-run not found (Debian package xvfb)")
  if(arg_XDOTOOL)
    find_program(KORVANE_XDOTOOL xdotool)
    if(NOT KORVANE_XDOTOOL)
      set(found "")
    endif()
    set(needs "xvfb-run or xdotool not found (Debian packages xvfb, xdotool)")
  endif()
  if(found)
    add_test(NAME ${name} COMMAND ${KORVANE_XVFB_RUN} -a -s "-screen 0 1080x1920x24" $<TARGET_FILE:${target}>)
  else()
    string(REPLACE "_" " " what ${name})
    message(STATUS "${needs}: the ${what} test will be skipped")
    add_test(NAME ${name} COMMAND ${target})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS screen TIMEOUT 300
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;SDL_AUDIODRIVER=dummy")
endfunction()

# korvane_window_test(NAME SOURCE...): the program tests_NAME that starts the real `korvane` binary (and
# prepares saves with `korvane-save`) in a window and drives it with xdotool; its screenshots go to
# its build folder.
function(korvane_window_test name)
  set(target tests_${name})
  add_executable(${target} ${ARGN})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/screen)
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main nlohmann_json::nlohmann_json)
  target_compile_definitions(${target} PRIVATE
    KORVANE_APP="$<TARGET_FILE:korvane>"
    KORVANE_SAVE_TOOL="$<TARGET_FILE:korvane-save>"
    SCREEN_OUT="${CMAKE_CURRENT_BINARY_DIR}")
  add_dependencies(${target} korvane korvane-save)
  korvane_warnings(${target})
  korvane_xvfb_test(${name} ${target} XDOTOOL)
endfunction()
