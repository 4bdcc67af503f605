/*
 * Prepares the process and runs it: the heap setup and the program path come before QApplication
 * exists, and the event loop starts only when InitInstance succeeds; otherwise main returns 0.
 */
#include "app/CZUPApp.h"
#include "platform/core/LargeMemoryPages.h"
#include "platform/core/ProcessLaunch.h"
#include "platform/ui/FirstPaintProbe.h"

#include <QApplication>

int main(int argc, char **argv)
{
    CLargeMemoryPages::ShareOneHeap();
    RememberProgramPath(QString::fromLocal8Bit(argv[0]));
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kelmar"));
    QApplication::setApplicationName(QStringLiteral("Zup"));
    InstallFirstPaintProbe(application);
    CZUPApp app;
    if (!app.InitInstance(QApplication::arguments()))
        return 0;
    return QApplication::exec();
}
