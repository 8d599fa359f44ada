# The loaded file, the state the user sets, the document that announces their changes and
# every computation on them: no widgets and no charts. qcustomplot.h sits in a system
# folder that every target sees, so its guard is set here to make any use of it fail.
ardevo_library(ardevo_core ${CMAKE_SOURCE_DIR}/core
  DEPS Qt6::Core Qt6::Gui ardevo_datafile ardevo_files ardevo_format ardevo_ini ardevo_dataset ardevo_fft
  PkgConfig::XLSX)
target_compile_definitions(ardevo_core PRIVATE QCUSTOMPLOT_H)

# The program's window, its views and its report/export code form one library, so that
# tests can build the real main window without the program's entry point. Each area of
# views/ is a folder of its own.
file(GLOB_RECURSE _ui_src CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/app/*.h
  ${CMAKE_SOURCE_DIR}/views/*.cpp ${CMAKE_SOURCE_DIR}/views/*.h
  ${CMAKE_SOURCE_DIR}/report/*.cpp ${CMAKE_SOURCE_DIR}/report/*.h
  ${CMAKE_SOURCE_DIR}/resources/*.qrc)
list(FILTER _ui_src EXCLUDE REGEX "/app/main\\.cpp$")
add_library(ardevo_ui STATIC ${_ui_src})
file(GLOB _view_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/views/*)
list(FILTER _view_dirs EXCLUDE REGEX "\\.(h|cpp)$")
target_include_directories(ardevo_ui PUBLIC
  ${CMAKE_SOURCE_DIR}/app ${CMAKE_SOURCE_DIR}/views ${_view_dirs} ${CMAKE_SOURCE_DIR}/report)
target_link_libraries(ardevo_ui PUBLIC ardevo_core ardevo_datafile ardevo_platform
  Qt6::Widgets Qt6::PrintSupport QCustomPlotQt6::QCustomPlotQt6 PkgConfig::XLSX PkgConfig::FFTW)
configure_file(${CMAKE_SOURCE_DIR}/cmake/ArdevoVersion.h.in ${CMAKE_BINARY_DIR}/generated/ArdevoVersion.h @ONLY)
target_include_directories(ardevo_ui PUBLIC ${CMAKE_BINARY_DIR}/generated)
ardevo_reuse_pch(ardevo_ui ardevo_chart)

add_executable(zul700_Ardevo ${CMAKE_SOURCE_DIR}/app/main.cpp)
target_link_libraries(zul700_Ardevo PRIVATE ardevo_ui)
ardevo_reuse_pch(zul700_Ardevo ardevo_chart)

# The program looks for its manuals and the demo file beside itself.
add_custom_target(ardevo_doc_shock ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/doc_shock ${CMAKE_BINARY_DIR}/bin/doc_shock)
