# corvane_add_subsystem(NAME DEPENDS dep... [PRIVATE_DEPENDS dep...] [EXCLUDE folder...])
# Builds every .cpp under the calling folder, but those of the EXCLUDE subfolders, into
# the static library corvane_<NAME>.
# The toolkit-free subsystems together form corvane_core; corvane_render and
# corvane_ui are built the same way.
function(corvane_add_subsystem name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(folder IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
    endforeach()
    set(target corvane_${name})
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} PUBLIC corvane_options ${ARG_DEPENDS}
                                        PRIVATE ${ARG_PRIVATE_DEPENDS})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} INTERFACE corvane_options ${ARG_DEPENDS})
    endif()
endfunction()

# corvane_add_unit_tests(NAME LIBS lib...)
# Builds every .cpp under the calling folder into the GoogleTest executable unit_<NAME>
# and registers its tests with CTest under the label "unit".
function(corvane_add_unit_tests name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    set(target unit_${name})
    add_executable(${target} ${sources})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE
        CORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        CORVANE_PROGRAM_DIR="${CORVANE_PROGRAM_DIR}/")
    gtest_discover_tests(${target} PROPERTIES LABELS unit DISCOVERY_TIMEOUT 60)
endfunction()
