# kx_library(NAME DEPS...): one library per folder. Sources are every .cpp below the folder
# except *_test.cpp and the folder testing/; the tests build into one binary registered with CTest.
# testing/ holds the library's test support (fixtures, fakes, loopback servers): the target
# NAME_testing, linked by the test binary and by benchmarks that need it, never by a library.
function(kx_library name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB_RECURSE support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/testing/*.cpp)
  if(tests)
    list(REMOVE_ITEM srcs ${tests})
    if(support)
      list(REMOVE_ITEM support ${tests})
    endif()
  endif()
  if(support)
    list(REMOVE_ITEM srcs ${support})
  endif()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
  if(support)
    add_library(${name}_testing STATIC ${support})
    target_link_libraries(${name}_testing PUBLIC ${name} GTest::gtest)
  elseif(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/testing)
    add_library(${name}_testing INTERFACE)
    target_link_libraries(${name}_testing INTERFACE ${name} GTest::gtest)
  endif()
  if(tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} GTest::gtest GTest::gtest_main GTest::gmock)
    if(TARGET ${name}_testing)
      target_link_libraries(${name}_tests PRIVATE ${name}_testing)
    endif()
    target_compile_definitions(${name}_tests PRIVATE KX_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KX_BINARY_DIR="${PROJECT_BINARY_DIR}")
    add_test(NAME ${name} COMMAND ${name}_tests --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "KX_SOURCE_DIR=${PROJECT_SOURCE_DIR};KX_BINARY_DIR=${PROJECT_BINARY_DIR}")
  endif()
endfunction()

# kx_extension_module(NAME SOURCES...): a downloadable code module (a shared object without the
# "lib" prefix). It links no runtime library of its own: the host program exports the runtime to it.
function(kx_extension_module name)
  add_library(${name} MODULE ${ARGN})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE nlohmann_json::nlohmann_json)
  # Unique symbols would keep a refused module mapped after dlclose.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -fno-gnu-unique)  # clang emits no unique symbols
  endif()
  target_link_options(${name} PRIVATE "LINKER:--strip-debug")
  set_target_properties(${name} PROPERTIES PREFIX "")
endfunction()

# The runtime the game code stands on: a code host links these in whole and exports them.
set(KX_FRAMEWORK_LIBRARIES kx_platform kx_foundation kx_request kx_ui kx_sdk)

# kx_code_host(TARGET [LIBRARIES...]): a program that loads code modules keeps every object of
# the libraries (kx_platform when none are named) and exports their symbols, so each
# process-wide object has its one definition in the program and the modules import it.
function(kx_code_host target)
  set(libraries ${ARGN})
  if(NOT libraries)
    set(libraries kx_platform)
  endif()
  set(files)
  foreach(library ${libraries})
    list(APPEND files "$<TARGET_FILE:${library}>")
  endforeach()
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${files} "LINKER:--no-whole-archive")
endfunction()
