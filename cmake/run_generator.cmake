# Runs PROGRAM, unless STAMP shows that the OUTPUTS in ROOT were already made from the same INPUTS.
# All presets share ROOT, so the work is done once for all of them.

cmake_minimum_required(VERSION 3.25)

file(LOCK "${STAMP}.lock")

set(hashes "")
foreach(input IN LISTS INPUTS)
    file(MD5 "${input}" hash)
    string(APPEND hashes "${hash}")
endforeach()
string(MD5 wanted "${hashes}")

set(found "")
if(EXISTS "${STAMP}")
    file(READ "${STAMP}" found)
endif()

if(NOT found STREQUAL wanted)
    list(TRANSFORM OUTPUTS PREPEND "${ROOT}/")
    file(REMOVE_RECURSE "${STAMP}" ${OUTPUTS})
    execute_process(COMMAND "${PROGRAM}" "${ROOT}" ${ARGUMENTS} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
file(WRITE "${STAMP}" "${wanted}")
