#pragma once

// joltek-dump [--settings DIR] --pdf KIND OUT [options] FILE: the program's whole load of FILE
// in an offscreen main window, then OUT written as PDF by the program's own routine for KIND
// ("report", "cards", "sensors", "event"). Options:
//   --navigator FROM TO         the navigator window (days since 1899-12-30)
//   --window FROM TO            the report window (days), applied before printing
//   --spectrum ID TYPE WINDOW   the selected event and its spectrum choices
//   --apply-filtering           the report limited to the navigator window
//   --no-logo, --no-shock-summary, --no-summary T|TP|TRH|P|RH|L|A1|A2|A3|A4
//                               report parts left out
//   --size WxH                  the main window's size while it loads and prints
//                               (default 1280x800)
// "--pdf help" prints the kinds, one a line. Prints one JSON object: the file, whether it
// was accepted, the PDF written (or null) and the messages shown. Makes its own
// QApplication; returns the exit code.
int DumpPdfMain(int argc, char **argv);
