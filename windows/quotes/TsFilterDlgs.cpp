/*
 * Lets the user pick market letters from a check list and edit two plain lists, of trade-condition
 * codes and of symbols. The plain lists share control ids and the TsList helpers, which touch only
 * the dialog's controls; each dialog then makes the same change in its own data. Market letters
 * are replaced on OK, while the other two dialogs act at each click, the codes going into m_codes
 * and the symbols into the frame.
 */
#include "windows/quotes/TsFilterDlgs.h"

#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/ListBox.h"
#include "platformgui/MessageBox.h"
#include "windows/quotes/TimeSalesFrame.h"
#include "windows/quotes/TimeSalesIds.h"

using namespace TimeSalesIds;

namespace {

// The trimmed text of the list dialogs' edit box; a warning when the list box already holds it.
QString TsListNewText(CDialog* dlg, UINT onListText, UINT caption)
{
    const QString text = dlg->GetDlgItemText(IdcTsListEdit).trimmed();
    // An empty result stands for blank text and for a duplicate already reported, so callers need
    // a single test.
    if (text.isEmpty()) return {};
    CListBox* list = dlg->GetDlgItemAs<CListBox>(IdcTsListBox);
    if (list && list->FindStringExact(-1, text) >= 0) {
        ShowMessageBox(dlg, LoadResString(onListText), LoadResString(caption), MB_OK | MB_ICONWARNING);
        return {};
    }
    return text;
}

// After an entry joined the list: it is shown and the edit box's text selected for the next one.
void TsListAdded(CDialog* dlg, const QString& text)
{
    if (CListBox* list = dlg->GetDlgItemAs<CListBox>(IdcTsListBox)) list->AddString(text);
    dlg->UpdateDialogControls();
    if (auto* edit = dlg->GetDlgItemAs<CEdit>(IdcTsListEdit)) {
        edit->SetFocus();
        edit->SetSel(0, -1);
    }
}

// The selected entry's text, removed from the list box; empty without a selection.
QString TsListTakeSelected(CDialog* dlg)
{
    CListBox* list = dlg->GetDlgItemAs<CListBox>(IdcTsListBox);
    const int at = list ? list->GetCurSel() : -1;
    if (at < 0) return {};
    const QString text = list->GetText(at);
    list->DeleteString(at);
    // The selection stays in place so that Remove can be pressed repeatedly. Removing index 2 of
    // three entries leaves two, so min(2, 1) selects the new last one.
    if (list->GetCount() > 0) list->SetCurSel(std::min(at, list->GetCount() - 1));
    dlg->UpdateDialogControls();
    return text;
}

// Empties the list box itself on Yes. The caller must clear its own data when this returns true,
// or the two disagree.
bool TsListConfirmClear(CDialog* dlg, UINT question, UINT caption)
{
    if (ShowMessageBox(dlg, LoadResString(question), LoadResString(caption), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    if (CListBox* list = dlg->GetDlgItemAs<CListBox>(IdcTsListBox)) list->ResetContent();
    dlg->UpdateDialogControls();
    return true;
}

// Ties the buttons to the state of the controls, which are looked up afresh at each pass: Add
// needs text that is not blank, Remove a selection, Remove All at least one entry.
void TsListMapButtons(CDialog* dlg)
{
    dlg->MapUpdateCommandUI(IdcTsListAdd, [dlg](CCmdUI* ui) {
        ui->Enable(!dlg->GetDlgItemText(IdcTsListEdit).trimmed().isEmpty());
    });
    dlg->MapUpdateCommandUI(IdcTsListRemove, [dlg](CCmdUI* ui) {
        CListBox* list = dlg->GetDlgItemAs<CListBox>(IdcTsListBox);
        ui->Enable(list && list->GetCurSel() >= 0);
    });
    dlg->MapUpdateCommandUI(IdcTsListRemoveAll, [dlg](CCmdUI* ui) {
        CListBox* list = dlg->GetDlgItemAs<CListBox>(IdcTsListBox);
        ui->Enable(list && list->GetCount() > 0);
    });
    dlg->MapMessage(WM_KICKIDLE, [dlg](WPARAM, LPARAM) -> LRESULT {
        dlg->UpdateDialogControls();
        return 0;
    });
    // Typing and choosing do not wait for the idle pass.
    dlg->MapNotify(IdcTsListEdit, EN_CHANGE, [dlg] { dlg->UpdateDialogControls(); });
    dlg->MapNotify(IdcTsListBox, LBN_SELCHANGE, [dlg] { dlg->UpdateDialogControls(); });
}

} // namespace

// ------------------------------------------------------------------------------- Markets

CTsMarketsDlg::CTsMarketsDlg(const QString& letters, CWnd* parent) : CDialog(IddTsMarkets, parent), m_letters(letters)
{
    m_list.SubclassDlgItem(IdcTsMarketCodes, this);
    MapCommand(IdcTsSelectAll, [this] { CheckAll(true); });
    MapCommand(IdcTsClearAll, [this] { CheckAll(false); });
}

const QStringList& CTsMarketsDlg::Entries()
{
    // The letters must stay distinct, since a check is stored as the letter alone. Their order
    // here is also the order of the letters from ListLetters and OnOK.
    static const QStringList entries = {
        QStringLiteral("A - (AMEX)"),         QStringLiteral("B - (NASDAQ OMX BX)"), QStringLiteral("C - (NAT'L STOCK EXCH)"),
        QStringLiteral("D - (FINRA)"),        QStringLiteral("E - (MARKET IND)"),    QStringLiteral("H - (GEM)"),
        QStringLiteral("I - (ISE)"),          QStringLiteral("J - (EDGA)"),          QStringLiteral("K - (EDGX)"),
        QStringLiteral("M - (CHX / MIAX)"),   QStringLiteral("N - (NYSE EURONEXT)"), QStringLiteral("P - (NYSE ARCA)"),
        QStringLiteral("Q - (NASDAQ LISTED)"), QStringLiteral("S - (MPRL)"),         QStringLiteral("T - (NASDAQ OTC)"),
        QStringLiteral("U - (OTCBB)"),        QStringLiteral("V - (IEX)"),           QStringLiteral("W - (CBOE)"),
        QStringLiteral("X - (NASDAQ OMX PHLX)"), QStringLiteral("Y - (BYX)"),        QStringLiteral("Z - (BATS)")};
    return entries;
}

// Walks the entries rather than the text, so repeats collapse and unknown characters drop out:
// "ZFA Z" gives "AZ", as no entry begins with F.
QString CTsMarketsDlg::ListLetters(const QString& text)
{
    QString letters;
    for (const QString& entry : Entries())
        if (text.contains(entry.front())) letters += entry.front();
    return letters;
}

bool CTsMarketsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.ResetContent();
    for (const QString& entry : Entries()) {
        const int at = m_list.AddString(entry);
        // The index comes from AddString, so the check lands on the right row wherever the box
        // puts the entry.
        m_list.SetCheck(at, m_letters.contains(entry.front()) ? 1 : 0);
    }
    if (m_list.GetCount() > 0) m_list.SetCurSel(0);
    return true;
}

// Changes the checks only; m_letters waits for OnOK.
void CTsMarketsDlg::CheckAll(bool check)
{
    for (int i = 0; i < m_list.GetCount(); ++i)
        m_list.SetCheck(i, check ? 1 : 0);
}

void CTsMarketsDlg::OnOK()
{
    // Built from the checked rows alone, so a letter passed to the constructor that has no entry
    // is gone after OK.
    QString letters;
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (m_list.GetCheck(i) == 1) letters += m_list.GetText(i).front();
    m_letters = letters;
    CDialog::OnOK();
}

// ------------------------------------------------------------------------------- Exception Code List

CTsExceptionListDlg::CTsExceptionListDlg(const QList<int>& codes, CWnd* parent)
    : CDialog(IddTsExceptions, parent), m_codes(codes)
{
    MapCommand(IdcTsListAdd, [this] { Add(); });
    MapCommand(IdcTsListRemove, [this] { Remove(); });
    MapCommand(IdcTsListRemoveAll, [this] { RemoveAll(); });
    TsListMapButtons(this);
}

bool CTsExceptionListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CListBox* list = GetDlgItemAs<CListBox>(IdcTsListBox))
        for (int code : m_codes)
            list->AddString(QString::number(code));
    UpdateDialogControls();
    return true;
}

namespace {
// The leading digits' value, 0 without any.
int TsLeadingNumber(const QString& text)
{
    qint64 value = 0;
    for (QChar c : text) {
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value, so the number ends there.
        if (!c.isDigit() || c.unicode() > 127) break;
        // The 64-bit value has room for one more digit before the clamp, so an overlong number
        // ends at 2147483647 instead of overflowing.
        value = std::min<qint64>(value * 10 + (c.unicode() - u'0'), 2147483647);
    }
    return int(value);
}
} // namespace

void CTsExceptionListDlg::Add()
{
    const QString text = TsListNewText(this, IdsTsExceptionOnList, IdsTsExceptionCaption);
    if (text.isEmpty()) return;
    // The list box shows the text as typed while m_codes takes its leading number: "70 x" is
    // stored as 70, "x" as 0.
    m_codes.append(TsLeadingNumber(text));
    TsListAdded(this, text);
}

void CTsExceptionListDlg::Remove()
{
    const QString text = TsListTakeSelected(this);
    // Parsing the row's text again gives the number that Add stored. removeOne drops a single
    // copy, so with rows "70" and "070" one 70 remains for the other.
    if (!text.isEmpty()) m_codes.removeOne(TsLeadingNumber(text));
}

void CTsExceptionListDlg::RemoveAll()
{
    if (TsListConfirmClear(this, IdsTsRemoveAllExceptions, IdsTsRemoveAllExceptionsCaption)) m_codes.clear();
}

// ------------------------------------------------------------------------------- Symbol List

CTsSymbolListDlg::CTsSymbolListDlg(CTimeSalesFrame* frame, CWnd* parent)
    : CDialog(IddTsSymbolList, parent), m_frame(frame)
{
    MapCommand(IdcTsListAdd, [this] { Add(); });
    MapCommand(IdcTsListRemove, [this] { Remove(); });
    MapCommand(IdcTsListRemoveAll, [this] { RemoveAll(); });
    TsListMapButtons(this);
}

bool CTsSymbolListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CListBox* list = GetDlgItemAs<CListBox>(IdcTsListBox); list && m_frame)
        for (const QString& entry : m_frame->Model().ListEntries())
            list->AddString(entry);
    UpdateDialogControls();
    return true;
}

void CTsSymbolListDlg::Add()
{
    CListBox* list = GetDlgItemAs<CListBox>(IdcTsListBox);
    // Blank text is refused before the limit is tested, so it does not bring up the warning about
    // a full list.
    if (!list || !m_frame || GetDlgItemText(IdcTsListEdit).trimmed().isEmpty()) return;
    if (list->GetCount() >= CTsPrintModel::SymbolListLimit) {
        ShowMessageBox(this, LoadResString(IdsTsListFull), LoadResString(IdsTsSymbolListCaption), MB_OK | MB_ICONWARNING);
        return;
    }
    const QString text = TsListNewText(this, IdsTsSymbolOnList, IdsTsSymbolListCaption).toUpper();
    if (text.isEmpty()) return;
    // AddSymbol takes no argument; the text has to be in the frame's symbol box before the call.
    if (CComboBox* box = m_frame->SymbolBox()) box->SetWindowText(text);
    // The list box gets the entry only after the frame accepted it, so a refused symbol is not
    // shown as listed.
    if (!m_frame->AddSymbol()) return;
    TsListAdded(this, text);
}

void CTsSymbolListDlg::Remove()
{
    const QString text = TsListTakeSelected(this);
    if (!text.isEmpty() && m_frame) m_frame->RemoveSymbol(text);
}

void CTsSymbolListDlg::RemoveAll()
{
    if (TsListConfirmClear(this, IdsTsRemoveAllSymbols, IdsTsRemoveAllSymbolsCaption) && m_frame)
        m_frame->ClearSymbolList();
}
