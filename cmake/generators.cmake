# The programs that make assets during the build. See docs/generated_assets.md.

# jigsaw_generator(<name> OUTPUTS <folder>... [LIBRARIES <library>...] [ARGUMENTS <argument>...]
#                  [INPUTS <file>...])
#
# Builds the current folder as the program jigsaw-<name>, optimised and without sanitizers in every preset,
# and runs it with the generated folder and the ARGUMENTS. It runs again only when the content of a file in
# its own folder or among the INPUTS has changed. OUTPUTS are the folders that it fills.
#
# Tests link `generator::<name>`, which compiles the same sources with their own flags.
function(jigsaw_generator name)
    cmake_parse_arguments(generator "" "" "OUTPUTS;LIBRARIES;ARGUMENTS;INPUTS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    file(GLOB inputs CONFIGURE_DEPENDS *)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    list(APPEND inputs ${generator_INPUTS})

    add_library(jigsaw_${name} INTERFACE)
    add_library(generator::${name} ALIAS jigsaw_${name})
    target_sources(jigsaw_${name} INTERFACE ${sources})
    target_include_directories(jigsaw_${name} INTERFACE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tools")
    target_link_libraries(jigsaw_${name} INTERFACE fmt::fmt ${generator_LIBRARIES})

    string(REPLACE "_" "-" program "jigsaw-${name}")
    add_executable(${program} main.cpp)
    target_link_libraries(${program} PRIVATE generator::${name})
    target_compile_options(${program} PRIVATE -O2)

    set(stamp "${JIGSAW_GENERATED_DIR}/.stamps/${name}")
    set(script "${PROJECT_SOURCE_DIR}/cmake/run_generator.cmake")
    add_custom_command(
        OUTPUT "${stamp}"
        COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=$<TARGET_FILE:${program}>" "-DROOT=${JIGSAW_GENERATED_DIR}"
            "-DARGUMENTS=${generator_ARGUMENTS}" "-DOUTPUTS=${generator_OUTPUTS}" "-DINPUTS=${inputs}"
            "-DSTAMP=${stamp}" -P "${script}"
        DEPENDS ${program} ${inputs} "${script}"
        COMMENT "Generating ${generator_OUTPUTS}"
        VERBATIM)
    add_custom_target(jigsaw_generated_${name} ALL DEPENDS "${stamp}")
    add_dependencies(jigsaw_generated jigsaw_generated_${name})
endfunction()
