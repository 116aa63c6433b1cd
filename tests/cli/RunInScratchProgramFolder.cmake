# Runs the program from a scratch program folder that holds a copy of the executable,
# the shipped tables and the model data in the state asked for, then checks the result
# as RunAndExpect.cmake does. The program folder is where the executable lies, so the
# copy reads this folder's data set.
# -DPROGRAM=path -DDATA_DIR=folder of the built data set -DSCRATCH=folder to (re)create
# -DMODEL=whole|missing|truncated|garbage, then the arguments of RunAndExpect.cmake.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
file(COPY "${PROGRAM}" DESTINATION "${SCRATCH}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
foreach(table objects.tbl objectnames.tbl materials.tbl f1018.set)
    file(COPY "${DATA_DIR}/${table}" DESTINATION "${SCRATCH}")
endforeach()

set(model "${SCRATCH}/a215000.000")
if(MODEL STREQUAL "whole")
    file(COPY "${DATA_DIR}/a215000.000" DESTINATION "${SCRATCH}")
elseif(MODEL STREQUAL "truncated")
    # The first megabyte of the real file: a sound start, cut short.
    execute_process(COMMAND head -c 1000000 "${DATA_DIR}/a215000.000"
                    OUTPUT_FILE "${model}" RESULT_VARIABLE cut)
    if(NOT cut EQUAL 0)
        message(FATAL_ERROR "cannot cut the model data")
    endif()
elseif(MODEL STREQUAL "garbage")
    # Bytes that are no gzip stream at all.
    string(REPEAT "corvane garbage " 100000 bytes)
    file(WRITE "${model}" "${bytes}")
elseif(NOT MODEL STREQUAL "missing")
    message(FATAL_ERROR "unknown MODEL '${MODEL}'")
endif()

get_filename_component(name "${PROGRAM}" NAME)
set(PROGRAM "${SCRATCH}/${name}")
include(${CMAKE_CURRENT_LIST_DIR}/RunAndExpect.cmake)
