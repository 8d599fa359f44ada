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

# Precompiled headers. qcustomplot.h pulls in the whole of QtWidgets and QtPrintSupport and
# costs about seven seconds in every file that sees it; gtest and the Qt headers cost one to
# three. Each header set is compiled once per set of compile flags and reused:
#   ardevo_chart          -O2: ardevo_widgets, ardevo_ui, the program and the tools
#   ardevo_testmain       -O0: the tests of charts, widgets and the window
#   ardevo_testmain_core  -O0: the data-layer, core and other widget-free tests
# A header set only works for targets compiled with the same flags and macros; CMake adds
# -Winvalid-pch, so one that does not fit is a warning (an error in CI). Loading a
# precompiled header costs in proportion to its size: the sets stay small where they can.
# ARDEVO_PCH=OFF builds without them, e.g. to check that every file includes what it uses.
set(ARDEVO_PCH_CHART <qcustomplot.h> <algorithm> <cmath> <functional> <memory> <vector>)
set(ARDEVO_PCH_TEST_CHART ${ARDEVO_PCH_CHART} <QTest> <QSignalSpy> <gtest/gtest.h>)
set(ARDEVO_PCH_TEST_CORE <QObject> <QString> <QByteArray> <QList> <QDateTime>
  <cmath> <memory> <vector> <gtest/gtest.h>)

# ardevo_pch(TARGET HEADERS...): TARGET precompiles HEADERS for itself and the others.
function(ardevo_pch TARGET)
  if(ARDEVO_PCH)
    target_precompile_headers(${TARGET} PRIVATE ${ARGN})
  endif()
endfunction()

# ardevo_reuse_pch(TARGET DONOR): TARGET, compiled with DONOR's flags, uses DONOR's header.
function(ardevo_reuse_pch TARGET DONOR)
  if(ARDEVO_PCH)
    target_precompile_headers(${TARGET} REUSE_FROM ${DONOR})
    get_target_property(_type ${TARGET} TYPE)
    if(_type STREQUAL "EXECUTABLE")
      ardevo_pch_skip_moc(${TARGET})
    endif()
  endif()
endfunction()

# ardevo_pch_skip_moc(TARGET): TARGET's own files declare no QObject classes (the test
# programs, tools and test mains), so its moc file is empty and loading the precompiled
# header would be all it costs. Should one appear, the file is compiled without it.
function(ardevo_pch_skip_moc TARGET)
  if(ARDEVO_PCH)
    get_target_property(_dir ${TARGET} BINARY_DIR)
    set_source_files_properties(${_dir}/${TARGET}_autogen/mocs_compilation.cpp
      TARGET_DIRECTORY ${TARGET} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# ardevo_test_flags(TARGET): test code is compiled, not optimised; the code under test
# keeps its own flags. Under the sanitizers everything is a debug build already.
function(ardevo_test_flags TARGET)
  if(NOT ARDEVO_SANITIZE)
    target_compile_options(${TARGET} PRIVATE -O0)
  endif()
endfunction()

# ardevo_test_folder(DIR DEPS...)
# One test program per test folder: tests/<area>/<part>/*.cpp -> test_<area>_<part>.
# Tests run headless. CORE: the test main makes a QCoreApplication, not a QApplication.
# NO_WIDGETS: the tests use no widgets or charts themselves (the test main still makes a
# QApplication): they take the small precompiled header of the core tests.
function(ardevo_test_folder DIR)
  cmake_parse_arguments(A "CORE;NO_WIDGETS" "" "DEPS" ${ARGN})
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
  if(A_CORE OR A_NO_WIDGETS)
    ardevo_reuse_pch(${_name} ardevo_testmain_core)
  else()
    ardevo_reuse_pch(${_name} ardevo_testmain)
  endif()
  set_target_properties(${_name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  ardevo_test_flags(${_name})
  ardevo_add_test_shards(${_name} "${_src}")
endfunction()

# ardevo_add_test_shards(TARGET SOURCES)
# The tests of one program run in a few processes, not one process each: starting a test
# program (a QApplication, fonts, the static data of everything it links) costs a good part
# of a second, and the suite has hundreds of tests. gtest's own sharding splits the program's
# tests between the shards (test i runs in shard i mod N), so every test runs exactly once
# whatever N is; N follows the number of tests in the folder's files, so that ctest -j can
# spread a large folder over the cores. ctest names them <program>/<shard>.
set(ARDEVO_TESTS_PER_SHARD 12)
function(ardevo_add_test_shards TARGET SOURCES)
  set(_count 0)
  foreach(_f IN LISTS SOURCES)
    file(STRINGS ${_f} _tests REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
    list(LENGTH _tests _n)
    math(EXPR _count "${_count} + ${_n}")
  endforeach()
  math(EXPR _shards "(${_count} + ${ARDEVO_TESTS_PER_SHARD} - 1) / ${ARDEVO_TESTS_PER_SHARD}")
  if(_shards LESS 1)
    set(_shards 1)
  endif()
  math(EXPR _last "${_shards} - 1")
  foreach(_i RANGE ${_last})
    add_test(NAME ${TARGET}/${_i} COMMAND ${TARGET}
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    set_tests_properties(${TARGET}/${_i} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${_shards};GTEST_SHARD_INDEX=${_i}")
  endforeach()
endfunction()

