# The window's own headers stay in the program's shell: printing, exports, the report,
# the views and the core reach the window through its small host interface. And main()
# makes no window itself: it calls the one start-up function that tests and tools use.
file(GLOB_RECURSE _sources ${SRC}/report/*.cpp ${SRC}/report/*.h ${SRC}/views/*.cpp
     ${SRC}/views/*.h ${SRC}/core/*.cpp ${SRC}/core/*.h)
set(_bad)
foreach(_f IN LISTS _sources)
  file(STRINGS ${_f} _hits REGEX "#include[ \t]+[\"<](uMain|TMainDocks|TMainRibbon)\\.h[\">]")
  if(_hits)
    list(APPEND _bad ${_f})
  endif()
endforeach()
if(_bad)
  message(FATAL_ERROR "These include the main window's headers: ${_bad}")
endif()

file(READ ${SRC}/app/main.cpp _main)
if(NOT _main MATCHES "CreateProgramWindows\\(")
  message(FATAL_ERROR "main() does not start the program through CreateProgramWindows()")
endif()
if(_main MATCHES "new[ \t]+T" OR _main MATCHES "TZulMainForm[ \t]+[A-Za-z_]+[ \t]*[;({]")
  message(FATAL_ERROR "main() makes a window object of its own")
endif()
message(STATUS "layering holds")
