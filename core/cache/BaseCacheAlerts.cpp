// CBaseCache: price alerts and market-alert rules: filing, evaluation, actions, the
// alerts and triggered-alerts files, the older comma-separated form, the subscriptions
// and the automation filters.
#include <QElapsedTimer>
#include <QFile>
#include <unordered_set>

#include "core/cache/AlertTextIds.h"
#include "core/cache/BaseCache.h"
#include "core/cache/RecordForm.h"
#include "core/cache/SpreadInfo.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "platform/Resources.h"
#include "protocol/framework/ServerObjects.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/texts/DateTexts.h"

namespace {

constexpr int kAlertLine = 1023;
constexpr int kGeneralAlertTriggered = 41;
// The least gap between two writes of the alerts file that are caused by firing alerts. Edits
// through ApplyAlertEdit do not wait for it.
constexpr qint64 kAlertsFileGapMs = 1000;

// Milliseconds since the first call, plus one. The one matters because SaveAlertsAfterFiring takes
// an m_alertsSavedAt of 0 to mean that nothing has been written yet.
qint64 MonotonicMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock.elapsed() + 1; // never 0
}

// The rules' file under the alerts' caption; the triggered alerts' under the program's.
void ShowUnableToOpen(CWindowHost& host, const QString& file, bool alertsCaption)
{
    const QString text = LoadResString(IDS_ALERT_UNABLE_TO_OPEN).replace(QLatin1String("%s"), file);
    if (alertsCaption)
        host.ShowMessageBoxOver(nullptr, LoadResString(IDS_ALERT_CAPTION), text, NoticeIcons::Exclamation);
    else
        host.ShowMessageBox(text, NoticeIcons::Exclamation);
}

// Two lines, a title starting with '*' and a '~' line with today's date and the file version.
// IsAlertRecordLine turns both away, so neither is parsed as an alert when the file is read back.
QStringList AlertsFileHead()
{
    QString head = LoadResString(IDS_ALERT_FILE_HEAD);
    if (!head.startsWith(u'*')) head = QStringLiteral("*Converted"); // the reader skips it by its '*'
    return {head, u'~' + GetTodayYmd() + u',' + QString::number(CBaseCache::AlertsFileVersion)};
}

bool IsAlertRecordLine(const QString& line)
{
    return !line.isEmpty() && line[0] != u'*' && line[0] != u'~';
}

// Comma-separated pieces of a filter list (at most 255 characters), empty ones skipped.
QStringList FilterPieces(const QString& list)
{
    // The cut comes before the split, so a piece that straddles the limit stays in the list in
    // shortened form.
    return list.left(255).split(u',', Qt::SkipEmptyParts);
}

} // namespace

// ---------------------------------------------------------------- filing

std::shared_ptr<CAlert> CBaseCache::FindPriceAlert(const CAlert* alert) const
{
    // An alert can stand under its own symbol or under either leg, so all three keys are tried.
    // The match is by address, and the result shares ownership with the lists.
    for (const QString* key : {&alert->m_symbol, &alert->m_leg1Symbol, &alert->m_leg2Symbol}) {
        const auto it = m_priceAlerts.find(QStringView(*key));
        if (it == m_priceAlerts.end()) continue;
        for (const auto& held : it->second)
            if (held.get() == alert) return held;
    }
    return nullptr;
}

// Takes ownership of a heap object. The check for an earlier filing matters because a second
// shared_ptr made from the same raw pointer would delete the alert twice.
void CBaseCache::FilePriceAlert(CAlert* alert)
{
    // An alert filed already is not filed twice (nor owned twice).
    if (FindPriceAlert(alert)) return;
    std::shared_ptr<CAlert> held(alert);
    // Both leg lists copy the same shared_ptr, so they share one count and a quote on either leg
    // reaches the alert. With two equal legs it is filed once, otherwise each quote would check it
    // twice.
    if (alert->m_spreadAlert) {
        m_priceAlerts[alert->m_leg1Symbol].push_back(held);
        if (alert->m_leg2Symbol != alert->m_leg1Symbol) m_priceAlerts[alert->m_leg2Symbol].push_back(held);
        return;
    }
    m_priceAlerts[alert->m_symbol].push_back(std::move(held));
}

// Rules stand under the scanner's bare name and have a single owner, unlike the price alerts. An
// object that is already in its list is left alone, since a second owner would delete it again.
void CBaseCache::FileMarketAlertRule(CAlert* alert)
{
    const auto it = m_marketAlertRules.find(QStringView(alert->m_symbol));
    if (it != m_marketAlertRules.end())
        for (const auto& rule : it->second)
            if (rule.get() == alert) return;
    m_marketAlertRules[alert->m_symbol].push_back(COwned<CAlert>(alert, [](CAlert* p) { delete p; }));
}

// Takes the alert out of one symbol's list only, so a spread alert needs a call for each leg. The
// symbol may be a view into the alert itself, so it must not be read after the erase, which can
// destroy the alert.
void CBaseCache::RemoveAlertFromList(const CAlert* alert, QStringView symbol)
{
    auto it = m_priceAlerts.find(symbol);
    if (it == m_priceAlerts.end()) return;
    auto& list = it->second;
    for (auto a = list.begin(); a != list.end(); ++a) {
        if (a->get() != alert) continue;
        // Done before the erase, because the popup map is keyed by the alert's address and that
        // address may be freed by the next line.
        CloseAlertPopup(alert);
        list.erase(a); // by pointer: another alert with the same id stays
        return;
    }
}

void CBaseCache::CloseAlertPopup(const CAlert* alert)
{
    const auto it = m_alertPopups.find(alert);
    if (it == m_alertPopups.end()) return;
    const HWND popup = it->second;
    // The entry goes before the host is called, so a call that comes back here during the closing
    // finds nothing and returns.
    m_alertPopups.erase(it);
    m_global.GetWindowHost().CloseAlertPopup(popup);
}

void CBaseCache::ClearPriceAlerts()
{
    // A spread alert filed under two symbols is shared by both lists: it goes with the last.
    for (auto& [symbol, list] : m_priceAlerts)
        for (const auto& alert : list)
            CloseAlertPopup(alert.get());
    m_alertPopups.clear();
    m_priceAlerts.clear();
}

void CBaseCache::SetAllAlertsEnabled(bool enabled)
{
    for (auto& [symbol, list] : m_priceAlerts)
        for (const auto& alert : list)
            alert->m_enabled = enabled;
    for (auto& [symbol, list] : m_marketAlertRules)
        for (const auto& rule : list)
            rule->m_enabled = enabled;
}

// Carries out one edit and saves at once. With 'A' the cache takes over the caller's object, or a
// copy of it if makeCopy is set, and returns the one that was filed. All other actions return
// null. After 'D' the caller must not use the pointer again, since removal may have deleted it. An
// unknown letter, or a null alert for 'A' or 'D', returns without saving.
CAlert* CBaseCache::ApplyAlertEdit(char action, CAlert* alert, bool makeCopy)
{
    CAlert* result = nullptr;
    switch (action) {
    case 'A':
        if (!alert) return nullptr;
        if (makeCopy) alert = new CAlert(*alert);
        alert->m_comment = CAlert::CleanComment(alert->m_comment);
        if (alert->m_scannerAlert) {
            FileMarketAlertRule(alert);
        } else {
            FilePriceAlert(alert);
            SubscribeAlertQuote(*alert);
        }
        result = alert;
        break;
    case 'D':
        if (!alert) return nullptr;
        if (alert->m_spreadAlert) {
            // Held by both lists: taken out of the second first, so the first still holds it.
            const QString leg1 = alert->m_leg1Symbol;
            if (alert->m_leg2Symbol != leg1) RemoveAlertFromList(alert, alert->m_leg2Symbol);
            RemoveAlertFromList(alert, leg1);
        } else if (alert->m_scannerAlert) {
            auto it = m_marketAlertRules.find(QStringView(alert->m_symbol));
            if (it != m_marketAlertRules.end()) {
                auto& list = it->second;
                for (auto r = list.begin(); r != list.end(); ++r)
                    if (r->get() == alert) {
                        // The erase destroys the rule and invalidates the iterator, so the loop
                        // has to stop here.
                        list.erase(r);
                        break;
                    }
            }
        } else {
            RemoveAlertFromList(alert, alert->m_symbol);
        }
        break;
    case 'X':
        ClearPriceAlerts();
        ClearMarketAlertRules();
        break;
    case 'Y': SetAllAlertsEnabled(true); break;
    case 'Z': SetAllAlertsEnabled(false); break;
    default: return nullptr;
    }
    SaveAlerts();
    return result;
}

// ---------------------------------------------------------------- alerts file

void CBaseCache::LoadAlerts()
{
    // Runs once until ImportAlertsFile resets the flag. Later calls keep the lists in memory, with
    // any edits made since.
    if (m_alertsLoaded) return;
    m_alertsLoaded = true;
    ClearPriceAlerts();
    ClearMarketAlertRules();
    QStringList lines;
    // With no readable file the lists stay empty, and the save at the end is skipped.
    if (!DataFile::ReadLines(AlertsFile, kAlertLine, lines)) return;
    for (const QString& line : lines) {
        if (!IsAlertRecordLine(line)) continue;
        auto* alert = new CAlert;
        alert->ParseText(line);
        alert->UpdateDisplayTexts();
        if (alert->m_scannerAlert) {
            FileMarketAlertRule(alert);
        } else {
            FilePriceAlert(alert);
            // Only spreads ask for their quotes here. Plain symbols, and the legs the alerts are
            // filed under, are requested together by ReloadAlertsAndSubscribe.
            if (alert->m_spreadAlert) m_global.GetWindowHost().RequestSpreadQuotes(alert->m_symbol, true);
        }
    }
    // Writes the alerts straight back, which puts today's date and the current version in the head
    // and groups the records by symbol.
    SaveAlerts();
}

void CBaseCache::SaveAlerts()
{
    QStringList lines = AlertsFileHead();
    // Each alert once (a spread alert stands in two lists), told apart by its object:
    // two alerts with the same id are both written.
    std::unordered_set<const CAlert*> written;
    for (const auto& [symbol, list] : m_priceAlerts)
        for (const auto& alert : list)
            if (written.insert(alert.get()).second) lines.append(alert->FormatText());
    for (const auto& [symbol, list] : m_marketAlertRules)
        for (const auto& rule : list)
            lines.append(rule->FormatText());
    // The pending mark and the time are set before the write, so a failed write still counts as a
    // save: it is reported once, and the next edit or firing brings the next attempt.
    m_alertsSavePending = false;
    m_alertsSavedAt = MonotonicMs();
    ++m_alertsFileWrites;
    if (!DataFile::WriteLines(AlertsFile, lines)) ShowUnableToOpen(m_global.GetWindowHost(), AlertsFile, true);
    // The day's fired alerts follow the rules to disk, so a crash keeps the log.
    if (m_triggeredDirty) SaveTriggeredAlerts();
}

// Limits how often a busy market rewrites the file. With a save at 5000 ms, a firing at 5400 only
// sets the pending mark, and a FlushAlertsFile call at 6000 or later does the write.
void CBaseCache::SaveAlertsAfterFiring()
{
    if (m_alertsSavedAt == 0 || MonotonicMs() - m_alertsSavedAt >= kAlertsFileGapMs)
        SaveAlerts();
    else
        m_alertsSavePending = true;
}

// Completes what SaveAlertsAfterFiring put off. It has to be called repeatedly for the delayed
// save to happen, and with now set it ignores the gap. SaveAlerts also writes the triggered log if
// that is dirty, so the second branch needs no call of its own.
void CBaseCache::FlushAlertsFile(bool now)
{
    if (!m_alertsSavePending) {
        if (m_triggeredDirty) SaveTriggeredAlerts(); // a scanner rule fired: the log only
        return;
    }
    if (now || MonotonicMs() - m_alertsSavedAt >= kAlertsFileGapMs) SaveAlerts();
}

// Collects the symbols of all lists into one request instead of sending one per alert. If m_Sym is
// still empty after the walk there is nothing to ask for, and nothing is sent.
void CBaseCache::ReloadAlertsAndSubscribe()
{
    LoadAlerts();
    CQuoteRqstMsg request;
    for (const auto& [symbol, list] : m_priceAlerts)
        if (!symbol.isEmpty()) SubscribeOrAskQuote(request, symbol);
    if (request.m_Sym.isEmpty()) return;
    SendOwnQuoteRequest(request, true, false);
}

// The single-alert counterpart of ReloadAlertsAndSubscribe, for an alert that has just been added.
// A spread is requested by its own name through the window host, not leg by leg.
void CBaseCache::SubscribeAlertQuote(const CAlert& alert)
{
    if (alert.m_spreadAlert) {
        m_global.GetWindowHost().RequestSpreadQuotes(alert.m_symbol, true);
        return;
    }
    if (alert.m_symbol.isEmpty()) return;
    CQuoteRqstMsg request;
    SubscribeOrAskQuote(request, alert.m_symbol);
    if (!request.m_Sym.isEmpty()) SendOwnQuoteRequest(request, true, false);
}

// ---------------------------------------------------------------- older comma-separated form

void CBaseCache::ConvertAlertsFile(const QString& path)
{
    QStringList source;
    if (!DataFile::ReadLines(path, kAlertLine, source)) return;
    // The output starts from a fresh head and holds only the converted lines, so the write at the
    // end replaces the alerts already in the file. If the source cannot be read, the function has
    // returned before this and the file is untouched.
    QStringList lines = AlertsFileHead();
    int id = 0;
    for (QString line : source) {
        // One pass is not enough, because replace does not look again at what it has just written:
        // ",,," becomes ", ,," and only the second pass makes it ", , ,".
        while (line.contains(QLatin1String(",,")))
            line.replace(QLatin1String(",,"), QLatin1String(", ,")); // an empty field still scans
        CAlert alert;
        if (!alert.ParseListLine(line)) continue;
        // Ids are given anew from 1 in file order. Lines that do not parse use none, but a scanner
        // line whose name turns out empty has already taken its number, which leaves a gap.
        alert.m_id = ++id;
        // A scanner rule is named in brackets; the rule keeps the bare name, which the alert keys carry.
        alert.m_scannerAlert = alert.m_symbol.contains(u'[') || alert.m_symbol.contains(u']');
        if (alert.m_scannerAlert) {
            alert.m_symbol.remove(u'[').remove(u']');
            // "[ABC ]" ends up as "ABC". The trim matters because EvaluateMarketAlertRules finds
            // rules by exact key.
            alert.m_symbol = alert.m_symbol.trimmed();
            if (alert.m_symbol.isEmpty()) continue;
        } else if (IsSpreadSymbol(alert.m_symbol)) {
            alert.m_spreadAlert = true;
            ReadSpreadLegs(alert.m_symbol, alert.m_leg1Symbol, alert.m_leg2Symbol);
        }
        alert.UpdateDisplayTexts();
        lines.append(alert.FormatText());
    }
    DataFile::WriteLines(AlertsFile, lines);
}

void CBaseCache::ExportAlerts(const QString& path)
{
    // Goes by the alerts file on disk, not by the lists in memory.
    QStringList source;
    if (!DataFile::ReadLines(AlertsFile, kAlertLine, source)) return;
    QStringList lines;
    for (const QString& line : source) {
        if (!IsAlertRecordLine(line)) continue;
        CAlert alert;
        alert.ParseText(line);
        if (alert.m_scannerAlert) alert.m_symbol = u'[' + alert.m_symbol + u']'; // read back as a scanner rule
        lines.append(alert.FormatListLine());
    }
    DataFile::WriteLines(path, lines);
}

void CBaseCache::ImportAlertsFile(const QString& path)
{
    ConvertAlertsFile(path);
    // Without this reset LoadAlerts would return at once, and the old lists would stay in use and
    // overwrite the imported file at the next save.
    m_alertsLoaded = false;
    ReloadAlertsAndSubscribe();
}

// Reads the definitions from disk on each call and takes the first with exactly this name. When
// none matches it returns false and leaves both legs as they were.
bool CBaseCache::ReadSpreadLegs(const QString& name, QString& leg1, QString& leg2) const
{
    for (const CSpreadDefinition& def : CSpreadDefinition::ReadFile(SpreadsFile)) {
        if (def.name != name) continue;
        leg1 = def.leg1;
        leg2 = def.leg2;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- evaluation

QString CBaseCache::FormatTriggeredLine(const CAlert& alert, const QString& when, const QString& what)
{
    // The layout is id,time,symbol, comment, values. CheckTriggeredAlertsDay reads the day from
    // the second field, so the time must stay there.
    return QString::number(alert.m_id) + u',' + when + u',' + what + QStringLiteral(", ") +
           CAlert::CleanComment(alert.m_comment) + QStringLiteral(", ") + alert.m_triggerValues;
}

void CBaseCache::EvaluatePriceAlerts(const CQuoteMsg& update, CQuoteInfo& record, QStringView symbolKey,
                                     bool extendedLast)
{
    auto it = m_priceAlerts.find(symbolKey);
    if (it == m_priceAlerts.end()) return;
    // The low three flag bits use the same positions as m_watchedFields, so the two can be
    // compared with a plain AND below.
    quint8 changed = update.m_ValidFlags[0] & 0x07;
    // A last price from extended hours counts only when the caller allows it. With none of the low
    // bits set, bit 0x40 then gives WatchLast alone; without extendedLast the update ends at the
    // next line.
    if (extendedLast && (update.m_ValidFlags[0] & 0x40)) changed |= CAlert::WatchLast;
    if (changed == 0) return;
    bool fired = false;
    // Index walk: a popup or a notice may file or remove alerts meanwhile.
    auto* list = &it->second;
    // size() is read on each pass, so an alert added to this list by a notice is reached in the
    // same walk.
    for (size_t i = 0; i < list->size(); ++i) {
        CAlert& alert = *(*list)[i];
        if (!alert.m_enabled || !(alert.m_watchedFields & changed)) continue;
        CSpreadInfo* spread = nullptr;
        if (alert.m_spreadAlert) {
            const auto s = m_spreads.find(QStringView(alert.m_symbol));
            if (s != m_spreads.end()) spread = s->second.get();
            if (!alert.CheckSpread(spread)) continue;
        } else if (!alert.CheckQuote(record, m_oldAlertValues)) {
            continue;
        }
        const std::shared_ptr<CAlert> hold = (*list)[i]; // alive through the notices below
        FirePriceAlert(alert, &record, spread);
        fired = true;
        // The notices may have changed the map, so neither the iterator nor the list pointer can
        // be used again before this fresh lookup.
        it = m_priceAlerts.find(symbolKey);
        if (it == m_priceAlerts.end()) break; // the list went
        list = &it->second;
    }
    // One save request for the whole update, however many alerts fired.
    if (fired) SaveAlertsAfterFiring();
}

// The order matters: the time and the trigger text are set first, because the log line is built
// from them, and that same line goes to the clients. Popup and sounds come last.
void CBaseCache::FirePriceAlert(CAlert& alert, CQuoteInfo* record, CSpreadInfo* spread)
{
    CWindowHost& host = m_global.GetWindowHost();
    // Switched off before any notice goes out, so a quote that is evaluated during the notices
    // cannot fire the alert again.
    if (alert.m_disableAfterTrigger) alert.m_enabled = false;
    alert.m_triggerTime = GetNowYmdHms();
    if (alert.m_spreadAlert)
        alert.SetSpreadTriggerText(spread);
    else if (record)
        alert.SetQuoteTriggerText(*record);
    const QString line = FormatTriggeredLine(alert, alert.m_triggerTime, alert.m_symbol);
    AppendTriggeredLine(line);
    CGeneralMsg notice;
    notice.m_Action = kGeneralAlertTriggered;
    notice.m_Value = line;
    m_global.SendToClients(notice);
    host.NotifyAlertTriggered(alert);
    RunAlertSounds(alert);
    if (alert.m_actions & CAlert::ActionMessage) {
        const auto p = m_alertPopups.find(&alert);
        // The host is given the handle of the alert's current popup, or 0 if there is none. A
        // non-zero result is remembered for CloseAlertPopup, while 0 leaves the stored entry
        // alone.
        const HWND popup = host.ShowAlertPopup(alert, record, spread, p == m_alertPopups.end() ? 0 : p->second);
        if (popup) m_alertPopups[&alert] = popup;
    }
}

// The two actions are independent: an alert with both bits set and no sound file beeps twice.
void CBaseCache::RunAlertSounds(const CAlert& alert)
{
    CWindowHost& host = m_global.GetWindowHost();
    if (alert.m_actions & CAlert::ActionBeep) host.Beep();
    if (alert.m_actions & CAlert::ActionSound) {
        if (alert.m_soundFile.isEmpty())
            host.Beep();
        else
            host.PlaySoundFile(alert.m_soundFile);
    }
}

void CBaseCache::EvaluateMarketAlertRules(const CAlert2Msg& msg)
{
    const qsizetype at = msg.m_Symbol.indexOf(u'@');
    // Rules are looked up by the part before '@', so "ABC@XYZ" uses the rules filed under "ABC". A
    // symbol without '@' is used whole.
    const QStringView key = at < 0 ? QStringView(msg.m_Symbol) : QStringView(msg.m_Symbol).left(at);
    auto it = m_marketAlertRules.find(key);
    if (it == m_marketAlertRules.end()) return;
    CWindowHost& host = m_global.GetWindowHost();
    // Gathered first: the notices and popups may edit the rules.
    std::vector<CAlert*> firing;
    for (const auto& rule : it->second)
        if (rule->m_enabled && rule->CheckScanner(msg)) firing.push_back(rule.get());
    for (CAlert* rule : firing) {
        if (rule->m_disableAfterTrigger) rule->m_enabled = false;
        rule->m_scannerSymbol = msg.m_Symbol;
        rule->m_triggerTime = GetNowYmdHms();
        rule->SetScannerTriggerText(msg);
        // The line names the full symbol from the message, not the key the rule is filed under.
        AppendTriggeredLine(FormatTriggeredLine(*rule, rule->m_triggerTime, rule->m_scannerSymbol));
        host.NotifyAlertChanged(*rule);
        RunAlertSounds(*rule);
        if (rule->m_actions & CAlert::ActionMessage) host.ShowScannerPopup(*rule, msg);
    }
}

// ---------------------------------------------------------------- triggered alerts

void CBaseCache::CheckTriggeredAlertsDay()
{
    QStringList lines;
    if (DataFile::ReadLines(TriggerFile, kAlertLine, lines)) {
        QString when;
        if (!lines.isEmpty()) {
            const QString& first = lines.first();
            const qsizetype a = first.indexOf(u',');
            const qsizetype b = a < 0 ? -1 : first.indexOf(u',', a + 1);
            // Takes the text between the first two commas: in "7,when,XYZ" they are at 1 and 6, so
            // mid(2, 4) gives "when". A malformed line leaves it empty.
            if (a > 0 && b > a + 1 && b + 1 < first.size()) when = first.mid(a + 1, b - a - 1).left(20);
        }
        // The first line is the oldest and decides for the whole file. An empty file or an
        // unreadable first line does not match today either, so the file is removed. This must
        // come before the load, which would otherwise take in an earlier day's lines.
        if (when.left(8) != GetTodayYmd()) QFile::remove(TriggerFile);
    }
    LoadTriggeredAlerts();
}

void CBaseCache::LoadTriggeredAlerts()
{
    if (m_triggeredLoaded) return;
    m_triggeredLoaded = true;
    m_triggeredAlerts.clear();
    QStringList lines;
    if (DataFile::ReadLines(TriggerFile, kAlertLine, lines)) m_triggeredAlerts = lines;
    // Drops lines from the front, so the newest are kept.
    if (m_triggeredAlerts.size() > MaxTriggeredAlerts)
        m_triggeredAlerts.remove(0, m_triggeredAlerts.size() - MaxTriggeredAlerts);
}

void CBaseCache::AppendTriggeredLine(const QString& line)
{
    // Makes room before appending: a full list loses exactly one line, the oldest, and the size
    // never passes MaxTriggeredAlerts.
    if (m_triggeredAlerts.size() >= MaxTriggeredAlerts)
        m_triggeredAlerts.remove(0, m_triggeredAlerts.size() - MaxTriggeredAlerts + 1);
    m_triggeredAlerts.append(line);
    m_triggeredDirty = true;
}

void CBaseCache::SaveTriggeredAlerts()
{
    // Nothing fires before the list is read at the first login: an exit before it keeps the file.
    if (!m_triggeredLoaded) return;
    // Cleared before the write, so a failure is shown once and not repeated until another line is
    // appended or a save is asked for directly.
    m_triggeredDirty = false;
    if (!DataFile::WriteLines(TriggerFile, m_triggeredAlerts))
        ShowUnableToOpen(m_global.GetWindowHost(), TriggerFile, false);
}

// ---------------------------------------------------------------- market alert feed

void CBaseCache::SubscribeMarketAlerts()
{
    CRegisterMsg reg;
    reg.m_Registering = true;
    reg.AddObject(ServerObjects::Alerts());
    for (const int type : {MsgTypes::Alert2Msg, MsgTypes::NasdaqAlertMsg, MsgTypes::BovespaAlertMsg,
                           MsgTypes::TmxAlertMsg, MsgTypes::ArcaAlertMsg})
        reg.AddMsgType(type);
    m_global.GetWindowHost().SendRegisterRequest(reg, m_global.GetWindowHost().MainWindow());
    for (const int type : {MsgTypes::MdxListRqst2Msg, MsgTypes::BovespaMdxListRqstMsg, MsgTypes::TmxMdxListRqstMsg,
                           MsgTypes::ArcaMdxListRqstMsg, MsgTypes::NasdaqMdxListRqstMsg}) {
        // The same request class serves all five list types, with only m_type changed.
        CMdxListRqst2Msg request;
        request.m_type = type;
        m_global.SendToQuoteServers(request, ServerObjects::Alerts(), 0, true);
    }
}

// ---------------------------------------------------------------- automation filters

void CBaseCache::SetAlertKeyFilter(const QString& list)
{
    // An empty list leaves the filter empty, and the checks below treat that as "let every key
    // through".
    m_alertKeyFilter.clear();
    for (const QString& piece : FilterPieces(list))
        m_alertKeyFilter.insert(piece);
}

void CBaseCache::SetAlertTypeFilter(const QString& list)
{
    m_alertTypeFilter.clear();
    for (const QString& piece : FilterPieces(list)) {
        const int type = RecordForm::ToInt(piece);
        // Zero is never stored, so once a type filter is set, alerts that AlertTypeOf cannot place
        // are rejected. If no piece gives a positive number, the filter stays empty and lets every
        // type through.
        if (type > 0) m_alertTypeFilter.insert(type);
    }
}

// Sorts the status bits into types 1 to 4, or 0 for none. The first match wins, so a category of
// 0x21 is type 1 and not 4.
int CBaseCache::AlertTypeOf(quint8 category, quint8 extra, bool listEntry)
{
    // The extra byte outranks the category, and live alerts and list entries keep the mark in
    // different bits. An extra of 0x10 means type 2 for a list entry, while a live alert goes on
    // to its category.
    if (listEntry ? (extra & 0x30) != 0 : extra >= 64) return 2;
    if (category & 0x03) return 1;
    if (category & 0x1C) return 3;
    if (category & 0x20) return 4;
    return 0;
}

bool CBaseCache::PassesAlertFilter(const CAlert2Msg& msg) const
{
    // Both filters must pass. The key is compared with the whole symbol, including any part after
    // '@'.
    if (!m_alertKeyFilter.empty() && m_alertKeyFilter.count(QStringView(msg.m_Symbol)) == 0) return false;
    if (m_alertTypeFilter.empty()) return true;
    // The low byte is the category and the next one the extra: 0x4001 splits into 0x01 and 0x40,
    // which makes type 2.
    const int type = AlertTypeOf(quint8(msg.m_StatusBits), quint8(msg.m_StatusBits >> 8), false);
    return m_alertTypeFilter.count(type) != 0;
}

bool CBaseCache::PassesMdxListFilter(const CMdx2Item& item, const QString& key) const
{
    if (!m_alertKeyFilter.empty() && m_alertKeyFilter.count(QStringView(key)) == 0) return false;
    if (m_alertTypeFilter.empty()) return true;
    // Same split, with the list rule for the extra byte: 0x1001 is type 2 here, but would be type
    // 1 for a live alert.
    const int type = AlertTypeOf(quint8(item.m_StatusBits), quint8(item.m_StatusBits >> 8), true);
    return m_alertTypeFilter.count(type) != 0;
}
