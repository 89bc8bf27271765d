// CBaseCache: the data files of the working directory (desk, local accounts, master
// groups, broker codes, symbol settings, symbol codes, spread names, order journal).
#include <QFile>
#include <algorithm>
#include <map>

#include "core/cache/AlertTextIds.h"
#include "core/cache/BaseCache.h"
#include "core/cache/BrokerCodes.h"
#include "core/cache/RecordForm.h"
#include "core/cache/SpreadInfo.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/WireFormat.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/texts/DateTexts.h"

// Loads the cache's maps from line-based files and writes them back whole. Apart from the desk
// file, which is merged into what is held, a load clears its map first, and a later line with the
// same key replaces an earlier one. Files with day-bound content start with a '~' date line that
// decides what still counts. The desk, master group and symbol files each have a flag for having
// been read in this run, which keeps an early save from wiping them. The order journal is
// separate: it is rewritten from the order maps or extended by one line per order.
const QString CBaseCache::DeskFile = QStringLiteral("$JuxDesk.dat");
const QString CBaseCache::LocalFile = QStringLiteral("$JuxLocal.dat");
const QString CBaseCache::MasterGroupsFile = QStringLiteral("$JuxMasterGroups.dat");
const QString CBaseCache::BrokerCodesFile = QStringLiteral("$JuxBrokerCodes.dat");
const QString CBaseCache::SymInfoFile = QStringLiteral("$JuxSymInfo.dat");
const QString CBaseCache::SymCodeFile = QStringLiteral("$JuxSymCode.txt");
const QString CBaseCache::SpreadsFile = QStringLiteral("$JuxSpreads.dat");
const QString CBaseCache::AlertsFile = QStringLiteral("$JuxAlerts.dat");
const QString CBaseCache::TriggerFile = QStringLiteral("$JuxTrigger.dat");

namespace {

// Serves both as the limit passed when reading and as the longest record written, so the two stay
// in step: 1023 characters are written, 1024 are left out.
constexpr int kRecordLine = 1023;
constexpr int kBrokerLine = 999;
constexpr int kGeneralLastQty = 77;

QString DayHeader()
{
    return u'~' + GetTodayYmd();
}

// A record that a reader could not take back as one line is not written.
void AppendRecord(QStringList& lines, const QString& record)
{
    if (record.size() <= kRecordLine) lines.append(record);
}

bool IsDayHeader(const QString& line)
{
    return line.startsWith(u'~');
}

bool IsToday(const QString& header)
{
    // Compares the text after the '~' with the same function that DayHeader writes from, so the
    // two must keep using one date form.
    return QStringView(header).mid(1) == GetTodayYmd();
}

} // namespace

// ---------------------------------------------------------------- start-up loads

void CBaseCache::LoadSymCodes()
{
    m_symCodes.clear();
    QStringList lines;
    if (!DataFile::ReadLines(SymCodeFile, kRecordLine, lines)) return;
    for (const QString& line : lines) {
        // Splits at the first comma only, so "ABC,1,2" gives the code "1,2" for ABC. A line with
        // no comma, nothing before it or nothing after it is skipped.
        const qsizetype comma = line.indexOf(u',');
        if (comma <= 0 || comma + 1 >= line.size()) continue;
        m_symCodes[line.left(comma)] = line.mid(comma + 1);
    }
}

// Expects the date line first, as SaveLocalAccounts writes it. If it is from another day, loading
// stops there and the map stays empty.
void CBaseCache::LoadLocalAccounts()
{
    ClearLocalAccounts();
    QStringList lines;
    if (!DataFile::ReadLines(LocalFile, kRecordLine, lines)) return;
    for (const QString& line : lines) {
        if (IsDayHeader(line)) {
            if (!IsToday(line)) return; // the peaks of an earlier day are dropped
            continue;
        }
        auto info = MakeOwned<CLocalAcctInfo>();
        info->ParseText(line);
        // The key is copied out because the record is handed over in the next call.
        const QString acct = info->m_Acct;
        m_localAccounts.insert_or_assign(acct, std::move(info));
    }
}

void CBaseCache::LoadSpreadNames()
{
    m_spreadNames.clear();
    for (const CSpreadDefinition& def : CSpreadDefinition::ReadFile(SpreadsFile))
        m_spreadNames.insert(def.name);
}

void CBaseCache::LoadBrokerCodes()
{
    m_brokerCodes.clear();
    QStringList lines;
    if (!DataFile::ReadLines(BrokerCodesFile, kBrokerLine, lines)) return;
    CBrokerCodeRow row;
    for (const QString& line : lines) {
        if (!BrokerCodes::ParseLine(line, row)) continue;
        // Exchange and code together form the key, so the same code may stand for different names
        // on different exchanges.
        m_brokerCodes[BrokerCodes::Key(row.m_exch, row.m_code)] = row.m_name;
    }
}

void CBaseCache::LoadSymInfo()
{
    // Set before the read and kept even if the read fails. A missing file thus counts as read, and
    // SaveSymInfo can then create it.
    m_symInfoRead = true;
    ClearSymInfo();
    QStringList lines;
    if (!DataFile::ReadLines(SymInfoFile, kRecordLine, lines)) return;
    for (const QString& line : lines) {
        auto info = MakeOwned<CSymInfoItem>();
        info->Parse(line);
        const QString sym = info->m_Sym;
        m_symInfo.insert_or_assign(sym, std::move(info));
    }
}

// ---------------------------------------------------------------- saves

void CBaseCache::SaveSymInfo()
{
    // An exit before the file was read keeps the file's symbols: read it under what is held.
    if (!m_symInfoRead) {
        // Nothing held means nothing to add, so the unread file is left as it is.
        if (m_symInfo.empty()) return;
        // LoadSymInfo clears the map, so the held records are set aside and then laid over the
        // file's. A symbol found in both keeps the held record; symbols found only in the file
        // survive the save.
        CTextMap<COwned<CSymInfoItem>> held;
        held.swap(m_symInfo);
        LoadSymInfo();
        for (auto& [sym, info] : held)
            m_symInfo.insert_or_assign(sym, std::move(info));
    }
    QStringList lines;
    for (const auto& [sym, info] : m_symInfo)
        AppendRecord(lines, info->Format());
    if (!DataFile::WriteLines(SymInfoFile, lines))
        m_global.GetWindowHost().ShowMessageBox(
            LoadResString(IDS_ALERT_UNABLE_TO_OPEN).replace(QLatin1String("%s"), SymInfoFile),
            NoticeIcons::Exclamation);
}

// Writes today's date first, which limits the records to a reload on the same day. A failed write
// is only logged, without a message box.
void CBaseCache::SaveLocalAccounts()
{
    QStringList lines{DayHeader()};
    for (const auto& [acct, info] : m_localAccounts)
        AppendRecord(lines, info->FormatText());
    if (!DataFile::WriteLines(LocalFile, lines)) m_global.WriteLog(QStringLiteral("Could not write ") + LocalFile);
}

// Gives the common file without a profile, a file of its own for a profile ("alpha" gives
// "$JuxMasterGroups_alpha.dat"), and an empty name for a profile name that is refused. Callers
// must take the empty name as no file at all.
QString CBaseCache::GetMasterGroupsFileName() const
{
    if (!m_fileOptions.useProfiles || m_fileOptions.profileName.isEmpty()) return MasterGroupsFile;
    // The profile name becomes part of a file name: a plain name only.
    if (!DataFile::IsPlainName(m_fileOptions.profileName)) return {};
    return QStringLiteral("$JuxMasterGroups_%1.dat").arg(m_fileOptions.profileName);
}

void CBaseCache::LoadMasterGroups()
{
    if (!m_fileOptions.masterGroups) return;
    m_masterGroupsRead = true;
    ClearMasterGroups();
    const QString file = GetMasterGroupsFileName();
    if (file.isEmpty()) {
        m_global.WriteLog(QStringLiteral("Master groups not read: the profile name is not a plain name"));
        return;
    }
    // The first use of a profile starts from a copy of the common groups.
    if (file != MasterGroupsFile && !QFile::exists(file) && QFile::exists(MasterGroupsFile))
        QFile::copy(MasterGroupsFile, file); // never over an existing file
    QStringList lines;
    if (!DataFile::ReadLines(file, kRecordLine, lines)) return;
    // Stays false until today's date line is met, so groups in a file without one are treated as
    // old. Unlike the local accounts, old groups are kept and only their peaks go back to zero.
    bool today = false;
    for (const QString& line : lines) {
        if (IsDayHeader(line)) {
            today = IsToday(line);
            continue;
        }
        auto group = MakeOwned<CMasterGroup>();
        group->ParseText(line);
        if (!today)
            for (double& peak : group->m_Peak)
                peak = 0;
        const QString name = group->m_Name;
        m_masterGroups.insert_or_assign(name, std::move(group));
    }
    // Runs once all groups are in the map, and before the windows are told that they are loaded.
    RecalcMasterGroups();
    m_global.GetWindowHost().NotifyMasterGroupsLoaded();
}

void CBaseCache::SaveMasterGroups()
{
    // A file that was not read in this run is never replaced by an empty map.
    if (!m_fileOptions.masterGroups || !m_masterGroupsRead) return;
    const QString file = GetMasterGroupsFileName();
    // A refused profile name ends the save here rather than falling back to the common file, which
    // would overwrite the groups kept there.
    if (file.isEmpty()) return;
    QStringList lines{DayHeader()};
    for (const auto& [name, group] : m_masterGroups)
        AppendRecord(lines, group->FormatText());
    if (!DataFile::WriteLines(file, lines))
        m_global.GetWindowHost().ShowMessageBoxOver(
            nullptr, QStringLiteral("Error"), QStringLiteral("Could not open %1 for writing").arg(MasterGroupsFile),
            NoticeIcons::Error);
}

// ---------------------------------------------------------------- order desk

void CBaseCache::LoadDeskFile()
{
    // The cache's own subscriptions, again after every (re)connection: the kept options
    // chains are from before, the currency pairs, the alerts and the automation's quotes are
    // asked for again.
    ClearOptionsChains();
    SubscribeCurrencyRates();
    SubscribePositionCurrencyRates();
    SubscribeMarketAlerts();
    ReloadAlertsAndSubscribe();
    ReregisterAutomationQuotes();
    // The day's file is read once per run, and merged with what was staged before it was
    // read: a reload after a reconnection does not bring back deleted staged orders.
    if (!m_deskFileRead) {
        m_deskFileRead = true;
        // False means that the file could not be read or held an earlier day's date line. This
        // call then ends without the quote request; a later one skips the read and sends it.
        if (!ReadDeskFile()) return;
    }
    SubscribeDeskQuotes(true);
}

// Merges the file into the map in three steps: valid ids are gathered in byId, those still free
// enter the map, and the rest get new ids. It neither tells the windows nor saves, so new ids
// reach the file with the next save.
bool CBaseCache::ReadDeskFile()
{
    const CDeskRecordForm& form = m_deskRecordForm;
    QStringList lines;
    if (!DataFile::ReadLines(DeskFile, kRecordLine, lines)) return false;
    if (!form.parse || !form.stageId || !form.setStageId) return true;
    std::map<int, COwned<CDeskStageOrder>> byId; // a later line with the same id replaces
    std::vector<COwned<CDeskStageOrder>> aside;
    bool stale = false;
    for (const QString& line : lines) {
        if (IsDayHeader(line)) {
            // An earlier day's staged orders stay out; those read before its date line stay.
            if (!IsToday(line)) {
                stale = true;
                break;
            }
            continue;
        }
        COwned<CDeskStageOrder> stage = form.parse(line);
        if (!stage) continue;
        const int id = form.stageId(*stage);
        // An order with an id outside 1 to 999999 is kept, but numbered anew below.
        if (id < 1 || id > 999999) {
            aside.push_back(std::move(stage));
            continue;
        }
        // Lifts the counter to the highest id read, so with ids 5 and 12 in the file it stands at
        // 12 before any new id is drawn.
        if (id > m_stageId) m_stageId = id;
        byId.insert_or_assign(id, std::move(stage));
    }
    for (auto& [id, stage] : byId) {
        // An order staged in this run before the file was read keeps its id.
        if (m_deskStages.count(id))
            aside.push_back(std::move(stage));
        else
            m_deskStages.emplace(id, std::move(stage));
    }
    // Waits until all the file's own ids are in the map, so that a new number can't take one that
    // another line holds.
    for (COwned<CDeskStageOrder>& stage : aside) {
        int id = NextStageId();
        while (m_deskStages.count(id))
            id = NextStageId();
        form.setStageId(*stage, id);
        m_deskStages.emplace(id, std::move(stage));
    }
    return !stale;
}

void CBaseCache::SaveDeskFile()
{
    const CDeskRecordForm& form = m_deskRecordForm;
    if (!form.format) return;
    // An exit before the file was read keeps the day's staged orders of the file.
    if (!m_deskFileRead) {
        // Set before the read so that the file is merged only once. When the first order of a run
        // is staged before loading, the save it triggers comes through here: that order is already
        // in the map and keeps its id, while an order in the file with the same id is renumbered.
        m_deskFileRead = true;
        ReadDeskFile();
    }
    QStringList lines{DayHeader()};
    // Sorting writes the lines in ascending stage id, whatever order the map gives.
    std::vector<int> ids;
    ids.reserve(m_deskStages.size());
    for (const auto& [id, stage] : m_deskStages)
        ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (int id : ids)
        AppendRecord(lines, form.format(*m_deskStages.at(id)));
    if (!DataFile::WriteLines(DeskFile, lines))
        m_global.GetWindowHost().ShowMessageBoxOver(
            nullptr, LoadResString(IDS_REASON_ERROR),
            LoadResString(IDS_CANNOT_WRITE_FILE).replace(QLatin1String("%s"), DeskFile),
            NoticeIcons::Error);
}

void CBaseCache::SubscribeDeskQuotes(bool subscribe)
{
    if (!m_deskRecordForm.symbol) return;
    CQuoteRqstMsg request;
    CTextSet seen;
    // Collects the desk's symbols into one request. Several staged orders in the same symbol add
    // it once, and a desk without symbols sends nothing.
    for (const auto& [id, stage] : m_deskStages) {
        const QString sym = m_deskRecordForm.symbol(*stage);
        if (sym.isEmpty() || !seen.insert(sym).second) continue;
        QString root, cls;
        CGlobal::SplitShareClass(sym, root, cls);
        request.AddSymbol(root, cls);
    }
    if (seen.empty()) return;
    SendOwnQuoteRequest(request, subscribe);
}

// ---------------------------------------------------------------- last order quantity

void CBaseCache::RecordLastOrderQty(const COrderMsg& order)
{
    // Only orders with a positive quantity and the tested reason count, and only while the option
    // is on.
    if (!m_fileOptions.lastOrderQty || !order.HasReason(3) || order.m_Qty <= 0) return;
    auto it = m_symInfo.find(QStringView(order.m_Sym));
    if (it == m_symInfo.end()) {
        auto info = MakeOwned<CSymInfoItem>();
        info->m_Sym = order.m_Sym;
        it = m_symInfo.emplace(order.m_Sym, std::move(info)).first;
    }
    // An unchanged quantity ends here, which spares the clients a message and the file a full
    // rewrite.
    if (it->second->m_LastQty == order.m_Qty) return;
    it->second->m_LastQty = order.m_Qty;
    CGeneralMsg notice;
    notice.m_Action = kGeneralLastQty;
    // The value is symbol and quantity joined by a comma, such as "ABC,300".
    notice.m_Value = order.m_Sym + u',' + QString::number(order.m_Qty);
    m_global.SendToClients(notice);
    SaveSymInfo();
}

// ---------------------------------------------------------------- order journal

QString CBaseCache::OrderJournalFileName() const
{
    // The name holds the current day, so the first write after a change of date goes to a new
    // file.
    return QStringLiteral("$Orders%1.dat").arg(GetTodayYmd());
}

// Builds one line of comma-separated columns in a fixed order. Texts get a space before the comma,
// so an empty one still shows as " ,". The instrument comes last, without a comma after it.
QString CBaseCache::FormatJournalLine(const COrderUpdateItem& o, char instrument)
{
    const auto text = [](const QString& s) { return s + QStringLiteral(" ,"); };
    const auto num = [](qint64 v) { return QString::number(v) + u','; };
    const auto real = [](double v) { return Wire::FormatDoubleText(v, 6, 'f') + u','; };
    // A zero character is written as a space, so that no null lands in the file. The cast to
    // quint8 keeps characters above 127 from turning negative.
    const auto chr = [](char c) { return QString(QChar(c ? char16_t(quint8(c)) : u' ')) + u','; };
    const quint32 flags = quint32(o.m_OrderFlags);
    char side = o.m_Side;
    // The flags change what is written, not the order: a 'B' side with bit 16 set appears as 'C'.
    if (side == 'B' && (flags & (1u << 16))) side = 'C';
    qint32 priceType = o.m_PriceType;
    // With bit 2 set, type 7 is written as 100 and type 8 as 101. Bit 17 is tested afterwards and
    // overrides both with 102.
    if ((flags & (1u << 2)) && (priceType == 7 || priceType == 8)) priceType += 93;
    if (flags & (1u << 17)) priceType = 102;
    QString line;
    line.reserve(300);
    line += text(o.m_Station) + text(o.m_Acct) + num(o.m_SeqNo) + chr(side) + text(o.m_Sym) + num(o.m_Qty) +
            num(o.m_MinQty) + num(o.m_LvsQty) + real(o.m_LmtPrice) + real(o.m_StpPrice) + num(priceType) +
            text(o.m_ClOrdId) + text(o.m_ExchClOrdId) + text(o.m_ExchOrderId) + real(o.m_UrStpdPrice) + chr(o.m_Tif) +
            text(o.m_Dest) + text(o.m_ExecBroker) + text(o.m_ExecInst) + num(o.m_Status) + real(o.m_AvgExecPrice) +
            num(o.m_CumExecQty) + text(o.m_OrderTime) + text(o.m_UpdateTime) + num(o.m_RecordId) + num(o.m_Display) +
            num(o.m_RefreshQty) + real(o.m_Discretion) + real(o.m_PegDiff) + num((flags & (1u << 3)) ? 1 : 0) +
            text(o.m_BatchId) + text(o.m_User);
    line += QChar(instrument ? char16_t(quint8(instrument)) : u' ');
    line += QStringLiteral("\r\n");
    return line;
}

namespace {
// Writes UTF-16 with the low byte first on any machine: 'A' becomes 41 00 in hex. No byte-order
// mark is added, so the result can be appended in the middle of a file.
QByteArray Utf16Bytes(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}
} // namespace

// Replaces the day's journal with one line per order, grouped by instrument in the order listed.
// Orders without a positive record id are left out.
void CBaseCache::WriteOrderJournal()
{
    if (!m_fileOptions.orderJournal) return;
    QString text;
    for (const char instrument : {'E', 'F', 'O', 'X', 'B'}) {
        const COrderMap& map = m_allOrders[OrderIndex(instrument)];
        for (const auto& [key, order] : map)
            if (order->m_RecordId > 0) text += FormatJournalLine(*order, instrument);
    }
    if (!DataFile::WriteBytes(OrderJournalFileName(), Utf16Bytes(text)))
        m_global.GetWindowHost().ShowMessageBox(QStringLiteral("Unable to write orders to file."),
                                                NoticeIcons::Exclamation);
}

// Adds a line without looking at earlier ones, so an order passed in again appears again until
// WriteOrderJournal rewrites the file.
void CBaseCache::AppendOrderJournal(const COrderUpdateItem& order)
{
    if (!m_fileOptions.orderJournal || order.m_RecordId <= 0) return;
    if (!DataFile::AppendBytes(OrderJournalFileName(), Utf16Bytes(FormatJournalLine(order, order.m_Instrument))))
        m_global.GetWindowHost().ShowMessageBox(QStringLiteral("Unable to write orders to file."),
                                                NoticeIcons::Exclamation);
}

// ---------------------------------------------------------------- clearing

void CBaseCache::ClearMasterGroups()
{
    while (!m_masterGroups.empty()) {
        // The group leaves the map before the windows are told, so a lookup by its name no longer
        // finds it, while the node keeps the record alive during the call. Starting from begin()
        // each time holds up even if a window's hook alters the map.
        auto node = m_masterGroups.extract(m_masterGroups.begin());
        node.mapped()->m_memberTotals.clear();
        m_global.GetWindowHost().NotifyMasterGroupChanged(node.key(), node.mapped().get(), 'D');
    }
}
