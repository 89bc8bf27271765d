/*
 * Supplies the bridges' texts from the loaded bundle, each call bringing its own English fallback,
 * and builds the message box and About entry from them. LoadLanguage should run before any window
 * is made: Text looks a string up when called, and a widget keeps the string it was given.
 */
#include "bridges/common/BridgeTexts.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include "bridges/common/BridgeIds.h"
#include "platform/IniFile.h"
#include "platform/ResFormat.h"
#include "platform/Resources.h"

namespace BridgeTexts {

bool LoadLanguage(const QString& globalIni)
{
    // A missing Language entry reads as 0; every value but 2 selects the English bundle.
    const bool chinese = Ini::ReadInt(QStringLiteral("General"), QStringLiteral("Language"), 0, globalIni) == 2;
    const QString path =
        FindResourceLibrary(chinese ? QStringLiteral("BridgeRes_CHI") : QStringLiteral("BridgeRes_ENG"));
    return !path.isEmpty() && LoadResourceLibrary(path);
}

QString Text(int id, const char* english)
{
    const QString text = LoadResString(quint32(id));
    // An empty string in the bundle counts as missing.
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

QString AboutText(const QString& name, int serviceId, const char* service)
{
    return ResFormat(
        Text(IDS_BRIDGE_ABOUT_TEXT, "%s Version %s\n%s\nStarted by Orvix; its quotes reach Orvix's windows."), name,
        QString::fromLatin1(Version), Text(serviceId, service));
}

void ShowMessage(QWidget* parent, bool error, const QString& caption, const QString& text)
{
    // show() returns at once, so the box must outlive this call: it is on the heap and deletes
    // itself when closed, or goes with its parent.
    auto* box = new QMessageBox(error ? QMessageBox::Critical : QMessageBox::Information, caption, text,
                                QMessageBox::Ok, parent);
    box->button(QMessageBox::Ok)->setText(Text(IDS_BRIDGE_OK, "OK"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void AddAboutAction(QWidget* window, const QString& name, int serviceId, const char* service)
{
    auto* about = new QAction(ResFormat(Text(IDS_BRIDGE_ABOUT_MENU, "&About %s..."), name), window);
    // The window is the connection's context, so the connection ends with it. service is captured
    // as a bare pointer and must stay valid as long as the action, as a string literal does.
    QObject::connect(about, &QAction::triggered, window, [window, name, serviceId, service] {
        ShowMessage(window, false, ResFormat(Text(IDS_BRIDGE_ABOUT_TITLE, "About %s"), name),
                    AboutText(name, serviceId, service));
    });
    window->addAction(about);
    // With this policy Qt builds the pop-up menu from the window's own actions; without it the
    // added action would not appear there.
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
}

} // namespace BridgeTexts
