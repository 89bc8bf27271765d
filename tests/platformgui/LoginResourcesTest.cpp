// The login dialog and the login progress window of both language bundles: their controls,
// texts, tab order, and a layout in which every text fits and no controls overlap. With
// ORVIX_GRAB_DIR set the windows are also saved there as pictures.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/Dialog.h"
#include "platformgui/Edit.h"
#include "platformgui/FrameWnd.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/Static.h"

namespace {

// Builds the login windows from each language's resource bundle and compares their controls and
// texts with the table below. Each test runs once per table row: SetUp loads that row's bundle,
// the body creates and checks its windows, and TearDown unloads the bundle, so strings and dialogs
// have to be loaded in between. The two window tests fill their dialog with sample texts and show
// it before measuring the layout and saving a picture.
struct Language {
    const char* bundle;
    const char* suffix;
    const char* caption;
    const char* trader;
    const char* password;
    const char* replace;
    const char* login;
    const char* cancel;
    const char* progressCaption;
    const char* viewLog;
    const char* pleaseWait;
};

// The entries follow the order of the fields above. As they are all plain strings, two swapped
// texts would still compile and show up only as failing comparisons.
const Language kLanguages[] = {
    {"OrvixRes_ENG", "eng", "Login", "Trader:", "Password:", "Disconnect any other logins for this trader", "Login",
     "Cancel", "Login Progress", "View Log...", "Please wait... logging in to system."},
    {"OrvixRes_CHI", "chi", "登录", "交易员：", "密码：", "断开该交易员的其他所有登录", "登录", "取消", "登录进度",
     "查看日志...", "请稍候... 正在登录系统。"},
};

// The Chinese texts are UTF-8 literals, so they are decoded as such before being compared with a
// QString.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

class LoginResources : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override
    {
        // The directory macro is a string literal joined to the slash at compile time. If loading
        // fails, the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/") + GetParam().bundle));
    }
    void TearDown() override { UnloadResourceLibrary(); }

    // Does nothing unless the variable names a directory. The language suffix keeps the pictures
    // apart: "login" gives login_eng.png and login_chi.png.
    static void Grab(CWnd& w, const char* name)
    {
        const QByteArray dir = qgetenv("ORVIX_GRAB_DIR");
        if (dir.isEmpty()) return;
        w.GetWidget()->grab().save(QString::fromUtf8(dir) + u'/' + QString::fromLatin1(name) + u'_' +
                                   QString::fromLatin1(GetParam().suffix) + QStringLiteral(".png"));
    }

    // Every control lies inside the window, no two overlap, and every text fits its control.
    static void CheckLayout(CWnd& dlg)
    {
        // The controls' geometry is relative to their parent, so it is compared with the client
        // rectangle and not with the window's place on the screen.
        const QRect client = dlg.GetClientRect();
        const QList<CWnd*> controls = dlg.GetChildren();
        for (CWnd* c : controls) {
            const QRect r = c->GetWidget()->geometry();
            EXPECT_TRUE(client.contains(r)) << c->GetDlgCtrlID();
            // Each pair is met from both sides, so one overlap is reported twice. A control is
            // skipped against itself, as it would always intersect.
            for (CWnd* other : controls) {
                if (other == c) continue;
                EXPECT_FALSE(r.intersects(other->GetWidget()->geometry()))
                    << c->GetDlgCtrlID() << " " << other->GetDlgCtrlID();
            }
            const QFontMetrics fm(c->GetWidget()->font());
            // A label showing a picture has no text to measure; only its place is checked.
            if (auto* label = qobject_cast<QLabel*>(c->GetWidget()); label && label->pixmap().isNull()) {
                EXPECT_LE(fm.horizontalAdvance(label->text()), r.width()) << label->text().toStdString();
                EXPECT_LE(fm.height(), r.height()) << label->text().toStdString();
            }
            if (auto* button = qobject_cast<QAbstractButton*>(c->GetWidget())) {
                // A push button needs room for its frame: 4 pixels above the font's height and 8
                // beyond the text's width, so a text 40 wide needs 48. Other buttons are measured
                // by their size hint, which also counts the box beside the text.
                const bool push = qobject_cast<QPushButton*>(button) != nullptr;
                EXPECT_LE(fm.height() + (push ? 4 : 0), r.height()) << button->text().toStdString();
                EXPECT_LE(push ? fm.horizontalAdvance(button->text()) + 8 : button->sizeHint().width(), r.width())
                    << button->text().toStdString();
            }
        }
    }
};

// Collects the control ids in the order the Tab key visits them, beginning with the first stop.
std::vector<int> TabStops(CWnd& dlg)
{
    std::vector<int> ids;
    // The order is a ring, so the walk ends when the first id comes round again: A, B, C, A gives
    // A, B, C. The limit of 20 ends it even if the ring never returns to its start.
    for (CWnd* c = dlg.GetNextDlgTabItem(nullptr, false); c && ids.size() < 20; c = dlg.GetNextDlgTabItem(c, false)) {
        if (!ids.empty() && c->GetDlgCtrlID() == ids.front()) break;
        ids.push_back(c->GetDlgCtrlID());
    }
    return ids;
}

TEST_P(LoginResources, LoginDialog)
{
    const Language& lang = GetParam();
    CDialog dlg(IDD_LOGIN);
    ASSERT_TRUE(dlg.Create(IDD_LOGIN));
    EXPECT_EQ(dlg.GetWindowText(), U(lang.caption));
    auto* picture = dlg.GetDlgItemAs<CStatic>(IDC_LOGIN_PICTURE);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->GetBitmap().isNull());
    auto* trader = dlg.GetDlgItemAs<CEdit>(IDC_LOGIN_TRADER);
    auto* password = dlg.GetDlgItemAs<CEdit>(IDC_LOGIN_PASSWORD);
    auto* replace = dlg.GetDlgItemAs<CButton>(IDC_LOGIN_REPLACE);
    auto* login = dlg.GetDlgItemAs<CButton>(IDC_LOGIN_OK);
    auto* cancel = dlg.GetDlgItemAs<CButton>(IDCANCEL);
    // The pointers are used from here on, so a missing control has to end the test here.
    ASSERT_TRUE(trader && password && replace && login && cancel);
    EXPECT_TRUE(trader->IsReadOnly()); // writable only when the trader is not known
    EXPECT_EQ(password->GetLineEdit()->echoMode(), QLineEdit::Password);
    // CButton wraps push buttons and check boxes alike; the Qt widget underneath tells which one
    // the resource made.
    EXPECT_NE(qobject_cast<QCheckBox*>(replace->GetWidget()), nullptr);
    EXPECT_EQ(replace->GetWindowText(), U(lang.replace));
    EXPECT_EQ(login->GetWindowText(), U(lang.login));
    EXPECT_EQ(cancel->GetWindowText(), U(lang.cancel));
    EXPECT_EQ(dlg.GetDefID(), UINT(IDC_LOGIN_OK));
    QStringList texts;
    for (CWnd* c : dlg.GetChildren()) {
        // The two captions share the id IDC_STATIC, so they cannot be looked up by id and are
        // gathered in child order. The picture has its own id and stays out of the list.
        if (c->GetDlgCtrlID() == IDC_STATIC) texts << c->GetWindowText();
    }
    EXPECT_EQ(texts, (QStringList{U(lang.trader), U(lang.password)}));
    // The trader field is a tab stop although it is read-only.
    EXPECT_EQ(TabStops(dlg),
              (std::vector<int>{IDC_LOGIN_TRADER, IDC_LOGIN_PASSWORD, IDC_LOGIN_REPLACE, IDC_LOGIN_OK, IDCANCEL}));
    // The dialog's own texts.
    EXPECT_EQ(
        ResFormat(LoadResString(IDS_LOGIN_CAPTION_FMT), QStringLiteral("Brevant Trader(R) Orvix")),
        U(GetParam().suffix == std::string("eng") ? "Brevant Trader(R) Orvix Login" : "Brevant Trader(R) Orvix 登录"));
    // These are only checked for being present, in both languages.
    for (quint32 id : {IDS_LOGIN_TRADER_NEEDED, IDS_LOGIN_CAPTION, IDS_LOGIN_PASSWORD_NEEDED, IDS_PROGRESS_STARTING_LOGIN})
        EXPECT_FALSE(LoadResString(id).isEmpty()) << id;
    dlg.SetWindowText(ResFormat(LoadResString(IDS_LOGIN_CAPTION_FMT), QStringLiteral("Brevant Trader(R) Orvix")));
    // CheckLayout measures the texts of labels and buttons, not of edit fields. These two fill the
    // picture.
    trader->SetWindowText(QStringLiteral("TRADER1"));
    password->SetWindowText(QStringLiteral("secret"));
    dlg.ShowWindow(SW_SHOW);
    CheckLayout(dlg);
    Grab(dlg, "login");
    dlg.DestroyWindow();
}

TEST_P(LoginResources, LoginProgressWindow)
{
    const Language& lang = GetParam();
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_LOGIN_PROGRESS));
    EXPECT_EQ(dlg.GetWindowText(), U(lang.progressCaption));
    auto* list = dlg.GetDlgItemAs<CListCtrl>(IDC_PROGRESS_LIST);
    ASSERT_NE(list, nullptr);
    // isHidden tells whether the header itself was hidden. Testing isVisible would prove nothing
    // here, as no child is visible before the dialog is shown.
    EXPECT_TRUE(list->GetHeaderCtrl()->GetHeaderView()->isHidden());
    EXPECT_NE(dlg.GetDlgItemAs<CStatic>(IDC_PROGRESS_TEXT), nullptr);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_PROGRESS_VIEW_LOG), U(lang.viewLog));
    EXPECT_EQ(dlg.GetDlgItemText(IDCANCEL), U(lang.cancel));
    EXPECT_EQ(LoadResString(IDS_PROGRESS_LOGGING_IN), U(lang.pleaseWait));
    // As the login fills it: the first text, one column as wide as the list less a scroll bar.
    dlg.SetDlgItemText(IDC_PROGRESS_TEXT, LoadResString(IDS_PROGRESS_LOGGING_IN));
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    list->InsertColumn(0, QString(), LVCFMT_LEFT, list->GetClientRect().width() - list->GetScrollBarWidth());
    const QString lines[] = {LoadResString(IDS_PROGRESS_STARTING_LOGIN), LoadResString(IDS_PROGRESS_LOGGED_IN_DBS)};
    for (int i = 0; i < 2; ++i) {
        // InsertItem returns the row's index, which the two calls below use. The texts begin with
        // [09:30:00] and [09:30:01].
        const int row = list->InsertItem(list->GetItemCount(), QStringLiteral("[09:30:0%1]  ").arg(i) + lines[i]);
        list->SetItemData(row, i);
        // Row 0 gets the darker grey and row 1 the lighter one.
        list->SetItemTextColor(row, i ? QColor(0xE6, 0xE6, 0xE6) : QColor(0x80, 0x80, 0x80));
    }
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemData(1), 1u);
    dlg.ShowWindow(SW_SHOW);
    CheckLayout(dlg);
    Grab(dlg, "progress");
    dlg.DestroyWindow();
}

TEST_P(LoginResources, LoginDialogIsCentredOnTheScreenNotOverItsOwner)
{
    // The owner is where a main window is before the window manager has placed it.
    auto* owner = new CFrameWnd; // deletes itself with its window
    // A small owner in the corner: its centre is near (150, 60), so a dialog centred over it would
    // land far from the middle of the screen.
    ASSERT_TRUE(owner->Create(QStringLiteral("Owner"), WS_OVERLAPPEDWINDOW, QRect(0, 0, 300, 120)));
    owner->ShowWindow(SW_SHOW);
    CDialog dlg(IDD_LOGIN, owner);
    ASSERT_TRUE(dlg.Create(IDD_LOGIN, owner));
    QScreen* screen = owner->GetWidget()->screen();
    ASSERT_TRUE(screen);
    const QPoint centre = dlg.GetWindowRect().center();
    // The available area leaves out panels and task bars, so its centre can differ from that of
    // the whole screen.
    const QPoint expected = screen->availableGeometry().center();
    // The distance is the horizontal plus the vertical offset. One pixel off in both directions
    // makes 2 and passes, which leaves room for halving odd sizes.
    EXPECT_LE((centre - expected).manhattanLength(), 2) << centre.x() << "," << centre.y();
    // The dialog goes first, while its owner still exists. The owner pointer must not be used
    // after the line below.
    dlg.DestroyWindow();
    owner->DestroyWindow();
}

TEST_P(LoginResources, ProgressTextsAreInTheBundlesLanguage)
{
    // Comparing with a std::string compares the characters; two plain char pointers would compare
    // addresses.
    const bool english = GetParam().suffix == std::string("eng");
    // Only the English wording is spelled out. For the other bundle a text must be present and
    // differ from the English one, which catches an entry left untranslated.
    const struct {
        quint32 id;
        const char* english;
    } texts[] = {
        {IDS_PROGRESS_DATA_RECEIVED, "Initial data received"},
        {IDS_PROGRESS_REDIRECTING_CS, "Redirecting CS..."},
        {IDS_PROGRESS_REDIRECTING_QCS, "Redirecting QCS..."},
        {IDS_PROGRESS_REQUESTING_DATA, "Requesting initial data..."},
    };
    for (const auto& t : texts) {
        const QString text = LoadResString(t.id);
        if (english)
            EXPECT_EQ(text, U(t.english)) << t.id;
        else
            EXPECT_TRUE(!text.isEmpty() && text != U(t.english)) << t.id;
    }
}

// The suffix becomes the end of each test's name, as in LoginDialog/eng. It therefore has to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, LoginResources, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.suffix); });

} // namespace
