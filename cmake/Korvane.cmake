# Helpers shared by every CMakeLists of the project.

# Our own code builds clean with every warning on; libraries' headers are system headers.
function(korvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  if(EMSCRIPTEN)
    # Another clang and libc++ than the desktop's: their warnings are shown, not fatal.
    target_compile_options(${target} PRIVATE -Wno-error)
  endif()
  # g++ 12 at -O3 flags libstdc++'s own std::string appends as overlapping copies (GCC bug 105329).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  # In a unity build each .cpp is included into a combined file, so g++ takes a test's fixture in an
  # anonymous namespace for one declared in a header.
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# A library made of every .cpp below DIR. Empty folders give an interface library, so a module
# can be declared before it has sources.
function(korvane_library name dir)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  # A module's web/ folder holds the browser build's own versions of the files of the same name.
  file(GLOB web_srcs CONFIGURE_DEPENDS ${dir}/web/*.cpp)
  if(web_srcs)
    list(REMOVE_ITEM srcs ${web_srcs})
  endif()
  if(EMSCRIPTEN)
    foreach(w ${web_srcs})
      get_filename_component(n ${w} NAME)
      list(REMOVE_ITEM srcs ${dir}/${n})
    endforeach()
    list(APPEND srcs ${web_srcs})
  endif()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_DEPS})
    korvane_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
endfunction()

# The game executable a test that plays many levels should run: the Release build's when KORVANE_RELEASE_DIR
# names one that holds it, else this build's korvane (usable in add_test COMMAND).
function(korvane_game_executable out_var)
  if(KORVANE_RELEASE_DIR AND EXISTS "${KORVANE_RELEASE_DIR}/app/korvane")
    set(${out_var} "${KORVANE_RELEASE_DIR}/app/korvane" PARENT_SCOPE)
  else()
    set(${out_var} "$<TARGET_FILE:korvane>" PARENT_SCOPE)
  endif()
endfunction()
