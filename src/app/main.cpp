#include "app/CZUPApp.h"
#include "platform/core/LargeMemoryPages.h"
#include "platform/ui/FirstPaintProbe.h"

#include <QApplication>

int main(int argc, char **argv)
{
    CLargeMemoryPages::ShareOneHeap();
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kelmar"));
    QApplication::setApplicationName(QStringLiteral("Zup"));
    InstallFirstPaintProbe(application);
    CZUPApp app;
    if (!app.InitInstance(QApplication::arguments()))
        return 0;
    return QApplication::exec();
}
