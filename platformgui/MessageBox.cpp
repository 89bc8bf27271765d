/*
 * Lays out message boxes, runs them and reports which button ended them. ShowMessageBox settles
 * the owner, then takes one of three ways: a registered sink answers with the default button, a
 * system-modal stop goes to Qt's own box, and the rest measure the screen, build a
 * CXDialogTemplate and run it as a dialog. The dialog blocks in a CModalLoop, and buttons, keys,
 * shutdown and teardown end that loop through Finish with an id. ButtonIds gives the row's order,
 * on which the layout, the default button and the platform box all depend.
 */
#include "platformgui/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

#include "platform/KeyState.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Button.h"
#include "platformgui/Dialog.h"
#include "platformgui/DialogTemplate.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/Static.h"

namespace {

constexpr int MsgBoxMaxText = 65535;

// a * b / c rounded to the nearest whole number for non-negative a and b, with the product in 64
// bits: 38 * 7 / 4 is 66.5 and gives 67. c must not be zero.
int MsgBoxMulDiv(int a, int b, int c)
{
    return int((qint64(a) * b + c / 2) / c);
}

// Holds the sink in a function-local static, so it is constructed on first use and does not depend
// on the initialization order of other globals. An empty sink means boxes are shown.
MessageBoxSink& UnattendedSink()
{
    static MessageBoxSink sink;
    return sink;
}

// The result for 0 is just a placeholder: OnInitDialog asks for a pixmap when the layout has an
// icon control, which needs non-zero icon bits. Values without a case of their own,
// MB_ICONEXCLAMATION among them, give the warning sign.
QStyle::StandardPixmap MsgBoxIconOf(UINT style)
{
    switch (style & MB_ICONMASK) {
    case 0: return QStyle::SP_CustomBase;
    case MB_ICONHAND: return QStyle::SP_MessageBoxCritical;
    case MB_ICONQUESTION: return QStyle::SP_MessageBoxQuestion;
    case MB_ICONASTERISK: return QStyle::SP_MessageBoxInformation;
    default: return QStyle::SP_MessageBoxWarning;
    }
}

// The box as a dialog of the window layer: the template's controls, its close rule and Ctrl+C.
class CXMessageBoxDlg : public CDialog {
public:
    // Keeps a reference to layout, which must outlive the dialog, and copies its controls into the
    // window layer's template. Items are either buttons or statics, so an atom other than
    // ButtonAtom means a static.
    CXMessageBoxDlg(const CXDialogTemplate& layout, CWnd* owner) : CDialog(0, owner), m_layout(layout)
    {
        CDialogTemplate t;
        t.style = layout.DialogStyle();
        t.cx = qint16(layout.DialogSize().width());
        t.cy = qint16(layout.DialogSize().height());
        t.caption = layout.Caption().left(1023);
        for (const CXDialogItem& item : layout.Items()) {
            CDialogItemTemplate c;
            c.className =
                item.classAtom == CXDialogTemplate::ButtonAtom ? QStringLiteral("Button") : QStringLiteral("Static");
            c.id = item.id;
            c.style = item.style;
            c.exStyle = item.exStyle;
            c.x = item.x;
            c.y = item.y;
            c.cx = item.cx;
            c.cy = item.cy;
            c.text = item.text;
            t.items.push_back(c);
        }
        SetTemplate(t);
        // Ends the box for the ids from Abort to Continue; OK and Cancel end it through OnOK and
        // OnCancel.
        MapCommandRange(IDABORT, IDCONTINUE, [this](UINT id) { Finish(int(id)); });
    }

    // Completes what the template cannot express: icon, window flags, position and focus. Returns
    // false because the focus has been put on the default button here and the dialog should not
    // move it.
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        QWidget* w = GetWidget();
        if (auto* icon = GetDlgItemAs<CStatic>(CXDialogTemplate::IconId)) {
            const QStyle::StandardPixmap kind = MsgBoxIconOf(m_layout.Style());
            const int size = w->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, w);
            icon->SetIcon(w->style()->standardIcon(kind, nullptr, w).pixmap(size, size));
        }
        // Qt hides a visible window when its flags change, and a new modality takes effect at the
        // next show, so these settings belong before the ShowWindow in Run.
        if (m_layout.GetCloseRule() == CXDialogTemplate::CloseRule::None)
            w->setWindowFlag(Qt::WindowCloseButtonHint, false);
        if (m_layout.Style() & (MB_SYSTEMMODAL | MB_TOPMOST)) w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        if (m_layout.Style() & MB_SYSTEMMODAL) w->setWindowModality(Qt::ApplicationModal);
        if (CWnd* owner = GetOwner(); owner && owner->GetWidget()) {
            // Over the owner's window, not clipped to the screen.
            const QRect o = owner->GetWindowRect();
            const QSize me = w->frameGeometry().size();
            // For an owner of 800 x 600 at (0, 0) the center is (399, 299), so a box of 300 x 150
            // goes to (249, 224).
            w->move(o.center().x() - me.width() / 2, o.center().y() - me.height() / 2);
        }
        if (CWnd* def = GetDlgItem(m_layout.DefaultButtonId())) def->SetFocus();
        return false;
    }

    // Runs the box modelessly in a loop of its own with the owner disabled.
    int Run(CWnd* owner)
    {
        if (!CreateIndirect(GetTemplate(), owner) || !GetWidget()) return -1;
        CWnd* top = owner ? owner->GetTopLevelParent() : nullptr;
        const HWND hTop = top ? top->GetSafeHwnd() : 0;
        // An owner that was already disabled, for example by an outer modal box, is left alone
        // here and is not enabled again at the end.
        const bool disable = top && top->IsWindowEnabled();
        if (disable) top->EnableWindow(false);
        CModalLoop loop;
        m_loop = &loop;
        loop.SetWidget(GetWidget());
        // Ended for the program's shutdown: the default button, as a box nobody attends answers.
        loop.SetCancel([this] { Finish(m_layout.DefaultButtonId()); });
        ShowWindow(SW_SHOW);
        GetWidget()->activateWindow();
        const int result = loop.Run();
        // Ended by the program quitting: no button.
        const int answer = loop.HasExited() ? result : -1;
        m_loop = nullptr;
        // The owner comes back before the box goes, so that it is the one activated.
        if (disable) {
            // Looked up again by handle because the owner may have been destroyed while the loop
            // ran, which would leave the pointer top dangling.
            if (CWnd* again = CWnd::FromHandle(hTop)) {
                again->EnableWindow(true);
                if (GetWidget() && GetWidget()->isActiveWindow()) again->SetActiveWindow();
            }
        }
        if (GetWidget()) DestroyWindow();
        return answer;
    }

    void OnOK() override { Finish(IDOK); }
    void OnCancel() override
    {
        // Without a Cancel button the answer follows the close rule: an OK box gives IDOK, while
        // Yes/No and Abort/Retry/Ignore stay open until a button is pressed.
        switch (m_layout.GetCloseRule()) {
        case CXDialogTemplate::CloseRule::EscapeCancels: Finish(IDCANCEL); break;
        case CXDialogTemplate::CloseRule::EscapeConfirms: Finish(IDOK); break;
        case CXDialogTemplate::CloseRule::None: break;
        }
    }

    bool PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == 'C' && Keys::IsKeyDown(VK_CONTROL)) {
            CopyToClipboard();
            return true;
        }
        // A button's underlined letter presses it, as in the platform's boxes.
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam >= 'A' && pMsg->wParam <= 'Z' && !Keys::IsKeyDown(VK_CONTROL) &&
            !Keys::IsKeyDown(VK_MENU)) {
            // Letter keys carry the code of their capital, so the Y key looks for "&Y" and finds
            // "&Yes". Captions without an ampersand, such as the English "OK" and "Cancel", have
            // no such key, and the first matching button wins.
            const QString mnemonic = u'&' + QChar(char16_t(pMsg->wParam));
            for (CWnd* c : GetChildren()) {
                auto* b = dynamic_cast<CButton*>(c);
                if (!b || !b->GetWindowText().contains(mnemonic, Qt::CaseInsensitive)) continue;
                // Sends the same command as a click, so key and mouse end the box by the same
                // path.
                SendMessage(WM_COMMAND, MAKEWPARAM(b->GetDlgCtrlID(), BN_CLICKED), LPARAM(b->GetSafeHwnd()));
                return true;
            }
        }
        return CDialog::PreTranslateMessage(pMsg);
    }

protected:
    void OnDestroy() override
    {
        // Taken down with its owner: the box ends without an answer.
        Finish(-1);
        CDialog::OnDestroy();
    }

private:
    // Does nothing while no loop runs. Run clears m_loop before it destroys the window, so the -1
    // from OnDestroy cannot replace an answer already read.
    void Finish(int id)
    {
        if (m_loop) m_loop->Exit(id);
    }

    void CopyToClipboard()
    {
        QStringList buttons;
        for (CWnd* c : GetChildren()) {
            if (auto* b = dynamic_cast<CButton*>(c)) buttons << b->GetWindowText();
        }
        const QString text =
            CXDialogTemplate::CopyText(GetWindowText(), GetDlgItemText(CXDialogTemplate::TextId), buttons);
        if (QClipboard* clip = QGuiApplication::clipboard()) clip->setText(text);
    }

    const CXDialogTemplate& m_layout;
    // Points to the local loop of Run and is set just while that loop exists.
    CModalLoop* m_loop = nullptr;
};

// A system-modal stop message: the platform's own box, above every window.
int MsgBoxSystemStop(CWnd* owner, const QString& text, const QString& caption, UINT style)
{
    // Kept parallel to ButtonIds: the index of a clicked button here is the index of its id there.
    // Try Again and Continue have no standard button in Qt and borrow Retry and Ignore, yet the
    // index still leads back to IDTRYAGAIN and IDCONTINUE.
    QList<QMessageBox::StandardButton> buttons;
    for (int id : CXDialogTemplate::ButtonIds(style)) {
        switch (id) {
        case IDCANCEL: buttons << QMessageBox::Cancel; break;
        case IDABORT: buttons << QMessageBox::Abort; break;
        case IDRETRY: buttons << QMessageBox::Retry; break;
        case IDIGNORE: buttons << QMessageBox::Ignore; break;
        case IDYES: buttons << QMessageBox::Yes; break;
        case IDNO: buttons << QMessageBox::No; break;
        case IDTRYAGAIN: buttons << QMessageBox::Retry; break;
        case IDCONTINUE: buttons << QMessageBox::Ignore; break;
        default: buttons << QMessageBox::Ok; break;
        }
    }
    QMessageBox box((style & MB_ICONMASK) == MB_ICONHAND ? QMessageBox::Critical : QMessageBox::Warning,
                    caption.isNull() ? QStringLiteral("Error") : caption, text, QMessageBox::NoButton,
                    owner ? owner->GetWidget() : nullptr);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    for (QMessageBox::StandardButton b : buttons)
        box.addButton(b);
    const std::vector<int> ids = CXDialogTemplate::ButtonIds(style);
    CModalLoop loop;
    loop.SetWidget(&box);
    // The default position is the third hex digit of the style, counted from 0: MB_DEFBUTTON2
    // (0x100) gives index 1. It is clamped to the row, so MB_DEFBUTTON4 with two buttons gives the
    // second.
    loop.SetCancel([&loop, &ids, style] {
        loop.Exit(ids[size_t(qBound(0, int((style & MB_DEFMASK) >> 8), int(ids.size()) - 1))]);
    });
    QObject::connect(&box, &QMessageBox::buttonClicked, &box, [&](QAbstractButton* b) {
        const int i = int(buttons.indexOf(box.standardButton(b)));
        loop.Exit(i >= 0 ? ids[size_t(i)] : IDCANCEL);
    });
    // Covers closing without a button. A button press may reject the box as well, so an id already
    // given to the loop is kept.
    QObject::connect(&box, &QDialog::rejected, &box, [&] {
        if (!loop.HasExited()) loop.Exit(IDCANCEL);
    });
    box.show();
    const int result = loop.Run();
    box.hide();
    return result;
}

// Measures with the application font, which both functions capture by value because they outlive
// this call. Without icon bits the icon size stays empty, which tells the layout to leave the icon
// out; without a screen the default width stays.
CXDialogTemplate::Metrics MsgBoxScreenMetrics(UINT style)
{
    CXDialogTemplate::Metrics m;
    const QFont font = QApplication::font();
    const CDialogUnits units(font);
    m.baseX = units.BaseX();
    m.baseY = units.BaseY();
    if (QScreen* screen = QGuiApplication::primaryScreen()) m.screenWidth = screen->geometry().width();
    if (style & MB_ICONMASK) {
        const int size = QApplication::style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
        m.icon = QSize(size, size);
    }
    m.textWidth = [font](const QString& s) { return QFontMetrics(font).horizontalAdvance(s); };
    m.measureText = [font](const QString& s, int limit) {
        return QFontMetrics(font)
            .boundingRect(QRect(0, 0, limit, limit), Qt::TextWordWrap | Qt::TextExpandTabs, s)
            .size();
    };
    return m;
}

} // namespace

// Left to right as shown. The row is never empty, since unknown types fall back to OK; callers
// that clamp an index to size - 1 rely on that.
std::vector<int> CXDialogTemplate::ButtonIds(UINT style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: return {IDOK};
    }
}

QString CXDialogTemplate::ButtonCaption(int id)
{
    // In the program's language when its texts are loaded, else in English.
    const auto caption = [](quint32 text, const char16_t* english) {
        const QString loaded = LoadResString(text);
        return loaded.isEmpty() ? QString::fromUtf16(english) : loaded;
    };
    switch (id) {
    case IDOK: return caption(IDS_MSGBOX_OK, u"OK");
    case IDCANCEL: return caption(IDS_MSGBOX_CANCEL, u"Cancel");
    case IDABORT: return caption(IDS_MSGBOX_ABORT, u"&Abort");
    case IDRETRY: return caption(IDS_MSGBOX_RETRY, u"&Retry");
    case IDIGNORE: return caption(IDS_MSGBOX_IGNORE, u"&Ignore");
    case IDYES: return caption(IDS_MSGBOX_YES, u"&Yes");
    case IDNO: return caption(IDS_MSGBOX_NO, u"&No");
    case IDTRYAGAIN: return caption(IDS_MSGBOX_TRY_AGAIN, u"&Try Again");
    case IDCONTINUE: return caption(IDS_MSGBOX_CONTINUE, u"&Continue");
    default: return QString();
    }
}

// Title, message and button row stand between lines of 27 dashes, each part cut to a maximum
// length and the whole to 8192 characters. Ampersands go, so "&Yes" and "&No" become "Yes   No
// ".
QString CXDialogTemplate::CopyText(const QString& title, const QString& message, const QStringList& buttons)
{
    const QString rule = QString(27, u'-') + QStringLiteral("\r\n");
    QString text =
        rule + title.left(1000) + QStringLiteral("\r\n") + rule + message.left(4000) + QStringLiteral("\r\n") + rule;
    for (const QString& b : buttons)
        text += b.left(199).remove(u'&') + QStringLiteral("   ");
    text += QStringLiteral("\r\n") + rule;
    return text.left(8192);
}

// Works in pixels first and converts to dialog units at the end. With base units 8 x 16, no icon,
// a text of 200 x 16 and one OK button 76 wide, the text box is 212 x 29 at (16, 16), the button
// row starts at y = 50, and the client area is 228 x 86 pixels, or 114 x 43 dialog units.
CXDialogTemplate::CXDialogTemplate(const QString& text, const QString& caption, UINT style, const Metrics& m)
    : m_text(text.left(MsgBoxMaxText)),
      m_caption((caption.isNull() ? QStringLiteral("Error") : caption).left(MsgBoxMaxText)), m_style(style)
{
    // At least 1, because the conversion at the end divides by both.
    const int bx = qMax(1, m.baseX);
    const int by = qMax(1, m.baseY);
    const int minButton = MsgBoxMulDiv(38, bx, 4);
    const int buttonHeight = MsgBoxMulDiv(12, by, 8);
    const std::vector<int> ids = ButtonIds(style);
    int defaultIndex = 1;
    switch (style & MB_DEFMASK) {
    case 0x100: defaultIndex = 2; break;
    case 0x200: defaultIndex = 3; break;
    case 0x300: defaultIndex = 4; break;
    case 0x400: defaultIndex = 5; break;
    case 0x500: defaultIndex = 6; break;
    default: break;
    }
    // defaultIndex counts from 1. A position beyond the row falls back to the first button, so
    // some button always becomes the default and sets m_defaultId.
    if (defaultIndex > int(ids.size())) defaultIndex = 1;

    m_hasIcon = (style & MB_ICONMASK) && !m.icon.isEmpty();
    // The width at which the text wraps: half the screen plus 80, less the icon and its gap. A
    // screen of 1024 gives 592, or 544 with an icon 32 wide.
    int limit = m.screenWidth / 2 + 80;
    if (m_hasIcon) limit -= m.icon.width() + 16;
    const QSize extent = m.measureText ? m.measureText(m_text, limit) : QSize();
    // A QRect made from two points includes its bottom right corner, hence the - 1 here and the +
    // 1 wherever right() or bottom() is read below.
    QRect textBox(QPoint(16, 16), QPoint(extent.width() + 28 - 1, extent.height() + 29 - 1));
    int clientWidth = extent.width() + 28;
    m_dialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    if (style & MB_SYSTEMMODAL) m_dialogStyle |= DS_SYSMODAL;

    std::vector<std::pair<QRect, CXDialogItem>> pixels;
    int iconBottom = 0;
    if (m_hasIcon) {
        CXDialogItem icon;
        icon.classAtom = StaticAtom;
        icon.id = IconId;
        icon.style = WS_CHILD | WS_VISIBLE | SS_ICON;
        const QRect r(8, 8, m.icon.width() + 2, m.icon.height() + 2);
        iconBottom = r.bottom() + 1;
        pixels.emplace_back(r, icon);
        textBox.translate(8 + m.icon.width(), 0);
        clientWidth = textBox.right() + 1 + 8;
    }
    CXDialogItem message;
    message.classAtom = StaticAtom;
    message.id = TextId;
    message.style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
    message.text = m_text;
    pixels.emplace_back(textBox, message);

    std::vector<int> widths;
    int rowWidth = 6 * (int(ids.size()) - 1);
    for (int id : ids) {
        // Measured without the ampersand, which is not drawn, plus 20 pixels of padding, and no
        // narrower than minButton.
        widths.push_back(
            qMax(minButton, (m.textWidth ? m.textWidth(QString(ButtonCaption(id)).remove(u'&')) : 0) + 20));
        rowWidth += widths.back();
    }
    const int rowTop = qMax(textBox.bottom() + 1, iconBottom) + (m_hasIcon ? 14 : 5);
    clientWidth = qMax(clientWidth, rowWidth + 32);
    // Wide enough for the whole caption beside the close box, up to the text's own limit.
    if (m.textWidth) clientWidth = qMax(clientWidth, qMin(m.textWidth(m_caption) + 64, limit + 64));
    int left = (clientWidth - rowWidth) / 2;
    for (size_t i = 0; i < ids.size(); ++i) {
        CXDialogItem button;
        button.classAtom = ButtonAtom;
        button.id = quint16(ids[i]);
        button.text = ButtonCaption(ids[i]);
        button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        if (int(i) + 1 == defaultIndex) {
            button.style |= BS_DEFPUSHBUTTON;
            m_defaultId = ids[i];
        }
        pixels.emplace_back(QRect(left, rowTop, widths[i], buttonHeight), button);
        left += widths[i] + 6;
    }
    // Types with a Cancel button let Escape cancel, and a lone OK lets it confirm. Types 2 and 4
    // keep CloseRule::None, which also removes the close button from the window.
    const int type = int(style & MB_TYPEMASK);
    if (type == 0)
        m_closeRule = CloseRule::EscapeConfirms;
    else if (type == 1 || type == 3 || type == 5 || type == 6)
        m_closeRule = CloseRule::EscapeCancels;
    const int clientHeight = rowTop + buttonHeight + 12;

    // Four horizontal units make one baseX and eight vertical units one baseY. Division truncates:
    // 76 pixels are 38 units at base 8 and 43 at base 7.
    for (auto& [r, item] : pixels) {
        item.x = short(r.x() * 4 / bx);
        item.y = short(r.y() * 8 / by);
        item.cx = short(r.width() * 4 / bx);
        item.cy = short(r.height() * 8 / by);
        m_items.push_back(item);
    }
    m_size = QSize(clientWidth * 4 / bx, clientHeight * 8 / by);
}

// Blocks until the box has ended, so the reference the dialog keeps to this layout stays valid.
int CXDialogTemplate::RunModal(CWnd* owner) const
{
    CXMessageBoxDlg dlg(*this, owner);
    return dlg.Run(owner);
}

// Recognizes both kinds of box: Qt's own from the system-modal stop and the dialog built from a
// template.
QString MessageBoxText(QWidget* box)
{
    if (auto* platformBox = qobject_cast<QMessageBox*>(box)) return platformBox->text();
    if (auto* dlg = dynamic_cast<CXMessageBoxDlg*>(CWnd::FromWidget(box)))
        return dlg->GetDlgItemText(CXDialogTemplate::TextId);
    return QString();
}

void SetUnattendedMessageBoxes(MessageBoxSink sink)
{
    UnattendedSink() = std::move(sink);
}

int ShowMessageBox(CWnd* owner, const QString& text, const QString& caption, UINT style)
{
    if (!owner) {
        owner = CWnd::GetActiveWindow();
        // An active modal widget that belongs to a window of this layer takes precedence over the
        // active window, so a box raised from within a dialog lies over that dialog.
        if (QWidget* modal = QApplication::activeModalWidget())
            if (CWnd* popup = CWnd::FromWidget(modal)) owner = popup;
    }
    // Calls a copy, so a sink that replaces or clears itself during the call does not destroy the
    // function being run.
    if (const MessageBoxSink sink = UnattendedSink()) {
        // The default button, a position beyond the row counting as the last.
        const std::vector<int> ids = CXDialogTemplate::ButtonIds(style);
        sink(caption.isNull() ? QStringLiteral("Error") : caption, text);
        return ids[size_t(qBound(0, int((style & MB_DEFMASK) >> 8), int(ids.size()) - 1))];
    }
    // Tests the one bit 0x10, which MB_ICONWARNING (0x30) has as well as MB_ICONHAND, so both go
    // to the platform's box, which then picks the critical or the warning sign.
    if ((style & MB_SYSTEMMODAL) && (style & MB_ICONHAND)) return MsgBoxSystemStop(owner, text, caption, style);
    const CXDialogTemplate layout(text, caption, style, MsgBoxScreenMetrics(style));
    QApplication::beep();
    return layout.RunModal(owner);
}

// Here an empty caption also becomes "Error", whereas ShowMessageBox replaces a null one and shows
// an empty one as it is.
int PlatformMessageBox(CWnd* pOwner, const QString& text, const QString& caption, UINT type)
{
    CWnd* top = pOwner ? pOwner->GetTopLevelParent() : CWnd::GetActiveWindow();
    if (!top) top = CWnd::GetMainWnd();
    return ShowMessageBox(top, text, caption.isEmpty() ? QStringLiteral("Error") : caption, type);
}
