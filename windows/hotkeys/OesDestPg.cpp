/*
 * Shows destination records as grid rows and turns edited rows back into records. The link between
 * the two is a raw record pointer that BuildRow stores in the row's ColDest cell, while m_destList
 * owns the records until SaveTo passes them on. LoadFrom has to run before OnInitDialog, which
 * builds the rows from the loaded list. Moving a row changes just the grid; OnKillActive later
 * reads the cells and puts m_destList in row order, so it must run before SaveTo. Rows are hidden
 * by giving them height 0, never by deleting them, so hidden records keep their place in that
 * order.
 */
#include "windows/hotkeys/OesDestPg.h"

#include <climits>

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "app/settings/SettingsStore.h"
#include "controls/GridCtrl.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/DisplayNames.h"
#include "core/global/DisplayTexts.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniValues.h"
#include "platform/KeyThemeUtils.h"
#include "platform/MessageIds.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/WireFormat.h"
#include "platform/UserNumber.h"
#include "protocol/accounts/AcctMsgs.h"
#include "windows/hotkeys/HotkeysIds.h"
#include "windows/hotkeys/OePageUtil.h"

using namespace HotkeysIds;

namespace {
const QString kStar = QStringLiteral("*");
constexpr int kWindowTextColour = 8;
constexpr int kGreyTextColour = 17;

// Fixed widths, widened where the heading would not fit. The check columns' kind is the row's
// (the "*" rows have none).
constexpr CColumnDef DestColumn(int id, UINT caption, int width, GridCellKind kind = GridCellKind::Text)
{
    return {.id = id, .caption = caption, .width = width, .cellKind = int(kind)};
}
constexpr GridCellKind kDestCombo = GridCellKind::Combo;
constexpr GridCellKind kDestDouble = GridCellKind::Double;
// Ids and order match the Columns enum, whose constants address the cells everywhere below. From
// column 6 on the captions are counted up from IDS_OES_COL_MINQTY, so those string ids must stay
// consecutive.
constexpr CColumnDef kDestColumns[COesDestPg::ColumnCount] = {
    DestColumn(0, IDS_OES_COL_VIEW, 20),
    DestColumn(1, IDS_OES_COL_DEST, 60),
    DestColumn(2, IDS_OES_COL_INST, 60),
    DestColumn(3, IDS_OES_COL_ACCOUNT, 60, kDestCombo),
    DestColumn(4, IDS_OES_COL_TIF, 60, kDestCombo),
    DestColumn(5, IDS_OES_COL_MINQTY, 60, kDestCombo),
    DestColumn(6, IDS_OES_COL_MINQTY + 1, 60, kDestCombo),
    DestColumn(7, IDS_OES_COL_MINQTY + 2, 20),
    DestColumn(8, IDS_OES_COL_MINQTY + 3, 60, kDestCombo),
    DestColumn(9, IDS_OES_COL_MINQTY + 4, 60, kDestDouble),
    DestColumn(10, IDS_OES_COL_MINQTY + 5, 60, GridCellKind::ComboPrice),
    DestColumn(11, IDS_OES_COL_MINQTY + 6, 60, kDestDouble),
    DestColumn(12, IDS_OES_COL_MINQTY + 7, 20),
    DestColumn(13, IDS_OES_COL_MINQTY + 8, 20)};
constexpr CColumnLayout kDestLayout = {.divisions = 1, .minWidth = 0, .captionMargin = 12};

// Used in both directions: BuildRow looks up the text for a record's letter, ReadRow the letter
// for a cell's text. The texts must therefore differ from one another.
constexpr struct {
    char letter;
    UINT text;
} kPegTypes[] = {{'R', IDS_PEG_PRIMARY}, {'P', IDS_PEG_MARKET}, {'M', IDS_PEG_MID_MARKET}, {'T', IDS_PEG_BEST}};

// A quantity as typed: a whole number in the user's grouping, else the number the text begins with.
int LeadingInt(const QString& text)
{
    // Read as 64 bits so that the range can be tested before the cast; a whole number outside int
    // is not cast but goes on to the leading-number reading.
    qint64 whole = 0;
    if (UserNumber::ReadWhole(text, whole) && whole >= INT_MIN && whole <= INT_MAX) return int(whole);
    const QByteArray bytes = text.toLatin1();
    return Wire::ToInt(bytes.constData(), bytes.size());
}

double LeadingDouble(const QString& text)
{
    return UserNumber::Leading(text); // as typed or shown: the user's separator or '.'
}

bool IsCheckColumn(int col)
{
    return col == COesDestPg::ColView || col == COesDestPg::ColSweepReserve || col == COesDestPg::ColAllDisc ||
           col == COesDestPg::ColKeepOnBook;
}
} // namespace

COesDestPg::COesDestPg() : CPropertyPage(TemplateId), m_grid(std::make_unique<CGridCtrl>())
{
    // Ties the grid to the template's control before the dialog exists; OnInitDialog checks that
    // it really took that place.
    m_grid->SubclassDlgItem(IdGrid, this);
    m_binding.Bind(IdHideDests, CSettingsBinding::Control::Check, m_bHideDests, &CSettingsStore::m_HideDests);
    MapCommand(IdHideDests, [this] { OnHideToggle(); });
    MapCommand(IdMoveUp, [this] { OnMoveUp(); });
    MapCommand(IdMoveDown, [this] { OnMoveDown(); });
    MapUpdateCommandUI(IdMoveUp, [this](CCmdUI* ui) { ui->Enable(CanMoveUp()); });
    MapUpdateCommandUI(IdMoveDown, [this](CCmdUI* ui) { ui->Enable(CanMoveDown()); });
    MapNotifyMsg(IdGrid, NM_CLICK, [this](NMHDR* hdr, LRESULT*) {
        // The cast relies on the click notification of the grid starting with the NMHDR part of an
        // NM_GRIDVIEW.
        const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(hdr);
        OnGridClick(nm->iRow, nm->iColumn);
    });
}

// Defined here because the header only forward-declares CGridCtrl and CPropDestItemEx, and
// unique_ptr needs the complete types to delete them.
COesDestPg::~COesDestPg() = default;

// ---------------------------------------------------------------- copy in, copy out

void COesDestPg::LoadFrom(const CSettingsStore& store, const CBaseCache& cache)
{
    // Frees the records of an earlier load, so no grid row may still point at them when this runs.
    m_destList.clear();
    for (const auto& item : cache.m_destProperties)
        m_destList.push_back(std::make_unique<CPropDestItemEx>(*item));
    m_binding.Load(store);
    m_accounts.clear();
    // Entries without an account object are left out, since the instrument is read through the
    // pointer.
    for (const auto& [name, account] : cache.m_accounts)
        if (account) m_accounts.emplace_back(name, account->m_Instrument);
    m_cLimitedKind = StationRights().GetLimitedAccountKind();
    // BuildRow passes steps 1 and 2 in swapped places, because the grid call there takes the Shift
    // step before the left/right one.
    m_priceSteps[0] = store.m_PriceInc;
    m_priceSteps[1] = store.m_PriceIncLR;
    m_priceSteps[2] = store.m_PriceIncShift;
    m_priceSteps[3] = store.m_PriceIncLRShift;
}

void COesDestPg::SaveTo(CSettingsStore& store, CBaseCache& cache)
{
    m_binding.Save(store);
    // The records go over once; a second call finds none and leaves the cache's list alone.
    if (m_bHandedOver) return;
    m_bHandedOver = true;
    // The page's records replace the whole cached list. Each release() gives up the page's
    // ownership, and the new cache entry takes the pointer together with its own deleter.
    cache.m_destProperties.clear();
    for (auto& item : m_destList)
        cache.m_destProperties.emplace_back(item.release(), [](CPropDestItemEx* p) { delete p; });
    // What is left after the releases are null pointers; clearing them keeps later loops over the
    // list from meeting one.
    m_destList.clear();
    cache.SaveDestInfo();
}

// ---------------------------------------------------------------- the grid

bool COesDestPg::OnInitDialog()
{
    // Stays null when the control is not this page's grid. The entry points test m_pGrid and then
    // do nothing, while the private row helpers count on their callers having tested it.
    m_pGrid = GetDlgItem(IdGrid) == m_grid.get() ? m_grid.get() : nullptr;
    CPropertyPage::OnInitDialog();
    if (!m_pGrid) return true;
    m_pGrid->UseDarkLook(GetWidget()->font());
    OePage::SetMoveIcons(this, IdMoveUp, IdMoveDown);
    m_binding.Show(*this);
    // Must come before the rows: it removes old ones and sets m_nRowHeight, which BuildRow gives
    // to visible rows.
    LayoutColumns();
    for (const auto& record : m_destList)
        BuildRow(-1, record.get());
    return true;
}

void COesDestPg::LayoutColumns()
{
    m_pGrid->DeleteNonFixedRows();
    m_pGrid->SetUpColumns(kDestColumns, kDestLayout);
    m_nRowHeight = m_pGrid->GetDefaultRowHeight();
    // The product is cut to a whole number: a row height of 20 gives 28.8, so a heading of 28.
    m_pGrid->SetHeaderRowHeight(int(m_nRowHeight * 1.44));
}

CPropDestItemEx* COesDestPg::RowRecord(int row) const
{
    return m_pGrid ? reinterpret_cast<CPropDestItemEx*>(m_pGrid->GetItemData(row, ColDest)) : nullptr;
}

// Goes by the shown destination text and needs a grid; callers test m_pGrid first.
bool COesDestPg::IsStarRow(int row) const
{
    return m_pGrid->GetItemText(row, ColDest) == kStar;
}

// Joins reference, sign and magnitude with single spaces, the form ParsePegLimit splits again:
// "(Bid)" with -0.05 becomes "(Bid) - .05". The reference "NONE" gives an empty cell, whatever the
// offset.
QString COesDestPg::FormatPegLimit(const QString& reference, double offset)
{
    if (reference == QLatin1String("NONE")) return QString();
    QString text = reference;
    // An offset this close to zero counts as none, so the cell shows the bare reference.
    if (std::fabs(offset) > 1e-10) {
        QString magnitude = UserNumber::FromPlain(NudgedDoubleText(std::fabs(offset)));
        // Drops the zero before the separator only for magnitudes below 1; 0.05 is shown as .05.
        if (std::fabs(offset) < 1 && magnitude.startsWith(u'0')) magnitude.remove(0, 1);
        text += offset < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ");
        text += magnitude;
    }
    return text;
}

// Splits at the first two spaces. In "(Bid) - .05" they are at 5 and 7, so the reference is
// "(Bid)", the sign is the character at 6 and the rest gives 0.05, negated to -0.05.
void COesDestPg::ParsePegLimit(const QString& text, QString& reference, double& offset)
{
    reference = text;
    offset = 0;
    const qsizetype first = text.indexOf(u' ');
    // A text that does not begin with a parenthesis, or has no space, is kept whole as the
    // reference with offset 0.
    if (!text.startsWith(u'(') || first < 0) return;
    reference = text.left(first);
    const qsizetype second = text.indexOf(u' ', first + 1);
    // With one space only, as in "(Bid) +", the reference is cut off and the offset stays 0.
    if (second < 0) return;
    // The index is valid because second is greater than first. Any character other than '-' leaves
    // the offset as read.
    const QChar sign = text[second - 1];
    offset = LeadingDouble(text.mid(second + 1));
    if (sign == u'-') offset = -offset;
}

// Inserts a new row for the record and fills it from the record alone, so edits still in another
// row must be read back first, as MoveRow does. The row refers to the record without owning it.
void COesDestPg::BuildRow(int at, CPropDestItemEx* record)
{
    CGridCtrl& g = *m_pGrid;
    const int row = g.InsertRow(at);
    const bool star = record->m_Dest == kStar;
    // Rows of instrument 'B' exist but have no height, so their records take part in the read-back
    // and keep their order.
    g.SetRowHeight(row, record->m_Instrument == 'B' ? 0 : m_nRowHeight);
    g.SetItemData(row, ColDest, quintptr(record));

    for (int c = 0; c < ColumnCount; ++c)
        if (IsCheckColumn(c) && !star) g.SetCellKind(row, c, GridCellKind::Check);
    // The plain dropdown style is given to the columns that also take typed values: the quantities
    // and the peg limit. The list styles restrict the choice to the entries.
    g.SetComboStyle(row, ColAccount, GRID_CBS_SORTED_DROPDOWNLIST);
    g.SetComboStyle(row, ColTif, GRID_CBS_DROPDOWNLIST);
    g.SetComboStyle(row, ColMinQty, GRID_CBS_DROPDOWN);
    g.SetComboStyle(row, ColDisplayQty, GRID_CBS_DROPDOWN);
    g.SetComboStyle(row, ColPegType, GRID_CBS_DROPDOWNLIST);
    g.SetComboStyle(row, ColPegLmt, GRID_CBS_DROPDOWN);
    g.SetDoubleFormat(row, ColPegDiff, 6, true);
    g.SetDoubleFormat(row, ColPriceDisc, 6, false);
    for (int c : {ColPegDiff, ColPegLmt, ColPriceDisc})
        g.SetItemRightAligned(row, c, true);

    // The option lists.
    const char accountKind = record->m_Instrument == 'O' ? 'E' : record->m_Instrument;
    // A row of instrument 'O' lists the accounts of kind 'E'; other rows list those of their own
    // instrument.
    QStringList accounts;
    for (const auto& [name, kind] : m_accounts)
        if (kind == accountKind) accounts << name;
    // The blank entry is one space, not an empty text. The star is offered only in rows that are
    // not star rows themselves.
    accounts << QStringLiteral(" ");
    if (!star) accounts << kStar;
    g.SetOptions(row, ColAccount, accounts);
    QStringList tifs{QStringLiteral(" ")};
    if (!star) tifs << kStar;
    if (m_cLimitedKind == 'L')
        tifs << ShownTif(QStringLiteral("DAY"));
    else
        tifs << QStringList{ShownTif(QStringLiteral("DAY")), QStringLiteral("OPG"), QStringLiteral("IOC"), QStringLiteral("GTC"),
                            QStringLiteral("GTX"), QStringLiteral("EXT"), QStringLiteral("NOW"), QStringLiteral("FOK")};
    g.SetOptions(row, ColTif, tifs);
    g.SetOptions(row, ColMinQty, {LoadResString(IDS_OES_ANY), LoadResString(IDS_OES_ALL_OR_NONE)});
    g.SetOptions(row, ColDisplayQty, {LoadResString(IDS_OES_ORDER_QTY)});
    // An empty choice first, so that a peg once chosen can be taken away again.
    QStringList pegs{QString()};
    for (const auto& peg : kPegTypes)
        pegs << LoadResString(peg.text);
    g.SetOptions(row, ColPegType, pegs);
    g.SetOptions(row, ColPegLmt,
                 {QString(), LoadResString(IDS_WORD_LAST_PAREN), LoadResString(IDS_WORD_BID_PAREN),
                  LoadResString(IDS_WORD_ASK_PAREN)});
    // Up/down, Shift+up/down, left/right, Shift+left/right.
    g.SetPriceSteps(row, ColPegLmt, m_priceSteps[0], m_priceSteps[2], m_priceSteps[1], m_priceSteps[3]);

    // The values.
    g.SetItemText(row, ColDest, record->m_Dest);
    g.SetItemText(row, ColInst, CDisplayNames::InstrumentName(record->m_Instrument));
    g.SetItemText(row, ColAccount, record->m_DefAcct);
    // The record keeps the codes; the cells show the language's words.
    g.SetItemText(row, ColTif, ShownTif(TifCodeOfShown(record->m_DefTif)));
    // 0 and -1 are stored codes shown as words, and other values appear as numbers; ReadRow maps
    // the same two words back.
    g.SetItemText(row, ColMinQty,
                  record->m_MinQty == 0    ? LoadResString(IDS_OES_ANY)
                  : record->m_MinQty == -1 ? LoadResString(IDS_OES_ALL_OR_NONE)
                                           : QString::number(record->m_MinQty));
    g.SetItemText(row, ColDisplayQty,
                  record->m_MaxFloor == -1 ? LoadResString(IDS_OES_ORDER_QTY) : QString::number(record->m_MaxFloor));
    // A letter not in the table, such as the 0 that ReadRow stores for no peg, leaves the cell
    // empty.
    QString peg;
    for (const auto& p : kPegTypes)
        if (record->m_PegType == p.letter) peg = LoadResString(p.text);
    g.SetItemText(row, ColPegType, peg);
    g.SetItemText(row, ColPegDiff, UserNumber::FromPlain(NudgedDoubleText(record->m_PegOffset)));
    g.SetItemText(row, ColPegLmt,
                  FormatPegLimit(ShownPriceWords(PriceCodeOfShown(record->m_LimitBase)), record->m_LimitOffset));
    g.SetItemText(row, ColPriceDisc, UserNumber::FromPlain(NudgedDoubleText(record->m_Discretion)));
    // Star rows were given no check cells above, so their four flags are not shown, and ReadRow
    // leaves them as they are.
    if (!star) {
        g.SetCheck(row, ColView, record->m_Selected);
        g.SetCheck(row, ColSweepReserve, record->m_Sweep);
        g.SetCheck(row, ColAllDisc, record->m_AllDiscretion);
        g.SetCheck(row, ColKeepOnBook, record->m_PostNoPref);
    }

    // Read-only cells and the colours of the row.
    g.SetItemReadOnly(row, ColDest, true);
    g.SetItemReadOnly(row, ColInst, true);
    // In a star row only the account and the time in force stay editable.
    if (star) {
        g.SetItemReadOnly(row, ColView, true);
        for (int c = ColMinQty; c < ColumnCount; ++c)
            g.SetItemReadOnly(row, c, true);
    } else {
        // Has to follow the cell texts, because it reads the instrument from the row. It also sets
        // the row height again, now with the hide box taken into account.
        ApplyViewState(row, record->m_Selected);
    }
}

// Greys and locks a row that is not viewed. The locking starts at ColAccount, so the View cell
// stays usable and the row can be switched on again.
void COesDestPg::ApplyViewState(int row, bool view)
{
    CGridCtrl& g = *m_pGrid;
    const COLORREF colour = GetDarkThemeColor(view ? kWindowTextColour : kGreyTextColour);
    for (int c = ColDest; c < ColumnCount; ++c)
        g.SetItemFgColour(row, c, colour);
    for (int c = ColAccount; c < ColumnCount; ++c)
        g.SetItemReadOnly(row, c, !view);
    // Looked up from the shown name; a 'B' row stays hidden whatever View and the hide box say.
    const bool locate = CDisplayNames::InstrumentFromName(g.GetItemText(row, ColInst)) == 'B';
    if (locate)
        g.SetRowHeight(row, 0);
    else if (!view && m_bHideDests)
        g.SetRowHeight(row, 0);
    else
        g.SetRowHeight(row, m_nRowHeight);
}

// The reverse of BuildRow for the editable cells. Words are compared with the same resource
// strings that filled the cells, so both methods must change together.
void COesDestPg::ReadRow(int row, CPropDestItemEx& record) const
{
    const CGridCtrl& g = *m_pGrid;
    record.m_DefAcct = g.GetItemText(row, ColAccount);
    record.m_DefTif = TifCodeOfShown(g.GetItemText(row, ColTif));
    const QString peg = g.GetItemText(row, ColPegType);
    // Cleared first, so that an empty or unknown peg text ends as 0 and not as the former letter.
    record.m_PegType = 0;
    for (const auto& p : kPegTypes)
        if (peg == LoadResString(p.text)) record.m_PegType = p.letter;
    const QString minQty = g.GetItemText(row, ColMinQty);
    record.m_MinQty = minQty == LoadResString(IDS_OES_ANY)           ? 0
                      : minQty == LoadResString(IDS_OES_ALL_OR_NONE) ? -1
                                                                     : LeadingInt(minQty);
    const QString displayQty = g.GetItemText(row, ColDisplayQty);
    record.m_MaxFloor = displayQty == LoadResString(IDS_OES_ORDER_QTY) ? -1 : LeadingInt(displayQty);
    record.m_PegOffset = LeadingDouble(g.GetItemText(row, ColPegDiff));
    record.m_Discretion = LeadingDouble(g.GetItemText(row, ColPriceDisc));
    // Puts the shown word into m_LimitBase for a moment; the next line turns it into the code the
    // record keeps.
    ParsePegLimit(g.GetItemText(row, ColPegLmt), record.m_LimitBase, record.m_LimitOffset);
    record.m_LimitBase = PriceCodeOfShown(record.m_LimitBase);
    if (record.m_Dest != kStar) {
        record.m_Selected = g.GetCheck(row, ColView);
        record.m_Sweep = g.GetCheck(row, ColSweepReserve);
        record.m_AllDiscretion = g.GetCheck(row, ColAllDisc);
        record.m_PostNoPref = g.GetCheck(row, ColKeepOnBook);
    }
}

bool COesDestPg::OnKillActive()
{
    if (!m_pGrid) return CPropertyPage::OnKillActive();
    // Closes an open cell editor before the cells are read, so that the rows are read in their
    // final state.
    m_pGrid->EndEditing(true);
    m_bHideDests = IsDlgButtonChecked(IdHideDests) != 0;
    // Ownership moves into a map keyed by record, so each grid row can find its own. The map has
    // no order, hence the separate loadOrder for records left over.
    std::unordered_map<CPropDestItemEx*, std::unique_ptr<CPropDestItemEx>> owned;
    std::vector<CPropDestItemEx*> loadOrder;
    for (auto& item : m_destList) {
        loadOrder.push_back(item.get());
        // std::move is only a cast here; the pointer leaves item inside emplace, after get() has
        // given the key.
        owned.emplace(item.get(), std::move(item));
    }
    m_destList.clear();
    // Row 0 is the heading.
    for (int row = 1; row < m_pGrid->GetRowCount(); ++row) {
        CPropDestItemEx* record = RowRecord(row);
        auto it = owned.find(record);
        // Passes over rows whose record the page does not own. After SaveTo the list is empty, so
        // no row is read and the records handed over are not written to.
        if (it == owned.end()) continue;
        ReadRow(row, *record);
        m_destList.push_back(std::move(it->second));
        // Erasing the entry leaves in the map just the records without a row, which the last loop
        // appends.
        owned.erase(it);
    }
    // A record without a row (none is expected) keeps its place at the end.
    for (CPropDestItemEx* record : loadOrder)
        if (auto it = owned.find(record); it != owned.end()) m_destList.push_back(std::move(it->second));
    return CPropertyPage::OnKillActive();
}

bool COesDestPg::PreTranslateMessage(MSG* pMsg)
{
    // The grid gets the key first; its result is not used, so the base class sees the message in
    // either case.
    if (m_pGrid) m_pGrid->ForwardDialogKey(pMsg);
    return CPropertyPage::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- commands

void COesDestPg::OnGridClick(int row, int col)
{
    // The tests run from left to right: the grid and the row range must be checked before
    // IsStarRow reads a cell.
    if (!m_pGrid || col != ColView || row < 1 || row >= m_pGrid->GetRowCount() || IsStarRow(row)) return;
    // Takes the box's present state, since ApplyViewState decides by the member whether a row
    // switched off disappears at once.
    m_bHideDests = IsDlgButtonChecked(IdHideDests) != 0;
    ApplyViewState(row, m_pGrid->GetCheck(row, ColView));
}

// Changes row heights only; colours and locks depend on View, which this box does not touch. Star
// rows stay visible.
void COesDestPg::OnHideToggle()
{
    if (!m_pGrid) return;
    m_bHideDests = IsDlgButtonChecked(IdHideDests) != 0;
    for (int row = 1; row < m_pGrid->GetRowCount(); ++row) {
        if (IsStarRow(row)) continue;
        const bool hide = CDisplayNames::InstrumentFromName(m_pGrid->GetItemText(row, ColInst)) == 'B' ||
                          (m_bHideDests && !m_pGrid->GetCheck(row, ColView));
        m_pGrid->SetRowHeight(row, hide ? 0 : m_nRowHeight);
    }
}

// Finds the next visible row that is not a star row, or -1. Hidden rows are skipped, so one move
// always passes a row the trader can see.
int COesDestPg::NextRow(int row) const
{
    for (int r = row + 1; r < m_pGrid->GetRowCount(); ++r)
        if (m_pGrid->GetRowHeight(r) > 0 && !IsStarRow(r)) return r;
    return -1;
}

int COesDestPg::PreviousRow(int row) const
{
    for (int r = row - 1; r >= 1; --r)
        if (m_pGrid->GetRowHeight(r) > 0 && !IsStarRow(r)) return r;
    return -1;
}

// Sets focusRow even when the answer is false, unless there is no grid; callers use it only after
// true.
bool COesDestPg::IsMovableFocus(int& focusRow) const
{
    if (!m_pGrid) return false;
    focusRow = m_pGrid->GetFocusCell().row;
    return focusRow >= 1 && focusRow < m_pGrid->GetRowCount() && !IsStarRow(focusRow);
}

bool COesDestPg::CanMoveUp() const
{
    int row = -1;
    return IsMovableFocus(row) && PreviousRow(row) > 0;
}

bool COesDestPg::CanMoveDown() const
{
    int row = -1;
    return IsMovableFocus(row) && row < m_pGrid->GetRowCount() - 1 && NextRow(row) > 0;
}

// Rebuilds the row at its new place and deletes the old one; m_destList keeps its order until
// OnKillActive. The target is an insertion position counted while the old row still exists. Up
// from 5 to 3: the new row is 3, the old one slips to 6 and is deleted. Down from 3 to 6: the old
// row 3 is deleted and the new one ends at 5.
void COesDestPg::MoveRow(int from, int to)
{
    // Without a focused column the grid may give a negative one, so column 0 is used.
    const int col = std::max(0, m_pGrid->GetFocusCell().col);
    CPropDestItemEx* record = RowRecord(from);
    if (!record) return;
    // Saves the cells' edits into the record first, because BuildRow fills the new row from it.
    ReadRow(from, *record);
    m_bHideDests = IsDlgButtonChecked(IdHideDests) != 0;
    BuildRow(to, record);
    const int newRow = to < from ? to : to - 1;
    m_pGrid->DeleteRow(to < from ? from + 1 : from);
    m_pGrid->SetFocusCell(newRow, col);
    m_pGrid->SetSelectedRange(newRow, 0, newRow, ColumnCount - 1);
    m_pGrid->EnsureVisible(newRow, col);
}

void COesDestPg::OnMoveUp()
{
    // Tested again because the button's enabled state is renewed only in the idle pass and may lag
    // behind the focus.
    if (!CanMoveUp()) return;
    const int row = m_pGrid->GetFocusCell().row;
    // The row goes directly before the nearest visible one: with row 4 hidden, row 5 moves to
    // position 3 and row 4 ends up below it.
    MoveRow(row, PreviousRow(row));
}

void COesDestPg::OnMoveDown()
{
    if (!CanMoveDown()) return;
    const int row = m_pGrid->GetFocusCell().row;
    // The 1 is added because insertion happens before a position: to pass row 5 the target is 6,
    // which is the end of the grid when 5 is the last row.
    MoveRow(row, NextRow(row) + 1);
}
