#pragma once

// joltek-dump --report [--window FROM TO] FILE: the program's whole load of FILE in an
// offscreen main window, the report window applied when given (FROM and TO in days since
// 1899-12-30, entered as in the time-filtering window), then every text and icon of the
// report as JSON. Makes its own QApplication; returns the exit code.
int DumpReportMain(int argc, char **argv);
