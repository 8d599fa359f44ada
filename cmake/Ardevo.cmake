# ardevo_library(NAME DIR [DEPS ...])
# A static library of every .cpp in DIR (and the headers beside them). A folder that
# has no sources yet becomes an interface library, so the tree configures while it grows.
function(ardevo_library NAME DIR)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${DIR}/*.cpp ${DIR}/*.h ${DIR}/*.qrc)
  list(FILTER _src EXCLUDE REGEX "/main\\.cpp$")
  set(_has_cpp FALSE)
  foreach(_f IN LISTS _src)
    if(_f MATCHES "\\.cpp$")
      set(_has_cpp TRUE)
    endif()
  endforeach()
  if(_has_cpp)
    add_library(${NAME} STATIC ${_src})
    target_include_directories(${NAME} PUBLIC ${DIR})
    target_link_libraries(${NAME} PUBLIC ${A_DEPS})
  else()
    add_library(${NAME} INTERFACE)
    target_include_directories(${NAME} INTERFACE ${DIR})
    target_link_libraries(${NAME} INTERFACE ${A_DEPS})
  endif()
endfunction()

# ardevo_test_folder(DIR DEPS...)
# One test program per test folder: tests/<area>/<part>/*.cpp -> test_<area>_<part>.
# Tests run headless. CORE: the test main makes a QCoreApplication, not a QApplication.
function(ardevo_test_folder DIR)
  cmake_parse_arguments(A "CORE" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${DIR}/*.cpp ${DIR}/*.h)
  if(NOT _src)
    return()
  endif()
  file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR}/tests ${DIR})
  string(REPLACE "/" "_" _name "test_${_rel}")
  add_executable(${_name} ${_src})
  target_include_directories(${_name} PRIVATE ${DIR} ${CMAKE_SOURCE_DIR}/tests)
  if(A_CORE)
    target_link_libraries(${_name} PRIVATE ${A_DEPS} ardevo_testmain_core GTest::gtest)
  else()
    target_link_libraries(${_name} PRIVATE ${A_DEPS} ardevo_testmain GTest::gtest)
  endif()
  set_target_properties(${_name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  # Test code is compiled, not optimised: the code under test keeps its own flags.
  if(NOT ARDEVO_SANITIZE)
    target_compile_options(${_name} PRIVATE -O0)
  endif()
  gtest_discover_tests(${_name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
endfunction()

