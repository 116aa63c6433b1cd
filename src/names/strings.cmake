# The interface string tables are authored in data/strings/strings.tsv and compiled
# into corvane_names. A small host tool checks the source (every id present once,
# no comma, placeholders and line breaks as in English, ...) and writes the C++ table;
# a faulty source fails the build.
set(corvane_strings_source ${PROJECT_SOURCE_DIR}/data/strings/strings.tsv)
set(corvane_strings_output ${CMAKE_CURRENT_BINARY_DIR}/generated/UiStringTable.cpp)

add_executable(corvane_strings_gen
    ${PROJECT_SOURCE_DIR}/tools/strings/GenerateStringTable.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/StringTableSource.cpp)
target_include_directories(corvane_strings_gen PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(corvane_strings_gen PRIVATE corvane_options corvane_base)
set_target_properties(corvane_strings_gen PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

add_custom_command(
    OUTPUT ${corvane_strings_output}
    COMMAND corvane_strings_gen ${corvane_strings_source} ${corvane_strings_output}
    DEPENDS corvane_strings_gen ${corvane_strings_source}
    COMMENT "Generating the interface string tables"
    VERBATIM)
target_sources(corvane_names PRIVATE ${corvane_strings_output})
