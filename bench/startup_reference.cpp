// The reference of the start-up benchmark: a bare main window with one text
// edit, reporting its first paint exactly as the program does.

#include "platform/ui/FirstPaintProbe.h"

#include <QApplication>
#include <QMainWindow>
#include <QTextEdit>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InstallFirstPaintProbe(app);
    QMainWindow window;
    window.setCentralWidget(new QTextEdit);
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
