#pragma once

// joltek-dump --navigator FROM TO [--card-filter TEXT] [--alarm on|off] FILE: the program's
// load of FILE, the band [FROM, TO] (days since 1899-12-30) set as a user's resize would, the
// Shock view, the card filter and the alarm switch; then the event-ID lists, the IDs of the
// cards the card view shows, the selected event and whether it is hidden, the tables'
// filters and the point colours as JSON. Makes its own QApplication; returns the exit code.
int DumpNavigatorMain(int argc, char **argv);
