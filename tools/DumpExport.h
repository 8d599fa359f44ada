#pragma once

// joltek-dump [--settings DIR] [--navigator START END] [--spectrum ID TYPE WINDOW]
//             --export KIND OUT FILE
// Runs the program's whole load of FILE in an offscreen main window, then the program's own
// export KIND into the folder OUT under the names the program proposes; prints each file
// written as "path<TAB>bytes". "--export help" lists the kinds. START and END are the
// navigator window in days; ID, TYPE and WINDOW choose the shown event and its spectrum.
// Makes its own QApplication; returns the exit code (non-zero on failure).
int DumpExportMain(int argc, char **argv);
