#include "TZulApplication.h"
#include "uMain.h"

int main(int argc, char **argv)
{
    TZulApplication app(argc, argv);
    TZulApplication::setApplicationName(QStringLiteral("ZUL700 Ardevo"));
    FixProcessNumberFormat();

    TZulMainForm ZulMainForm;
    ZulMainForm.show();
    return app.exec();
}
