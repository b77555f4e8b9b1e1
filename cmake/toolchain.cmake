# The compiler, its flags and the tools that keep the build fast.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR
        "The game needs clang 19 or newer, not ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}. "
        "GCC 12 frees an aggregate temporary twice in `co_await Show(Options{\"...\"})`, and this game "
        "awaits everywhere. Use ./run, or `cmake --preset release`.")
endif()

option(JIGSAW_WERROR "Treat warnings as errors" OFF)
set(JIGSAW_SANITIZERS "" CACHE STRING "Sanitizers to build with, as for -fsanitize=")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

find_program(CCACHE ccache)
if(CCACHE)
    # Without this sloppiness ccache refuses everything that uses a precompiled header.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime "${CCACHE}")
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Deprecations are off because libstdc++ 12 trips over its own in std::stable_sort.
add_compile_options(
    -pthread -ffp-contract=off "SHELL:-Xclang -fno-pch-timestamp"
    -Wall -Wextra -Wimplicit-fallthrough -Wnon-virtual-dtor -Wno-missing-field-initializers -Wno-deprecated-declarations
    $<$<BOOL:${JIGSAW_WERROR}>:-Werror>)
add_link_options(-pthread)

# What all of the game's code is built with. The asset generators stay without it.
add_library(jigsaw_options INTERFACE)
target_include_directories(jigsaw_options INTERFACE "${PROJECT_SOURCE_DIR}/src")
if(JIGSAW_SANITIZERS)
    target_compile_options(jigsaw_options INTERFACE
        -fsanitize=${JIGSAW_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_definitions(jigsaw_options INTERFACE _GLIBCXX_ASSERTIONS)
    target_link_options(jigsaw_options INTERFACE -fsanitize=${JIGSAW_SANITIZERS})
endif()
