// Parcelo: cuts a parent order into timed slices sent through orvix. Runs in orvix's folder.
#include <QApplication>

#include "addons/common/AddOnIni.h"
#include "addons/common/bus/JuxClient.h"
#include "addons/slicer/app/window/ParceloWindow.h"
#include "platformgui/SystemColors.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // orvix's look: the dark palette its windows have.
    InstallApplicationLook();
    CJuxClient client(QDBusConnection::sessionBus(), CJuxClient::ProgramService());
    auto* window = new CParceloWindow(client, AddOnFolder());
    // A start-up that failed has shown why, and the add-on ends.
    if (!window->Ready()) {
        delete window;
        return 1;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return app.exec();
}
