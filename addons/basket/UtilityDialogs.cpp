#include "addons/basket/UtilityDialogs.h"

#include <QDir>
#include <QFont>
#include <QSqlQuery>
#include <QWidget>

#include "addons/basket/BasketWindow.h"
#include "addons/basket/ToolDialogTemplate.h"
#include "addons/common/basketdb/BasketDb.h"
#include "addons/common/util/AddonNumbers.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/MessageBox.h"

namespace {

const QString UtilTitle = QStringLiteral("Hampery");
constexpr int UtTest = 1601, UtCreate = 1602, UtClear = 1603, UtSeq = 1604, UtClose = 1605;
constexpr int SqNextBasket = 1611, SqSetBasket = 1612, SqSetBasketButton = 1613, SqNextTrade = 1614, SqSetTrade = 1615,
              SqSetTradeButton = 1616;
constexpr int AbTitle = 1621, AbSysInfo = 1622;

constexpr quint32 UtilPush = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr quint32 UtilGroup = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
constexpr quint32 UtilBox = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

} // namespace

// ---- sequence numbers

CSeqNumDialog::CSeqNumDialog(CWnd* parent, CBasketWindow& window, const QString& programFolder)
    : CDialog(0, parent), m_window(window), m_ini(QDir(programFolder).filePath(QStringLiteral("basket.ini")))
{
    CDialogTemplate t = ToolDialogTemplate("Reset Basket/Trade Sequence Number", 196, 150, true);
    t.items = {
        {UtilGroup, 0, -1, 6, 4, 184, 60, "Button", "Set Basket Sequence Number"},
        {WS_CHILD | WS_VISIBLE, 0, -1, 14, 18, 90, 10, "Static", "Next Basket Seq No is:"},
        {(UtilBox & ~WS_TABSTOP) | ES_READONLY, 0, SqNextBasket, 106, 16, 76, 12, "Edit", ""},
        {WS_CHILD | WS_VISIBLE, 0, -1, 14, 32, 90, 10, "Static", "Set Basket Seq No to:"},
        {UtilBox, 0, SqSetBasket, 106, 30, 76, 12, "Edit", "1"},
        {UtilPush, 0, SqSetBasketButton, 106, 45, 76, 14, "Button", "Set Basket No"},
        {UtilGroup, 0, -1, 6, 68, 184, 60, "Button", "Set Trade Sequence Number"},
        {WS_CHILD | WS_VISIBLE, 0, -1, 14, 82, 90, 10, "Static", "Next Trade Seq No is:"},
        {(UtilBox & ~WS_TABSTOP) | ES_READONLY, 0, SqNextTrade, 106, 80, 76, 12, "Edit", ""},
        {WS_CHILD | WS_VISIBLE, 0, -1, 14, 96, 90, 10, "Static", "Set Trade Seq No to:"},
        {UtilBox, 0, SqSetTrade, 106, 94, 76, 12, "Edit", "1"},
        {UtilPush, 0, SqSetTradeButton, 106, 109, 76, 14, "Button", "Set Trade No"},
        {UtilPush, 0, IDCANCEL, 136, 132, 54, 14, "Button", "Close"},
    };
    SetTemplate(t);
}

bool CSeqNumDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    GetDlgItem(SqNextBasket)
        ->SetWindowText(Ini::ReadString(QStringLiteral("Sequence"), QStringLiteral("BasketNum"), "1", m_ini));
    GetDlgItem(SqNextTrade)
        ->SetWindowText(Ini::ReadString(QStringLiteral("Sequence"), QStringLiteral("SeqNum"), "1", m_ini));
    MapCommand(SqSetBasketButton, [this] { SetBasketNo(); });
    MapCommand(SqSetTradeButton, [this] { SetTradeNo(); });
    return true;
}

bool CSeqNumDialog::SetBasketNo()
{
    return Set(true);
}

bool CSeqNumDialog::SetTradeNo()
{
    return Set(false);
}

bool CSeqNumDialog::Set(bool basket)
{
    const QString text = GetDlgItem(basket ? SqSetBasket : SqSetTrade)->GetWindowText();
    const int top = basket ? 99999 : 9999;
    bool whole = false;
    const int n = text.trimmed().toInt(&whole);
    // Stored as typed, a text that is no whole number in range would end the next settings reading.
    if (!whole || n < 1 || n > top) {
        ShowMessageBox(this, QStringLiteral("Please enter a whole number from 1 to %1.").arg(top),
                       QStringLiteral("Sequence Reset"), MB_OK);
        return false;
    }
    Ini::WriteString(QStringLiteral("Sequence"), basket ? QStringLiteral("BasketNum") : QStringLiteral("SeqNum"),
                     QString::number(n), m_ini);
    if (basket)
        m_window.SetBasketSeqNum(n);
    else
        m_window.SetTradeSeqNum(n);
    GetDlgItem(basket ? SqNextBasket : SqNextTrade)->SetWindowText(QString::number(n));
    ShowMessageBox(this,
                   (basket ? QStringLiteral("Next Basket Squence Number will be: ")
                           : QStringLiteral("Next Trade Squence Number will be: ")) +
                       QString::number(n),
                   QStringLiteral("Sequence Reset"), MB_OK);
    return true;
}

// ---- utilities

CUtilitiesDialog::CUtilitiesDialog(CWnd* parent, CBasketDb& db, CBasketWindow& window, const QString& programFolder)
    : CDialog(0, parent), m_db(db), m_window(window), m_folder(programFolder)
{
    CDialogTemplate t = ToolDialogTemplate("Basket Utilities", 132, 170, true);
    t.items = {
        {UtilGroup, 0, -1, 6, 4, 120, 58, "Button", "Database"},
        {UtilPush, 0, UtTest, 14, 16, 104, 14, "Button", "Test DB Connection"},
        {UtilPush, 0, UtCreate, 14, 31, 104, 14, "Button", "Create Initial Data"},
        {UtilPush, 0, UtClear, 14, 46, 104, 14, "Button", "Clear Trading Data"},
        {UtilGroup, 0, -1, 6, 66, 120, 30, "Button", "Sequence Numbers"},
        {UtilPush, 0, UtSeq, 14, 78, 104, 14, "Button", "Set Basket/Trade Seq."},
        {UtilGroup, 0, -1, 6, 100, 120, 30, "Button", "Trade Maintenance"},
        {UtilPush, 0, UtClose, 14, 112, 104, 14, "Button", "Mark All Orders as Closed"},
        {UtilPush, 0, IDCANCEL, 72, 150, 54, 14, "Button", "E&xit"},
    };
    SetTemplate(t);
}

bool CUtilitiesDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    MapCommand(UtTest, [this] { TestConnection(); });
    MapCommand(UtCreate, [this] { CreateInitialData(); });
    MapCommand(UtClear, [this] { ClearTradingData(); });
    MapCommand(UtSeq, [this] { OpenSeqNum(); });
    MapCommand(UtClose, [this] { MarkAllOrdersClosed(); });
    return true;
}

void CUtilitiesDialog::TestConnection()
{
    CAddonError error;
    QString version;
    bool any = false;
    m_db.Query(
        "SELECT strDbVersion FROM tblConfig ORDER BY rowid LIMIT 1", {},
        [&](const QSqlQuery& q) {
            any = true;
            version = CBasketDb::Text(q, 0);
        },
        &error);
    if (!error && !any)
        error = {3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted.")};
    if (error)
        ShowMessageBox(this, QStringLiteral("Could not connect to the database.\r\n") + error.Text(),
                       QStringLiteral("Database Error."), MB_OK);
    else
        ShowMessageBox(this, QStringLiteral("Successfully connected to database.\r\nDatabase version ") + version,
                       QStringLiteral("Database Test Successful!"), MB_OK);
}

void CUtilitiesDialog::CreateInitialData()
{
    CAddonError error;
    if (!m_db.CreateInitialData(&error))
        ShowMessageBox(this, QStringLiteral("The initial data could not be added.\r\n") + error.Text(), UtilTitle,
                       MB_OK);
}

void CUtilitiesDialog::ClearTradingData()
{
    m_window.ClearTradingData();
    ShowMessageBox(this, QStringLiteral("Trading data cleared."), UtilTitle, MB_OK);
}

void CUtilitiesDialog::MarkAllOrdersClosed()
{
    if (ShowMessageBox(this, QStringLiteral("Do you want to mark all orders closed?"), QStringLiteral("Order Maint."),
                       MB_YESNO) != IDYES)
        return;
    m_window.MarkAllOrdersClosed();
}

void CUtilitiesDialog::OpenSeqNum()
{
    if (m_seq && m_seq->GetSafeHwnd()) m_seq->DestroyWindow();
    m_seq = std::make_unique<CSeqNumDialog>(this, m_window, m_folder);
    if (!m_seq->Create(0, this)) return;
    m_seq->ShowWindow(SW_SHOW);
    m_seq->SetFocus();
}

// ---- About

CAboutDialog::CAboutDialog(CWnd* parent) : CDialog(0, parent)
{
    CDialogTemplate t = ToolDialogTemplate("About Brevant Basket Add-on", 200, 70, false);
    t.items = {
        {WS_CHILD | WS_VISIBLE, 0, AbTitle, 36, 10, 156, 18, "Static", "Brevant Basket Add-On"},
        {WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 0, -1, 8, 34, 184, 2, "Static", ""},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK, 138, 44, 54, 16, "Button", "OK"},
        {UtilPush, 0, AbSysInfo, 70, 44, 64, 16, "Button", "&System Info..."},
    };
    SetTemplate(t);
}

bool CAboutDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    QFont font = GetDlgItem(AbTitle)->GetWidget()->font();
    font.setPointSizeF(13.5);
    GetDlgItem(AbTitle)->GetWidget()->setFont(font);
    // No system information program here: say so.
    MapCommand(AbSysInfo, [this] {
        ShowMessageBox(this, QStringLiteral("System Information Is Unavailable At This Time"), UtilTitle, MB_OK);
    });
    return true;
}
