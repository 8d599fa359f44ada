/*
 * Starts the program: application object, main window, event loop.
 */
#include "TZulApplication.h"
#include "uMain.h"

int main(int argc, char **argv)
{
    TZulApplication app(argc, argv);
    const std::unique_ptr<TZulMainForm> window = CreateProgramWindows();
    window->show();
    return app.exec();
}
