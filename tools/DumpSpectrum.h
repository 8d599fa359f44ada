#pragma once

// joltek-dump --spectrum ID TYPE WINDOW FILE: reads FILE with the program's reader and prints
// the spectrum of event ID exactly as the shock view shows it: TYPE and WINDOW are the item
// indexes of the "Spectrum Type" and "Weighting Win." choices. One JSON object with N, T and,
// for k = 1 .. N/2, [k, frequency, X, Y, Z, Total]. Makes its own QCoreApplication; returns
// the exit code.
int DumpSpectrumMain(int argc, char **argv);
