/*
 * Shows a clock window that is either a digital read-out or an analog face, running on local or
 * server time. The frame owns the settings: it reads them from its ini section, hands them to the
 * view together with a time offset, and writes them back. The view keeps both clocks alive and
 * shows the one chosen. The settings dialog edits its own copy, which the frame takes over after
 * OK. The view must be created before settings are applied, because that is when the clocks come
 * into being.
 */
#include "windows/charts/ClockFrame.h"

#include <cmath>

#include <QApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "controls/Clock.h"
#include "controls/FontChoice.h"
#include "controls/PageUtil.h"
#include "core/global/OrderEntryWindowOps.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "platformgui/ColourButton.h"
#include "windows/charts/SmallIds.h"

using namespace SmallIds;

namespace {

const QString kFontFace = QStringLiteral("Microsoft Sans Serif");

QFont MakeFont(const QString& face, int points, bool bold, bool italic)
{
    QFont font(face);
    font.setPointSize(points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    return font;
}

// The size the keys hold, in points: a font held by its pixel height (the program's font on some
// platforms) is written as the points of that height on the screen.
int FontPoints(const QFont& font)
{
    // Qt answers -1 for the unit a font was not set in, so at most one of the two sizes is
    // positive. Example: 24 pixels on a 96 dpi screen are 24 * 72 / 96 = 18 points. A font with
    // neither size gives 0, which ReadSettings later takes as a sign to use the program's font.
    if (font.pointSize() > 0) return font.pointSize();
    if (font.pixelSize() <= 0) return 0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96.0;
    return int(std::lround(font.pixelSize() * 72.0 / dpi));
}

} // namespace

// ------------------------------------------------------------------------------- settings

QString CClockSettings::FontText(const QFont& font)
{
    // The resource text carries %s for the family and %d for the size; they are filled in by plain
    // replacement, not by a printf call, so a translation may put them in either order.
    QString text = QString(LoadResString(IdsClkFontText))
                       .replace(QLatin1String("%s"), font.family())
                       .replace(QLatin1String("%d"), QString::number(font.pointSize()));
    if (font.weight() == QFont::Bold) text += LoadResString(IdsClkBold);
    if (font.italic()) text += LoadResString(IdsClkItalic);
    return text;
}

CClockSettings CClockSettings::Defaults()
{
    CClockSettings s;
    s.font = MakeFont(kFontFace, 36, false, false);
    return s;
}

bool CClockSettings::LocaleHour24()
{
    // Qt writes an hour as H on a 24-hour clock, as in "HH:mm", and as h in a form with AM/PM, as
    // in "h:mm AP". The test is case-sensitive for that reason.
    return QLocale::system().timeFormat(QLocale::ShortFormat).contains(u'H');
}

// ------------------------------------------------------------------------------- view

int CClockView::OnCreate()
{
    if (CView::OnCreate() == -1) return -1;
    m_digital = new CJuxDigitalClock;
    m_digital->SetAutoDelete(true);
    m_analog = new CClockCtrl;
    m_analog->SetAutoDelete(true);
    const QRect all = GetClientRect();
    // Both clocks cover the whole client area and both start visible; Apply later hides one. If
    // either can't be created, -1 makes the view's own creation fail.
    if (!m_digital->Create({}, WS_CHILD | WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE, all, this, 0xFFFF) ||
        !m_analog->Create({}, WS_CHILD | WS_VISIBLE, all, this, 0xFFFF))
        return -1;
    // The view takes the mouse: it is the right-drag surface.
    for (CWnd* clock : {static_cast<CWnd*>(m_digital), static_cast<CWnd*>(m_analog)})
        if (QWidget* w = clock->GetWidget()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return 0;
}

void CClockView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    const QRect all(0, 0, cx, cy);
    // The hidden clock is resized too, so switching between the two needs no new layout.
    if (m_digital) m_digital->MoveWindow(all);
    if (m_analog) m_analog->MoveWindow(all);
}

bool CClockView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The command is offered to the frame's hot keys first and then goes on to the base class in
    // any case, since the outcome of the first step is not looked at. Under a parent that is no
    // CSmallFrame the cast gives null and that step drops out.
    if (message == WM_COMMAND)
        if (auto* frame = dynamic_cast<CSmallFrame*>(GetParentFrame())) frame->RunHotKeyCommand(wParam);
    return CView::OnWndMsg(message, wParam, lParam, pResult);
}

void CClockView::SetOffset(qint64 offset)
{
    // Just the offset changes here; whether a clock uses it was settled by the last Apply.
    if (m_digital) m_digital->SetTimeOffset(offset);
    if (m_analog) m_analog->SetTimeOffset(offset);
}

void CClockView::Apply(const CClockSettings& s, qint64 offset)
{
    // Both clocks are set up, not only the one shown. The offset is passed even for local time,
    // because SetUseTimeOffset decides whether it counts. The 24-hour choice and the font go to
    // the digital clock alone.
    if (!m_digital || !m_analog) return;
    m_digital->SetFont(s.font);
    m_digital->SetShowSeconds(s.showSeconds);
    m_digital->Set24Hour(s.hour24);
    m_digital->SetTimeOffset(offset);
    m_digital->SetUseTimeOffset(s.serverTime);
    m_digital->SetBackColor(s.back);
    m_digital->SetTextColor(s.text);
    m_digital->Start();
    m_analog->SetTimeOffset(offset);
    m_analog->SetUseTimeOffset(s.serverTime);
    m_analog->SetShowSecondHand(s.showSeconds);
    m_analog->SetBackColor(s.back);
    m_analog->SetHandColor(s.text);
    m_analog->Tick();
    // Showing and enabling go in opposite pairs, so exactly one clock is visible and enabled
    // afterwards.
    m_digital->ShowWindow(s.digital ? SW_SHOW : SW_HIDE);
    m_digital->EnableWindow(s.digital);
    m_analog->ShowWindow(s.digital ? SW_HIDE : SW_SHOW);
    m_analog->EnableWindow(!s.digital);
}

// ------------------------------------------------------------------------------- dialog

CClockSettingsDlg::CClockSettingsDlg(const CClockSettings& settings, CWnd* parent)
    : CDialog(IddClkSettings, parent), m_settings(settings)
{
    for (UINT id : {IdcClkBackColour, IdcClkTextColour}) {
        auto* button = new CColourButton;
        button->SetAutoDelete(true);
        button->SubclassDlgItem(int(id), this);
    }
    MapCommand(IdcClkFont, [this] { ChooseFont(); });
    MapCommand(IdcClkDefaults, [this] { RestoreDefaults(); });
    // "24 hour format" only for the read-out.
    MapCommand(IdcClkDigital, [this] {
        if (CWnd* box = GetDlgItem(IdcClk24Hour)) box->EnableWindow(IsDlgButtonChecked(IdcClkDigital) != 0);
    });
}

bool CClockSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const std::pair<UINT, COLORREF> buttons[] = {{IdcClkBackColour, CClockSettings::DefaultBack},
                                                 {IdcClkTextColour, CClockSettings::DefaultText}};
    for (const auto& [id, def] : buttons)
        if (auto* b = GetDlgItemAs<CColourButton>(int(id))) {
            // The loop runs over two ids, so whatever is not the background button is the text
            // button.
            b->SetColour(id == IdcClkBackColour ? m_settings.back : m_settings.text);
            b->SetDefaultColour(def);
            b->SetDefaultText(LoadResString(IdsClkDefault));
        }
    ShowFlags();
    SetDlgItemText(IdcClkFontLabel, CClockSettings::FontText(m_settings.font));
    // The zero timer puts the callback off until the event loop runs again, after this method has
    // returned. With the dialog's widget as context, Qt drops the call if the widget is destroyed
    // first.
    if (m_shown) QTimer::singleShot(0, GetWidget(), [this] { m_shown(*this); });
    return true;
}

void CClockSettingsDlg::ShowFlags()
{
    CheckDlgButton(IdcClkDigital, m_settings.digital ? 1 : 0);
    CheckDlgButton(IdcClkSeconds, m_settings.showSeconds ? 1 : 0);
    CheckDlgButton(IdcClk24Hour, m_settings.hour24 ? 1 : 0);
    CheckDlgButton(IdcClkServerTime, m_settings.serverTime ? 1 : 0);
    if (CWnd* box = GetDlgItem(IdcClk24Hour)) box->EnableWindow(m_settings.digital);
}

void CClockSettingsDlg::RestoreDefaults()
{
    // Flags and font go into the dialog's copy, but the colours are set on the buttons only and
    // reach the copy in OnOK. Cancelling therefore undoes a restore as well, as the frame never
    // sees the copy.
    const CClockSettings d = CClockSettings::Defaults();
    m_settings.digital = d.digital;
    m_settings.showSeconds = d.showSeconds;
    m_settings.hour24 = d.hour24;
    m_settings.serverTime = d.serverTime;
    m_settings.font = d.font;
    ShowFlags();
    if (auto* b = GetDlgItemAs<CColourButton>(IdcClkBackColour)) b->SetColour(d.back);
    if (auto* b = GetDlgItemAs<CColourButton>(IdcClkTextColour)) b->SetColour(d.text);
    SetDlgItemText(IdcClkFontLabel, CClockSettings::FontText(m_settings.font));
}

void CClockSettingsDlg::ChooseFont()
{
    // The choice is made on a local font, so a cancelled picker leaves the settings and the label
    // alone. A set m_chooseFont takes the place of the standard picker.
    QFont font = m_settings.font;
    const bool ok = m_chooseFont ? m_chooseFont(font) : FontChoice::Choose(this, font);
    if (!ok) return;
    m_settings.font = font;
    SetDlgItemText(IdcClkFontLabel, CClockSettings::FontText(font));
}

void CClockSettingsDlg::OnOK()
{
    // The controls are read before the base class ends the dialog. The font is not among them:
    // ChooseFont and RestoreDefaults have already stored it.
    m_settings.digital = IsDlgButtonChecked(IdcClkDigital) != 0;
    m_settings.showSeconds = IsDlgButtonChecked(IdcClkSeconds) != 0;
    m_settings.hour24 = IsDlgButtonChecked(IdcClk24Hour) != 0;
    m_settings.serverTime = IsDlgButtonChecked(IdcClkServerTime) != 0;
    if (auto* b = GetDlgItemAs<CColourButton>(IdcClkBackColour)) m_settings.back = b->GetColour();
    if (auto* b = GetDlgItemAs<CColourButton>(IdcClkTextColour)) m_settings.text = b->GetColour();
    CDialog::OnOK();
}

// ------------------------------------------------------------------------------- frame

CClockFrame::CClockFrame() : CSmallFrame(IdrClkMenu, true, true)
{
    m_nWindowType = WindowType;
    MapCommand(IdcClkSettings, [this] { OpenSettings(); });
}

qint64 CClockFrame::TimeOffset()
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return 0;
    // The offset is in seconds: how far the server is ahead of this machine, plus the manager's
    // time zone offset. Example: server 1000, local 990 and a zone offset of 3600 give 3610.
    // Without a manager it is 0, which leaves local time unchanged.
    return (manager->ServerTime() - WallClock::NowSecs()) + manager->TimeZoneOffset();
}

std::array<UINT, 3> CClockFrame::PopupTexts() const
{
    return {IdsSwActions, 0, IdsSwView};
}

CWnd* CClockFrame::AcceleratorWindow()
{
    // The view comes first because its OnWndMsg passes commands on to the frame's hot keys.
    if (m_view) return m_view;
    return this;
}

int CClockFrame::OnCreate()
{
    if (!BeginCreate()) return -1;
    m_view = new CClockView;
    if (!m_view->Create(this)) return -1;
    FinishCreate();
    // Right-drags land on the view's widget because the clocks over it let the mouse through.
    if (QWidget* surface = m_view->GetWidget()) SetDragSurface(*surface);
    PlaceFromWindowPos(QSize(400, 200));
    // Settings have to be read before Apply, and Apply needs the clocks that the view's Create has
    // made.
    ReadSettings();
    m_view->Apply(m_settings, TimeOffset());
    return 0;
}

void CClockFrame::ReadSettings()
{
    const QString file = SectionFile();
    const QString& s = m_strSection;
    m_settings.digital = ReadIniBool(s, QStringLiteral("Digital"), 1, file);
    m_settings.showSeconds = ReadIniBool(s, QStringLiteral("ShowSecs"), 1, file);
    // The locale only supplies the default; a stored key wins over it.
    m_settings.hour24 = ReadIniBool(s, QStringLiteral("24Hour"), CClockSettings::LocaleHour24() ? 1 : 0, file);
    m_settings.serverTime = ReadIniBool(s, QStringLiteral("ServerTime"), 0, file);
    const bool unskinned = IsUnskinnedBuild();
    m_settings.back = ReadBuildColor(s, u"BackColor", "0 0 0", "24 24 24", file);
    m_settings.text = ReadBuildColor(s, u"ForeColor", "0 255 0", "88 184 254", file);
    // Names and defaults here must stay in step with WriteOwnKeys, which builds the font keys
    // through SkinKey as well. The face is cut to 32 characters, and the default size is 36 points
    // in an unskinned build, else 24.
    const QString face = Ini::ReadString(s, SkinKey(u"FontName"), kFontFace, file).left(32);
    const int size = Ini::ReadInt(s, SkinKey(u"FontSize"), unskinned ? 36 : 24, file);
    const bool bold = ReadIniBool(s, SkinKey(u"FontBold"), 0, file);
    const bool italic = ReadIniBool(s, SkinKey(u"FontItalic"), 0, file);
    // Without a face or a size the program's font, as it is.
    m_settings.font = !face.isEmpty() && size > 0 ? MakeFont(face, size, bold, italic) : QApplication::font();
}

void CClockFrame::WriteOwnKeys(const QString& file)
{
    const QString& s = m_strSection;
    WriteIniInt(s, QStringLiteral("Digital"), m_settings.digital ? 1 : 0, file);
    WriteIniInt(s, QStringLiteral("ShowSecs"), m_settings.showSeconds ? 1 : 0, file);
    WriteIniInt(s, QStringLiteral("24Hour"), m_settings.hour24 ? 1 : 0, file);
    WriteIniInt(s, QStringLiteral("ServerTime"), m_settings.serverTime ? 1 : 0, file);
    WriteIniColor(s, SkinKey(u"BackColor"), m_settings.back, file);
    WriteIniColor(s, SkinKey(u"ForeColor"), m_settings.text, file);
    Ini::WriteString(s, SkinKey(u"FontName"), m_settings.font.family(), file);
    // The size goes through FontPoints because pointSize would be -1 for a font set in pixels.
    WriteIniInt(s, SkinKey(u"FontSize"), FontPoints(m_settings.font), file);
    // The key holds bold or not, matching the two weights MakeFont can produce.
    WriteIniInt(s, SkinKey(u"FontBold"), m_settings.font.weight() == QFont::Bold ? 1 : 0, file);
    WriteIniInt(s, SkinKey(u"FontItalic"), m_settings.font.italic() ? 1 : 0, file);
}

void CClockFrame::InitFrame()
{
    ReadRestoredKeys();
    SetFrameTitle(OrderEntryWindowOps().OriginTraderId(false));
}

void CClockFrame::OnServerTimeChanged()
{
    // The offset is worked out afresh from the new server time; fonts, colours and flags need no
    // second Apply.
    if (m_view) m_view->SetOffset(TimeOffset());
}

void CClockFrame::OpenSettings()
{
    CClockSettingsDlg dlg(m_settings, this);
    dlg.m_shown = m_settingsShown;
    // Anything but OK returns before the settings, the view or the ini section are touched. After
    // OK the new settings show at once and are written straight away, not first when the window
    // closes.
    if (DoModalDialog(dlg) != IDOK) return;
    m_settings = dlg.m_settings;
    if (m_view) m_view->Apply(m_settings, TimeOffset());
    WriteSection();
}
