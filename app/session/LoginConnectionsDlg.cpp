/*
 * Sorts the login reply's servers into six lists, marks one row in each and saves the marked rows
 * as "address:port" texts. The "*" in a list's mark column is the only record of its choice: Mark
 * writes it, and MarkedRow reads it back for OnOK. Clicks and keyboard moves both end in
 * OnListClicked, which also turns the default to manual, while choosing lowest ping in the combo
 * marks all lists anew. The settings file is read in OnInitDialog and written only when OnOK has
 * passed its checks.
 */
#include "app/session/LoginConnectionsDlg.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ColumnDefs.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"

namespace {
// Ordered like ListIds without its first entry, so region i belongs to list i + 1.
const char* const kRegions[] = {"NA", "LA", "ASIA", "EUROPE", "OPT"};
// One settings key for each list, in the order of ListIds; a new list needs its entry at the same
// index in both.
const char* const kKeys[] = {"CS", "QcsNA", "QcsLA", "QcsAsia", "QcsEurope", "QcsOpt"};
const QString kSection = QStringLiteral("ConnectSelect");
constexpr int MaxStoredChoice = 511;

struct Row {
    QString ip;
    int port = 0;
    int ping = 0;
    quint32 address = 0;
};
} // namespace

CLoginConnectionsDlg::CLoginConnectionsDlg(const QList<CLoginServerItem>& servers, CWnd* pParent)
    : CDialog(TemplateId, pParent), m_servers(servers)
{
    MapNotify(IdDefault, CBN_SELCHANGE, [this] { OnDefaultChanged(); });
    for (int i = 0; i < int(ListIds.size()); ++i) {
        auto handler = [this, i](NMHDR* hdr, LRESULT*) {
            OnListClicked(i, reinterpret_cast<NMLISTVIEW*>(hdr)->iItem);
        };
        MapNotifyMsg(UINT(ListIds[size_t(i)]), NM_CLICK, handler);
        // By keys: the row that becomes the current one.
        MapNotifyMsg(UINT(ListIds[size_t(i)]), LVN_ITEMCHANGED, [handler](NMHDR* hdr, LRESULT* result) {
            // Only a row that gains the focus counts. Going from selected to selected and focused
            // passes, while a focused row that merely becomes selected is ignored.
            const auto* nm = reinterpret_cast<const NMLISTVIEW*>(hdr);
            if ((nm->uNewState & ~nm->uOldState) & LVIS_FOCUSED) handler(hdr, result);
        });
    }
}

int CLoginConnectionsDlg::ListOf(const CLoginServerItem& server)
{
    // The type is tested before the region, so a "CS" server goes to list 0 whatever its region.
    // Otherwise "EUROPE", at index 3, gives list 4.
    if (server.m_ServerType == QLatin1String("CS")) return 0;
    for (int i = 0; i < 5; ++i) {
        if (server.m_Region == QLatin1String(kRegions[i])) return i + 1;
    }
    return -1;
}

int CLoginConnectionsDlg::LowestPingRow(const QList<int>& pings)
{
    int best = -1;
    for (int i = 0; i < pings.size(); ++i) {
        const int p = pings[i];
        // Pings outside 0 to 99998 never win. For {-1, 40, 25, 25} the result is 2: the strict
        // comparison below keeps the first of the two 25s.
        if (p < 0 || p >= 99999) continue;
        if (best < 0 || p < pings[best]) best = i;
    }
    return best;
}

quint32 CLoginConnectionsDlg::AddressNumber(const QString& ip)
{
    const QStringList parts = ip.split(QLatin1Char('.'));
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | (i < parts.size() ? (parts[i].toUInt() & 0xFF) : 0);
    return value;
}

CListCtrl* CLoginConnectionsDlg::List(int list) const
{
    if (list < 0 || list >= int(ListIds.size())) return nullptr;
    return GetDlgItemAs<CListCtrl>(ListIds[size_t(list)]);
}

bool CLoginConnectionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < int(ListIds.size()); ++i) {
        CListCtrl* list = List(i);
        if (!list) continue;
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        static constexpr CColumnDef columns[] = {{ColMark, 0, 0, 0},
                                                 {ColIp, IDS_CONN_IP, 2, 0, LVCFMT_LEFT, true},
                                                 {ColPort, IDS_CONN_PORT, 1, 0, LVCFMT_RIGHT},
                                                 {ColPing, IDS_CONN_PING, 1, 0, LVCFMT_RIGHT}};
        ColumnSetup::SetUp(*list, columns, {.divisions = 4});
        list->DeleteAllItems();
    }
    if (auto* combo = GetDlgItemAs<CComboBox>(IdDefault)) {
        combo->ResetContent();
        combo->AddString(LoadResString(IDS_CONN_LOWEST_PING));
        combo->AddString(LoadResString(IDS_CONN_MANUAL));
    }

    // The rows of each list in server-list order; the marks are found in that order, then
    // every list is sorted by address.
    std::array<QList<Row>, 6> rows;
    for (const CLoginServerItem& s : m_servers) {
        const int list = ListOf(s);
        if (list < 0) continue;
        rows[size_t(list)].append(Row{s.m_Ip, s.m_Port, s.m_PingTime, AddressNumber(s.m_Ip)});
    }
    const int mode = Ini::ReadInt(kSection, QStringLiteral("Default"), 0, SettingsFile());
    // Any stored mode other than 0 or 1 leaves the combo without a selection and the lists without
    // marks, so OnOK will ask for both. A missing key reads as 0, lowest ping.
    if (auto* combo = GetDlgItemAs<CComboBox>(IdDefault)) combo->SetCurSel(mode == 0 || mode == 1 ? mode : -1);
    for (int i = 0; i < 6; ++i) {
        QList<Row>& r = rows[size_t(i)];
        int marked = -1;
        // In manual mode the lowest ping is only the fallback, kept when the stored choice is
        // empty or its server is no longer in the list.
        if (mode == DefaultLowestPing || mode == DefaultManual) {
            QList<int> pings;
            for (const Row& row : r)
                pings.append(row.ping);
            marked = LowestPingRow(pings);
        }
        if (mode == DefaultManual) {
            const QString stored =
                Ini::ReadString(kSection, QLatin1String(kKeys[i]), QString(), SettingsFile()).left(MaxStoredChoice);
            for (int k = 0; k < r.size(); ++k) {
                // The text must be built exactly as RowChoice builds it, or a saved choice would
                // not be found again.
                if (!stored.isEmpty() && QStringLiteral("%1:%2").arg(r[k].ip).arg(r[k].port) == stored) {
                    marked = k;
                    break;
                }
            }
        }
        QList<int> order;
        for (int k = 0; k < r.size(); ++k)
            order.append(k);
        // Only the indices are sorted, because marked refers to the server-list order. The stable
        // sort keeps servers with the same address but different ports in that order.
        std::stable_sort(order.begin(), order.end(),
                         [&r](int a, int b) { return r[a].address < r[b].address; });
        CListCtrl* list = List(i);
        if (!list) continue;
        int markedRow = -1;
        for (int k : order) {
            const int at = list->InsertItem(list->GetItemCount(), QString());
            list->SetItemText(at, ColIp, r[k].ip);
            list->SetItemText(at, ColPort, QString::number(r[k].port));
            list->SetItemText(at, ColPing, QString::number(r[k].ping));
            list->SetItemData(at, r[k].address);
            if (k == marked) markedRow = at;
        }
        Mark(i, markedRow);
    }
    return true;
}

// Rewrites every row, so a list has at most one mark; a row of -1 clears them all.
void CLoginConnectionsDlg::Mark(int list, int row)
{
    CListCtrl* l = List(list);
    if (!l) return;
    // Changing items can send notifications back to this dialog. While the flag is set
    // OnListClicked ignores them, so marking by program is not taken for a manual choice.
    m_bMarking = true;
    for (int r = 0; r < l->GetItemCount(); ++r) {
        const bool chosen = r == row;
        l->SetItemText(r, ColMark, chosen ? QStringLiteral("*") : QString());
        l->SetItemTextColor(r, QColorFromRef(chosen ? ChosenText : OtherText));
        l->SetItemBkColor(r, QColorFromRef(chosen ? ChosenBack : OtherBack));
    }
    // Only the mark shows the choice.
    l->SetItemState(-1, 0, LVIS_SELECTED);
    m_bMarking = false;
}

int CLoginConnectionsDlg::MarkedRow(int list) const
{
    CListCtrl* l = List(list);
    if (!l) return -1;
    for (int r = 0; r < l->GetItemCount(); ++r) {
        if (l->GetItemText(r, ColMark) == QLatin1String("*")) return r;
    }
    return -1;
}

// Works on the rows as shown, so among equal pings the lowest address wins here, whereas
// OnInitDialog takes the first in server-list order.
void CLoginConnectionsDlg::MarkLowestPings()
{
    for (int i = 0; i < int(ListIds.size()); ++i) {
        CListCtrl* l = List(i);
        if (!l) continue;
        QList<int> pings;
        for (int r = 0; r < l->GetItemCount(); ++r)
            pings.append(l->GetItemText(r, ColPing).toInt());
        Mark(i, LowestPingRow(pings));
    }
}

void CLoginConnectionsDlg::OnListClicked(int list, int row)
{
    // A click beside the rows arrives with row -1 and must not clear the mark.
    if (m_bMarking || row < 0) return;
    Mark(list, row);
    if (auto* combo = GetDlgItemAs<CComboBox>(IdDefault)) combo->SetCurSel(DefaultManual);
}

void CLoginConnectionsDlg::OnDefaultChanged()
{
    auto* combo = GetDlgItemAs<CComboBox>(IdDefault);
    // A change to manual keeps the present marks as the starting point.
    if (combo && combo->GetCurSel() == DefaultLowestPing) MarkLowestPings();
}

// Gives an empty text for row -1, so the result of MarkedRow can be passed in unchecked.
QString CLoginConnectionsDlg::RowChoice(int list, int row) const
{
    CListCtrl* l = List(list);
    if (!l || row < 0) return QString();
    return l->GetItemText(row, ColIp) + QLatin1Char(':') + l->GetItemText(row, ColPort);
}

void CLoginConnectionsDlg::OnOK()
{
    const QString caption = LoadResString(IDS_CONN_CAPTION);
    QStringList choices;
    for (int i = 0; i < int(ListIds.size()); ++i)
        choices.append(RowChoice(i, MarkedRow(i)));
    // Only the data server is compulsory; a region without a mark is saved as an empty text.
    if (choices[0].isEmpty()) {
        PlatformMessageBox(this, LoadResString(IDS_CONN_SELECT_CS), caption, MB_OK | MB_ICONWARNING);
        return;
    }
    auto* combo = GetDlgItemAs<CComboBox>(IdDefault);
    const int choice = combo ? combo->GetCurSel() : -1;
    if (choice < 0) {
        PlatformMessageBox(this, LoadResString(IDS_CONN_SELECT_DEFAULT), caption, MB_OK | MB_ICONWARNING);
        GotoDlgCtrl(combo);
        return;
    }
    // Nothing is stored before both checks have passed. The combo index is itself the saved mode,
    // so the order in which OnInitDialog adds its two strings must match Defaults.
    Ini::WriteString(kSection, QStringLiteral("Default"), QString::number(choice), SettingsFile());
    for (int i = 0; i < 6; ++i) {
        // An empty choice is written empty (a null text would delete the key).
        const QString value = choices[i].isEmpty() ? QStringLiteral("") : choices[i];
        Ini::WriteString(kSection, QLatin1String(kKeys[i]), value, SettingsFile());
    }
    m_choices = choices;
    m_nDefault = choice;
    EndDialog(IDOK);
}
