/*
 * Runs the dialogs that maintain the stored baskets: a setup window listing the baskets and the
 * chosen basket's stocks, and child dialogs to add, edit, import and export. The dialogs build
 * their layout in memory and fill their controls in OnInitDialog; the child dialogs here close
 * with IDOK once their save, import or export step reports success. Baskets and stocks go to the
 * database through CBasketDb, while divisor and index type go to CIndexData under the basket's
 * name. The setup window ties this together through m_selBasketNum and the database numbers kept
 * as item data in its two lists.
 */
#include "addons/basket/BasketSetupDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <QVariant>
#include <QVBoxLayout>
#include <QWidget>

#include "addons/basket/AddStockDialog.h"
#include "addons/basket/IndexBaskets.h"
#include "addons/basket/ToolDialogTemplate.h"
#include "addons/common/basketdb/BasketDb.h"
#include "addons/common/basketdb/BasketLegacy.h"
#include "addons/common/basketdb/BasketText.h"
#include "addons/common/util/AddonIniFile.h"
#include "addons/common/util/AddonNumbers.h"
#include "platform/RegularFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/FileDialog.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"

namespace {

const QString SetupTitle = QStringLiteral("Hampery");

// Import Basket
constexpr int ImpName = 1501, ImpButton = 1502, ImpFile = 1503, ImpBrowse = 1504, ImpListed = 1505, ImpOtc = 1506;
// Export Basket
constexpr int ExpFile = 1511, ExpBrowse = 1512;
// Add New Basket
constexpr int AbName = 1551, AbButton = 1552, AbDivisor = 1553, AbIndex = 1554, AbSymbol = 1555, AbQty = 1556,
              AbDest = 1557, AbRows = 1558, AbRemove = 1559, AbSave = 1560;
// Edit Basket
constexpr int EbName = 1541, EbButton = 1542, EbDivisor = 1543, EbIndex = 1544, EbSave = 1545, EbCancel = 1546;
// Edit Stock
constexpr int EdSymbol = 1521, EdQty = 1522, EdDest = 1523, EdShares = 1524;
// Basket Setup
constexpr int SetBaskets = 1531, SetStocks = 1532, SetCaption = 1533, SetDeleteBasket = 1534, SetAddStock = 1535,
              SetDeleteStock = 1536, SetImport = 1537, SetExport = 1538, SetAddBasket = 1539;

// ES_AUTOHSCROLL lets a text longer than the box be typed; without it an edit control stops taking
// characters at its right edge.
constexpr quint32 SetupEditBox = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr quint32 SetupPush = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr quint32 SetupLabel = WS_CHILD | WS_VISIBLE;

// The defaults for the two destinations sit in CBS_DROPDOWN boxes, which accept typed text as well
// as a choice from the list. OnInitDialog relies on that to show a configured destination that is
// not among the entries.
CDialogTemplate ImportTemplate()
{
    CDialogTemplate t = ToolDialogTemplate("Import Basket", 232, 122);
    // An item is style, extended style, id, x, y, width, height, window class and text. Labels
    // share the id -1 because no code looks them up. A combo box's height includes its dropped
    // list, hence 80 beside 12 for an edit box.
    t.items = {
        {SetupLabel, 0, -1, 8, 10, 98, 10, "Static", "Basket Name:"},
        {SetupEditBox, 0, ImpName, 108, 8, 116, 12, "Edit", ""},
        {SetupLabel, 0, -1, 8, 26, 98, 10, "Static", "Button Name:"},
        {SetupEditBox, 0, ImpButton, 108, 24, 116, 12, "Edit", ""},
        {SetupLabel, 0, -1, 8, 42, 98, 10, "Static", "Import File:"},
        {SetupEditBox, 0, ImpFile, 108, 40, 96, 12, "Edit", ""},
        {SetupPush, 0, ImpBrowse, 206, 40, 18, 12, "Button", "..."},
        {SetupLabel, 0, -1, 8, 58, 98, 10, "Static", "Default Listed Destination:"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | WS_VSCROLL, 0, ImpListed, 108, 56, 116, 80, "ComboBox",
         ""},
        {SetupLabel, 0, -1, 8, 74, 98, 10, "Static", "Default OTC Destination:"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | WS_VSCROLL, 0, ImpOtc, 108, 72, 116, 80, "ComboBox", ""},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK, 112, 98, 54, 16, "Button", "Import"},
        {SetupPush, 0, IDCANCEL, 170, 98, 54, 16, "Button", "Cancel"},
    };
    return t;
}

CDialogTemplate ExportTemplate()
{
    CDialogTemplate t = ToolDialogTemplate("Export Basket", 250, 58);
    t.items = {
        {SetupLabel, 0, -1, 8, 10, 40, 10, "Static", "File name:"},
        {SetupEditBox, 0, ExpFile, 50, 8, 172, 12, "Edit", ""},
        {SetupPush, 0, ExpBrowse, 224, 8, 18, 12, "Button", "..."},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK, 130, 34, 54, 16, "Button", "Export"},
        {SetupPush, 0, IDCANCEL, 188, 34, 54, 16, "Button", "Cancel"},
    };
    return t;
}

// Unlike the import boxes, the destination here is a CBS_DROPDOWNLIST, so it can only be picked
// from the entries that OnInitDialog adds.
CDialogTemplate EditStockTemplate()
{
    CDialogTemplate t = ToolDialogTemplate("Edit Stock", 170, 98);
    t.items = {
        {SetupLabel, 0, -1, 8, 10, 52, 10, "Static", "Symbol:"},
        {SetupEditBox, 0, EdSymbol, 62, 8, 100, 12, "Edit", ""},
        {SetupLabel, 0, -1, 8, 26, 52, 10, "Static", "Quantity:"},
        {SetupEditBox | ES_RIGHT, 0, EdQty, 62, 24, 100, 12, "Edit", ""},
        {SetupLabel, 0, -1, 8, 42, 52, 10, "Static", "Destination:"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 0, EdDest, 62, 40, 100, 80, "ComboBox",
         ""},
        {SetupLabel, 0, -1, 8, 58, 52, 10, "Static", "Index Shares:"},
        {SetupEditBox | ES_RIGHT, 0, EdShares, 62, 56, 100, 12, "Edit", ""},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK, 50, 76, 54, 16, "Button", "Save"},
        {SetupPush, 0, IDCANCEL, 108, 76, 54, 16, "Button", "Cancel"},
    };
    return t;
}

CDialogTemplate SetupTemplate()
{
    CDialogTemplate t = ToolDialogTemplate("Basket Setup", 440, 190);
    // With LVS_SINGLESEL there is at most one selected row, so asking for the first selected item
    // finds the selection. LVS_SHOWSELALWAYS keeps it visible when the focus moves to a button.
    constexpr quint32 SetupReport =
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
    // Import and Export have no buttons here; their ids are used by the File menu that
    // BuildMenuBar adds.
    t.items = {
        {SetupLabel, 0, -1, 8, 6, 120, 10, "Static", "Available Baskets:"},
        {SetupReport, 0, SetBaskets, 8, 18, 226, 144, "SysListView32", ""},
        {WS_CHILD | WS_VISIBLE | WS_BORDER | SS_CENTER, 0, SetCaption, 242, 4, 190, 12, "Static", ""},
        {SetupReport, 0, SetStocks, 242, 18, 190, 144, "SysListView32", ""},
        {SetupPush, 0, SetAddBasket, 8, 168, 52, 16, "Button", "Add Basket"},
        {SetupPush, 0, SetDeleteBasket, 64, 168, 52, 16, "Button", "Delete Basket"},
        {SetupPush, 0, SetAddStock, 242, 168, 52, 16, "Button", "Add Stock"},
        {SetupPush, 0, SetDeleteStock, 298, 168, 52, 16, "Button", "Delete Stock"},
        {SetupPush, 0, IDCANCEL, 380, 168, 52, 16, "Button", "Close"},
    };
    return t;
}

// Whole numbers as the editors store them, typed in the user's separators: nearest, halves to even;
// nothing for no number or one beyond 32 bits.
std::optional<qint32> SetupWholeNumber(const QString& text)
{
    double v = 0;
    qint32 n = 0;
    // Going by the rounding rule above, 2.5 gives 2 and 3.5 gives 4, while 3000000000 gives
    // nothing because it exceeds 2147483647.
    if (!AddonNumbers::StrictNumber(text, &v) || !AddonNumbers::ToLong(v, &n)) return std::nullopt;
    return n;
}

} // namespace

// ---- Import Basket

CImportBasketDialog::CImportBasketDialog(CWnd* parent, CBasketDb& db, const QString& programFolder)
    : CDialog(0, parent), m_db(db), m_folder(programFolder)
{
    // The resource id passed to CDialog is 0, so the layout has to be set here, before the dialog
    // is created.
    SetTemplate(ImportTemplate());
}

bool CImportBasketDialog::OnInitDialog()
{
    // The base call comes first; the lookups below need the controls to exist.
    CDialog::OnInitDialog();
    clsIniFile ini;
    ini.SetPath(QDir(m_folder).filePath(QStringLiteral("basket.ini")));
    ini.SetSection(QStringLiteral("Import"));
    // Reads one key of the Import section. The same ini object serves both keys, so key and
    // default are set anew before each read.
    const auto read = [&ini](const char* key, const char* def) {
        ini.SetKey(QString::fromLatin1(key));
        ini.SetDefault(QString::fromLatin1(def));
        return ini.Value();
    };
    auto* listed = GetDlgItemAs<CComboBox>(ImpListed);
    auto* otc = GetDlgItemAs<CComboBox>(ImpOtc);
    const QStringList dests = m_db.EnabledDestinations();
    if (!dests.isEmpty()) {
        for (CComboBox* box : {listed, otc}) {
            box->AddString(QStringLiteral("<none>"));
            for (const QString& d : dests)
                box->AddString(d);
        }
    }
    // The text is set directly instead of selecting an entry, so the configured value appears
    // whether or not it is among the enabled destinations. Without a setting the boxes show NYSE
    // and ARCA.
    listed->SetWindowText(read("DefaultListed", "NYSE"));
    otc->SetWindowText(read("DefaultOTC", "ARCA"));
    MapCommand(ImpBrowse, [this] { Browse(); });
    return true;
}

void CImportBasketDialog::Browse()
{
    CFileDialog chooser(true, QString(), GetDlgItem(ImpFile)->GetWindowText(), 0, QString(), this);
    if (chooser.DoModal() == IDOK) GetDlgItem(ImpFile)->SetWindowText(chooser.GetPathName());
}

void CImportBasketDialog::OnOK()
{
    // A failed import leaves the dialog open with its entries, so the user can correct the box
    // that got the focus and try again.
    if (Import()) CDialog::OnOK();
}

// Checks the boxes, reads the file and hands its lines to the database, which does the actual
// import. Returns true only when a basket was stored; the refusals show their own message first.
bool CImportBasketDialog::Import()
{
    const QString caption = QStringLiteral("Basket Import Error");
    const struct {
        int box;
        const char* message;
    } required[] = {{ImpName, "Please enter a name for this basket."},
                    {ImpButton, "Please enter a button name for this basket."},
                    {ImpFile, "Please select a file to import from."}};
    // The boxes are tested in the order of the table and the first empty one ends the import, so
    // just one message appears even when all three are blank.
    for (const auto& r : required)
        if (GetDlgItem(r.box)->GetWindowText().isEmpty()) {
            ShowMessageBox(this, QString::fromLatin1(r.message), caption, MB_OK);
            GetDlgItem(r.box)->SetFocus();
            return false;
        }
    const QString path = GetDlgItem(ImpFile)->GetWindowText();
    QByteArray bytes;
    // The file is read whole, with BasketText::MaxFileBytes as the limit passed along. This
    // happens before the database is touched, so an unreadable file changes nothing there.
    if (!RegularFile::ReadAllLogged(path, bytes, BasketText::MaxFileBytes)) {
        ShowMessageBox(this, QStringLiteral("The file %1 cannot be read.").arg(path), caption, MB_OK);
        GetDlgItem(ImpFile)->SetFocus();
        return false;
    }
    const QStringList lines = BasketLegacy::Lines(bytes);
    const CBasketImport r =
        m_db.ImportBasket(GetDlgItem(ImpName)->GetWindowText(), GetDlgItem(ImpButton)->GetWindowText(), lines,
                          GetDlgItem(ImpListed)->GetWindowText(), GetDlgItem(ImpOtc)->GetWindowText());
    if (!r.ok) {
        ShowMessageBox(this, r.message, r.caption, MB_OK);
        // The caption tells the kind of failure: "Error loading basket." sends the focus to the
        // basket name, any other caption to the file box. A change to that caption in the import
        // must be made here too.
        GetDlgItem(r.caption == QLatin1String("Error loading basket.") ? ImpName : ImpFile)->SetFocus();
        return false;
    }
    m_basketNum = r.basketNum;
    // By now the basket is stored, so unknown destinations are a warning and not a failure: they
    // are listed one per line and the dialog still closes with IDOK.
    if (!r.invalidDestinations.isEmpty()) {
        QString text;
        for (const QString& d : r.invalidDestinations)
            text += d + QLatin1String("\r\n");
        ShowMessageBox(this, text, QStringLiteral("Invalid Destination"), MB_OK | MB_ICONEXCLAMATION);
    }
    return true;
}

// ---- Export Basket

CExportBasketDialog::CExportBasketDialog(CWnd* parent, const QString& programFolder, const QString& fileName,
                                         std::vector<Row> rows)
    : CDialog(0, parent), m_folder(programFolder), m_fileName(fileName), m_rows(std::move(rows))
{
    // The rows were copied in by the caller as shown on screen, so the export needs neither the
    // database nor the setup window's list.
    SetTemplate(ExportTemplate());
}

bool CExportBasketDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    GetDlgItem(ExpFile)->SetWindowText(QDir(m_folder).filePath(QStringLiteral("Baskets/") + m_fileName));
    MapCommand(ExpBrowse, [this] { Browse(); });
    return true;
}

void CExportBasketDialog::Browse()
{
    // The false asks for a save dialog. "txt" is the extension added to a name typed without one.
    CFileDialog chooser(false, QStringLiteral("txt"), QDir(m_folder).filePath(m_fileName), 0,
                        QStringLiteral("Text Files (*.txt)|*.txt||"), this);
    // The title must be set before DoModal, which shows the chooser.
    chooser.m_title = QStringLiteral("Export");
    if (chooser.DoModal() == IDOK) GetDlgItem(ExpFile)->SetWindowText(chooser.GetPathName());
}

void CExportBasketDialog::OnOK()
{
    if (Export()) CDialog::OnOK();
}

// Converts the rows, makes the default folder if that is the target, and writes the file. False
// keeps the dialog open, so another path can be tried.
bool CExportBasketDialog::Export()
{
    std::vector<BasketText::ExportRow> rows;
    // The file's numbers are locale-free: the list shows them in the user's separators.
    for (const Row& r : m_rows) {
        double quantity = 0;
        // Where the comma groups thousands, "1,000" is read as 1000 and written without the
        // separator. A quantity that is no number goes out as the text it is, so the row is not
        // lost.
        const bool number = AddonNumbers::StrictNumber(r.quantity, &quantity);
        rows.push_back({r.symbol, number ? AddonNumbers::GeneralText(quantity, QLocale::c()) : r.quantity,
                        r.destination});
    }
    const QString path = GetDlgItem(ExpFile)->GetWindowText();
    // The program's own Baskets folder is made when missing; no other folder is.
    const QString baskets = QDir(m_folder).filePath(QStringLiteral("Baskets"));
    // Both sides are made absolute before comparing, so a relative path that leads to the folder
    // counts as well. The result of mkpath is not needed, because a folder that could not be made
    // shows up as a failed write below.
    if (QFileInfo(path).absolutePath() == QFileInfo(baskets).absoluteFilePath()) QDir().mkpath(baskets);
    // Written whole or not at all: an old file of the name is replaced only by a complete one.
    if (!RegularFile::WriteAll(path, BasketText::ExportBytes(rows))) {
        ShowMessageBox(this, QStringLiteral("The file %1 cannot be written.").arg(path), QStringLiteral("Export"),
                       MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// ---- Edit Stock

CEditStockDialog::CEditStockDialog(CWnd* parent, CBasketDb& db, qint32 basketNum, Stock original)
    : CDialog(0, parent), m_db(db), m_basketNum(basketNum), m_orig(std::move(original))
{
    // m_orig keeps the values the row had when the dialog was opened. Save uses them to find the
    // record, so they must not follow the edits.
    SetTemplate(EditStockTemplate());
}

bool CEditStockDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The symbol box keeps the case rule.
    m_symbol.SubclassDlgItem(EdSymbol, this);
    auto* dest = GetDlgItemAs<CComboBox>(EdDest);
    // The destinations are taken as stored, so that the stock's own destination can be found among
    // them and selected.
    for (const QString& d : m_db.EnabledDestinationsAsStored())
        dest->AddString(d);
    dest->SetCurSel(dest->FindStringExact(-1, m_orig.destination));
    GetDlgItem(EdSymbol)->SetWindowText(m_orig.symbol);
    GetDlgItem(EdQty)->SetWindowText(QString::number(m_orig.quantity));
    GetDlgItem(EdShares)->SetWindowText(QString::number(m_orig.indexShares));
    return true;
}

void CEditStockDialog::OnOK()
{
    if (Save()) CDialog::OnOK();
}

// Validates the boxes, updates the record found by its old values and keeps the new texts for the
// caller. A missing symbol leaves the dialog open; a bad number or a failed update closes it as
// cancelled.
bool CEditStockDialog::Save()
{
    const QString symbol = GetDlgItem(EdSymbol)->GetWindowText();
    if (symbol.isEmpty()) {
        ShowMessageBox(this, QStringLiteral("Please enter symbol."), QStringLiteral("Symbol"),
                       MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // A blank number box counts as 0. The text is written back into the box, so the parsing below
    // and the text kept for the list both see the "0".
    for (int box : {EdQty, EdShares})
        if (GetDlgItem(box)->GetWindowText().isEmpty()) GetDlgItem(box)->SetWindowText(QStringLiteral("0"));
    const std::optional<qint32> quantity = SetupWholeNumber(GetDlgItem(EdQty)->GetWindowText());
    const std::optional<qint32> shares = SetupWholeNumber(GetDlgItem(EdShares)->GetWindowText());
    const QString dest = GetDlgItem(EdDest)->GetWindowText().toUpper();
    // The record is found by its basket and its old values, not by a record number, so a record
    // whose values have changed since they were listed no longer matches. The IS NULL branch is
    // needed because the setup list shows a missing share count as 0, and in SQL a comparison of
    // NULL with 0 is not true. Without valid numbers the update is not run.
    bool ok = quantity && shares &&
              m_db.Exec("UPDATE tblBasketDetails SET strSym = ?, intQty = ?, strDest = ?, nIndexShares = ? "
                        "WHERE intBasketNum = ? AND strSym = ? AND intQty = ? AND strDest = ? AND "
                        "(nIndexShares = ? OR nIndexShares IS NULL)",
                        {symbol, *quantity, dest, *shares, m_basketNum, m_orig.symbol, m_orig.quantity,
                         m_orig.destination, m_orig.indexShares});
    if (!ok) {
        ShowMessageBox(this, QStringLiteral("Changes could not be saved."), QStringLiteral("Database Error"),
                       MB_OK | MB_ICONEXCLAMATION);
        // Ends the dialog itself and returns false, so that OnOK does not go on to close it with
        // IDOK. The caller then leaves its list row as it was.
        EndDialog(IDCANCEL);
        return false;
    }
    // Kept in members because EditStock reads them after DoModal has returned, when the boxes can
    // no longer be relied on. The numbers are kept as typed: 10.5 is stored as 10 but listed as
    // 10.5, and EditStock rounds it the same way when the row is edited again.
    m_symbolText = symbol;
    m_quantityText = GetDlgItem(EdQty)->GetWindowText();
    m_destText = dest;
    m_sharesText = GetDlgItem(EdShares)->GetWindowText();
    return true;
}

// ---- Add New Basket

CAddBasketDialog::CAddBasketDialog(CWnd* parent, CBasketDb& db, IndexBaskets::CIndexData& index,
                                   std::function<void()> saved)
    : CDialog(0, parent), m_db(db), m_index(index), m_saved(std::move(saved))
{
    CDialogTemplate t = ToolDialogTemplate("Add New Basket", 230, 200);
    // IDOK belongs to the default Add button, so Enter adds a stock row instead of ending the
    // dialog. Saving therefore has an id of its own, AbSave, which OnInitDialog connects to Save.
    t.items = {
        {SetupLabel, 0, -1, 8, 10, 52, 10, "Static", "Basket Name:"},
        {SetupEditBox, 0, AbName, 62, 8, 160, 12, "Edit", ""},
        {SetupLabel, 0, -1, 8, 26, 52, 10, "Static", "Button Name:"},
        {SetupEditBox, 0, AbButton, 62, 24, 160, 12, "Edit", ""},
        {SetupLabel, 0, -1, 8, 42, 52, 10, "Static", "Divisor:"},
        {SetupEditBox, 0, AbDivisor, 62, 40, 50, 12, "Edit", "1"},
        {SetupLabel, 0, -1, 118, 42, 24, 10, "Static", "Index:"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 0, AbIndex, 144, 40, 78, 60, "ComboBox",
         ""},
        {SetupLabel, 0, -1, 8, 58, 60, 10, "Static", "Symbol"},
        {SetupLabel, 0, -1, 70, 58, 50, 10, "Static", "Quantity"},
        {SetupLabel, 0, -1, 124, 58, 60, 10, "Static", "Destination"},
        {SetupEditBox, 0, AbSymbol, 8, 70, 58, 12, "Edit", ""},
        {SetupEditBox, 0, AbQty, 70, 70, 50, 12, "Edit", ""},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | WS_VSCROLL, 0, AbDest, 124, 70, 60, 80, "ComboBox", ""},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK, 188, 69, 34, 14, "Button", "&Add"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, AbRows, 8,
         88, 214, 84, "SysListView32", ""},
        {SetupPush, 0, AbRemove, 8, 178, 70, 16, "Button", "&Remove Selected"},
        {SetupPush, 0, AbSave, 114, 178, 52, 16, "Button", "&Save"},
        {SetupPush, 0, IDCANCEL, 170, 178, 52, 16, "Button", "&Cancel"},
    };
    SetTemplate(t);
}

CListCtrl* CAddBasketDialog::Rows() const
{
    return GetDlgItemAs<CListCtrl>(AbRows);
}

bool CAddBasketDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // From here on m_symbol stands for the symbol box, and AddRow reads the symbol and sets the
    // focus through it.
    m_symbol.SubclassDlgItem(AbSymbol, this);
    auto* index = GetDlgItemAs<CComboBox>(AbIndex);
    for (const QString& type : IndexBaskets::IndexTypes())
        index->AddString(type);
    // One index type is preselected because Save takes the box's text as it stands, without a
    // check for an empty choice.
    index->SetCurSel(0);
    for (const QString& d : m_db.EnabledDestinations())
        GetDlgItemAs<CComboBox>(AbDest)->AddString(d);
    Rows()->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    Rows()->InsertColumn(0, QStringLiteral("Symbol"), LVCFMT_LEFT, 110);
    Rows()->InsertColumn(1, QStringLiteral("Quantity"), LVCFMT_RIGHT, 100);
    Rows()->InsertColumn(2, QStringLiteral("Destination"), LVCFMT_LEFT, 110);
    MapCommand(AbRemove, [this] { RemoveSelected(); });
    // The dialog ends only after a successful Save; a refused one leaves the entered rows in
    // place.
    MapCommand(AbSave, [this] {
        if (Save()) EndDialog(IDOK);
    });
    return true;
}

// Moves the three entry boxes into a new list row. Nothing reaches the database until Save, so a
// cancelled dialog leaves no trace of the rows.
bool CAddBasketDialog::AddRow()
{
    double quantity = 0;
    if (!AddonNumbers::StrictNumber(GetDlgItem(AbQty)->GetWindowText(), &quantity)) {
        ShowMessageBox(this, QStringLiteral("Please enter a valid quantity."), QStringLiteral("Invalid Quantity."),
                       MB_OKCANCEL);
        GetDlgItem(AbQty)->SetFocus();
        return false;
    }
    const QString dest = GetDlgItem(AbDest)->GetWindowText();
    if (dest.isEmpty()) {
        ShowMessageBox(this, QStringLiteral("Destination cannot be blank. Please enter a destination."),
                       QStringLiteral("Invalid Destination."), MB_OK);
        GetDlgItem(AbDest)->SetFocus();
        return false;
    }
    const int row = Rows()->InsertItem(Rows()->GetItemCount(), m_symbol.GetWindowText());
    // The list keeps the quantity as typed, and the parsed value is dropped after the check. Save
    // parses the text again, which succeeds because no other text gets into this column.
    Rows()->SetItemText(row, 1, GetDlgItem(AbQty)->GetWindowText());
    Rows()->SetItemText(row, 2, dest.toUpper());
    for (int id : {AbSymbol, AbQty, AbDest})
        GetDlgItem(id)->SetWindowText(QString());
    // With the boxes cleared and the focus back on the symbol, the next stock can be typed
    // straight away.
    m_symbol.SetFocus();
    return true;
}

void CAddBasketDialog::RemoveSelected()
{
    const int row = Rows()->GetNextItem(-1, LVNI_SELECTED);
    // Without a selection the index is negative and nothing is removed.
    if (row >= 0) Rows()->DeleteItem(row);
}

// Checks name, button and divisor, then stores the basket and its stocks in one transaction, and
// last the index data. The order matters: the checks come before any write, and the index data is
// set only for a basket that was really stored.
bool CAddBasketDialog::Save()
{
    const QString name = GetDlgItem(AbName)->GetWindowText();
    const QString button = GetDlgItem(AbButton)->GetWindowText();
    // Shows the message, moves the focus to the box at fault and returns false, so each check
    // below can refuse and leave in a single return.
    const auto refuse = [this](int box, const QString& text, const char* caption) {
        ShowMessageBox(this, text, QString::fromLatin1(caption), MB_OK);
        GetDlgItem(box)->SetFocus();
        return false;
    };
    if (name.isEmpty()) return refuse(AbName, QStringLiteral("Please type a basket name."), "Missing Basket Name");
    if (button.isEmpty()) return refuse(AbButton, QStringLiteral("Please type a button name."), "Missing Button Name");
    // A number of 0 or more means the name is taken. Names have to be unique here because the new
    // basket's number is looked up by name after the insert, and the index data is kept by name
    // too.
    if (m_db.BasketNumber(name) >= 0)
        return refuse(AbName,
                      QStringLiteral("There is an existing basket with this name.\r\n"
                                     "Please choose a different basket name."),
                      "Error loading basket.");
    const QString divisorText = GetDlgItem(AbDivisor)->GetWindowText();
    double divisor = 1;
    // A blank box or exactly "0" means the divisor 1 set above. Other spellings of zero are
    // refused: "0.0" parses to 0 and brings up the message.
    if (!divisorText.isEmpty() && divisorText != QLatin1String("0") &&
        (!AddonNumbers::StrictNumber(divisorText, &divisor) || divisor == 0))
        return refuse(AbDivisor, QStringLiteral("Please enter a number for the divisor."), "Divisor");
    CAddonError error;
    // One transaction covers the basket and its stocks, so they are stored as a unit. A failing
    // step returns false at once, which skips the remaining inserts and leaves its reason in error
    // for the message below.
    const bool stored = m_db.Transaction(
        [&] {
            if (!m_db.Exec("INSERT INTO tblBaskets(strBasketName,strButtonName,chType) VALUES(?,?,'B')", {name, button},
                           &error))
                return false;
            // The insert does not supply the basket number, so it is read back by name within the
            // same transaction. The detail rows need it as their link to the basket.
            const qint32 num = m_db.BasketNumber(name, &error);
            if (num < 0) return false;
            for (int r = 0; r < Rows()->GetItemCount(); ++r) {
                // The number the row's quantity was taken as ("1,000" is a thousand, not 1).
                double quantity = 0;
                AddonNumbers::StrictNumber(Rows()->GetItemText(r, 1), &quantity);
                if (!m_db.Exec("INSERT INTO tblBasketDetails(intBasketNum,strSym,intQty,strDest) VALUES(?,?,?,?)",
                               {num, Rows()->GetItemText(r, 0), quantity, Rows()->GetItemText(r, 2)}, &error))
                    return false;
            }
            return true;
        },
        &error);
    if (!stored)
        return refuse(AbName, QStringLiteral("There was an error editing the basket.\r\n") + error.Text(), "Hampery");
    // An empty or "0" divisor box arrives here as 1, since the test above did not parse it and
    // left the initial value.
    m_index.SetDivisor(name, divisor);
    m_index.SetIndexType(name, GetDlgItem(AbIndex)->GetWindowText());
    // The setup window passes a reload of its basket list here. It has to come last, because the
    // reload reads the divisor and index type that were just set.
    if (m_saved) m_saved();
    return true;
}

// ---- Edit Basket

CEditBasketDialog::CEditBasketDialog(CWnd* parent, IndexBaskets::CIndexData& index, const QString& basket,
                                     const QString& button, double divisor, const QString& indexType)
    : CDialog(0, parent), m_index(index), m_basket(basket), m_button(button), m_divisor(divisor), m_type(indexType)
{
    CDialogTemplate t = ToolDialogTemplate("Edit Basket", 170, 98);
    // Name and button are disabled and only shown. The name is also the key under which Save
    // stores the divisor and index type.
    t.items = {
        {SetupLabel, 0, -1, 8, 10, 52, 10, "Static", "Basket Name:"},
        {SetupEditBox | WS_DISABLED, 0, EbName, 62, 8, 100, 12, "Edit", ""},
        {SetupLabel, 0, -1, 8, 26, 52, 10, "Static", "Button Name:"},
        {SetupEditBox | WS_DISABLED, 0, EbButton, 62, 24, 100, 12, "Edit", ""},
        {SetupLabel, 0, -1, 8, 42, 52, 10, "Static", "Divisor:"},
        {SetupEditBox, 0, EbDivisor, 62, 40, 100, 12, "Edit", ""},
        {SetupLabel, 0, -1, 8, 58, 52, 10, "Static", "Index:"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 0, EbIndex, 62, 56, 100, 60, "ComboBox",
         ""},
        // Neither a default nor a cancel button: Enter and Escape do nothing here.
        {SetupPush, 0, EbSave, 50, 76, 54, 16, "Button", "Save"},
        {SetupPush, 0, EbCancel, 108, 76, 54, 16, "Button", "Cancel"},
    };
    SetTemplate(t);
}

LRESULT CEditBasketDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The close box still closes.
    if (message == WM_CLOSE) {
        // Ending with IDCANCEL makes the caller leave its list row unchanged.
        EndDialog(IDCANCEL);
        return 0;
    }
    return CDialog::DefWindowProc(message, wParam, lParam);
}

bool CEditBasketDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* index = GetDlgItemAs<CComboBox>(EbIndex);
    for (const QString& type : IndexBaskets::IndexTypes())
        index->AddString(type);
    // The entries must be added before this search, which looks for the type the basket has now.
    index->SetCurSel(index->FindStringExact(-1, m_type));
    GetDlgItem(EbName)->SetWindowText(m_basket);
    GetDlgItem(EbButton)->SetWindowText(m_button);
    GetDlgItem(EbDivisor)->SetWindowText(AddonNumbers::GeneralText(m_divisor));
    GetDlgItem(EbDivisor)->SetFocus();
    // Selecting the whole text lets the first typed character replace the old divisor.
    GetDlgItemAs<CEdit>(EbDivisor)->SetSel(0, -1);
    MapCommand(EbSave, [this] {
        if (Save()) EndDialog(IDOK);
    });
    MapCommand(EbCancel, [this] { EndDialog(IDCANCEL); });
    // False tells the dialog code that the focus has been set here; true would let it move the
    // focus to the first control.
    return false;
}

// Stores the divisor and index type in the index data under the basket's name; the database is not
// involved. False leaves the dialog open on the divisor box.
bool CEditBasketDialog::Save()
{
    CWnd* box = GetDlgItem(EbDivisor);
    // Blank and "0" become a visible "1". As in the add dialog, "0.0" is not caught here and is
    // refused by the test for zero below.
    if (box->GetWindowText().isEmpty() || box->GetWindowText() == QLatin1String("0"))
        box->SetWindowText(QStringLiteral("1"));
    double divisor = 0;
    if (!AddonNumbers::StrictNumber(box->GetWindowText(), &divisor) || divisor == 0) {
        ShowMessageBox(this, QStringLiteral("Please enter a number for the divisor."), QStringLiteral("Divisor"),
                       MB_OK | MB_ICONEXCLAMATION);
        box->SetFocus();
        return false;
    }
    // The members are updated as well as the index data, because EditBasket reads them to refresh
    // its row after the dialog has closed.
    m_divisor = divisor;
    m_type = GetDlgItem(EbIndex)->GetWindowText();
    m_index.SetDivisor(m_basket, m_divisor);
    m_index.SetIndexType(m_basket, m_type);
    return true;
}

// ---- Basket Setup

CBasketSetupDialog::CBasketSetupDialog(CWnd* parent, CBasketDb& db, IndexBaskets::CIndexData& index,
                                       const QString& programFolder, std::function<void()> closed)
    : CDialog(0, parent), m_db(db), m_index(index), m_folder(programFolder), m_closed(std::move(closed))
{
    SetTemplate(SetupTemplate());
}

CListCtrl* CBasketSetupDialog::Baskets() const
{
    return GetDlgItemAs<CListCtrl>(SetBaskets);
}

CListCtrl* CBasketSetupDialog::Stocks() const
{
    return GetDlgItemAs<CListCtrl>(SetStocks);
}

// Sets up the columns, connects the controls, adds the menu bar and loads the baskets last. The
// loading has to wait for the columns, since it fills cells in all five of them and, through
// SelectBasket, the stock list too.
bool CBasketSetupDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The check boxes show which baskets are marked for a button. They are loaded from onButton
    // and written back in Close.
    Baskets()->SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    Stocks()->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    int col = 0;
    for (const auto& [heading, width] :
         {std::pair{"Basket", 110}, {"Button", 60}, {"Type", 34}, {"Divisor", 50}, {"Index", 112}})
        Baskets()->InsertColumn(col++, QString::fromLatin1(heading), LVCFMT_LEFT, width);
    col = 0;
    for (const auto& [heading, width] :
         {std::pair{"Symbol", 60}, {"Qty", 56}, {"Destination", 76}, {"Index Shares", 96}}) {
        // Columns 0 and 2 hold text and align left; the quantity and share columns align right.
        Stocks()->InsertColumn(col, QString::fromLatin1(heading), col == 0 || col == 2 ? LVCFMT_LEFT : LVCFMT_RIGHT,
                               width);
        ++col;
    }
    // The handler asks for the selected row instead of using the click's data. A click that leaves
    // nothing selected gives a negative row, which SelectBasket ignores.
    MapNotifyMsg(SetBaskets, NM_CLICK,
                 [this](NMHDR*, LRESULT*) { SelectBasket(Baskets()->GetNextItem(-1, LVNI_SELECTED)); });
    MapNotifyMsg(SetStocks, NM_DBLCLK, [this](NMHDR*, LRESULT*) { EditStock(); });
    MapNotifyMsg(SetBaskets, NM_DBLCLK, [this](NMHDR*, LRESULT*) { EditBasket(); });
    MapCommand(SetDeleteBasket, [this] { DeleteBasket(); });
    MapCommand(SetAddStock, [this] { AddStock(); });
    MapCommand(SetDeleteStock, [this] { DeleteStock(); });
    MapCommand(SetImport, [this] { ImportBasket(); });
    MapCommand(SetExport, [this] { ExportBasket(); });
    BuildMenuBar();
    MapCommand(SetAddBasket, [this] { AddBasket(); });
    LoadBasketList();
    return true;
}

// Builds the File menu and makes room for it above the controls. It must run once and after the
// controls exist, because each run would shift them down and enlarge the window again.
void CBasketSetupDialog::BuildMenuBar()
{
    QWidget* self = GetWidget();
    if (!self) return;
    CMenu bar;
    bar.CreateMenu();
    {
        CMenu file; // the bar takes its popup over
        file.CreatePopupMenu();
        file.AppendMenu(MF_STRING, SetImport, QStringLiteral("&Import Basket..."));
        file.AppendMenu(MF_STRING, SetExport, QStringLiteral("&Export Basket..."));
        bar.AppendMenu(MF_POPUP, UINT_PTR(&file), QStringLiteral("&File"));
    }
    // Detach takes the menu bar out of bar, which would otherwise still own it at the end of this
    // function. The setParent call below then ties its lifetime to the dialog's widget.
    auto* menuBar = qobject_cast<QMenuBar*>(bar.Detach());
    if (!menuBar) return;
    menuBar->setParent(self);
    // The controls keep their places below the bar; the window grows by its height.
    const int height = menuBar->sizeHint().height();
    // Only direct children are moved, since nested widgets follow their parent. The bar itself and
    // child windows that float on their own are left out.
    for (QWidget* child : self->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != menuBar && !child->isWindow()) child->move(child->pos() + QPoint(0, height));
    const QSize size = self->size() + QSize(0, height);
    // The fixed size goes with the absolute positions: the controls are not in any layout and
    // would not follow a resize. The layout below is there just to hold the menu bar.
    self->setFixedSize(size);
    auto* layout = new QVBoxLayout(self);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    // value returns null when the list is empty, so a bar without the File entry skips the block
    // instead of failing.
    if (QMenu* file = menuBar->actions().value(0) ? menuBar->actions().value(0)->menu() : nullptr) {
        // Export is found by its position, the second entry appended above. Adding an entry before
        // it means changing this index.
        QAction* exportItem = file->actions().value(1);
        // Export only while a basket is selected.
        QObject::connect(file, &QMenu::aboutToShow, file, [this, exportItem] {
            if (exportItem) exportItem->setEnabled(Baskets()->GetNextItem(-1, LVNI_SELECTED) >= 0);
        });
    }
}

// Rebuilds the basket list from the database and selects the first row. It runs at the start,
// after an import and after a basket was added, so an earlier selection is not kept.
void CBasketSetupDialog::LoadBasketList()
{
    CListCtrl* list = Baskets();
    list->DeleteAllItems();
    CAddonError error;
    const std::vector<CBasketRow> rows = m_db.Baskets(&error);
    // An error is reported but does not end the loading; rows that did arrive are still shown.
    if (error)
        ShowMessageBox(this, QStringLiteral("A problem occured while displaying your baskets."), SetupTitle, MB_OK);
    if (rows.empty()) return;
    for (const CBasketRow& b : rows) {
        const int row = list->InsertItem(list->GetItemCount(), b.basketName);
        list->SetItemText(row, 1, b.buttonName);
        list->SetItemText(row, 2, b.type);
        list->SetItemText(row, 3, AddonNumbers::GeneralText(m_index.Divisor(b.basketName)));
        list->SetItemText(row, 4, m_index.IndexType(b.basketName));
        // The basket number travels with its row as item data. Row indexes shift when a basket is
        // deleted, so selecting, deleting and closing use this number to reach the database
        // record.
        list->SetItemData(row, quintptr(b.basketNum));
        list->SetCheck(row, b.onButton == 1);
    }
    list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // Setting the selection in code is not a mouse click, so the NM_CLICK handler does not run and
    // the caption and stocks have to be loaded explicitly.
    SelectBasket(0);
}

// Makes the row's basket the current one: caption, m_selBasketNum and stock list change together.
// It does not highlight the row, which callers do themselves when the user has not clicked it.
void CBasketSetupDialog::SelectBasket(int row)
{
    CListCtrl* list = Baskets();
    // A row outside the list keeps the current basket as it is.
    if (row < 0 || row >= list->GetItemCount()) return;
    GetDlgItem(SetCaption)->SetWindowText(list->GetItemText(row, 0));
    m_selBasketNum = qint32(list->GetItemData(row));
    LoadBasketStocks(m_selBasketNum);
}

void CBasketSetupDialog::LoadBasketStocks(qint32 basketNum)
{
    CListCtrl* list = Stocks();
    list->DeleteAllItems();
    CAddonError error;
    const std::vector<CBasketStock> stocks = m_db.BasketStocks(basketNum, &error);
    for (const CBasketStock& s : stocks) {
        const int row = list->InsertItem(list->GetItemCount(), s.symbol);
        list->SetItemText(row, 1, AddonNumbers::GeneralText(s.quantity));
        list->SetItemText(row, 2, s.destination.toUpper());
        // A missing share count is shown as 0; the update in CEditStockDialog allows for this.
        list->SetItemText(row, 3, s.indexShares.isNull() ? QStringLiteral("0") : s.indexShares.toString());
        // DeleteStock deletes by this record number, so two rows with the same symbol stay
        // distinct.
        list->SetItemData(row, quintptr(s.recordNum));
    }
    if (error)
        ShowMessageBox(this, QStringLiteral("There was an error loading the basket.\r\n") + error.Text(),
                       QStringLiteral("Error!"), MB_OK);
}

void CBasketSetupDialog::DeleteBasket()
{
    CListCtrl* list = Baskets();
    const int row = list->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    const qint32 num = qint32(list->GetItemData(row));
    // Basket and details go in one transaction, so that no detail rows are left pointing at a
    // basket that is gone. The list is changed only after it succeeds.
    const bool deleted = m_db.Transaction([&] {
        return m_db.Exec("DELETE FROM tblBaskets WHERE intBasketNum = ?", {num}) &&
               m_db.Exec("DELETE FROM tblBasketDetails WHERE intBasketNum = ?", {num});
    });
    if (!deleted) return;
    list->DeleteItem(row);
    Stocks()->DeleteAllItems();
    GetDlgItem(SetCaption)->SetWindowText(QString());
    // 0 stands for no basket: until another is selected, DeleteStock does nothing and adding a
    // stock asks for a selection.
    m_selBasketNum = 0;
    // The row that moved up into the gap is selected next, or the new last one. Deleting row 4 of
    // five rows gives min(4, 3) = 3; deleting the only row gives -1 and ends here.
    const int next = std::min(row, list->GetItemCount() - 1);
    if (next < 0) return;
    list->SetItemState(next, LVIS_SELECTED, LVIS_SELECTED);
    SelectBasket(next);
}

void CBasketSetupDialog::DeleteStock()
{
    CListCtrl* list = Stocks();
    const int row = list->GetNextItem(-1, LVNI_SELECTED);
    if (m_selBasketNum == 0 || row < 0) return;
    // The database goes first, so a row whose deletion failed stays in the list.
    if (!m_db.Exec("DELETE FROM tblBasketDetails WHERE intRecordNum = ?", {qint32(list->GetItemData(row))})) return;
    list->DeleteItem(row);
    const int next = std::min(row, list->GetItemCount() - 1);
    if (next >= 0) list->SetItemState(next, LVIS_SELECTED, LVIS_SELECTED);
}

void CBasketSetupDialog::AddStock()
{
    const std::unique_ptr<CAddStockDialog> dialog = MakeAddStockDialog();
    if (!dialog) return;
    dialog->DoModal();
    // The rows the dialog added to the list carry no record number yet. Reading the basket again
    // supplies it, and DeleteStock needs it.
    LoadBasketStocks(m_selBasketNum);
}

// Builds the dialog without running it, with a callback that stores one stock at a time. Returns
// null after a message when no basket is selected.
std::unique_ptr<CAddStockDialog> CBasketSetupDialog::MakeAddStockDialog()
{
    if (m_selBasketNum == 0) {
        ShowMessageBox(this, QStringLiteral("Please select a basket first."), SetupTitle, MB_OK);
        return nullptr;
    }
    // The callback holds its own copy of the number, so its inserts go to the basket that was
    // selected when the dialog was made.
    const qint32 basket = m_selBasketNum;
    return std::make_unique<CAddStockDialog>(this, m_db.EnabledDestinationsAsStored(), CAddStockDialog::SetupForm{},
                           [this, basket](const QString& symbol, const QString& quantity, const QString& dest,
                                          const QString& indexShares) {
                               m_db.Exec(
                                   "INSERT INTO tblBasketDetails(intBasketNum,strSym,intQty,strDest,nIndexShares) "
                                   "VALUES(?,?,?,?,?)",
                                   {basket, symbol, SetupWholeNumber(quantity).value_or(0), dest,
                                    SetupWholeNumber(indexShares).value_or(0)});
                               // Shown at once; the list is read again when the dialog closes.
                               CListCtrl* list = Stocks();
                               const int row = list->InsertItem(list->GetItemCount(), symbol);
                               list->SetItemText(row, 1, quantity);
                               list->SetItemText(row, 2, dest);
                               list->SetItemText(row, 3, indexShares);
                           });
}

void CBasketSetupDialog::EditStock()
{
    CListCtrl* list = Stocks();
    const int row = list->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    // The values come from the list cells, and Stock takes them in the order symbol, destination,
    // quantity, shares, which differs from the column order. They become the old values by which
    // the dialog finds the record.
    CEditStockDialog::Stock s{list->GetItemText(row, 0), list->GetItemText(row, 2),
                              SetupWholeNumber(list->GetItemText(row, 1)).value_or(0),
                              SetupWholeNumber(list->GetItemText(row, 3)).value_or(0)};
    CEditStockDialog dialog(this, m_db, m_selBasketNum, s);
    if (dialog.DoModal() != IDOK) return;
    // The row is patched in place, so the selection and the scroll position survive, which a
    // reload would not keep.
    list->SetItemText(row, 0, dialog.Symbol());
    list->SetItemText(row, 1, dialog.Quantity());
    list->SetItemText(row, 2, dialog.Destination());
    list->SetItemText(row, 3, dialog.IndexShares());
}

// Opens the add window without blocking the setup window. One instance is held in m_addBasket:
// while it is visible, a second call just brings it forward with its entries. Returns null when
// the window cannot be created.
CAddBasketDialog* CBasketSetupDialog::AddBasket()
{
    if (!m_addBasket || !m_addBasket->GetWidget() || !m_addBasket->GetWidget()->isVisible()) {
        // A hidden window is destroyed and built anew, so the next basket starts with empty boxes.
        // The old window must go before its object is replaced below.
        if (m_addBasket && m_addBasket->GetSafeHwnd()) m_addBasket->DestroyWindow();
        m_addBasket = std::make_unique<CAddBasketDialog>(this, m_db, m_index, [this] { LoadBasketList(); });
        if (!m_addBasket->Create(0, this)) return nullptr;
    }
    m_addBasket->ShowWindow(SW_SHOW);
    m_addBasket->SetFocus();
    return m_addBasket.get();
}

void CBasketSetupDialog::EditBasket()
{
    CListCtrl* list = Baskets();
    const int row = list->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    double divisor = 1;
    // The divisor is taken back from the text in the list, where LoadBasketList or an earlier edit
    // put it.
    AddonNumbers::StrictNumber(list->GetItemText(row, 3), &divisor);
    CEditBasketDialog dialog(this, m_index, list->GetItemText(row, 0), list->GetItemText(row, 1), divisor,
                             list->GetItemText(row, 4));
    // The dialog has already stored the new values in the index data; the two cells below only
    // follow them.
    if (dialog.DoModal() != IDOK) return;
    list->SetItemText(row, 3, AddonNumbers::GeneralText(dialog.Divisor()));
    list->SetItemText(row, 4, dialog.IndexType());
}

void CBasketSetupDialog::ImportBasket()
{
    CImportBasketDialog dialog(this, m_db, m_folder);
    dialog.DoModal();
    // The list is read again whatever the outcome, so after a cancelled import the selection also
    // returns to the first basket.
    LoadBasketList();
}

// Gives an empty name when no basket is selected.
QString CBasketSetupDialog::ExportFileName() const
{
    const int row = Baskets()->GetNextItem(-1, LVNI_SELECTED);
    return row < 0 ? QString() : BasketText::ProposedFileName(Baskets()->GetItemText(row, 0));
}

// Takes the rows as they are listed, in list order and without the index shares. Quantities are
// still in the user's number format; Export converts them.
std::vector<CExportBasketDialog::Row> CBasketSetupDialog::ExportRows() const
{
    std::vector<CExportBasketDialog::Row> rows;
    const CListCtrl* list = Stocks();
    for (int r = 0; r < list->GetItemCount(); ++r)
        rows.push_back({list->GetItemText(r, 0), list->GetItemText(r, 1), list->GetItemText(r, 2)});
    return rows;
}

void CBasketSetupDialog::ExportBasket()
{
    // The menu greys Export out without a selection, but the command can also arrive by another
    // way, so it is tested again.
    if (Baskets()->GetNextItem(-1, LVNI_SELECTED) < 0) return;
    CExportBasketDialog dialog(this, m_folder, ExportFileName(), ExportRows());
    dialog.DoModal();
}

// Saves the check marks, ends the dialog and then tells the owner. Ticking a box writes nothing by
// itself, so the marks reach the database here.
void CBasketSetupDialog::Close()
{
    CListCtrl* list = Baskets();
    // The mark of each listed basket is written, changed or not, with 1 for checked and 0 for not.
    // One transaction keeps this from becoming a separate commit per row.
    m_db.Transaction([&] {
        for (int r = 0; r < list->GetItemCount(); ++r)
            m_db.Exec("UPDATE tblBaskets SET intOnButton = ? WHERE intBasketNum = ?",
                      {list->GetCheck(r) ? 1 : 0, qint32(list->GetItemData(r))});
        return true;
    });
    EndDialog(IDCANCEL);
    // The callback runs after the marks are stored, so an owner that reads the baskets again finds
    // the new ones.
    if (m_closed) m_closed();
}
