// hampery: the basket add-on. It runs in orvix's folder, keeps basket.ini there, reaches orvix
// over the session bus, and ends when its window closes or orvix shuts down.
#include <QApplication>
#include <QWidget>

#include "addons/basket/BasketWindow.h"
#include "addons/basket/BusLink.h"
#include "addons/basket/HamperyFrame.h"
#include "addons/common/AddOnIni.h"
#include "platformgui/MessageBox.h"
#include "platformgui/SystemColors.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // orvix's look: the dark palette its windows have.
    InstallApplicationLook();
    app.setApplicationName(QStringLiteral("Hampery"));
    const QString title = QStringLiteral("Hampery");
    CBusLink link(std::make_unique<CJuxClient>(QDBusConnection::sessionBus(), CJuxClient::ProgramService()));
    CJuxError error;
    if (!link.Start(&error)) {
        ShowMessageBox(nullptr, error.Text(), title, MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    auto* frame = new CHamperyFrame(AddOnFolder(), &link);
    if (!frame->Start()) return 1;
    link.Attach(frame->Window());
    link.onShutdown = [frame] { frame->Shutdown(); };
    link.onServerGone = [frame, title] {
        ShowMessageBox(frame, QStringLiteral("Orvix has ended; the basket add-on closes."), title,
                       MB_OK | MB_ICONEXCLAMATION);
        frame->Shutdown();
    };
    // The program ends with its window, whichever way it went.
    QObject::connect(frame->GetWidget(), &QObject::destroyed, &app, &QCoreApplication::quit);
    frame->ShowWindow(SW_SHOW);
    return app.exec();
}
