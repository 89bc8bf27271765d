/*
 * Shows a single symbol's quote as a one-row list inside a dialog bar. The row comes from
 * BarRow(); RefreshQuoteLine turns it into texts kept in m_texts, which the list fetches through
 * LVN_GETDISPINFO, while colours, icons and frames are worked out from the row during custom draw.
 * Column widths and order are read from the settings file before ResetColumns builds the columns,
 * and SaveColumns copies them back to the members that WriteColumnKeys writes. One-second ticks
 * run down the row's flash counters, and alerts and clicks end in MarkBarChanged when they changed
 * something.
 */
#include "controls/QuoteDlgBar.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>

#include "controls/DragWatch.h"
#include "controls/PageUtil.h"
#include "controls/QuoteBarIds.h"
#include "controls/SwAlertClick.h"
#include "controls/SwRowPaint.h"
#include "controls/SymbolDragList.h"
#include "core/cache/Alert.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/cache/BaseCache.h"
#include "core/trading/SwRow.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "platform/IniFile.h"
#include "platform/LogFont.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/FrameWnd.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/QtColour.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/texts/Formatting.h"

namespace {

constexpr COLORREF kQuoteBarBack = 0x181818;
constexpr COLORREF kQuoteBarText = 0xE6E6E6;
constexpr COLORREF kQuoteBarWhite = 0xFFFFFF;
constexpr int kQuoteBarEdge = 2; // SM_CXEDGE

// The columns' alignments (their titles are the column chooser's).
constexpr std::array<int, CQuoteDlgBar::ColumnCount> kQuoteBarFormats{
    LVCFMT_LEFT,  LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_CENTER, LVCFMT_RIGHT,
    LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_LEFT,   LVCFMT_RIGHT,
    LVCFMT_LEFT,  LVCFMT_LEFT,  LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT,  LVCFMT_RIGHT,
    LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT,
};

constexpr int QuoteBarMaxTitle = 159;

struct QuoteBarColumn {
    UINT id; // 0: a fixed text
    const char* english;
};

// Indexed by column number, like kQuoteBarFormats, so an entry's place in both tables must match
// the Col constants. A column added in one table has to be added at the same place in the other.
constexpr QuoteBarColumn kQuoteBarColumns[CQuoteDlgBar::ColumnCount] = {
    {QuoteBarIds::IdsQuoteColSym, "Sym"},
    {IDS_BASE_LAST, "Last"},
    {QuoteBarIds::IdsQuoteColChg, "Chg"},
    {QuoteBarIds::IdsQuoteColBid, "Bid"},
    {QuoteBarIds::IdsQuoteColAsk, "Ask"},
    {QuoteBarIds::IdsQuoteColSize, "Size"},
    {IDS_BASE_HIGH, "High"},
    {IDS_BASE_LOW, "Low"},
    {QuoteBarIds::IdsQuoteColVol, "Vol"},
    {QuoteBarIds::IdsQuoteColPctChg, "% Chg"},
    {IDS_WORD_OPEN, "Open"},
    {QuoteBarIds::IdsQuoteColLastSz, "Last Sz"},
    {IDS_WND_ALERTS, "Alerts"},
    {QuoteBarIds::IdsQuoteColUpdated, "Updated"},
    {QuoteBarIds::IdsQuoteColLastTrend, "Last Trend"},
    {QuoteBarIds::IdsQuoteColQuoteTrend, "Quote Trend"},
    {IDS_WORD_CLOSE, "Close"},
    {QuoteBarIds::IdsQuoteColTrdSz1, "Trd/Sz 1"},
    {QuoteBarIds::IdsQuoteColTrdSz2, "Trd/Sz 2"},
    {0, "Spread"},
    {QuoteBarIds::IdsQuoteColOpnChg, "OpnChg"},
    {QuoteBarIds::IdsQuoteColPctOpnChg, "% OpnChg"},
    {QuoteBarIds::IdsQuoteColOpgBid, "Opg Bid"},
    {QuoteBarIds::IdsQuoteColOpgAsk, "Opg Ask"},
    {QuoteBarIds::IdsQuoteColBidSz, "Bid Sz"},
    {QuoteBarIds::IdsQuoteColAskSz, "Ask Sz"},
};

// Other values, such as the '?' used below for "no tick", leave a cell's colours as they are.
bool QuoteBarIsTick(char16_t tick)
{
    return tick == u'U' || tick == u'D';
}

// Percent of a base as "%.2lf"; "0.00" without a base.
void QuoteBarPercent(QString& out, double value, double base)
{
    out = FormatPriceDecimals(base != 0 ? value / base * 100.0 : 0.0, 2, false, false);
}

// A negative value means there is no price: the text is left untouched, which shows a blank cell
// because BuildTexts empties the texts first.
void QuoteBarPrice(QString& out, double value, int decimals)
{
    if (value >= 0) out = NumberFormat().FormatPrice(value, decimals);
}

// Appends to out instead of assigning, so out has to come in empty. The 2 covers the longest gap
// passed in, two blanks.
void QuoteBarPair(QString& out, const QString& left, const QString& right, const char* gap)
{
    out.reserve(left.size() + right.size() + 2);
    out.append(left).append(QLatin1String(gap)).append(right);
}

} // namespace

// An index outside the columns gives an empty title, and a column with id 0 keeps its English text
// in every language.
QString CQuoteDlgBar::ColumnTitle(int index)
{
    if (index < 0 || index >= ColumnCount) return {};
    const QuoteBarColumn& column = kQuoteBarColumns[index];
    const QString title = column.id ? PageUtil::Text(column.id, column.english) : QString::fromLatin1(column.english);
    return title.left(QuoteBarMaxTitle);
}

// A press on the line and a move beyond the drag distance drag the symbol out.
class CQuoteDlgBar::CDragWatch : public CLeftDragWatch {
public:
    // Holds a reference to the bar, which is why the bar owns the watch through m_dragWatch and
    // the two end together.
    explicit CDragWatch(CQuoteDlgBar& bar)
        : CLeftDragWatch([&bar] {
              bar.StartSymbolDrag();
              return true;
          })
    {
    }
};

// Starts with every column, and the filler after them, at its own place. A missing or rejected
// saved order therefore leaves the built-in one.
CQuoteDlgBar::CQuoteDlgBar()
{
    for (int i = 0; i <= ColumnCount; ++i)
        m_order[size_t(i)] = i;
}

CQuoteDlgBar::~CQuoteDlgBar() = default;

// The owner, the list id and the header are set before the dialog is created, since OnInitDialog
// reads the owner's settings and builds the columns through the header. OnInitDialog is called
// here by hand and is skipped when Create fails, so m_columnsBuilt then keeps the later column
// work away from the list.
bool CQuoteDlgBar::CreateBar(CFrameWnd* frame, UINT templateId, UINT listId, UINT barId)
{
    m_owner = frame;
    m_listId = listId;
    m_list.SetHeaderCtrl(&m_header);
    m_list.SubclassDlgItem(listId, this);
    if (!CDialogBar::Create(frame, templateId, CBRS_TOP | 0x0800, barId)) return false;
    OnInitDialog();
    return true;
}

void CQuoteDlgBar::OnInitDialog()
{
    // The bar takes the frame's width; the list follows it (OnSize).
    if (m_pWidget) m_pWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // These two widths are the reference for OnSize, which gives the list the same gain or loss in
    // width as the bar. They must be taken before the bar is resized.
    m_initialWidth = GetSize().width();
    m_initialListWidth = m_list.GetWidget() ? m_list.GetWidget()->width() : m_initialWidth;
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    m_list.SetTextColor(QColorFromRef(kQuoteBarText));
    m_list.SetTextBkColor(QColorFromRef(kQuoteBarBack));
    m_list.SetBkColor(QColorFromRef(kQuoteBarBack));
    m_list.SetColours(QColorFromRef(kQuoteBarText), QColorFromRef(kQuoteBarBack), QColorFromRef(kQuoteBarText),
                      QColorFromRef(kQuoteBarBack), QColorFromRef(0x3C3C3C));
    m_list.SetFixedColumns(false);
    m_header.SetAutoHeight(true);
    // The window's list font ("SkinFont" of its section), else the list keeps the one it has.
    LOGFONTW font{};
    if (m_owner && m_list.GetWidget() &&
        CSettingsStore::ReadSkinFont(BarSection(), SettingsFiles().m_desktopFile, font, LOGPIXELSY_DEFAULT))
        m_list.GetWidget()->setFont(FontFromLogFont(font));
    m_header.ReleaseFont();
    // Without an owner there is no section to read, and the list gets no row. The single item
    // carries no text of its own; the list asks for it through OnNotify.
    if (m_owner) {
        ReadColumnKeys(BarSection(), SettingsFiles().m_desktopFile);
        m_list.SetItemCount(1);
    }
    // The filter goes on the viewport because a Qt scroll area receives its mouse events there and
    // not on the outer widget.
    if (QAbstractScrollArea* area = m_list.GetScrollArea()) {
        m_dragWatch = std::make_unique<CDragWatch>(*this);
        area->viewport()->installEventFilter(m_dragWatch.get());
    }
    // The bar, and with it the window, is wide enough for the default columns' widest values.
    if (m_pWidget && ValuesWidth() > m_initialListWidth)
        m_pWidget->setMinimumWidth(m_initialWidth + ValuesWidth() - m_initialListWidth);
    // Comes after the font and the saved keys: default widths are measured in the list's font, and
    // saved widths and order are taken from the members ReadColumnKeys fills.
    ResetColumns(false);
    HideScrollBars();
}

// Follows each StretchLastColumn in this class, so the one-line list keeps its full height for the
// row.
void CQuoteDlgBar::HideScrollBars()
{
    if (QAbstractScrollArea* area = m_list.GetScrollArea()) {
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

// ------------------------------------------------------------------------------- columns

int CQuoteDlgBar::ValueWidth(int column) const
{
    // The widest values the shown columns give: a signed, extended last price, a two-sided size
    // and a volume of hundreds of millions.
    const auto& n = NumberFormat();
    // Sample values are formatted with the user's own number settings, so separators count in the
    // measured width. Columns without a sample below give 0 and leave the width to the caller.
    const QString price = n.FormatPrice(99999.99, 2);
    const QString size = FormatShareSize(999999, false, false);
    QString text;
    switch (column) {
    case ColLast: text = QStringLiteral("+ ") + price + u'*'; break;
    case ColChg: text = u'-' + n.FormatPrice(9999.99, 2); break;
    case ColBid:
    case ColAsk:
    case ColHigh:
    case ColLow: text = price; break;
    case ColSize: text = size + u'x' + size; break;
    case ColVol: text = n.FormatQuantity(999999999u); break;
    default: return 0;
    }
    const QFont font = m_list.GetWidget() ? m_list.GetWidget()->font() : QApplication::font();
    return QFontMetrics(font).horizontalAdvance(text) + 12; // the cell's margins
}

// The width between the list's left and right edges. Before the list widget exists, the width
// noted at creation stands in.
int CQuoteDlgBar::InnerListWidth() const
{
    const int listWidth = m_list.GetWidget() ? m_list.GetWidget()->width() : m_initialListWidth;
    return std::max(0, listWidth - 2 * kQuoteBarEdge);
}

// The first nine columns share the list, and the others get 0, which hides them. The corrections
// in kAdd add up to 0 and the volume column takes the remainder, so the nine fill the list exactly
// unless a value needs more room. With 600 inside, w is 66 and r is 6: the symbol gets 66, the
// last price 70, the change 62 and the volume 72.
int CQuoteDlgBar::DefaultWidth(int column) const
{
    const int inner = InnerListWidth();
    const int w = inner / 9;
    const int r = inner % 9;
    static constexpr std::array<int, 9> kAdd{0, 4, -4, -1, -1, 4, -1, -1, 0};
    // A ninth of the list each, never narrower than the column's widest value.
    if (column == ColVol) return std::max(w + r, ValueWidth(column));
    return column < 9 ? std::max({0, w + kAdd[size_t(column)], ValueWidth(column)}) : 0;
}

// The list width at which the nine default columns show their widest values, with at least 60 for
// the symbol, which has no sample value. OnInitDialog turns it into the bar's minimum: a bar of
// 600 with a list of 590 that needs 640 gets a minimum width of 650.
int CQuoteDlgBar::ValuesWidth() const
{
    int sum = 2 * kQuoteBarEdge;
    for (int i = 0; i < 9; ++i)
        sum += std::max(ValueWidth(i), i == ColSym ? 60 : 0);
    return sum;
}

// Rebuilds the columns from scratch, with the built-in order and widths when defaults is true,
// else with the saved ones where they exist.
void CQuoteDlgBar::ResetColumns(bool defaults)
{
    // While this is false, OnSize, SaveColumns and the fit message leave the columns alone, so
    // none of them works on a half-built header or stores its widths.
    m_columnsBuilt = false;
    while (m_list.GetColumnCount() > 0)
        m_list.DeleteColumn(0);
    if (defaults)
        for (int i = 0; i <= ColumnCount; ++i)
            m_order[size_t(i)] = i;
    // Saved widths count only if they were read and the window's position was saved too; otherwise
    // the default widths apply, though a saved order is still used.
    bool saved = !defaults && m_widthsRead && m_owner &&
                 Ini::ReadInt(BarSection(), QStringLiteral("WindowPosSaved"), 0, SettingsFiles().m_desktopFile) != 0;
    for (int i = 0; i < ColumnCount; ++i) {
        const int width = saved ? std::max(0, m_widths[size_t(i)]) : DefaultWidth(i);
        m_list.InsertColumn(i, ColumnTitle(i), kQuoteBarFormats[size_t(i)], width);
    }
    m_list.InsertColumn(ColFiller, QString(), LVCFMT_LEFT, FillerWidth);
    // The order names every column and the filler, so it can be set only once all of them have
    // been inserted.
    m_header.SetOrderArray(std::vector<int>(m_order.begin(), m_order.end()));
    m_columnsBuilt = true;
    m_header.StretchLastColumn();
    m_header.SetOwnerDraw(true);
    HideScrollBars();
    // Default widths are read back after the stretch, so the members hold what is on screen. Saved
    // widths stay as they were read until SaveColumns runs.
    if (!saved)
        for (int i = 0; i < ColumnCount; ++i)
            m_widths[size_t(i)] = m_list.GetColumnWidth(i);
}

void CQuoteDlgBar::SaveColumns()
{
    // Before the columns exist their widths would overwrite the ones read from the file.
    if (!m_columnsBuilt) return;
    const std::vector<int> order = m_header.GetOrderArray();
    // The copy goes into an array of fixed size, so an order of another length is ignored and the
    // previous one kept.
    if (int(order.size()) == ColumnCount + 1) std::copy(order.begin(), order.end(), m_order.begin());
    for (int i = 0; i < ColumnCount; ++i)
        m_widths[size_t(i)] = m_list.GetColumnWidth(i);
}

// A column is hidden by giving it width 0, so its index and its place in the order stay valid. A
// shown column that already has a width keeps it, and one that was hidden comes back with the
// filler's width. The stretch precedes SaveColumns so that the stored widths are the final ones.
void CQuoteDlgBar::ApplyColumnChoice(const std::array<int, ColumnCount>& shown)
{
    for (int i = 0; i < ColumnCount; ++i) {
        const int width = m_list.GetColumnWidth(i);
        if (!shown[size_t(i)])
            m_list.SetColumnWidth(i, 0);
        else if (width <= 0)
            m_list.SetColumnWidth(i, FillerWidth);
    }
    if (m_columnsBuilt) m_header.StretchLastColumn();
    HideScrollBars();
    SaveColumns();
    m_list.RedrawItems(0, 0);
}

// Before the columns are built the answer comes from the widths read from the file.
int CQuoteDlgBar::ColumnWidth(int column) const
{
    return m_columnsBuilt ? m_list.GetColumnWidth(column) : m_widths[size_t(column)];
}

namespace {
// At most the columns and the filler, separated by blanks; a value that is no number is -1.
std::vector<int> QuoteBarNumbers(const QString& text)
{
    std::vector<int> values;
    for (const QStringView part : QStringView(text).split(u' ', Qt::SkipEmptyParts)) {
        if (values.size() == size_t(CQuoteDlgBar::ColumnCount + 1)) break;
        bool ok = false;
        const int v = part.toInt(&ok);
        // The -1 keeps the later values at their positions. ParseColumnWidths turns it into 0,
        // while ParseColumnOrder rejects the whole text because of it.
        values.push_back(ok ? v : -1);
    }
    return values;
}
} // namespace

// "60 x 45" gives 60, 0 and 45, and 0 for the columns after them. An empty text returns false and
// leaves the widths untouched.
bool CQuoteDlgBar::ParseColumnWidths(const QString& text, ColumnWidthArray& widths)
{
    const std::vector<int> values = QuoteBarNumbers(text);
    if (values.empty()) return false;
    for (int i = 0; i < ColumnCount; ++i)
        widths[size_t(i)] = i < int(values.size()) ? std::max(0, values[size_t(i)]) : 0;
    return true;
}

// Accepts only a full permutation of the columns and the filler. A short text is completed with
// each missing position's own index: "1 0" becomes 1, 0, 2, 3 and so on, but "2 0" fails, because
// position 2 would then repeat column 2.
bool CQuoteDlgBar::ParseColumnOrder(const QString& text, ColumnOrderArray& order)
{
    const std::vector<int> values = QuoteBarNumbers(text);
    if (values.empty()) return false;
    ColumnOrderArray next{};
    std::array<bool, ColumnCount + 1> seen{};
    for (int i = 0; i <= ColumnCount; ++i) {
        const int v = i < int(values.size()) ? values[size_t(i)] : i;
        if (v < 0 || v > ColumnCount || seen[size_t(v)]) return false;
        seen[size_t(v)] = true;
        next[size_t(i)] = v;
    }
    // Assigned only once every position has passed, so a bad text leaves the caller's order as it
    // was.
    order = next;
    return true;
}

// A failed read of either key is no error: the members keep their values. m_widthsRead is what
// later lets ResetColumns use the widths.
void CQuoteDlgBar::ReadColumnKeys(const QString& section, const QString& file)
{
    if (ParseColumnWidths(Ini::ReadString(section, QStringLiteral("ColWidths"), {}, file), m_widths))
        m_widthsRead = true;
    ParseColumnOrder(Ini::ReadString(section, QStringLiteral("Columns"), {}, file), m_order);
}

// Writes the members and not the list's present state, so SaveColumns has to run first for the
// user's latest changes to be kept. The order's last position is not written; when the filler
// stands there, ParseColumnOrder puts it back on reading.
void CQuoteDlgBar::WriteColumnKeys(const QString& section, const QString& file) const
{
    QString order, widths;
    for (int i = 0; i < ColumnCount; ++i) {
        if (m_order[size_t(i)] >= 0)
            order += (order.isEmpty() ? QString() : QStringLiteral(" ")) + QString::number(m_order[size_t(i)]);
        widths += (i ? QStringLiteral(" ") : QString()) + QString::number(m_widths[size_t(i)]);
    }
    Ini::WriteString(section, QStringLiteral("Columns"), order, file);
    Ini::WriteString(section, QStringLiteral("ColWidths"), widths, file);
}

void CQuoteDlgBar::OnSize(UINT nType, int cx, int cy)
{
    CDialogBar::OnSize(nType, cx, cy);
    // Sizes can arrive before OnInitDialog has noted the initial widths, and there is nothing to
    // measure against until then.
    if (!m_list.GetWidget() || m_initialWidth <= 0) return;
    QWidget* list = m_list.GetWidget();
    // With a bar of 600 and a list of 590 at the start, a bar of 800 gives a list of 790.
    const int width = std::max(0, m_initialListWidth + cx - m_initialWidth);
    list->setGeometry(list->x(), list->y(), width, list->height());
    if (m_columnsBuilt) m_header.StretchLastColumn();
    HideScrollBars();
}

bool CQuoteDlgBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COLUMNFIT) {
        if (m_columnsBuilt) {
            m_header.StretchLastColumn();
            HideScrollBars();
        }
        return true;
    }
    return CDialogBar::OnWndMsg(message, wParam, lParam, pResult);
}

// --------------------------------------------------------------------------------- texts

void CQuoteDlgBar::BuildTexts(const CSwRow& row, const TextOptions& options, Texts& out)
{
    // The code below writes only the cells that have a value, so a text left from the previous
    // quote or symbol would otherwise stay on show.
    for (QString& text : out)
        text.resize(0);
    const CQuoteInfo* q = row.m_pQuote;
    if (!q || row.m_strSymbol.isEmpty()) return;
    const int dec = options.decimals;
    out[ColSym] = row.m_strSymbol;
    // The two rights sit in different fields: trades in m_bFlags, bid and ask in m_bEntitled.
    // Cells whose right is missing stay blank.
    const bool trades = (row.m_bFlags & CSwRow::TradeEntitled) != 0;
    const bool quotes = (row.m_bEntitled & CSwRow::BidAskEntitled) != 0;
    if (trades) {
        QString& last = out[ColLast];
        QuoteBarPrice(last, q->m_LastPrice, dec);
        // The step through quint8 keeps the character between 0 and 255 even where char is signed.
        const char16_t tick = char16_t(quint8(q->m_LastTick));
        // The sign goes in front and the star for an extended-hours price behind: 12.50 on an up
        // tick becomes "+ 12.50*". Both are skipped when there is no price to attach them to.
        if (options.priceSign && !last.isEmpty() && QuoteBarIsTick(tick))
            last.prepend(tick == u'U' ? QLatin1String("+ ") : QLatin1String("- "));
        if (q->m_ExtLastPrice > 0 && !last.isEmpty()) last.append(u'*');
        // A change needs a close above 0 and a last price that is not negative. A last of 10.50
        // against a close of 10.00 gives 0.50 and 5.00 percent; without a close the change cell
        // stays blank while the percent cell shows "0.00".
        const bool hasClose = q->m_ClosePrice > 0 && q->m_LastPrice >= 0;
        const double change = hasClose ? q->m_LastPrice - q->m_ClosePrice : 0.0;
        if (hasClose) out[ColChg] = FormatPriceDecimals(change, dec, false, options.extraDecimals);
        QuoteBarPrice(out[ColHigh], q->m_HighPrice, dec);
        QuoteBarPrice(out[ColLow], q->m_LowPrice, dec);
        if (q->m_CumVolume >= 0) out[ColVol] = NumberFormat().FormatQuantity(quint32(q->m_CumVolume));
        QuoteBarPercent(out[ColPctChg], change, hasClose ? q->m_ClosePrice : 0.0);
        QuoteBarPrice(out[ColOpen], q->m_OpenPrice, dec);
        if (q->m_LastSize >= 0) out[ColLastSize] = FormatShareSize(q->m_LastSize, options.roundLots, false);
        QuoteBarPrice(out[ColClose], q->m_ClosePrice, dec);
        if (q->m_LastSize >= 0 && q->m_LastPrice >= 0)
            QuoteBarPair(out[ColTrdSz1], FormatRoundLotSize(q->m_LastSize),
                         NumberFormat().FormatPrice(q->m_LastPrice, dec), "  ");
        if (q->m_prevLastPrice > 0)
            QuoteBarPair(out[ColTrdSz2], FormatRoundLotSize(q->m_prevLastSize),
                         NumberFormat().FormatPrice(q->m_prevLastPrice, dec), "  ");
        // The same rule as for the close, measured from the open price.
        const bool hasOpen = q->m_OpenPrice > 0 && q->m_LastPrice >= 0;
        const double openChange = hasOpen ? q->m_LastPrice - q->m_OpenPrice : 0.0;
        if (hasOpen) out[ColOpnChg] = FormatPriceDecimals(openChange, dec, false, options.extraDecimals);
        QuoteBarPercent(out[ColPctOpnChg], openChange, hasOpen ? q->m_OpenPrice : 0.0);
    }
    if (quotes) {
        QuoteBarPrice(out[ColBid], q->m_BidPrice, dec);
        QuoteBarPrice(out[ColAsk], q->m_AskPrice, dec);
        // One known side is enough to show the pair; the unknown one, held as a negative size, is
        // then formatted as 0.
        if (q->m_BidSize >= 0 || q->m_AskSize >= 0)
            QuoteBarPair(out[ColSize], FormatShareSize(std::max(0, q->m_BidSize), options.roundLots, false),
                         FormatShareSize(std::max(0, q->m_AskSize), options.roundLots, false), "x");
        // Both prices have to be known. A bid above the ask gives a negative difference, which
        // QuoteBarPrice leaves blank.
        if (q->m_BidPrice >= 0 && q->m_AskPrice >= 0) QuoteBarPrice(out[ColSpread], q->m_AskPrice - q->m_BidPrice, dec);
        if (const CMdxInfo* info = row.m_pImbalance) {
            if (info->IndicatorLow > 0) out[ColOpgBid] = NumberFormat().FormatPrice(info->IndicatorLow, dec);
            if (info->IndicatorHigh > 0) out[ColOpgAsk] = NumberFormat().FormatPrice(info->IndicatorHigh, dec);
        }
        if (q->m_BidSize >= 0) out[ColBidSz] = FormatShareSize(q->m_BidSize, options.roundLots, false);
        if (q->m_AskSize >= 0) out[ColAskSz] = FormatShareSize(q->m_AskSize, options.roundLots, false);
    }
    if (trades || quotes) out[ColUpdated] = q->m_updateTime;
}

CQuoteDlgBar::TextOptions CQuoteDlgBar::Options() const
{
    TextOptions options;
    options.decimals = NumberFormat().m_numberSettings.precision;
    options.extraDecimals = NumberFormat().m_numberSettings.minPrecision;
    return options;
}

// The cells show m_texts, so a change in the quote reaches the screen as text only after this
// call. Colours are different: they are read from the row at each paint.
void CQuoteDlgBar::RefreshQuoteLine()
{
    const CSwRow* row = BarRow();
    if (!row || !IsCreated()) return;
    ++m_refreshes;
    BuildTexts(*row, Options(), m_texts);
    m_list.RedrawItems(0, 0);
}

QString CQuoteDlgBar::CellText(int column) const
{
    return column >= 0 && column < ColumnCount ? m_texts[size_t(column)] : QString();
}

// -------------------------------------------------------------------------------- colours

void CQuoteDlgBar::ApplyTick(CellColours& c, char16_t tick, int mode) const
{
    if (!QuoteBarIsTick(tick)) return;
    const bool up = tick == u'U';
    switch (mode) {
    // COLORREF keeps blue in the high byte and red in the low one, so 0x004000 is a dark green and
    // 0x000040 a dark red. Style 1 gets its frame later, from DrawFrames.
    case 1: c = {kQuoteBarWhite, COLORREF(up ? 0x004000 : 0x000040)}; break;
    case 3: c.text = BarColours()[up ? 1 : 2]; break;
    default: c = up ? CellColours{0x000000, 0x00FF00} : CellColours{kQuoteBarWhite, 0x0000FF}; break;
    }
}

bool CQuoteDlgBar::RowInactive(const CSwRow& row) const
{
    return row.IsTitle();
}

bool CQuoteDlgBar::RowMarked(const CSwRow& row) const
{
    return row.IsSpread();
}

// The tick that colours the whole line under HiliteType 2 (BasedOn); oldLine when a quote
// without an open price marks the line instead.
char16_t CQuoteDlgBar::LineTick(const QuoteBarHilite& h, bool& oldLine) const
{
    const CSwRow& row = *BarRow();
    oldLine = false;
    switch (h.basedOn) {
    case 2: {
        // With a finite highlight the tick counts only while the last price's counter runs; after
        // that the line goes back to its plain colours.
        if (h.finite && row.m_nFlashLast <= 0) return u'?';
        if (!RowMarked(row) && row.m_pQuote->m_OpenPrice <= 0) {
            oldLine = true;
            return u'?';
        }
        return char16_t(quint8(row.m_pQuote->m_LastTick));
    }
    case 3: return row.m_chChangeTick;
    case 22: return row.m_chOpenChgTick;
    default: return u'?';
    }
}

// The rules are tried from the strongest to the weakest, and the first that applies returns: a
// stale row, alerts and imbalances, the change cells' own rule, rows that take no highlight, the
// whole line under type 2, then the single cells under type 3. Moving a block changes which
// highlight wins when several are due. Without a bound row or a quote the plain colours come back.
CQuoteDlgBar::CellColours CQuoteDlgBar::CellColoursOf(int column) const
{
    const CSwRow* bound = BarRow();
    CellColours c{bound ? BarColours()[0] : kQuoteBarText, kQuoteBarBack};
    if (!bound || column == ColFiller) return c;
    const QuoteBarHilite h = BarHilite();
    const COLORREF* k = BarColours();
    const CSwRow& row = *BarRow();
    const CQuoteInfo* q = row.m_pQuote;
    if (!q) return c;
    if (SwRowPaint::IsStale(row)) return {SwRowPaint::StaleText(), kQuoteBarBack};
    const bool inactive = RowInactive(row);
    const bool marked = RowMarked(row);
    const bool textAlone = TextAloneRules();

    if (column != ColLastTrend && column != ColQuoteTrend) {
        // The order of these tests is their priority, so a running alert flash hides an imbalance.
        // The alert ends with its counter and the opening indication once there is an open price;
        // the imbalances last as long as the row reports them.
        if (h.alerts && row.m_nFlashAlert > 0) return {k[6], k[5]};
        if (h.buy && row.MocImbalance() == CSwRow::ImbalanceBuy) return {kQuoteBarWhite, k[7]};
        if (h.sell && row.MocImbalance() == CSwRow::ImbalanceSell) return {kQuoteBarWhite, k[8]};
        if (h.opgInd && row.OpeningIndicator() != 0 && q->m_OpenPrice <= 0) return {0x000000, k[11]};
        if (h.buyDay && row.IntradayImbalance() == CSwRow::ImbalanceBuy) return {kQuoteBarWhite, k[9]};
        if (h.sellDay && row.IntradayImbalance() == CSwRow::ImbalanceSell) return {kQuoteBarWhite, k[10]};
    }
    // The change cells' own rule: the text alone takes the direction's colour unless the line is
    // coloured as one (HiliteType 2).
    const auto textColour = [&](char16_t tick) {
        if (QuoteBarIsTick(tick)) c.text = k[tick == u'U' ? 1 : 2];
        return c;
    };
    if (textAlone && h.type != 2) {
        if (column == ColChg || column == ColPctChg) return textColour(row.m_chChangeTick);
        if (column == ColOpnChg || column == ColPctOpnChg) return textColour(row.m_chOpenChgTick);
    }
    if (column == ColSym && inactive) {
        // Flips the blue byte of the normal text colour to set the text apart: 0xE6E6E6 becomes
        // 0x19E6E6, a yellow.
        c.text = k[0] ^ 0xFF0000;
        return c;
    }
    if (inactive || column == ColAlerts || column == ColLastTrend || column == ColQuoteTrend) return c;

    if (h.type == 2) {
        // The counter with more time left decides between high and low: 5 against 2 shows the
        // high's colour. Equal counters, both 0 among them, leave the line to its tick.
        if (h.hiLow && row.m_nFlashHigh != row.m_nFlashLow) {
            const COLORREF extreme = row.m_nFlashHigh > row.m_nFlashLow ? k[3] : k[4];
            switch (h.mode) {
            case 3: c.text = extreme; break;
            case 1: c = {kQuoteBarWhite, 0x000000}; break;
            default: c.back = extreme; break;
            }
            return c;
        }
        bool oldLine = false;
        const char16_t tick = LineTick(h, oldLine);
        // An old line comes with the tick '?', so ApplyTick does not touch the flipped text colour
        // set here.
        if (oldLine) c.text = k[0] ^ 0xFF0000;
        ApplyTick(c, tick, h.mode);
        return c;
    }
    if (h.type != 3) return c;
    if (textAlone && column == ColSym) return h.symbol ? textColour(row.m_chChangeTick) : c;
    if (marked) return c;
    const bool finite = h.finite;
    // A case that finds nothing to highlight leaves this value, and ApplyTick then keeps the plain
    // colours.
    char16_t tick = u'?';
    switch (column) {
    case ColChg:
    case ColPctChg: tick = row.m_chChangeTick; break;
    case ColOpnChg:
    case ColPctOpnChg: tick = row.m_chOpenChgTick; break;
    case ColSym:
        if (h.symbol) tick = row.m_chChangeTick;
        break;
    case ColLast:
    case ColTrdSz1:
        // When the tick is not shown, because the setting is off or its time has run out, a row
        // without an open price still marks its last price as an old one.
        if (h.last && (!finite || row.m_nFlashLast > 0))
            tick = char16_t(quint8(q->m_LastTick));
        else if (q->m_OpenPrice <= 0)
            c.text = k[0] ^ 0xFF0000;
        break;
    case ColTrdSz2:
        // With the text-alone rules the previous trade loses its colour when the last price's
        // counter ends; without them it stays coloured even under a finite highlight.
        if (h.last && (!textAlone || !finite || row.m_nFlashLast > 0)) tick = row.m_chPrevTick;
        break;
    case ColBid:
        if (h.bidAsk && (!finite || row.m_nFlashBid > 0)) tick = char16_t(quint8(q->m_BidTick));
        break;
    case ColAsk:
        if (h.bidAsk && (!finite || row.m_nFlashAsk > 0)) tick = char16_t(quint8(q->m_AskTick));
        break;
    case ColHigh:
        // A new high or low is always timed, whatever the finite setting says, and the same holds
        // for the low below.
        if (h.hiLow && row.m_nFlashHigh > 0) tick = u'U';
        break;
    case ColLow:
        if (h.hiLow && row.m_nFlashLow > 0) tick = u'D';
        break;
    default: break;
    }
    ApplyTick(c, tick, h.mode);
    return c;
}

// ------------------------------------------------------------------------------- drawing

QRect CQuoteDlgBar::CellRect(int column, const QRect& row) const
{
    CHeaderView* h = m_header.GetHeaderView();
    // A hidden column gives an empty rectangle, which the frame drawing skips.
    if (!h || h->isSectionHidden(column) || h->sectionSize(column) <= 0) return {};
    return QRect(h->sectionViewportPosition(column), row.top(), h->sectionSize(column), row.height());
}

// The frames of Hilite style 1, drawn once the line's cells are painted.
void CQuoteDlgBar::DrawFrames(QPainter& p, const QRect& rowRect) const
{
    const QuoteBarHilite h = BarHilite();
    const CSwRow& row = *BarRow();
    const CQuoteInfo* q = row.m_pQuote;
    // The other styles colour text or background in CellColoursOf and need no frame; stale and
    // title rows take none either.
    if (h.mode != 1 || !q || RowInactive(row) || SwRowPaint::IsStale(row)) return;
    const auto frame = [&p](const QRect& r, COLORREF colour) {
        if (r.isEmpty()) return;
        p.setPen(QColorFromRef(colour));
        p.setBrush(Qt::NoBrush);
        // With a thin pen Qt draws a rectangle's right and bottom lines one pixel beyond its size,
        // so it is shrunk by one to stay inside the cell.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    };
    // Called only after QuoteBarIsTick has agreed, so whatever is not 'U' here is 'D'.
    const auto tickColour = [](char16_t tick) { return tick == u'U' ? COLORREF(0x00FF00) : COLORREF(0x0000FF); };
    if (h.type == 2) {
        CHeaderView* header = m_header.GetHeaderView();
        // The line ends where the columns end, allowing for a scrolled header, and is inset a
        // little so that its sides do not lie on the list's edge.
        const QRect line(rowRect.left() + 2, rowRect.top(),
                         (header ? header->length() - header->offset() : rowRect.width()) - 3, rowRect.height());
        if (h.hiLow && row.m_nFlashHigh != row.m_nFlashLow) {
            frame(line, row.m_nFlashHigh > row.m_nFlashLow ? BarColours()[3] : BarColours()[4]);
            return;
        }
        bool oldLine = false;
        const char16_t tick = LineTick(h, oldLine);
        if (QuoteBarIsTick(tick)) frame(line, tickColour(tick));
        return;
    }
    if (h.type != 3) return;
    const bool finite = h.finite;
    const char16_t last = char16_t(quint8(q->m_LastTick));
    if (h.last && (!finite || row.m_nFlashLast > 0) && QuoteBarIsTick(last)) {
        frame(CellRect(ColLast, rowRect), tickColour(last));
        // A spread's line gets the last price's frame and no other.
        if (RowMarked(row)) return;
        frame(CellRect(ColTrdSz1, rowRect), tickColour(last));
    }
    if (RowMarked(row)) return;
    if (h.last && (!finite || row.m_nFlashLast > 0) && QuoteBarIsTick(row.m_chPrevTick))
        frame(CellRect(ColTrdSz2, rowRect), tickColour(row.m_chPrevTick));
    const char16_t bid = char16_t(quint8(q->m_BidTick));
    const char16_t ask = char16_t(quint8(q->m_AskTick));
    if (h.bidAsk && (!finite || row.m_nFlashBid > 0) && QuoteBarIsTick(bid))
        frame(CellRect(ColBid, rowRect), tickColour(bid));
    if (h.bidAsk && (!finite || row.m_nFlashAsk > 0) && QuoteBarIsTick(ask))
        frame(CellRect(ColAsk, rowRect), tickColour(ask));
    if (h.hiLow && row.m_nFlashHigh > 0) frame(CellRect(ColHigh, rowRect), 0x00FF00);
    if (h.hiLow && row.m_nFlashLow > 0) frame(CellRect(ColLow, rowRect), 0x0000FF);
}

// The list draws in stages, and each answer asks for the next: the whole list asks for its items,
// an item for its cells. For a cell the colours are set first; the alert, trend and filler cells
// are then painted here and return CDRF_SKIPDEFAULT so that the list does not draw over them, and
// the rest are left to the list with those colours.
LRESULT CQuoteDlgBar::CustomDraw(NMLVCUSTOMDRAW& cd)
{
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) {
        ++m_paints;
        return CDRF_NOTIFYITEMDRAW;
    }
    if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        // Set as a row begins and cleared by the filler cell, so the frames are drawn once for
        // each pass over the row.
        m_frameDue = true;
        return CDRF_NOTIFYSUBITEMDRAW;
    }
    if (cd.nmcd.dwDrawStage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM) || !BarRow()) return CDRF_DODEFAULT;
    const int column = cd.iSubItem;
    const CellColours c = CellColoursOf(column);
    cd.clrText = QColorFromRef(c.text);
    cd.clrTextBk = QColorFromRef(c.back);
    QPainter* p = cd.nmcd.hdc;
    const bool hasQuote = BarRow()->m_pQuote != nullptr;
    if (!p || !hasQuote) return CDRF_DODEFAULT;
    switch (column) {
    case ColAlerts:
        p->fillRect(cd.nmcd.rc, cd.clrTextBk);
        SwRowPaint::DrawAlertIcons(*p, cd.nmcd.rc, *BarRow());
        return CDRF_SKIPDEFAULT;
    case ColLastTrend:
    case ColQuoteTrend:
        p->fillRect(cd.nmcd.rc, cd.clrTextBk);
        // Title and spread rows keep an empty trend cell; the background has been filled already.
        if (!RowInactive(*BarRow()) && !RowMarked(*BarRow()))
            SwRowPaint::DrawTrend(*p, cd.nmcd.rc, *BarRow(), column == ColQuoteTrend);
        return CDRF_SKIPDEFAULT;
    case ColFiller:
        // The filler is the last column drawn: the line's frames go over the finished cells.
        p->fillRect(cd.nmcd.rc, cd.clrTextBk);
        if (m_frameDue) {
            m_frameDue = false;
            // right() is the last pixel inside the cell, hence the + 1: a filler from 580 with a
            // width of 20 has right() 599, and the row is 600 wide.
            DrawFrames(*p, QRect(0, cd.nmcd.rc.top(), cd.nmcd.rc.right() + 1, cd.nmcd.rc.height()));
        }
        return CDRF_SKIPDEFAULT;
    default: return CDRF_DODEFAULT;
    }
}

bool CQuoteDlgBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // Notifications of other controls belong to the base class, since their lParam need not point
    // to a list structure.
    if (!hdr || hdr->idFrom != m_listId) return CDialogBar::OnNotify(wParam, lParam, pResult);
    switch (hdr->code) {
    case NM_CUSTOMDRAW: {
        const LRESULT r = CustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
        if (pResult) *pResult = r;
        return true;
    }
    case LVN_GETDISPINFO: {
        auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
        if (info->item.pszText && info->item.iItem == 0) *info->item.pszText = CellText(info->item.iSubItem);
        return true;
    }
    case NM_CLICK: {
        const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
        CHeaderView* h = m_header.GetHeaderView();
        if (nm->iItem == 0 && h) {
            // The header gives the column's own index wherever the user has dragged it. It is -1
            // beyond the last column, and such a click is ignored. The x passed on is measured
            // from the cell's left edge, which the alert icons need.
            const int column = h->logicalIndexAt(nm->ptAction.x());
            if (column >= 0) OnCellClick(column, nm->ptAction.x() - h->sectionViewportPosition(column));
        }
        return true;
    }
    default: return CDialogBar::OnNotify(wParam, lParam, pResult);
    }
}

// ---------------------------------------------------------------------------------- mouse

void CQuoteDlgBar::OnCellClick(int column, int x)
{
    CSwRow* bound = BarRow();
    if (!bound) return;
    CSwRow& row = *bound;
    const CQuoteInfo* q = row.m_pQuote;
    if (!q || row.m_strSymbol.isEmpty()) return;
    const int dec = Options().decimals;
    const auto price = [&](double value) { PutPrice(NumberFormat().FormatPrice(value, dec)); };
    const auto side = [&](UINT text) { PutSide(text); };
    switch (column) {
    case ColBid:
        price(q->m_BidPrice);
        // A click on the bid means selling: with a position of 200 the side is sell, with 0 or a
        // negative one it is short.
        side(BarPosition() < 1 ? IDS_SIDE_SHORT : IDS_SIDE_SELL);
        break;
    case ColAsk:
        price(q->m_AskPrice);
        side(IDS_SIDE_BUY);
        break;
    // The last price is taken over alone; the side stays as it is.
    case ColLast: price(q->m_LastPrice); break;
    case ColAlerts:
        // When no alert was taken nothing in the row has changed, so the repaint below is skipped.
        if (!SwAlertClick::TakeAndOpen(row, x, {OrderEntryWindowOps().IsAlternateOrigin(), true})) return;
        break;
    default: return;
    }
    MarkBarChanged();
}

bool CQuoteDlgBar::StartSymbolDrag()
{
    if (!BarRow()) return false;
    const CSwRow& row = *BarRow();
    if (!row.m_pQuote || row.m_strSymbol.isEmpty()) return false;
    CSymbolDragList list;
    list.m_symbols << row.m_strSymbol;
    const QString& second = row.m_pQuote->m_Underlying;
    // The two lists run in parallel, one second text for each symbol; a quote without an
    // underlying repeats the symbol to keep them the same length.
    list.m_secondTexts << (second.isEmpty() ? row.m_strSymbol : second);
    if (list.Encode().isEmpty()) return false;
    DoDragSymbols(this, list);
    return true;
}

// ------------------------------------------------------------------- ticks and alerts

void CQuoteDlgBar::OnTick1s()
{
    CSwRow* bound = BarRow();
    if (!bound) return;
    const QuoteBarHilite h = BarHilite();
    // The counters stand still while no setting depends on them. New highs and lows need them even
    // when the other highlights are not finite.
    if (!h.alerts && (h.type == 1 || (!h.finite && !h.hiLow))) return;
    CSwRow& row = *bound;
    bool ended = false;
    for (qint32* counter : {&row.m_nFlashLast, &row.m_nFlashBid, &row.m_nFlashAsk, &row.m_nFlashHigh, &row.m_nFlashLow,
                            &row.m_nFlashAlert}) {
        if (*counter <= 0) continue;
        // A repaint is due only when a counter reaches 0, as the colours stay the same while it
        // runs. Several ending on the same tick cause one repaint.
        if (--*counter == 0) ended = true;
    }
    if (ended) MarkBarChanged();
}

void CQuoteDlgBar::OnAlertTriggered(CAlert& alert)
{
    CSwRow* bound = BarRow();
    if (!bound) return;
    CSwRow& row = *bound;
    if (row.m_strSymbol.isEmpty() || alert.m_symbol.compare(row.m_strSymbol, Qt::CaseInsensitive) != 0) return;
    // The flag is set even with alert highlighting off, since only the flash depends on that
    // setting. The flash then lasts five calls of OnTick1s.
    row.m_bFlags |= CSwRow::CustomAlert;
    if (BarHilite().alerts) row.m_nFlashAlert = 5;
    MarkBarChanged();
}

void CQuoteDlgBar::OnExchangeAlert(CBaseMsg& msg)
{
    const auto* alert = dynamic_cast<const CAlert2Msg*>(&msg);
    if (!alert || !BarRow()) return;
    if (!OrderEntryWindowOps().IsMarketEnabled(alert->m_QuoteService)) return;
    CSwRow& row = *BarRow();
    const CQuoteInfo* q = row.m_pQuote;
    if (!q || RowInactive(row) || RowMarked(row)) return;
    if (alert->m_Symbol.compare(row.m_strSymbol, Qt::CaseInsensitive) != 0) return;
    const QString exchange = q->m_Exch ? QString(QLatin1Char(q->m_Exch)) : QString();
    // The exchanges are compared only when both are known; a message or a quote without one
    // matches on the symbol alone.
    if (!alert->m_Exch.isEmpty() && !exchange.isEmpty() && alert->m_Exch != exchange) return;
    // Looked up on the first matching message and kept in the row, where BuildTexts finds the
    // opening bid and ask. It comes before ApplyStatusUpdate so that the row has its entry, if
    // there is one, when the message is applied.
    if (!row.m_pImbalance) row.m_pImbalance = GlobalCache().FindMdxInfo(row.m_strSymbol, exchange);
    row.ApplyStatusUpdate(*alert);
    MarkBarChanged();
}
