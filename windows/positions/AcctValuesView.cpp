/*
 * Shows one account's values in two one-row lists and a limit bar, looking the account's record up
 * in the global cache at each use instead of holding it. OnInitialUpdate sets the order the rest
 * depends on: fill the account box, load the settings, build the columns from them, place the
 * controls. Cell texts and colours are pulled through callbacks when a list draws, so Refresh only
 * redraws the rows and renews the bar. Column widths and display order live in arrays that are
 * collected from the live lists before saving. Right-button events go to the frame in screen
 * points.
 */
#include "windows/positions/AcctValuesView.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

#include "app/settings/SettingsStore.h"
#include "app/frames/ModalDialog.h"
#include "app/shell/DrawingResources.h"
#include "controls/ColumnFit.h"
#include "controls/PageUtil.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "platform/IniFile.h"
#include "platform/KeyThemeUtils.h"
#include "platform/LogFont.h"
#include "platformgui/QtColour.h"
#include "protocol/accounts/AcctMsgs.h"
#include "windows/positions/AcctValuesFrame.h"
#include "windows/positions/AcctValuesIds.h"
#include "windows/positions/AcctValuesSettingsDlg.h"

using namespace AcctValuesIds;

namespace {

constexpr int kAvMargin = 3;
constexpr int kAvMaxAccountWidth = 215;
// Starting width of the empty last column, which the header then stretches.
constexpr int kAvFillerWidth = 70;
constexpr int kAvShownWidth = 90;

// Indexed by column number: entry c is paired with AcctHeader(c) and AcctDefaultWidth(c) and with
// the saved widths, so reordering this table alone would put headings over the wrong values.
constexpr UINT kAvAcctHeaders[AcctValues::AcctColumnCount] = {
    IdsAvColNetLiq, IdsAvColMaintExcess, IdsAvColMarginEquity, IdsAvColExchSurplus, IdsAvColSma,
    IdsAvColCash,   IdsAvColMargin,      IdsAvColDayBp,        IdsAvColNightBp};
constexpr UINT kAvPosHeaders[AcctValues::PosColumnCount] = {
    IdsAvColReal, IdsAvColUnreal, IdsAvColDaily, IdsAvColTotal, IdsAvColLong, IdsAvColShort, IdsAvColTotalValue};

QString AvDesktop()
{
    return SettingsFiles().m_desktopFile;
}

// The saved order completed with the positions it lacks, each once, in their own order.
template <size_t N> void AvCompleteOrder(std::array<int, N>& order, int read, int count)
{
    // With count 4, read 3 and a saved order of 2, 2, 7, the repeated 2 and the out-of-range 7 are
    // dropped and the missing positions follow, giving 2, 0, 1, 3.
    std::vector<int> result;
    for (int i = 0; i < std::min(read, count); ++i)
        if (order[size_t(i)] >= 0 && order[size_t(i)] < count &&
            std::find(result.begin(), result.end(), order[size_t(i)]) == result.end())
            result.push_back(order[size_t(i)]);
    for (int i = 0; i < count; ++i)
        if (std::find(result.begin(), result.end(), i) == result.end()) result.push_back(i);
    // Slots past count stay at -1. The array must have room for count entries, as the copy does
    // not check.
    order.fill(-1);
    std::copy(result.begin(), result.end(), order.begin());
}

// A column without a stored width takes its default, widened to fit its heading and widest value.
void AvBuildColumns(CAvList& list, int count, const UINT* headers, const char* const* english, const int* widths,
                    const int* defaults, const int* order, QString (*widest)(int))
{
    list.Header().ClearFilteredColumns();
    // Removes the filler column too, so the columns can be built again from scratch at each call.
    while (list.GetColumnCount() > 0)
        list.DeleteColumn(0);
    for (int c = 0; c < count; ++c) {
        const QString heading = PageUtil::Text(headers[c], english[c]);
        // A negative width means none is stored, while 0 is a hidden column and is kept. A default
        // of 0 is not widened either, so a column hidden by default stays hidden.
        int width = widths[c] >= 0 ? widths[c] : defaults[c];
        if (widths[c] < 0 && width > 0) width = ColumnFit::Width(list.GetWidget()->font(), heading, widest(c), width);
        list.InsertColumn(c, heading, LVCFMT_RIGHT, width);
    }
    // The filler gets index count and the last display place whatever the saved order, so
    // stretching the last column takes no value column out of its stored width.
    list.InsertColumn(count, QString(), LVCFMT_LEFT, kAvFillerWidth);
    std::vector<int> display(order, order + count);
    display.push_back(count);
    list.Header().SetOrderArray(display);
    list.Header().StretchLastColumn();
    list.Header().SetOwnerDraw(true);
}

} // namespace

// ------------------------------------------------------------------------------ the lists

CAvList::CAvList() : m_header(std::make_unique<CJuxHeaderCtrl>())
{
    SetHeaderCtrl(m_header.get());
}

// Answers text requests for row 0 only. pszText points to a string object here, so the text is
// assigned through it; without a callback it stays as it was.
void CAvList::GetDispInfo(NMLVDISPINFO& info)
{
    if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText || info.item.iItem != 0 || !m_text) return;
    *info.item.pszText = m_text(info.item.iSubItem);
}

// Asks for a notification per row and then per cell, since the colour depends on the column in
// iSubItem. With no callback, or an invalid colour from it, clrText keeps the list's own colour.
LRESULT CAvList::OnCustomDraw(NMLVCUSTOMDRAW& cd)
{
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
    if (m_colour) {
        const QColor colour = m_colour(cd.iSubItem);
        if (colour.isValid()) cd.clrText = colour;
    }
    return CDRF_DODEFAULT;
}

// ------------------------------------------------------------------------------- the form

CAcctValuesView::CAcctValuesView() : CFormView(IddAvForm)
{
    // -1 marks a width that is not stored and makes AvBuildColumns use the default. Left at the 0
    // of the member initialisers, a column without a saved width would come up hidden.
    m_acctWidths.fill(-1);
    m_acctOrder.fill(-1);
    m_posWidths.fill(-1);
    m_posOrder.fill(-1);
}

// Ties the control members to their dialog ids before the base class creates the form, then maps
// the notifications and sets the list callbacks. If creation fails it returns false before any of
// those are set.
bool CAcctValuesView::Create(CFrameWnd* pFrame, int nID)
{
    m_accountBox.SubclassDlgItem(IdcAvAccount, this);
    m_acctList.SubclassDlgItem(IdcAvAcctList, this);
    m_posList.SubclassDlgItem(IdcAvPosList, this);
    m_accountLabel.SubclassDlgItem(IdcAvAccountLabel, this);
    m_limitLabel.SubclassDlgItem(IdcAvLimitLabel, this);
    m_used.SubclassDlgItem(IdcAvUsed, this);
    m_left.SubclassDlgItem(IdcAvLeft, this);
    m_barCtrl.SubclassDlgItem(IdcAvBar, this);
    if (!CFormView::Create(pFrame, nID)) return false;
    // Null if the parent is another kind of frame; the methods that use m_frame test it first.
    m_frame = dynamic_cast<CAcctValuesFrame*>(pFrame);
    MapNotify(IdcAvAccount, CBN_SELCHANGE, [this] { SelectAccount(); });
    // A right click on a list is a click that stayed put: the window's menu.
    for (const UINT list : {UINT(IdcAvAcctList), UINT(IdcAvPosList)})
        MapNotifyMsg(list, NM_RCLICK, [this](NMHDR*, LRESULT*) {
            if (!m_frame) return;
            const QPoint at = QCursor::pos();
            m_frame->OnDragMouse(CAcctValuesFrame::DragPress, at);
            m_frame->OnDragMouse(CAcctValuesFrame::DragRelease, at);
        });
    m_acctList.m_text = [this](int column) { return AcctValues::AcctText(Aggregate(), column, NotApplicable()); };
    m_posList.m_text = [this](int column) { return AcctValues::PosText(Aggregate(), column); };
    m_posList.m_colour = [this](int column) {
        const int sign = AcctValues::PosSign(Aggregate(), column);
        return sign > 0 ? PositiveColour : sign < 0 ? NegativeColour : TextColour;
    };
    return true;
}

// The names must be in the box before the saved account can be found there. LoadSettings must
// precede SetupColumns, which uses the saved widths and order and measures headings in the font
// that ApplyFont sets.
void CAcctValuesView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    FillAccounts();
    for (CAvList* list : {&m_acctList, &m_posList}) {
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
        list->SetColours(TextColour, BackColour, TextColour, BackColour, BackColour);
        list->SetBkColor(BackColour);
        list->SetTextBkColor(BackColour);
        list->SetTextColor(TextColour);
        // The single row exists even with no account; the callbacks then pass a null aggregate to
        // AcctText and PosText.
        list->SetItemCount(1);
        if (QAbstractScrollArea* area = list->GetScrollArea()) {
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
    }
    LoadSettings();
    if (!m_account.isEmpty()) {
        const int at = m_accountBox.FindStringExact(-1, m_account);
        if (at >= 0) m_accountBox.SetCurSel(at);
    }
    SetupColumns();
    ArrangeControls();
}

QString CAcctValuesView::NotApplicable() const
{
    return PageUtil::Text(IdsAvNa, "N/A");
}

// Lists the non-empty account names in sorted order, passing over cache entries without a record.
// The selection made at the end does not set m_account; LoadSettings and SelectAccount do that.
void CAcctValuesView::FillAccounts()
{
    m_accountBox.ResetContent();
    QStringList names;
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (item && !item->m_Acct.isEmpty()) names << item->m_Acct;
    names.sort();
    for (const QString& name : names)
        m_accountBox.AddString(name);
    m_accountBox.WidenDropTo(names);
    if (!names.isEmpty()) m_accountBox.SetCurSel(0);
}

// Choosing an account also ends the state set by ForgetAggregate. With no entry selected, the text
// of the box itself is taken as the account name.
void CAcctValuesView::SelectAccount()
{
    const int sel = m_accountBox.GetCurSel();
    m_account = sel >= 0 ? m_accountBox.GetLBText(sel) : m_accountBox.GetWindowText();
    m_forgotten = false;
    Refresh();
}

// m_account keeps its name; the flag alone makes Aggregate return null until SelectAccount clears
// it.
void CAcctValuesView::ForgetAggregate()
{
    m_forgotten = true;
    Refresh();
}

// Null when the accounts were forgotten or no account is set, so callers must allow for it. Use
// the result at once and do not store it, as the cache may replace the record.
const CItemInfo* CAcctValuesView::Aggregate() const
{
    return m_forgotten || m_account.isEmpty() ? nullptr : GlobalCache().FindAccountItemInfo(m_account);
}

void CAcctValuesView::Refresh()
{
    m_acctList.RedrawItems(0, 0);
    m_posList.RedrawItems(0, 0);
    AcctValues::BarTexts texts;
    texts.margin = PageUtil::Text(IdsAvMargin, "Margin:");
    texts.buyingPower = PageUtil::Text(IdsAvBuyingPower, "Buying Power:");
    texts.none = PageUtil::Text(IdsAvNone, "N/A:");
    texts.used = PageUtil::Text(IdsAvUsed, "Used:  ");
    texts.left = PageUtil::Text(IdsAvLeft, "Left:  ");
    texts.na = NotApplicable();
    // The result is kept in m_bar for CurrentBar; label, amounts and bar share all come from this
    // one calculation, so they agree with each other.
    m_bar = AcctValues::BarOf(Aggregate(), CItemInfo::Pricing().m_daySession, texts);
    m_limitLabel.SetWindowText(m_bar.label);
    m_used.SetWindowText(m_bar.used);
    m_left.SetWindowText(m_bar.left);
    m_barCtrl.m_share = m_bar.fraction;
    m_barCtrl.m_rebuild = true;
    if (QWidget* w = m_barCtrl.GetWidget()) w->update();
}

// ------------------------------------------------------------------------------- settings

void CAcctValuesView::ApplyFont()
{
    // The form's own font is the fallback. m_hasFont is set only when a stored font was read, so
    // SaveSettings does not write the fallback into the section.
    m_font = GetFont();
    LOGFONTW read{};
    if (CSettingsStore::ReadSkinFont(m_frame ? m_frame->m_strSection : QString(), AvDesktop(), read,
                                     LOGPIXELSY_DEFAULT)) {
        m_hasFont = true;
        m_font = FontFromLogFont(read);
    }
    for (CAvList* list : {&m_acctList, &m_posList}) {
        list->SetFont(m_font);
        list->Header().ReleaseFont();
        list->Header().SetFont(m_font);
    }
}

void CAcctValuesView::LoadSettings()
{
    if (!m_frame) return;
    const QString section = m_frame->m_strSection;
    const QString file = AvDesktop();
    ApplyFont();
    // The limits 10 and 8 are the sizes of the arrays, not the numbers of columns. AvCompleteOrder
    // then discards order entries that name no column and adds those left out.
    CSettingsStore::ReadIntListNoDefault(section, QStringLiteral("AcctWidths"), file, m_acctWidths.data(), 10);
    int n = CSettingsStore::ReadIntList(section, QStringLiteral("AcctCols"), QString(), file, m_acctOrder.data(), 10);
    AvCompleteOrder(m_acctOrder, n, AcctValues::AcctColumnCount);
    CSettingsStore::ReadIntListNoDefault(section, QStringLiteral("PosWidths"), file, m_posWidths.data(), 8);
    n = CSettingsStore::ReadIntList(section, QStringLiteral("PosCols"), QString(), file, m_posOrder.data(), 8);
    AvCompleteOrder(m_posOrder, n, AcctValues::PosColumnCount);
    m_account = Ini::ReadString(section, QStringLiteral("Account"), {}, file).left(512);
    if (!m_frame->IsTemplateSection()) {
        m_frame->ReadSection();
        m_frame->ApplyTopmost();
    }
}

void CAcctValuesView::SetupColumns()
{
    // While this is false StretchLastColumns returns at once, so a resize during the rebuild does
    // not stretch a half-built header.
    m_columnsReady = false;
    const char* acctEnglish[AcctValues::AcctColumnCount];
    int acctDefaults[AcctValues::AcctColumnCount];
    for (int c = 0; c < AcctValues::AcctColumnCount; ++c) {
        acctEnglish[c] = AcctValues::AcctHeader(c);
        acctDefaults[c] = AcctValues::AcctDefaultWidth(c);
    }
    const char* posEnglish[AcctValues::PosColumnCount];
    int posDefaults[AcctValues::PosColumnCount];
    for (int c = 0; c < AcctValues::PosColumnCount; ++c) {
        posEnglish[c] = AcctValues::PosHeader(c);
        posDefaults[c] = AcctValues::PosDefaultWidth(c);
    }
    AvBuildColumns(m_acctList, AcctValues::AcctColumnCount, kAvAcctHeaders, acctEnglish, m_acctWidths.data(),
                   acctDefaults, m_acctOrder.data(), AcctValues::AcctWidestText);
    AvBuildColumns(m_posList, AcctValues::PosColumnCount, kAvPosHeaders, posEnglish, m_posWidths.data(), posDefaults,
                   m_posOrder.data(), AcctValues::PosWidestText);
    // Reads the widths back so that entries of -1 become the real widths, which ColumnsWidth adds
    // up.
    for (int c = 0; c < AcctValues::AcctColumnCount; ++c)
        m_acctWidths[size_t(c)] = m_acctList.GetColumnWidth(c);
    for (int c = 0; c < AcctValues::PosColumnCount; ++c)
        m_posWidths[size_t(c)] = m_posList.GetColumnWidth(c);
    m_columnsReady = true;
    StretchLastColumns();
}

// Takes the wider of the two lists, leaving out the filler and counting negative widths as 0. Sums
// of 630 and 560 give 630 + 2 * 3 + 8 = 644.
int CAcctValuesView::ColumnsWidth() const
{
    const auto sum = [](const std::array<int, 10>& widths, int count) {
        int total = 0;
        for (int c = 0; c < count; ++c)
            total += std::max(widths[size_t(c)], 0);
        return total;
    };
    // Copied into an array of 10 because the sum helper takes that size; only the position columns
    // are added up.
    std::array<int, 10> pos{};
    std::copy(m_posWidths.begin(), m_posWidths.end(), pos.begin());
    const int lists = std::max(sum(m_acctWidths, AcctValues::AcctColumnCount), sum(pos, AcctValues::PosColumnCount));
    // The lists' margins and frames.
    return lists + 2 * kAvMargin + 8;
}

void CAcctValuesView::StretchLastColumns()
{
    if (!m_columnsReady) return;
    m_acctList.Header().StretchLastColumn();
    m_posList.Header().StretchLastColumn();
}

// Copies the user's column changes into the arrays. Orders are stored by display place and widths
// by column number. The filler's id equals count, so the id test leaves it out of the order.
void CAcctValuesView::CollectColumns()
{
    const auto take = [](CAvList& list, int count, int* widths, int* order) {
        const std::vector<int> display = list.Header().GetOrderArray();
        int k = 0;
        for (int id : display)
            if (id >= 0 && id < count && k < count) order[k++] = id;
        for (int c = 0; c < count; ++c)
            widths[c] = list.GetColumnWidth(c);
    };
    take(m_acctList, AcctValues::AcctColumnCount, m_acctWidths.data(), m_acctOrder.data());
    take(m_posList, AcctValues::PosColumnCount, m_posWidths.data(), m_posOrder.data());
}

// Writes the view's state to the frame's current section, and does nothing without a frame.
void CAcctValuesView::SaveSettings()
{
    if (!m_frame) return;
    const QString section = m_frame->m_strSection;
    const QString file = AvDesktop();
    Ini::Batch batch(file);
    // Title bar switch first, menu bar second: a window with a title bar and no menu is stored as
    // 1,0,0,0.
    Ini::WriteString(section, QStringLiteral("ControlBars"),
                     QStringLiteral("%1,%2,0,0").arg(m_frame->m_bShowTitleBar ? 1 : 0).arg(m_frame->GetMenu() ? 1 : 0),
                     file);
    // The common keys (none in a defaults section); "LinkGroup" is read but never written here.
    Ini::KeyValues keys = m_frame->CommonKeys();
    for (const auto& [key, value] : keys)
        if (key != QLatin1String("LinkGroup") && key != QLatin1String("FocusWnd"))
            Ini::WriteString(section, key, value, file);
    // A minimised or maximised window leaves the stored position alone, so its temporary rectangle
    // does not replace the normal one.
    if (!m_frame->IsIconic() && !m_frame->IsZoomed()) m_frame->SaveWindowPos();
    if (m_hasFont) {
        LOGFONTW font{};
        // Cut to leave room for the terminating zero, which the zeroed structure already supplies.
        const QString face = m_font.family().left(LF_FACESIZE - 1);
        std::copy(face.utf16(), face.utf16() + face.size(), font.lfFaceName);
        // A negative lfHeight gives the character height in pixels: at 96 dots per inch, 9 points
        // become 9 * 96 / 72 = 12, stored as -12. A font sized in pixels has no point size, so its
        // pixel size is used.
        font.lfHeight =
            -(m_font.pointSize() > 0 ? MulDiv(m_font.pointSize(), LOGPIXELSY_DEFAULT, 72) : m_font.pixelSize());
        font.lfWeight = m_font.bold() ? FW_BOLD : FW_NORMAL;
        font.lfItalic = m_font.italic() ? 1 : 0;
        CSettingsStore::WriteSkinFont(section, file, font, LOGPIXELSY_DEFAULT);
    }
    Ini::WriteString(section, QStringLiteral("Account"), m_account, file);
    // Must come before the four writes below, or column moves and resizes made since the last
    // collection would be lost.
    CollectColumns();
    CSettingsStore::WriteIntList(section, QStringLiteral("AcctCols"), file, m_acctOrder.data(),
                                 AcctValues::AcctColumnCount);
    CSettingsStore::WriteAllIntList(section, QStringLiteral("AcctWidths"), file, m_acctWidths.data(),
                                    AcctValues::AcctColumnCount);
    CSettingsStore::WriteIntList(section, QStringLiteral("PosCols"), file, m_posOrder.data(),
                                 AcctValues::PosColumnCount);
    CSettingsStore::WriteAllIntList(section, QStringLiteral("PosWidths"), file, m_posWidths.data(),
                                    AcctValues::PosColumnCount);
}

void CAcctValuesView::ApplyShownColumns(const std::array<bool, AcctValues::AcctColumnCount>& acct,
                                        const std::array<bool, AcctValues::PosColumnCount>& pos)
{
    // Width 0 is what hides a column, so its former width is not remembered. A ticked column that
    // is already visible keeps its width: 120 stays 120, while 0 becomes 90.
    const auto apply = [](CAvList& list, int column, bool shown) {
        const int width = list.GetColumnWidth(column);
        if (!shown)
            list.SetColumnWidth(column, 0);
        else if (width == 0)
            list.SetColumnWidth(column, kAvShownWidth);
    };
    for (int c = 0; c < AcctValues::AcctColumnCount; ++c)
        apply(m_acctList, c, acct[size_t(c)]);
    for (int c = 0; c < AcctValues::PosColumnCount; ++c)
        apply(m_posList, c, pos[size_t(c)]);
    CollectColumns();
    StretchLastColumns();
}

// Works from the live lists, so the ticks match what is on screen. Anything but OK returns before
// columns or settings are touched.
void CAcctValuesView::OnSettings()
{
    CAcctValuesSettingsDlg dlg(this);
    for (int c = 0; c < AcctValues::AcctColumnCount; ++c) {
        dlg.m_acctTitles[size_t(c)] = m_acctList.Header().GetColumnText(c).left(159);
        dlg.m_acctShown[size_t(c)] = m_acctList.GetColumnWidth(c) > 0;
    }
    for (int c = 0; c < AcctValues::PosColumnCount; ++c) {
        dlg.m_posTitles[size_t(c)] = m_posList.Header().GetColumnText(c).left(159);
        dlg.m_posShown[size_t(c)] = m_posList.GetColumnWidth(c) > 0;
    }
    if (DoModalDialog(dlg) != IDOK) return;
    ApplyShownColumns(dlg.m_acctShown, dlg.m_posShown);
    SaveSettings();
}

// --------------------------------------------------------------------------------- layout

int CAcctValuesView::ListsBottom() const
{
    // Both rectangles are in screen points, so their difference is relative to the view. bottom()
    // is the last row inside the rectangle, hence the + 1: a list at 200 with height 40 in a view
    // at 100 gives 239 + 1 - 100 = 140.
    return m_posList.GetWindowRect().bottom() + 1 - GetWindowRect().top();
}

void CAcctValuesView::ArrangeControls()
{
    const QRect client = GetClientRect();
    const int right = client.width() - kAvMargin;
    // Keeps a control's position and height and extends it to the right margin, at least 10 and at
    // most maxWidth wide. In a client width of 400, a box at 60 could take 397 - 60 = 337 but is
    // held to 215.
    const auto reach = [&](CWnd& w, int maxWidth) {
        QRect r = w.GetWindowRect();
        const QPoint topLeft = ScreenToClient(r.topLeft());
        const int width = std::min(std::max(right - topLeft.x(), 10), maxWidth);
        w.MoveWindow(QRect(topLeft, QSize(width, r.height())));
    };
    // The account box must be moved first, because the label's place is worked out from its new
    // rectangle. With the box at 60 and 215 wide, the label starts at 60 + 215 + 8 = 283.
    reach(m_accountBox, kAvMaxAccountWidth);
    // The label follows the account box.
    const QRect box = m_accountBox.GetWindowRect();
    const QRect label = m_limitLabel.GetWindowRect();
    const int labelLeft = ScreenToClient(box.topLeft()).x() + box.width() + 8;
    m_limitLabel.MoveWindow(QRect(QPoint(labelLeft, ScreenToClient(label.topLeft()).y()),
                                  QSize(std::max(right - labelLeft, 10), label.height())));
    reach(m_barCtrl, 100000);
    reach(m_acctList, 100000);
    reach(m_posList, 100000);
    // The used text gets 60 percent and the left text the remainder, so rounding leaves no gap.
    // For a client width of 400, 394 splits into 236 and 158, and the second starts at 400 - 3 -
    // 158 = 239, where the first ends.
    const int width = client.width() - 2 * kAvMargin;
    const int usedWidth = width * 60 / 100;
    QRect used = m_used.GetWindowRect();
    const QPoint usedAt = ScreenToClient(used.topLeft());
    m_used.MoveWindow(QRect(QPoint(kAvMargin, usedAt.y()), QSize(usedWidth, used.height())));
    m_left.MoveWindow(QRect(QPoint(client.width() - kAvMargin - (width - usedWidth), usedAt.y()),
                            QSize(width - usedWidth, used.height())));
    StretchLastColumns();
}

void CAcctValuesView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // A size message can arrive before the controls exist, and there is nothing to arrange then.
    if (m_accountBox.IsCreated()) ArrangeControls();
}

// Gives the child controls the theme's colours, except the account box, which keeps the base
// class's handling.
bool CAcctValuesView::OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors)
{
    if (pChild == &m_accountBox) return CFormView::OnCtlColor(pChild, nCtlColor, pColors);
    pColors->SetBkColor(GetDarkThemeColor(15));
    pColors->SetTextColor(GetDarkThemeColor(8)); // the window text: light on the dark face, or the system's
    return true;
}

void CAcctValuesView::OnRButtonDown(UINT nFlags, QPoint point)
{
    // Screen points are passed because the view moves with the window during a drag, which would
    // shift client points under a still cursor.
    if (m_frame) m_frame->OnDragMouse(CAcctValuesFrame::DragPress, ClientToScreen(point));
    (void)nFlags;
}

void CAcctValuesView::OnRButtonUp(UINT, QPoint point)
{
    if (m_frame) m_frame->OnDragMouse(CAcctValuesFrame::DragRelease, ClientToScreen(point));
}

void CAcctValuesView::OnMouseMove(UINT nFlags, QPoint point)
{
    // Moves reach the frame only during a drag it has begun; the base class gets every move.
    if (m_frame && m_frame->IsDragging()) m_frame->OnDragMouse(CAcctValuesFrame::DragMove, ClientToScreen(point));
    CFormView::OnMouseMove(nFlags, point);
}
