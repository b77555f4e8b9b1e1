# Programs find their assets in ../share/jigsaw, in the build tree as after an install:
# `assets` holds the authored files and `generated` what the build makes, once for all presets.

set(JIGSAW_GENERATED_DIR "${PROJECT_SOURCE_DIR}/build/generated")
set(JIGSAW_SHARE_DIR "${PROJECT_BINARY_DIR}/share/jigsaw")
file(MAKE_DIRECTORY "${JIGSAW_GENERATED_DIR}" "${JIGSAW_SHARE_DIR}")

# jigsaw_share(<name> <folder>): shows a folder to the built programs as share/jigsaw/<name>.
function(jigsaw_share name folder)
    file(RELATIVE_PATH target "${JIGSAW_SHARE_DIR}" "${folder}")
    file(CREATE_LINK "${target}" "${JIGSAW_SHARE_DIR}/${name}" SYMBOLIC)
endfunction()

jigsaw_share(assets "${PROJECT_SOURCE_DIR}/assets")
jigsaw_share(generated "${JIGSAW_GENERATED_DIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets" "${JIGSAW_GENERATED_DIR}" DESTINATION share/jigsaw
    PATTERN .stamps EXCLUDE)

# Each generator adds itself to this target; whatever runs the game depends on it.
add_custom_target(jigsaw_generated)
