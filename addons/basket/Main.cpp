// hampery: the basket add-on. It runs in orvix's folder, keeps basket.ini there, and ends when
// its window closes.
#include <QApplication>

#include "addons/basket/BasketFrame.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Hampery"));
    auto* frame = new CBasketFrame(QCoreApplication::applicationDirPath(), nullptr);
    if (!frame->Start()) return 1;
    frame->ShowWindow(SW_SHOW);
    return app.exec();
}
