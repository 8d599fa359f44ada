#pragma once

// joltek-dump --tables FILE: the program's whole load of FILE in an offscreen main window,
// then its six in-memory tables as JSON. Makes its own QApplication; returns the exit code.
int DumpTablesMain(int argc, char **argv);
