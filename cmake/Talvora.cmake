# Helpers that give every folder one library and every test folder one test program, and check that each
# target's sources can be compiled together, as the unity build does.

# talvora_unity_check(TARGET)
# Compiles all the target's sources as one translation unit, for syntax only. Two sources that define a
# file-local name alike (in an anonymous namespace or static) fail this check whichever batches the unity
# build puts them in, so that a new file never breaks the batches of others.
function(talvora_unity_check target)
  if(NOT TALVORA_UNITY OR NOT TALVORA_UNITY_CHECK)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  # Sources that fit in one batch are compiled as one already.
  if(count LESS_EQUAL TALVORA_UNITY_BATCH_SIZE)
    return()
  endif()
  set(text "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    string(APPEND text "#include \"${source}\"\n")
  endforeach()
  set(all ${CMAKE_CURRENT_BINARY_DIR}/${target}_all.cxx)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_all.checked)
  file(CONFIGURE OUTPUT ${all} CONTENT "${text}")
  set(includes $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  set(definitions $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++${CMAKE_CXX_STANDARD} -fsyntax-only -MD -MF ${stamp}.d -MT ${stamp}
      "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
      "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},;-D>>"
      ${all}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${all}
    DEPFILE ${stamp}.d
    COMMENT "Checking that the sources of ${target} compile as one"
    COMMAND_EXPAND_LISTS VERBATIM)
  add_custom_target(${target}_unity_check ALL DEPENDS ${stamp})
endfunction()

# talvora_library(NAME [DEPENDS lib...] [EXCLUDE file...])
# Builds the .cpp files of the current folder into one static library.
function(talvora_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    # A folder whose classes are all in headers.
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR}/vantorlib ${CMAKE_SOURCE_DIR}/source)
  target_link_libraries(${name} ${scope} ${ARG_DEPENDS})
  if(sources)
    talvora_unity_check(${name})
  endif()
endfunction()

# talvora_game_library(NAME FOLDERS folder... [DEPENDS lib...])
# Builds the .cpp files of the given game folders under source/ into one static library.
function(talvora_game_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPENDS" ${ARGN})
  set(sources)
  foreach(folder ${ARG_FOLDERS})
    file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/source/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/vantorlib ${CMAKE_SOURCE_DIR}/source)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  talvora_unity_check(${name})
endfunction()

# talvora_tests(NAME [DEPENDS lib...] [LABELS label...] [TIMEOUT seconds])
# Builds the .cpp files of the current test folder into one GoogleTest program
# and registers each test case with ctest, with the labels and the time limit when given.
function(talvora_tests name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPENDS;LABELS;LOCKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # Compiled into each program, so its environment is set before any test runs.
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} talvora_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    TALVORA_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
    TALVORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TALVORA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # One batch a program: the build itself then checks that the program's sources compile as one.
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE 0)
  # The tests' own code is mostly assertions around calls into the optimised libraries. The programs of long
  # games keep the full optimisation: the linker may take their copies of inline functions for the libraries'.
  if(NOT "long" IN_LIST ARG_LABELS)
    target_compile_options(${name} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${TALVORA_TEST_OPTIMIZATION}>)
  endif()
  set(properties)
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
    # Whole games can take many minutes on a slow or loaded machine: more than the suite's default limit. The
    # limit is only a net for a test that hangs.
    if("long" IN_LIST ARG_LABELS AND NOT ARG_TIMEOUT)
      set(ARG_TIMEOUT 3000)
    endif()
  endif()
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
  endif()
  # Programs whose tests use the same fixed network ports never run their tests at the same time.
  if(ARG_LOCKS)
    list(APPEND properties RESOURCE_LOCK "${ARG_LOCKS}")
  endif()
  if(properties)
    list(PREPEND properties PROPERTIES)
  endif()
  # Listing a program's tests under the sanitizers, on a busy machine, takes well over CMake's default of 5 seconds.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    ${properties})
endfunction()
