# One library target per source folder: src/<name>/*.cpp becomes quillmoor_<name>.
# The folder's public headers are included as "<name>/Header.h" from src/.
function(quillmoor_library name)
  cmake_parse_arguments(ARG "OWN_PCH" "" "PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(quillmoor_${name} STATIC ${sources})
  target_include_directories(quillmoor_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(quillmoor_${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  quillmoor_warnings(quillmoor_${name})
  if(ARG_OWN_PCH)
    quillmoor_precompile_own(quillmoor_${name})
  else()
    quillmoor_precompile(quillmoor_${name})
  endif()
endfunction()

# The standard headers nearly every file includes, parsed once for all libraries and once for all tests
# (gtest too): each target reuses one of two shared precompiled headers, which keeps a cold build on a
# small machine within minutes. The compiler refuses a shared header where the target's flags define
# other feature macros; such a target precompiles its own (quillmoor_library's OWN_PCH).
set(QUILLMOOR_PCH_HEADERS <algorithm> <array> <functional> <map> <memory> <optional> <string> <vector>)

# quillmoor_precompile(target [TESTS]): TESTS shares the header that adds gtest and gmock.
function(quillmoor_precompile target)
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  if(NOT QUILLMOOR_PCH)
    return()
  endif()
  if(ARG_TESTS)
    set(shared quillmoor_pch_tests)
  else()
    set(shared quillmoor_pch_common)
  endif()
  if(NOT TARGET ${shared})
    set(source ${PROJECT_BINARY_DIR}/${shared}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Makes the shared precompiled header.\n")
    add_library(${shared} OBJECT ${source})
    quillmoor_warnings(${shared})
    if(ARG_TESTS)
      target_precompile_headers(${shared} PRIVATE ${QUILLMOOR_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
      target_link_libraries(${shared} PRIVATE GTest::gtest GTest::gmock)
    else()
      target_precompile_headers(${shared} PRIVATE ${QUILLMOOR_PCH_HEADERS})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${shared})
endfunction()

function(quillmoor_precompile_own target)
  if(QUILLMOOR_PCH)
    target_precompile_headers(${target} PRIVATE ${QUILLMOOR_PCH_HEADERS})
  endif()
endfunction()

# A test executable per tests/<name>/ folder, registered with CTest through gtest discovery.
function(quillmoor_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  quillmoor_warnings(test_${name})
  quillmoor_precompile(test_${name} TESTS)
  quillmoor_discover_tests(test_${name} LABELS ${name} ${ARG_LABELS})
endfunction()

# Registers the gtest cases of target with CTest, each carrying every label given (and the properties
# after PROPERTIES). gtest_discover_tests flattens a list-valued property, so LABELS "a;b" would keep only
# "a": the labels are set afterwards, from the discovered list, by a file CTest includes after it.
function(quillmoor_discover_tests target)
  cmake_parse_arguments(ARG "" "" "LABELS;PROPERTIES" ${ARGN})
  set(list_var ${target}_DISCOVERED)
  if(ARG_PROPERTIES)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_LIST ${list_var} PROPERTIES ${ARG_PROPERTIES})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_LIST ${list_var})
  endif()
  if(ARG_LABELS)
    set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake)
    file(WRITE ${labels_file}
         "if(${list_var})\n  set_tests_properties(\${${list_var}} PROPERTIES LABELS \"${ARG_LABELS}\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
  endif()
endfunction()
