/*
 * Shows the basket window's general settings and stores them in basket.ini. OnInitDialog takes the
 * column and button flags from the window and most other values from the file, then connects the
 * controls. While the dialog is open, m_flags and m_colors hold the pending choices for the lists
 * and colour buttons; the remaining options live in their controls. Store writes everything and
 * then tells the window to apply it. Share rounding is the exception, since it reaches the window
 * as soon as an option is chosen.
 */
#include "addons/basket/GeneralSettingsDialog.h"

#include <QColorDialog>
#include <QDir>
#include <QPalette>

#include "addons/basket/BasketWindow.h"
#include "addons/basket/ToolDialogTemplate.h"
#include "addons/common/basketdb/BasketSettings.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/ListCtrl.h"

namespace {

// The ids ending in First are bases to which a list or colour index of 0 to 2 is added, and GsOnes
// to GsHundreds are likewise reached by adding 0 to 2. These runs must stay consecutive and free
// of other controls; GsDefaultColors comes directly after the three colour ids.
constexpr int GsReserve = 1801, GsReserveQty = 1802, GsConfirmSend = 1803, GsConfirmCxl = 1804, GsConfirmChg = 1805,
              GsOnes = 1806, GsTens = 1807, GsHundreds = 1808, GsBasketButtons = 1809, GsDecimals = 1810,
              GsShowInfo = 1811, GsShowAll = 1812, GsListFirst = 1820, GsSelectAllFirst = 1830, GsClearAllFirst = 1840,
              GsColorFirst = 1850, GsDefaultColors = 1853;

// The entry order is the order of the flag characters, and for the two column lists also the
// window's column order, since OnInitDialog uses one index for all of them. Reordering the names
// would attach stored flags to the wrong entries.
const char* const StockEntries[] = {"Symbol", "Bid",     "Ask",      "Last",   "Basket Qty", "Total Qty", "Destination",
                                    "Mod",    "TIF",     "Volume",   "Change", "%Change",    "Open",      "High",
                                    "Low",    "OpenChg", "%OpenChg", "Close",  "VWAP",       "Price"};
const char* const InfoEntries[] = {"Basket Number", "Basket",   "Time",       "Total Orders", "Open Orders",
                                   "Total Qty",     "Open Qty", "Filled Qty", "Total $ Bot",  "Total $ Sld",
                                   "% Filled",      "Index",    "Side"};
const char* const ButtonEntries[] = {"Buy Bid",  "Buy Ask",  "Buy Last",  "Buy MKT",  "Buy MOO",  "Buy MOC",
                                     "Sell Bid", "Sell Ask", "Sell Last", "Sell MKT", "Sell MOO", "Sell MOC",
                                     "Shrt Bid", "Shrt Ask", "Shrt Last", "Shrt MKT", "Shrt MOO", "Shrt MOC",
                                     "Buy",      "Sell",     "Short"};
// Index 0 is the stock columns, 1 the basket-order columns and 2 the optional buttons, the same
// order as in m_flags. Each name table needs at least as many entries as its count here, because
// OnInitDialog reads it up to that count.
constexpr int EntryCounts[3] = {CBasketSettings::StockColumns, CBasketSettings::BasketColumns,
                                CBasketSettings::ButtonFlags};
// Ordered buy, sell, short, to match the colour buttons counted from GsColorFirst.
const char* const ColorKeys[3] = {"BuyButtonColor", "SellButtonColor", "ShortButtonColor"};

QColor ToColor(qint32 stored)
{
    return CBasketWindow::StoredColor(stored);
}

} // namespace

CGeneralSettingsDialog::CGeneralSettingsDialog(CWnd* parent, CBasketWindow& window, const QString& programFolder)
    : CDialog(0, parent), m_window(window), m_ini(QDir(programFolder).filePath(QStringLiteral("basket.ini")))
{
    CDialogTemplate t = ToolDialogTemplate("Basket Info Columns", 524, 252);
    constexpr quint32 check = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
    constexpr quint32 group = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
    constexpr quint32 push = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    constexpr quint32 radio = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
    constexpr quint32 list = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER |
                             LVS_SINGLESEL | LVS_SHOWSELALWAYS;
    // WS_GROUP on "Ones" starts the radio group and WS_GROUP on "Show basket buttons" ends it, so
    // the three rounding options clear one another and nothing else. Moving a control between them
    // would change the group.
    t.items = {
        {group, 0, -1, 5, 5, 145, 48, "Button", "Order Attributes"},
        {check, 0, GsReserve, 11, 16, 136, 10, "Button", "Send OTC orders using reserve qty."},
        {WS_CHILD | WS_VISIBLE, 0, -1, 11, 33, 70, 10, "Static", "Quantity to display:"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, GsReserveQty, 84, 31, 60, 12, "Edit", ""},
        {group, 0, -1, 5, 57, 145, 51, "Button", "Display Confirmation"},
        {check, 0, GsConfirmSend, 11, 68, 136, 10, "Button", "Before sending basket"},
        {check, 0, GsConfirmCxl, 11, 80, 136, 10, "Button", "Before canceling basket"},
        {check, 0, GsConfirmChg, 11, 92, 136, 10, "Button", "Before changing basket"},
        {group, 0, -1, 5, 113, 145, 50, "Button", "Share Rounding"},
        {radio | WS_GROUP, 0, GsOnes, 11, 124, 100, 10, "Button", "Ones"},
        {radio, 0, GsTens, 11, 136, 100, 10, "Button", "Tens"},
        {radio, 0, GsHundreds, 11, 148, 100, 10, "Button", "Hundreds"},
        {group, 0, -1, 5, 167, 145, 31, "Button", "Basket Buttons"},
        {check | WS_GROUP, 0, GsBasketButtons, 11, 180, 136, 10, "Button", "Show basket buttons"},
        {group, 0, -1, 5, 203, 145, 43, "Button", "Quotes"},
        {WS_CHILD | WS_VISIBLE, 0, -1, 11, 220, 60, 10, "Static", "Decimal places:"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 0, GsDecimals, 74, 218, 60, 60, "ComboBox",
         ""},
        {group, 0, -1, 160, 5, 113, 193, "Button", "Basket Items Columns"},
        {list, 0, GsListFirst, 166, 16, 101, 156, "SysListView32", ""},
        {push, 0, GsSelectAllFirst, 166, 177, 49, 16, "Button", "Select All"},
        {push, 0, GsClearAllFirst, 218, 177, 49, 16, "Button", "Clear All"},
        {group, 0, -1, 283, 5, 113, 193, "Button", "Basket Info Columns"},
        {check, 0, GsShowInfo, 289, 16, 104, 10, "Button", "Display basket information"},
        {check, 0, GsShowAll, 289, 28, 104, 10, "Button", "Show all baskets"},
        {list, 0, GsListFirst + 1, 289, 41, 101, 131, "SysListView32", ""},
        {push, 0, GsSelectAllFirst + 1, 289, 177, 49, 16, "Button", "Select All"},
        {push, 0, GsClearAllFirst + 1, 341, 177, 49, 16, "Button", "Clear All"},
        {group, 0, -1, 405, 5, 113, 193, "Button", "Optional Buttons"},
        {list, 0, GsListFirst + 2, 411, 16, 101, 156, "SysListView32", ""},
        {push, 0, GsSelectAllFirst + 2, 411, 177, 49, 16, "Button", "Select All"},
        {push, 0, GsClearAllFirst + 2, 463, 177, 49, 16, "Button", "Clear All"},
        {group, 0, -1, 160, 203, 236, 43, "Button", "Order Button Colors"},
        {push, 0, GsColorFirst, 166, 219, 52, 18, "Button", "BUY..."},
        {push, 0, GsColorFirst + 1, 222, 219, 52, 18, "Button", "SELL..."},
        {push, 0, GsColorFirst + 2, 278, 219, 52, 18, "Button", "SHRT..."},
        {push, 0, GsDefaultColors, 334, 219, 56, 18, "Button", "Restore Defaults"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK, 405, 208, 113, 16, "Button", "OK"},
        {push, 0, IDCANCEL, 405, 229, 113, 16, "Button", "Cancel"},
    };
    SetTemplate(t);
}

// k must be 0 to 2; other values lead to ids outside the three lists.
CListCtrl* CGeneralSettingsDialog::List(int k) const
{
    return GetDlgItemAs<CListCtrl>(GsListFirst + k);
}

bool CGeneralSettingsDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    const auto read = [this](const char* section, const char* key, const char* def) {
        return Ini::ReadString(QString::fromLatin1(section), QString::fromLatin1(key), QString::fromLatin1(def), m_ini);
    };
    const auto setCheck = [this](int id, bool on) { GetDlgItemAs<CButton>(id)->SetCheck(on ? 1 : 0); };
    const char* const* entries[3] = {StockEntries, InfoEntries, ButtonEntries};
    // The flags come from the window rather than from the file, so the lists start from what the
    // window currently uses.
    m_flags = {m_window.ItemsColsFlags(), m_window.InfoColsFlags(), m_window.ButtonsFlags()};
    // Setting check marks can raise item-changed notifications; while m_filling is set,
    // OnListChanged ignores them and cannot overwrite m_flags with a half-filled list.
    m_filling = true;
    for (int k = 0; k < 3; ++k) {
        CListCtrl* list = List(k);
        list->SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        list->InsertColumn(0, QString(), LVCFMT_LEFT, 130);
        QString& flags = m_flags[size_t(k)];
        // Pads short flags with "0" so that flags[i] exists for each row below. A longer string is
        // not cut.
        flags = flags.leftJustified(EntryCounts[k], QLatin1Char('0'));
        // Only the two column lists have a counterpart in the window; the button list gets null
        // and relies on its flags alone.
        const CListCtrl* shown = k == 0 ? m_window.Stocks() : k == 1 ? m_window.BasketOrders() : nullptr;
        for (int i = 0; i < EntryCounts[k]; ++i) {
            list->InsertItem(i, QString::fromLatin1(entries[k][i]));
            // A column the window shows is offered checked.
            if (flags[i] != QLatin1Char('1') && shown && i < shown->GetHeaderCtrl()->GetItemCount() &&
                shown->GetColumnWidth(i) != 0)
                flags[i] = QLatin1Char('1');
            list->SetCheck(i, flags[i] == QLatin1Char('1'));
        }
        MapNotifyMsg(GsListFirst + k, LVN_ITEMCHANGED, [this, k](NMHDR* nm, LRESULT*) {
            auto* change = reinterpret_cast<NMLISTVIEW*>(nm);
            // A list view keeps the check mark in the state image bits: 0x1000 is unchecked and
            // 0x2000 checked. Their XOR is 0x3000, which the mask lets through, while a pure
            // selection or focus change gives 0 and is ignored.
            if ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) OnListChanged(k, change->iItem);
        });
        MapCommand(GsSelectAllFirst + k, [this, k] { SelectAll(k, true); });
        MapCommand(GsClearAllFirst + k, [this, k] { SelectAll(k, false); });
        MapCommand(GsColorFirst + k, [this, k] { ChooseColor(k); });
        // This also fills m_colors[k], which ChooseColor and Store read later.
        SetButtonColor(k, StoredColor(k));
    }
    m_filling = false;
    // The texts are compared exactly, so a stored value such as "50" leaves all three options
    // unchecked; Store has a fallback for that case.
    const QString rounding = read("Rounding", "ShareRounding", "1");
    setCheck(GsOnes, rounding == QLatin1String("1"));
    setCheck(GsTens, rounding == QLatin1String("10"));
    setCheck(GsHundreds, rounding == QLatin1String("100"));
    // A chosen option is the window's rounding at once.
    const int units[3] = {1, 10, 100};
    for (int i = 0; i < 3; ++i) {
        // The option read from the file is passed on as well, so opening the dialog already sets
        // the window's rounding.
        if (GetDlgItemAs<CButton>(GsOnes + i)->GetCheck() == 1) m_window.SetShareRounding(units[i]);
        // The unit is captured by value because units is a local array that is gone when a click
        // arrives.
        MapCommand(GsOnes + i, [this, unit = units[i]] { m_window.SetShareRounding(unit); });
    }
    // Only the exact text "1" checks a box. Without a stored key the confirmations, "Show all
    // baskets" and the reserve are off, while the basket information and the basket buttons are
    // on.
    setCheck(GsConfirmSend, read("Confirmation", "BeforeSending", "0") == QLatin1String("1"));
    setCheck(GsConfirmCxl, read("Confirmation", "BeforeCancel", "0") == QLatin1String("1"));
    setCheck(GsConfirmChg, read("Confirmation", "BeforeChange", "0") == QLatin1String("1"));
    setCheck(GsShowInfo, read("BasketInfo", "Display", "1") == QLatin1String("1"));
    setCheck(GsShowAll, read("BasketInfo", "ShowAll", "0") == QLatin1String("1"));
    setCheck(GsBasketButtons, read("DisplaySettings", "BasketButtons", "1") == QLatin1String("1"));
    setCheck(GsReserve, read("Reserve", "Enabled", "0") == QLatin1String("1"));
    GetDlgItem(GsReserveQty)->SetWindowText(read("Reserve", "Quantity", "1000"));
    // Sets the starting state; the GsReserve handler further down repeats the same test on each
    // click.
    GetDlgItem(GsReserveQty)->EnableWindow(GetDlgItemAs<CButton>(GsReserve)->GetCheck() == 1);
    auto* decimals = GetDlgItemAs<CComboBox>(GsDecimals);
    for (const char* d : {"2", "3", "4"})
        decimals->AddString(QString::fromLatin1(d));
    decimals->SetCurSel(decimals->FindStringExact(-1, QString::number(m_window.NumDecimals())));
    // Called once directly, because the handler mapped next runs only on a click.
    EnableBasketInfoControls();
    MapCommand(GsShowInfo, [this] { EnableBasketInfoControls(); });
    MapCommand(GsReserve,
               [this] { GetDlgItem(GsReserveQty)->EnableWindow(GetDlgItemAs<CButton>(GsReserve)->GetCheck() == 1); });
    MapCommand(GsDefaultColors, [this] { RestoreDefaultColors(); });
    // True leaves the initial focus to the dialog, as nothing here sets it.
    return true;
}

// Only the list and "Show all baskets" follow the box. The Select All and Clear All buttons of
// this list stay usable, which is why SelectAll tests whether the list is enabled.
void CGeneralSettingsDialog::EnableBasketInfoControls()
{
    const bool on = GetDlgItemAs<CButton>(GsShowInfo)->GetCheck() == 1;
    List(1)->EnableWindow(on);
    GetDlgItem(GsShowAll)->EnableWindow(on);
}

void CGeneralSettingsDialog::OnListChanged(int k, int row)
{
    // List views can report row -1 for a change to all items, so the row is checked before it is
    // used as an index into the flags.
    if (m_filling || row < 0 || row >= m_flags[size_t(k)].size()) return;
    // The new state is read back from the list, not worked out from the notification's state bits.
    m_flags[size_t(k)][row] = List(k)->GetCheck(row) ? QLatin1Char('1') : QLatin1Char('0');
}

// Three outcomes are possible. An enabled list gets both its check marks and its flags set. With
// the basket-order list off, Select All sets only the flags to ones and leaves the visible marks
// alone, and Clear All does nothing.
void CGeneralSettingsDialog::SelectAll(int k, bool check)
{
    // The basket-order columns stay as they are while their list is off; Select All still sets them.
    const bool enabled = k != 1 || List(1)->IsWindowEnabled();
    if (enabled || check) {
        // The row notifications are held back because the whole flag string is replaced in one go
        // below.
        m_filling = true;
        if (enabled)
            for (int i = 0; i < EntryCounts[k]; ++i)
                List(k)->SetCheck(i, check);
        m_filling = false;
        m_flags[size_t(k)] = QString(EntryCounts[k], check ? QLatin1Char('1') : QLatin1Char('0'));
    }
}

// m_colors keeps the number in its stored form, as Store writes it back unchanged; only the
// palette gets the converted colour.
void CGeneralSettingsDialog::SetButtonColor(int k, qint32 color)
{
    m_colors[size_t(k)] = color;
    QWidget* button = GetDlgItem(GsColorFirst + k)->GetWidget();
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, ToColor(color));
    button->setPalette(palette);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
}

// Changes the buttons and m_colors only; the file keeps its colours until Store runs.
void CGeneralSettingsDialog::RestoreDefaultColors()
{
    for (int k = 0; k < 3; ++k)
        SetButtonColor(k, CBasketSettings::ButtonFace);
}

// Reads the file, not m_colors, so it gives the last saved colour even after another one was
// picked in this dialog.
qint32 CGeneralSettingsDialog::StoredColor(int k) const
{
    // A text that is no number leaves the button face.
    bool ok = false;
    // A missing key yields the default text, which goes through the same conversion. toInt also
    // fails for numbers outside the int range, and those end at ButtonFace too.
    const qint32 stored =
        Ini::ReadString(QStringLiteral("Color"), QLatin1String(ColorKeys[k]), QStringLiteral("-2147483633"), m_ini)
            .trimmed()
            .toInt(&ok);
    return ok ? stored : CBasketSettings::ButtonFace;
}

void CGeneralSettingsDialog::ChooseColor(int k)
{
    // The picker starts from the pending colour, so a second visit continues from the last choice
    // even if it is not saved yet.
    const QColor chosen = QColorDialog::getColor(ToColor(m_colors[size_t(k)]), GetWidget());
    // Cancelled: the button keeps its colour.
    if (chosen.isValid()) TakeChosenColor(k, chosen);
}

void CGeneralSettingsDialog::TakeChosenColor(int k, const QColor& chosen)
{
    // Packs red into the lowest byte, then green, then blue. Red 255, green 128, blue 0 gives 255
    // + 128 * 256 = 33023.
    const qint32 value = qint32(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
    // Pure black packs to 0, and 0 is not taken as a choice: the button goes back to the colour
    // saved in the file.
    SetButtonColor(k, value != 0 ? value : StoredColor(k));
}

void CGeneralSettingsDialog::OnOK()
{
    // Store reads the controls, so it runs before the base class closes the dialog.
    Store();
    CDialog::OnOK();
}

void CGeneralSettingsDialog::Store()
{
    const auto write = [this](const char* section, const char* key, const QString& value) {
        Ini::WriteString(QString::fromLatin1(section), QString::fromLatin1(key), value, m_ini);
    };
    const auto flag = [this](int id) {
        return GetDlgItemAs<CButton>(id)->GetCheck() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    };
    // The flag strings come from m_flags, not from the check marks, so a Select All made while the
    // basket-order list was off is saved too.
    write("ColumnDisplay", "BasketItemsCols", m_flags[0]);
    write("ColumnDisplay", "BasketInfoCols", m_flags[1]);
    write("ButtonsDisplay", "Buttons", m_flags[2]);
    // Written as "1" on each OK, whether or not a colour was changed.
    write("Color", "ColorOrderButtons", QStringLiteral("1"));
    for (int k = 0; k < 3; ++k)
        write("Color", ColorKeys[k], QString::number(m_colors[size_t(k)]));
    // No option chosen (a stored rounding other than 1, 10, 100): the window's own is kept.
    const int rounding = flag(GsHundreds) == QLatin1String("1") ? 100
                         : flag(GsTens) == QLatin1String("1")   ? 10
                         : flag(GsOnes) == QLatin1String("1")   ? 1
                                                                : m_window.ShareRounding();
    write("Rounding", "ShareRounding", QString::number(rounding));
    write("Confirmation", "BeforeSending", flag(GsConfirmSend));
    write("Confirmation", "BeforeCancel", flag(GsConfirmCxl));
    write("Confirmation", "BeforeChange", flag(GsConfirmChg));
    write("BasketInfo", "Display", flag(GsShowInfo));
    write("BasketInfo", "ShowAll", flag(GsShowAll));
    write("DisplaySettings", "BasketButtons", flag(GsBasketButtons));
    write("Reserve", "Enabled", flag(GsReserve));
    // The text is saved even when the reserve box is off and the field disabled, so the quantity
    // is there again when the dialog is next opened.
    write("Reserve", "Quantity", GetDlgItem(GsReserveQty)->GetWindowText());
    write("Decimals", "NumDecimals", GetDlgItem(GsDecimals)->GetWindowText());
    // Comes after the last write, so the file is complete by the time the window applies the
    // settings.
    m_window.ApplyGeneralSettings();
}
