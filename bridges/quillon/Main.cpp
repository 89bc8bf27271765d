// quillon: the quote-feed bridge orvix starts for a station whose markets come from Quillon's
// outside service. It opens the service's connections, connects back to orvix once the data
// manager reports, and answers orvix's quote, depth, book, chart, chain and news requests until
// the link ends.
#include <QApplication>

#include "bridges/common/BridgeTexts.h"
#include "bridges/quillon/QuillonApp.h"
#include "bridges/quillon/vendor/VendorQLoopback.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BridgeTexts::LoadLanguage(QStringLiteral("./$JuxGlobal.ini"));
    CVendorQLoopback vendor;
    vendor.QueryBuild(CQuillonApp::HostPatternOf(QString()));
    CQuillonApp quillon(vendor);
    quillon.onQuit = [] { QCoreApplication::quit(); };
    quillon.Start(app.arguments().mid(1));
    return app.exec();
}
