// Valumo: works one desk order of orvix by dollar amount. orvix starts it with the order's switches.
#include <QApplication>

#include "addons/common/AddOnIni.h"
#include "addons/common/bus/JuxClient.h"
#include "addons/dollarorder/window/ValumoWindow.h"
#include "platformgui/SystemColors.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // orvix's look: the dark palette its windows have.
    InstallApplicationLook();
    CJuxClient client(QDBusConnection::sessionBus(), CJuxClient::ProgramService());
    auto* window = new CValumoWindow(client, AddOnFolder(), app.arguments().mid(1));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return app.exec();
}
