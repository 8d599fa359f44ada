#include "TZulApplication.h"
#include "uMain.h"
#include "ufrmReportFiltering.h"

int main(int argc, char **argv)
{
    TZulApplication app(argc, argv);
    TZulApplication::setApplicationName(QStringLiteral("ZUL700 Ardevo"));
    FixProcessNumberFormat();

    TZulMainForm ZulMainForm;
    // The report windows live as long as the main window.
    frmReportFiltering = new TfrmReportFiltering(&ZulMainForm);
    ZulMainForm.show();
    return app.exec();
}
