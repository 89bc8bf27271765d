// Tabulon: pushes the rows of a saved workbook into orvix as quotes. Runs in orvix's folder.
#include <QApplication>

#include "addons/common/AddOnIni.h"
#include "addons/common/bus/JuxClient.h"
#include "addons/sheetquotes/window/TabulonWindow.h"
#include "platformgui/SystemColors.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // orvix's look: the dark palette its windows have.
    InstallApplicationLook();
    CJuxClient client(QDBusConnection::sessionBus(), CJuxClient::ProgramService());
    auto* window = new CTabulonWindow(client, AddOnFolder());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return app.exec();
}
