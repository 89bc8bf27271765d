// CBaseCache: price alerts and market-alert rules: filing, evaluation, actions, the
// alerts and triggered-alerts files, the older comma-separated form, the subscriptions
// and the automation filters.
#include <QFile>
#include <unordered_set>

#include "core/cache/BaseCache.h"
#include "core/cache/RecordForm.h"
#include "core/cache/SpreadInfo.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/texts/DateTexts.h"

namespace {

constexpr int kAlertLine = 1023;
constexpr int kGeneralAlertTriggered = 41;

QStringList AlertsFileHead()
{
    return {QStringLiteral("*Converted"), u'~' + GetTodayYmd() + u',' + QString::number(CBaseCache::AlertsFileVersion)};
}

bool IsAlertRecordLine(const QString& line)
{
    return !line.isEmpty() && line[0] != u'*' && line[0] != u'~';
}

// Comma-separated pieces of a filter list (at most 255 characters), empty ones skipped.
QStringList FilterPieces(const QString& list)
{
    return list.left(255).split(u',', Qt::SkipEmptyParts);
}

} // namespace

// ---------------------------------------------------------------- filing

std::shared_ptr<CAlert> CBaseCache::FindPriceAlert(const CAlert* alert) const
{
    for (const QString* key : {&alert->m_symbol, &alert->m_leg1, &alert->m_leg2}) {
        const auto it = m_priceAlerts.find(QStringView(*key));
        if (it == m_priceAlerts.end()) continue;
        for (const auto& held : it->second)
            if (held.get() == alert) return held;
    }
    return nullptr;
}

void CBaseCache::FilePriceAlert(CAlert* alert)
{
    // An alert filed already is not filed twice (nor owned twice).
    if (FindPriceAlert(alert)) return;
    std::shared_ptr<CAlert> held(alert);
    if (alert->m_spread) {
        m_priceAlerts[alert->m_leg1].push_back(held);
        if (alert->m_leg2 != alert->m_leg1) m_priceAlerts[alert->m_leg2].push_back(held);
        return;
    }
    m_priceAlerts[alert->m_symbol].push_back(std::move(held));
}

void CBaseCache::FileMarketAlertRule(CAlert* alert)
{
    const auto it = m_marketAlertRules.find(QStringView(alert->m_symbol));
    if (it != m_marketAlertRules.end())
        for (const auto& rule : it->second)
            if (rule.get() == alert) return;
    m_marketAlertRules[alert->m_symbol].push_back(COwned<CAlert>(alert, [](CAlert* p) { delete p; }));
}

void CBaseCache::RemoveAlertFromList(const CAlert* alert, QStringView symbol)
{
    auto it = m_priceAlerts.find(symbol);
    if (it == m_priceAlerts.end()) return;
    auto& list = it->second;
    for (auto a = list.begin(); a != list.end(); ++a) {
        if (a->get() != alert) continue;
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
            alert->m_enabled = enabled ? 1 : 0;
    for (auto& [symbol, list] : m_marketAlertRules)
        for (const auto& rule : list)
            rule->m_enabled = enabled ? 1 : 0;
}

CAlert* CBaseCache::ApplyAlertEdit(char action, CAlert* alert, bool makeCopy)
{
    CAlert* result = nullptr;
    switch (action) {
    case 'A':
        if (!alert) return nullptr;
        if (makeCopy) alert = new CAlert(*alert);
        if (alert->m_marketAlert) {
            FileMarketAlertRule(alert);
        } else {
            FilePriceAlert(alert);
            SubscribeAlertQuote(*alert);
        }
        result = alert;
        break;
    case 'D':
        if (!alert) return nullptr;
        if (alert->m_spread) {
            // Held by both lists: taken out of the second first, so the first still holds it.
            const QString leg1 = alert->m_leg1;
            if (alert->m_leg2 != leg1) RemoveAlertFromList(alert, alert->m_leg2);
            RemoveAlertFromList(alert, leg1);
        } else if (alert->m_marketAlert) {
            auto it = m_marketAlertRules.find(QStringView(alert->m_symbol));
            if (it != m_marketAlertRules.end()) {
                auto& list = it->second;
                for (auto r = list.begin(); r != list.end(); ++r)
                    if (r->get() == alert) {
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
    if (m_alertsLoaded) return;
    m_alertsLoaded = true;
    ClearPriceAlerts();
    ClearMarketAlertRules();
    QStringList lines;
    if (!DataFile::ReadLines(AlertsFile, kAlertLine, lines)) return;
    for (const QString& line : lines) {
        if (!IsAlertRecordLine(line)) continue;
        auto* alert = new CAlert;
        alert->ParseText(line);
        alert->UpdateDisplayTexts();
        if (alert->m_marketAlert) {
            FileMarketAlertRule(alert);
        } else {
            FilePriceAlert(alert);
            if (alert->m_spread) m_global.GetWindowHost().RequestSpreadQuotes(alert->m_symbol, true);
        }
    }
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
    if (!DataFile::WriteLines(AlertsFile, lines))
        m_global.GetWindowHost().ShowMessageBox(QStringLiteral("Unable to open %1.").arg(AlertsFile),
                                                NoticeIcons::Exclamation);
}

void CBaseCache::ReloadAlertsAndSubscribe()
{
    LoadAlerts();
    CQuoteRqstMsg request;
    for (const auto& [symbol, list] : m_priceAlerts)
        if (!symbol.isEmpty()) request.AddSymbol(symbol, QStringLiteral("*"));
    if (request.m_Sym.isEmpty()) return;
    SendOwnQuoteRequest(request, true);
}

void CBaseCache::SubscribeAlertQuote(const CAlert& alert)
{
    if (alert.m_spread) {
        m_global.GetWindowHost().RequestSpreadQuotes(alert.m_symbol, true);
        return;
    }
    if (alert.m_symbol.isEmpty()) return;
    CQuoteRqstMsg request;
    request.AddSymbol(alert.m_symbol, QStringLiteral("*"));
    SendOwnQuoteRequest(request, true);
}

// ---------------------------------------------------------------- older comma-separated form

void CBaseCache::ConvertAlertsFile(const QString& path)
{
    QStringList source;
    if (!DataFile::ReadLines(path, kAlertLine, source)) return;
    QStringList lines = AlertsFileHead();
    int id = 0;
    for (QString line : source) {
        while (line.contains(QLatin1String(",,")))
            line.replace(QLatin1String(",,"), QLatin1String(", ,")); // an empty field still scans
        CAlert alert;
        if (!alert.ParseCommaLine(line)) continue;
        alert.m_id = ++id;
        alert.m_spread = (alert.m_symbol.contains(u'[') || alert.m_symbol.contains(u']')) ? 1 : 0;
        if (IsSpreadSymbol(alert.m_symbol)) ReadSpreadLegs(alert.m_symbol, alert.m_leg1, alert.m_leg2);
        alert.UpdateDisplayTexts();
        lines.append(alert.FormatText());
    }
    DataFile::WriteLines(AlertsFile, lines);
}

void CBaseCache::ExportAlerts(const QString& path)
{
    QStringList source;
    if (!DataFile::ReadLines(AlertsFile, kAlertLine, source)) return;
    QStringList lines;
    for (const QString& line : source) {
        if (!IsAlertRecordLine(line)) continue;
        CAlert alert;
        alert.ParseText(line);
        lines.append(alert.FormatCommaLine());
    }
    DataFile::WriteLines(path, lines);
}

void CBaseCache::ImportAlertsFile(const QString& path)
{
    ConvertAlertsFile(path);
    m_alertsLoaded = false;
    ReloadAlertsAndSubscribe();
}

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
    return QString::number(alert.m_id) + u',' + when + u',' + what + QStringLiteral(", ") + alert.m_conditionText +
           QStringLiteral(", ") + alert.m_triggerValues;
}

void CBaseCache::EvaluatePriceAlerts(const CQuoteMsg& update, CQuoteInfo& record, QStringView symbolKey,
                                     bool extendedLast)
{
    auto it = m_priceAlerts.find(symbolKey);
    if (it == m_priceAlerts.end()) return;
    quint8 changed = update.m_ValidFlags[0] & 0x07;
    if (extendedLast && (update.m_ValidFlags[0] & 0x40)) changed |= CAlert::WatchLast;
    if (changed == 0) return;
    bool fired = false;
    // Index walk: a popup or a notice may file or remove alerts meanwhile.
    auto* list = &it->second;
    for (size_t i = 0; i < list->size(); ++i) {
        CAlert& alert = *(*list)[i];
        if (!alert.m_enabled || !(alert.m_watched & changed)) continue;
        CSpreadInfo* spread = nullptr;
        if (alert.m_spread) {
            const auto s = m_spreads.find(QStringView(alert.m_symbol));
            if (s != m_spreads.end()) spread = s->second.get();
            if (!alert.TestSpread(spread)) continue;
        } else if (!alert.TestQuote(record, m_oldAlertValues)) {
            continue;
        }
        const std::shared_ptr<CAlert> hold = (*list)[i]; // alive through the notices below
        FirePriceAlert(alert, &record, spread);
        fired = true;
        it = m_priceAlerts.find(symbolKey);
        if (it == m_priceAlerts.end()) break; // the list went
        list = &it->second;
    }
    if (fired) SaveAlerts();
}

void CBaseCache::FirePriceAlert(CAlert& alert, CQuoteInfo* record, CSpreadInfo* spread)
{
    CWindowHost& host = m_global.GetWindowHost();
    if (alert.m_oneShot) alert.m_enabled = 0;
    alert.m_lastTrigger = GetNowYmdHms();
    if (alert.m_spread)
        alert.RecordSpread(spread);
    else
        alert.RecordQuote(m_oldAlertValues);
    const QString line = FormatTriggeredLine(alert, alert.m_lastTrigger, alert.m_symbol);
    m_triggeredAlerts.append(line);
    CGeneralMsg notice;
    notice.m_Action = kGeneralAlertTriggered;
    notice.m_Value = line;
    m_global.SendToClients(notice);
    host.NotifyAlertTriggered(alert);
    RunAlertSounds(alert);
    if (alert.m_actions & CAlert::ActionMessage) {
        const auto p = m_alertPopups.find(&alert);
        const HWND popup = host.ShowAlertPopup(alert, record, spread, p == m_alertPopups.end() ? 0 : p->second);
        if (popup) m_alertPopups[&alert] = popup;
    }
}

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
    const QStringView key = at < 0 ? QStringView(msg.m_Symbol) : QStringView(msg.m_Symbol).left(at);
    auto it = m_marketAlertRules.find(key);
    if (it == m_marketAlertRules.end()) return;
    CWindowHost& host = m_global.GetWindowHost();
    const QString text = CAlert::MarketAlertText(msg);
    // Gathered first: the notices and popups may edit the rules.
    std::vector<CAlert*> firing;
    for (const auto& rule : it->second)
        if (rule->m_enabled && rule->TestMarketAlert(msg)) firing.push_back(rule.get());
    for (CAlert* rule : firing) {
        if (rule->m_oneShot) rule->m_enabled = 0;
        rule->RecordMarketAlert(msg);
        rule->m_lastTrigger = GetNowYmdHms();
        m_triggeredAlerts.append(FormatTriggeredLine(*rule, rule->m_lastTrigger, text));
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
            if (a > 0 && b > a + 1 && b + 1 < first.size()) when = first.mid(a + 1, b - a - 1).left(20);
        }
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
}

void CBaseCache::SaveTriggeredAlerts()
{
    // Nothing fires before the list is read at the first login: an exit before it keeps the file.
    if (!m_triggeredLoaded) return;
    if (!DataFile::WriteLines(TriggerFile, m_triggeredAlerts))
        m_global.GetWindowHost().ShowMessageBox(QStringLiteral("Unable to open %1.").arg(TriggerFile),
                                                NoticeIcons::Exclamation);
}

// ---------------------------------------------------------------- market alert feed

void CBaseCache::SubscribeMarketAlerts()
{
    CRegisterMsg reg;
    reg.m_Registering = true;
    reg.AddObject(QStringLiteral("-ALERT-"));
    for (const int type : {MsgTypes::Alert2Msg, MsgTypes::NasdaqAlertMsg, MsgTypes::BovespaAlertMsg,
                           MsgTypes::TmxAlertMsg, MsgTypes::ArcaAlertMsg})
        reg.AddMsgType(type);
    m_global.GetWindowHost().SendRegisterRequest(reg, m_global.GetWindowHost().MainWindow());
    for (const int type : {MsgTypes::MdxListRqst2Msg, MsgTypes::BovespaMdxListRqstMsg, MsgTypes::TmxMdxListRqstMsg,
                           MsgTypes::ArcaMdxListRqstMsg, MsgTypes::NasdaqMdxListRqstMsg}) {
        CMdxListRqst2Msg request;
        request.m_type = type;
        m_global.SendToQuoteServers(request, QStringLiteral("-ALERT-"), 0, true);
    }
}

// ---------------------------------------------------------------- automation filters

void CBaseCache::SetAlertKeyFilter(const QString& list)
{
    m_alertKeyFilter.clear();
    for (const QString& piece : FilterPieces(list))
        m_alertKeyFilter.insert(piece);
}

void CBaseCache::SetAlertTypeFilter(const QString& list)
{
    m_alertTypeFilter.clear();
    for (const QString& piece : FilterPieces(list)) {
        const int type = RecordForm::ToInt(piece);
        if (type > 0) m_alertTypeFilter.insert(type);
    }
}

int CBaseCache::AlertTypeOf(quint8 category, quint8 extra, bool listEntry)
{
    if (listEntry ? (extra & 0x30) != 0 : extra >= 64) return 2;
    if (category & 0x03) return 1;
    if (category & 0x1C) return 3;
    if (category & 0x20) return 4;
    return 0;
}

bool CBaseCache::PassesAlertFilter(const CAlert2Msg& msg) const
{
    if (!m_alertKeyFilter.empty() && m_alertKeyFilter.count(QStringView(msg.m_Symbol)) == 0) return false;
    if (m_alertTypeFilter.empty()) return true;
    const int type = AlertTypeOf(quint8(msg.m_StatusBits), quint8(msg.m_StatusBits >> 8), false);
    return m_alertTypeFilter.count(type) != 0;
}

bool CBaseCache::PassesMdxListFilter(const CMdx2Item& item, const QString& key) const
{
    if (!m_alertKeyFilter.empty() && m_alertKeyFilter.count(QStringView(key)) == 0) return false;
    if (m_alertTypeFilter.empty()) return true;
    const int type = AlertTypeOf(quint8(item.m_StatusBits), quint8(item.m_StatusBits >> 8), true);
    return m_alertTypeFilter.count(type) != 0;
}
