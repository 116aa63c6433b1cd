# Runs the dictionary generator on a file it must refuse and checks that it fails, says
# why, and leaves no generated source behind.
# Usage: cmake -DGENERATOR=<corvane_dictgen> -DINPUT=<bad.tsv> -DOUTPUT=<out.cpp>
#              -DEXPECTED=<message> -P DictionaryGeneratorCheck.cmake
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${GENERATOR} ${INPUT} ${OUTPUT}
                RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "the generator accepted ${INPUT}")
endif()
string(FIND "${errors}" "${EXPECTED}" found)
if(found EQUAL -1)
    message(FATAL_ERROR "expected \"${EXPECTED}\" in the generator's message, got: ${errors}")
endif()
if(EXISTS ${OUTPUT})
    message(FATAL_ERROR "the generator wrote ${OUTPUT} from a refused file")
endif()
