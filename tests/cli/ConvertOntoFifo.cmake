# Converts a view onto a FIFO: the command must refuse with one line on standard error
# and leave the FIFO as it was (neither replaced by a regular file nor written into).
# -DPROGRAM=path -DINPUT=view -DFIFO=path
file(REMOVE ${FIFO})
execute_process(COMMAND mkfifo ${FIFO} RESULT_VARIABLE made)
if(NOT made EQUAL 0)
    message(FATAL_ERROR "cannot make the FIFO ${FIFO}")
endif()
execute_process(COMMAND ${PROGRAM} --convert ${INPUT} ${FIFO}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
execute_process(COMMAND test -p ${FIFO} RESULT_VARIABLE stillFifo)
file(REMOVE ${FIFO})
if(code EQUAL 0 OR NOT code MATCHES "^[0-9]+$")
    message(FATAL_ERROR "exit status ${code}, expected a failure\nstderr: ${err}")
endif()
if(NOT err MATCHES "^corvane: [^\n]* is not a regular file\n$" OR NOT out STREQUAL "")
    message(FATAL_ERROR "expected one line on standard error\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT stillFifo EQUAL 0)
    message(FATAL_ERROR "${FIFO} is no longer a FIFO")
endif()
