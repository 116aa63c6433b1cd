# Italian structure names: the anatomical dictionary has no Italian column, so the build
# joins its rows with the multilingual Terminologia Anatomica table (shared data beside
# the project, like the source meshes) and compiles the Italian names into corvane_names.
# Joined at build time, an edit of data/dictionary.tsv gets its Italian name at once.
set(CORVANE_TA2_TABLE "${PROJECT_SOURCE_DIR}/../shared/data/ta2/TA2.csv"
    CACHE FILEPATH "The multilingual Terminologia Anatomica table (TA2.csv) of the Italian names")
set(CORVANE_ITALIAN_OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/ItalianNameData.cpp)
if(EXISTS "${CORVANE_TA2_TABLE}")
    set(italian_table_argument "${CORVANE_TA2_TABLE}")
    set(italian_table_dependency "${CORVANE_TA2_TABLE}")
else()
    message(WARNING "CORVANE_TA2_TABLE: \"${CORVANE_TA2_TABLE}\" does not exist; the program "
                    "is built without Italian structure names.")
    set(italian_table_argument "-")
    set(italian_table_dependency)
endif()

add_executable(corvane_italiangen
    ${CMAKE_CURRENT_LIST_DIR}/ItalianNameGenerator.cxx
    ${CMAKE_CURRENT_LIST_DIR}/DictionarySource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NameFolding.cpp)
target_link_libraries(corvane_italiangen PRIVATE corvane_base)
set_target_properties(corvane_italiangen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

add_custom_command(
    OUTPUT ${CORVANE_ITALIAN_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
    COMMAND corvane_italiangen ${CORVANE_DICTIONARY_SOURCE} ${italian_table_argument}
            ${CORVANE_ITALIAN_OUTPUT}
    DEPENDS corvane_italiangen ${CORVANE_DICTIONARY_SOURCE} ${italian_table_dependency}
    COMMENT "Joining the anatomical dictionary with the Italian terms"
    VERBATIM)
target_sources(corvane_names PRIVATE ${CORVANE_ITALIAN_OUTPUT})
