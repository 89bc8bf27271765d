#include "platformgui/MessageBox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ResourceIds.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/Wnd.h"

namespace {

// Boxes without a Cancel button cannot be dismissed by Escape or by closing them.
class CNoEscape : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close) {
            e->ignore();
            return true;
        }
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) return true;
        return false;
    }
};

int ResultOf(QMessageBox::StandardButton b)
{
    switch (b) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Abort: return IDABORT;
    case QMessageBox::Retry: return IDRETRY;
    case QMessageBox::Ignore: return IDIGNORE;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDCANCEL;
    }
}

MessageBoxSink& UnattendedSink()
{
    static MessageBoxSink sink;
    return sink;
}

} // namespace

void SetUnattendedMessageBoxes(MessageBoxSink sink)
{
    UnattendedSink() = std::move(sink);
}

int PlatformMessageBox(CWnd* pOwner, const QString& text, const QString& caption, UINT type)
{
    QList<QMessageBox::StandardButton> buttons;
    bool escapable = true;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {QMessageBox::Ok, QMessageBox::Cancel}; break;
    case MB_ABORTRETRYIGNORE:
        buttons = {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
        escapable = false;
        break;
    case MB_YESNOCANCEL: buttons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}; break;
    case MB_YESNO:
        buttons = {QMessageBox::Yes, QMessageBox::No};
        escapable = false;
        break;
    case MB_RETRYCANCEL: buttons = {QMessageBox::Retry, QMessageBox::Cancel}; break;
    default: buttons = {QMessageBox::Ok}; break;
    }
    const int def = int((type & MB_DEFMASK) >> 8);
    const QMessageBox::StandardButton defaultButton = buttons[qBound(0, def, int(buttons.size()) - 1)];
    const QString shownCaption = caption.isEmpty() ? QStringLiteral("Error") : caption;
    if (const MessageBoxSink sink = UnattendedSink()) {
        sink(shownCaption, text);
        return ResultOf(defaultButton);
    }
    CWnd* top = pOwner ? pOwner->GetTopLevelParent() : CWnd::GetActiveWindow();
    if (!top) top = CWnd::GetMainWnd();
    const HWND hTop = top ? top->GetSafeHwnd() : 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: icon = QMessageBox::Critical; break;
    case MB_ICONQUESTION: icon = QMessageBox::Question; break;
    case MB_ICONEXCLAMATION: icon = QMessageBox::Warning; break;
    case MB_ICONASTERISK: icon = QMessageBox::Information; break;
    default: break;
    }
    QMessageBox box(icon, shownCaption, text, QMessageBox::NoButton,
                    top ? top->GetWidget() : nullptr);
    box.setWindowModality(Qt::NonModal);
    if (type & MB_TOPMOST) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    for (QMessageBox::StandardButton b : buttons)
        box.addButton(b);
    box.setDefaultButton(defaultButton);
    CNoEscape noEscape;
    if (!escapable) box.installEventFilter(&noEscape);

    CModalLoop loop;
    loop.SetWidget(&box);
    QObject::connect(&box, &QMessageBox::buttonClicked, &box,
                     [&](QAbstractButton* b) { loop.Exit(ResultOf(box.standardButton(b))); });
    QObject::connect(&box, &QDialog::rejected, &box, [&] {
        if (!loop.HasExited()) loop.Exit(IDCANCEL);
    });
    const bool disable = top && top->IsWindowEnabled();
    if (disable) top->EnableWindow(false);
    box.show();
    box.raise();
    box.activateWindow();
    const int result = loop.Run();
    if (disable) {
        if (CWnd* again = CWnd::FromHandle(hTop)) again->EnableWindow(true);
    }
    box.hide();
    return result;
}
