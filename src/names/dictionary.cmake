# The anatomical dictionary: data/dictionary.tsv is checked and turned into C++ by
# corvane_dictgen at build time, and the generated table is compiled into corvane_names.
# A malformed row or a repeated (system, Latin key) pair fails the build.
set(CORVANE_DICTIONARY_SOURCE ${PROJECT_SOURCE_DIR}/data/dictionary.tsv)
set(CORVANE_DICTIONARY_OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/DictionaryData.cpp)

add_executable(corvane_dictgen
    ${CMAKE_CURRENT_LIST_DIR}/DictionaryGenerator.cxx
    ${CMAKE_CURRENT_LIST_DIR}/DictionarySource.cpp)
target_link_libraries(corvane_dictgen PRIVATE corvane_base)
set_target_properties(corvane_dictgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

add_custom_command(
    OUTPUT ${CORVANE_DICTIONARY_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
    COMMAND corvane_dictgen ${CORVANE_DICTIONARY_SOURCE} ${CORVANE_DICTIONARY_OUTPUT}
    DEPENDS corvane_dictgen ${CORVANE_DICTIONARY_SOURCE}
    COMMENT "Checking and compiling the anatomical dictionary"
    VERBATIM)
target_sources(corvane_names PRIVATE ${CORVANE_DICTIONARY_OUTPUT})

if(CORVANE_BUILD_TESTS)
    # The build refuses a dictionary with a repeated (system, Latin key) pair.
    add_test(NAME dictionary_generator_rejects_duplicates
             COMMAND ${CMAKE_COMMAND}
                     -DGENERATOR=$<TARGET_FILE:corvane_dictgen>
                     -DINPUT=${PROJECT_SOURCE_DIR}/tests/unit/names/DictionaryDuplicateFixture.tsv
                     -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/refused/DictionaryData.cpp
                     "-DEXPECTED=line 4: duplicate of line 3"
                     -P ${PROJECT_SOURCE_DIR}/tests/unit/names/DictionaryGeneratorCheck.cmake)
    set_tests_properties(dictionary_generator_rejects_duplicates PROPERTIES LABELS unit)
endif()
