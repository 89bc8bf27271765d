/*
 * Holds the logic of the price alert windows apart from their controls. FromRule turns a rule into
 * the form's fields and CheckAlertEditForm turns the fields back into a rule, stopping at the
 * first error with the control to focus, so the two have to agree on how brackets, named values
 * and units are written. The rest words an alert as a sentence, offers the colour schemes, and
 * turns triggered alerts or lines of the log into rows, which CAlertLogQueue hands out in batches.
 */
#include "windows/alerts/PriceAlertForm.h"

#include <QLocale>

#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "protocol/texts/DateTexts.h"
#include "windows/alerts/PriceAlertsIds.h"

using namespace PriceAlertsIds;

CAlertEditForm CAlertEditForm::FromRule(const CAlert& rule)
{
    CAlertEditForm f;
    // The brackets mark a scanner alert in the one symbol field; CheckAlertEditForm reads them as
    // that mark and strips them.
    f.symbol = rule.m_scannerAlert ? u'[' + rule.m_symbol + u']' : rule.m_symbol;
    f.comment = rule.m_comment;
    f.separateLog = rule.m_separateLog;
    f.disableAfterTrigger = rule.m_disableAfterTrigger;
    const auto cond = [](qint32 source, qint32 op, double value, qint32 units) {
        CCondition c;
        c.source = source;
        c.op = op;
        // For "hits new" a value from 0 down to -3 is no price but the negated index of a named
        // choice: -2 selects name 2. CheckCondition negates it back, so both places must keep the
        // same coding.
        if (op == CAlert::OpHitsNew && value <= 0 && value >= -3)
            c.valueName = -int(value);
        else
            c.valueText = CAlert::GetValueText(op, value);
        // The form has no entry for a negative unit, which a rule carries when its operator takes
        // none, so 0 is shown.
        c.units = units < 0 ? 0 : units;
        return c;
    };
    f.first = cond(rule.m_source1, rule.m_operator1, rule.m_value1, rule.m_units1);
    // A negative m_join means the rule has a single condition, and its second set of fields is not
    // read.
    f.second = rule.m_join >= 0;
    if (f.second) {
        f.join = rule.m_join;
        f.next = cond(rule.m_source2, rule.m_operator2, rule.m_value2, rule.m_units2);
    }
    f.message = rule.m_actions & CAlert::ActionMessage;
    f.beep = rule.m_actions & CAlert::ActionBeep;
    f.sound = rule.m_actions & CAlert::ActionSound;
    f.soundFile = rule.m_soundFile;
    return f;
}

namespace {

struct CConditionIds {
    UINT source, op, value, units;
    UINT lastOnly, hitsNewSourceFocus;
};

// Steps 5 to 9 of a condition: its operator, operand and unit; 0 when they make one.
CAlertEditCheck CheckCondition(const CAlertEditForm::CCondition& c, const CConditionIds& ids, bool scanner, bool spread,
                               double& value)
{
    CAlertEditCheck r;
    const auto fail = [&](UINT error, UINT focus) {
        // Each failure leaves at once, so the order of the tests decides which message the trader
        // sees first.
        r.error = error;
        r.focus = focus;
        return r;
    };
    if (c.op < 0 || c.op > CAlert::OpHitsNew) return fail(IdsPaNeedOperator, ids.op);
    // Text is required only when no named value is chosen; a name takes precedence over whatever
    // the text holds.
    if (c.valueName < 0 && c.valueText.trimmed().isEmpty()) return fail(IdsPaNeedValue, ids.value);
    if (c.valueName >= 0) {
        value = -c.valueName;
        // A named value goes only with "hits new" on the last price, and a typed number never goes
        // with "hits new".
        if (c.op != CAlert::OpHitsNew) return fail(IdsPaBadCombination, ids.op);
        if (c.source != CAlert::SourceLast) return fail(IdsPaLastOnlyHitsNew, ids.hitsNewSourceFocus);
    } else {
        const bool ok = UserNumber::Read(c.valueText, value); // in the user's separator or '.'
        // A text that is not a number is refused, not read as 0.
        if (!ok || !std::isfinite(value)) return fail(IdsPaNeedValue, ids.value);
        if ((c.op == CAlert::OpGains || c.op == CAlert::OpLoses) && c.units != 0) return fail(IdsPaNeedUnit, ids.units);
        if (c.op == CAlert::OpHitsNew) return fail(IdsPaBadCombination, ids.op);
    }
    if (scanner && (c.op == CAlert::OpAtOrAbove || c.op == CAlert::OpAtOrBelow))
        return fail(IdsPaBadScannerOperator, ids.op);
    if (spread && c.op == CAlert::OpHitsNew) return fail(IdsPaBadSpreadOperator, ids.op);
    return r;
}

} // namespace

CAlertEditCheck CheckAlertEditForm(const CAlertEditForm& form, const std::function<bool(const QString&)>& isSpread)
{
    CAlertEditCheck r;
    const auto fail = [&](UINT error, UINT focus) {
        r.error = error;
        r.focus = focus;
        return r;
    };
    // One bracket of either kind is enough: "[ABC]" becomes a scanner alert for ABC, while "[]"
    // leaves nothing and is refused as a missing symbol.
    const bool scanner = form.symbol.contains(u'[') || form.symbol.contains(u']');
    // Without a test function no symbol counts as a spread. The function gets the symbol as typed,
    // before brackets and blanks are removed.
    const bool spread = isSpread && isSpread(form.symbol);
    QString symbol = form.symbol;
    symbol.remove(u'[').remove(u']');
    symbol = symbol.trimmed();
    if (symbol.isEmpty()) return fail(IdsPaNeedSymbol, IdcPaSymbol);
    const QString comment = form.comment.trimmed();
    // A comma, like '~' and '|', would split the log's line and the list file's.
    for (const QChar c : comment)
        if (CAlert::IsRefusedCommentChar(c)) return fail(IdsPaBadComment, IdcPaComment);
    const CAlertEditForm::CCondition& a = form.first;
    if (a.source < 0 || a.source > CAlert::SourceAsk) return fail(IdsPaNeedSource, IdcPaSource1);
    // Scanner and spread alerts can watch the last price only, in both conditions.
    if ((scanner || spread) && a.source != CAlert::SourceLast) return fail(IdsPaLastOnlyScannerSpread, IdcPaSource1);
    double value1 = 0, value2 = 0;
    CAlertEditCheck c = CheckCondition(a, {IdcPaSource1, IdcPaOperator1, IdcPaValue1, IdcPaUnits1, 0, IdcPaSource1},
                                       scanner, spread, value1);
    if (c.error) return c;
    const CAlertEditForm::CCondition& b = form.next;
    // While the second condition is switched off its fields are not checked, so leftovers in them
    // cannot block the alert.
    if (form.second) {
        if (form.join < 0 || form.join > 1) return fail(IdsPaNeedJoin, IdcPaJoin);
        if (b.source < 0 || b.source > CAlert::SourceAsk) return fail(IdsPaNeedSource2, IdcPaSource2);
        if ((scanner || spread) && b.source != CAlert::SourceLast)
            return fail(IdsPaLastOnlyScannerSpread2, IdcPaSource2);
        c = CheckCondition(b, {IdcPaSource2, IdcPaOperator2, IdcPaValue2, IdcPaUnits2, 0, IdcPaSource2}, scanner,
                           spread, value2);
        if (c.error) return c;
    }

    // The rule is filled only after every test has passed; a result with an error carries an
    // untouched rule.
    CAlert& rule = r.rule;
    rule.m_enabled = true;
    rule.m_scannerAlert = scanner;
    rule.m_spreadAlert = spread;
    // Texts that are too long are cut to the rule's limits without a message.
    rule.m_symbol = symbol.left(CAlert::MaxSymbol);
    rule.m_comment = comment.left(CAlert::MaxComment);
    rule.m_separateLog = form.separateLog;
    rule.m_disableAfterTrigger = form.disableAfterTrigger;
    rule.m_source1 = a.source;
    rule.m_operator1 = a.op;
    rule.m_value1 = value1;
    // Only "gains" and "loses" carry a unit; -1 marks every other operator, whatever the form's
    // unit holds.
    rule.m_units1 = a.op == CAlert::OpGains || a.op == CAlert::OpLoses ? a.units : -1;
    rule.m_soundFile = form.soundFile.left(CAlert::MaxSoundFile);
    rule.m_actions = (form.message ? CAlert::ActionMessage : 0) | (form.beep ? CAlert::ActionBeep : 0) |
                     (form.sound ? CAlert::ActionSound : 0);
    // A mask of the price fields the rule depends on. The second condition adds its bit, so an
    // alert on last and ask has both set.
    rule.m_watchedFields = CAlert::WatchedBit(a.source);
    if (form.second) {
        rule.m_join = form.join;
        rule.m_source2 = b.source;
        rule.m_operator2 = b.op;
        rule.m_value2 = value2;
        rule.m_units2 = b.op == CAlert::OpGains || b.op == CAlert::OpLoses ? b.units : -1;
        rule.m_watchedFields |= CAlert::WatchedBit(b.source);
    }
    // Called once the fields are complete, since the texts are made from them.
    rule.UpdateDisplayTexts();
    // An alert without actions is not an error here: the rule is returned in full and the flag
    // leaves the decision to the caller.
    r.noActions = rule.m_actions == 0;
    return r;
}

QString AlertSummaryText(const CAlertSummaryParts& p)
{
    QString s = p.symbol + QStringLiteral(":  ") + LoadResString(IdsPaSummaryWhen);
    const auto add = [&s](const QString& piece) { s += u' ' + piece; };
    add(p.source1);
    add(p.op1);
    add(p.value1);
    if (!p.unit1.isEmpty()) add(p.unit1);
    // The second condition is left out until a join is chosen, so a half-filled form still reads
    // as a sentence.
    if (p.second && !p.join.isEmpty()) {
        add(p.join);
        add(LoadResString(IdsPaSummaryThe));
        add(p.source2);
        add(p.op2);
        add(p.value2);
        if (!p.unit2.isEmpty()) add(p.unit2);
    }
    s += QStringLiteral(", ") + LoadResString(IdsPaSummaryThen);
    bool listed = false;
    if (p.message) {
        s += LoadResString(IdsPaSummaryMessage);
        listed = true;
    }
    for (const auto& [on, id] : {std::pair{p.beep, IdsPaSummaryBeep}, std::pair{p.sound, IdsPaSummarySound}}) {
        if (!on) continue;
        // The joining word comes only after an action already listed: beep and sound give it once,
        // sound alone does not.
        if (listed) add(LoadResString(IdsPaSummaryAnd));
        add(LoadResString(id));
        listed = true;
    }
    return s + u'.';
}

const std::array<CAlertScheme, 13>& AlertSchemes()
{
    // The numbers identify the schemes and do not follow the positions: Dark is second but has
    // number 100. Custom has no colours of its own, only zeros. The table is static, so references
    // into it stay valid.
    static const std::array<CAlertScheme, 13> schemes = {{
        {IdsPaSchemeNone, 0, RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(80, 80, 80)},
        {IdsPaSchemeDark, 100, RGB(12, 12, 12), RGB(24, 24, 24), RGB(230, 230, 230), RGB(45, 45, 45)},
        {IdsPaSchemeWhite, 11, RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0), RGB(192, 192, 192)},
        {IdsPaSchemeSnow, 7, RGB(255, 255, 255), RGB(224, 224, 224), RGB(0, 0, 0), RGB(192, 192, 192)},
        {IdsPaSchemeNight, 9, RGB(0, 0, 64), RGB(0, 0, 0), RGB(255, 255, 255), RGB(80, 80, 80)},
        {IdsPaSchemeStorm, 1, RGB(58, 110, 165), RGB(35, 66, 101), RGB(255, 255, 255), RGB(0, 0, 0)},
        {IdsPaSchemeIce, 2, RGB(0, 0, 204), RGB(0, 0, 148), RGB(255, 255, 255), RGB(0, 0, 0)},
        {IdsPaSchemeForest, 6, RGB(0, 64, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(80, 80, 80)},
        {IdsPaSchemeMoney, 5, RGB(58, 112, 58), RGB(33, 63, 33), RGB(255, 255, 255), RGB(0, 0, 0)},
        {IdsPaSchemeLava, 8, RGB(64, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(80, 80, 80)},
        {IdsPaSchemeDesert, 4, RGB(150, 130, 92), RGB(101, 87, 63), RGB(255, 255, 255), RGB(0, 0, 0)},
        {IdsPaSchemeGrape, 3, RGB(88, 128, 120), RGB(131, 75, 131), RGB(255, 255, 255), RGB(0, 0, 0)},
        {IdsPaSchemeCustom, 10, 0, 0, 0, 0},
    }};
    return schemes;
}

const CAlertScheme& AlertSchemeOf(int number)
{
    for (const CAlertScheme& s : AlertSchemes())
        if (s.number == number) return s;
    // An unknown number gets Dark, found by its position, so that entry has to stay second.
    return AlertSchemes()[1];
}

CAlertLogRow CAlertLogRow::FromAlert(const CAlert& alert)
{
    CAlertLogRow row;
    row.alertId = alert.m_id;
    row.time = FormatTimeWithColons(alert.m_triggerTime);
    // A scanner alert logs the symbol that triggered it, not the scanner's name.
    row.symbol = alert.m_scannerAlert ? alert.m_scannerSymbol : alert.m_symbol;
    row.comment = alert.m_comment;
    row.values = alert.m_triggerValues;
    return row;
}

bool CAlertLogRow::Parse(const QString& line, CAlertLogRow& row)
{
    // "%d,%[^,],%[^,],%[^,],%[^\n]": a number, three non-empty fields, then the rest.
    const QStringView text(line);
    const qsizetype c1 = text.indexOf(u',');
    if (c1 <= 0) return false;
    bool ok = false;
    const int id = text.left(c1).trimmed().toInt(&ok);
    if (!ok) return false;
    QStringView field[3];
    qsizetype at = c1 + 1;
    for (auto& f : field) {
        const qsizetype next = text.indexOf(u',', at);
        // indexOf gives -1 when no comma follows and at itself when the field is empty, so one
        // test covers both.
        if (next <= at) return false; // missing or empty
        f = text.mid(at, next - at);
        at = next + 1;
    }
    // The rest may hold commas: "7,093000,ABC,note,10.5, up" gives id 7, three fields and the
    // values "10.5, up".
    QStringView rest = text.mid(at);
    const qsizetype nl = rest.indexOf(u'\n');
    if (nl >= 0) rest = rest.left(nl);
    if (rest.isEmpty()) return false;
    // The row is written only from here on, so a refused line leaves the caller's row unchanged.
    row.alertId = id;
    row.time = FormatTimeWithColons(field[0].left(20).toString());
    row.symbol = field[1].trimmed().left(50).toString();
    row.comment = field[2].trimmed().left(255).toString();
    row.values = rest.trimmed().left(127).toString();
    return true;
}

void CAlertLogQueue::Load(const QStringList& lines, qint32 onlyId)
{
    m_rows.clear();
    for (const QString& line : lines) {
        CAlertLogRow row;
        // Lines that do not parse are skipped. A negative onlyId takes the rows of every alert;
        // otherwise only those of that alert are kept. Each later line is pushed as newer than the
        // ones before it.
        if (CAlertLogRow::Parse(line, row) && (onlyId < 0 || row.alertId == onlyId)) PushNewest(std::move(row));
    }
}

std::vector<CAlertLogRow> CAlertLogQueue::TakeBatch(bool newAtBottom)
{
    std::vector<CAlertLogRow> out;
    // At most Batch rows leave the queue per call, so repeated calls empty it, and an empty result
    // means nothing is left.
    const int n = std::min(Batch, int(m_rows.size()));
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        // With A, B, C from front to back and room for two, newAtBottom gives C, B and leaves A;
        // otherwise the result is A, B and C stays.
        if (newAtBottom) {
            out.push_back(std::move(m_rows.back()));
            m_rows.pop_back();
        } else {
            out.push_back(std::move(m_rows.front()));
            m_rows.pop_front();
        }
    }
    return out;
}
