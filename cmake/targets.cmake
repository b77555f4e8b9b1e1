# How folders become targets.
#
# A module is an object library, so that the types which register themselves for assets are never dropped
# by the linker. A layer gathers the modules of some rows of the architecture's table with everything beneath them.

set(JIGSAW_EMPTY_SOURCE "${PROJECT_BINARY_DIR}/empty.cpp")
file(CONFIGURE OUTPUT "${JIGSAW_EMPTY_SOURCE}" CONTENT "")

add_library(jigsaw_pch OBJECT "${JIGSAW_EMPTY_SOURCE}")
target_link_libraries(jigsaw_pch PRIVATE jigsaw_options)
target_precompile_headers(jigsaw_pch PRIVATE "${PROJECT_SOURCE_DIR}/cmake/precompiled.hpp")

# jigsaw_module(<name> [<library>...]): every source in and below the current folder, except main.cpp.
function(jigsaw_module name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources)
        set(sources "${JIGSAW_EMPTY_SOURCE}")
    endif()
    add_library(jigsaw_${name} OBJECT ${sources})
    target_link_libraries(jigsaw_${name} PUBLIC jigsaw_options PRIVATE ${ARGN})
    target_precompile_headers(jigsaw_${name} REUSE_FROM jigsaw_pch)
endfunction()

# jigsaw_layer(<name> [ABOVE <layer>] MODULES <module>...): link `layer::<name>` to get all of it.
function(jigsaw_layer name)
    cmake_parse_arguments(layer "" ABOVE MODULES ${ARGN})
    add_library(jigsaw_layer_${name} INTERFACE)
    add_library(layer::${name} ALIAS jigsaw_layer_${name})
    foreach(module IN LISTS layer_MODULES)
        target_link_libraries(jigsaw_layer_${name} INTERFACE jigsaw_${module})
        target_sources(jigsaw_layer_${name} INTERFACE $<TARGET_OBJECTS:jigsaw_${module}>)
    endforeach()
    if(layer_ABOVE)
        target_link_libraries(jigsaw_layer_${name} INTERFACE layer::${layer_ABOVE})
    endif()
endfunction()
