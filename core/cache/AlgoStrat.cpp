#include "core/cache/AlgoStrat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/WireFormat.h"
#include "protocol/texts/SmallUtils.h"

namespace {

template <typename T> struct Field {
    int tag;
    T CAlgoStrat::*member;
};

// In the order of the text form.
constexpr Field<TimeValue> kTimes[] = {{21, &CAlgoStrat::m_startTime}, {22, &CAlgoStrat::m_endTime}};
constexpr Field<qint32> kInts[] = {
    {6, &CAlgoStrat::m_minPctVolume}, {7, &CAlgoStrat::m_maxPctVolume}, {8, &CAlgoStrat::m_display},
    {71, &CAlgoStrat::m_minCrossQty}, {67, &CAlgoStrat::m_minQty},      {100, &CAlgoStrat::m_minQtyFirst},
    {38, &CAlgoStrat::m_finishQty},   {106, &CAlgoStrat::m_openQty},    {107, &CAlgoStrat::m_closeQty},
    {111, &CAlgoStrat::m_cleanupQty}, {112, &CAlgoStrat::m_postQty},    {113, &CAlgoStrat::m_refillQty},
    {114, &CAlgoStrat::m_blockLimit}};
constexpr Field<double> kReals[] = {
    {44, &CAlgoStrat::m_targetPctVolume}, {88, &CAlgoStrat::m_auctionPct},       {89, &CAlgoStrat::m_lowerTargetPct},
    {90, &CAlgoStrat::m_upperTargetPct},  {68, &CAlgoStrat::m_pegOffset},        {69, &CAlgoStrat::m_discretion},
    {72, &CAlgoStrat::m_speedPrice},      {73, &CAlgoStrat::m_speedTarget},      {74, &CAlgoStrat::m_wouldPrice},
    {95, &CAlgoStrat::m_wouldPct},        {86, &CAlgoStrat::m_lowerPrice},       {87, &CAlgoStrat::m_upperPrice},
    {99, &CAlgoStrat::m_ialOffset},       {104, &CAlgoStrat::m_maxBuyImbalance}, {105, &CAlgoStrat::m_maxSellImbalance},
    {110, &CAlgoStrat::m_referencePrice}};
constexpr Field<QString> kTexts[] = {
    {23, &CAlgoStrat::m_reserved},      {29, &CAlgoStrat::m_custom},       {63, &CAlgoStrat::m_urgency},
    {75, &CAlgoStrat::m_scaling},       {76, &CAlgoStrat::m_crossPrice},   {24, &CAlgoStrat::m_mode},
    {77, &CAlgoStrat::m_auction},       {81, &CAlgoStrat::m_venue},        {82, &CAlgoStrat::m_settlement},
    {53, &CAlgoStrat::m_openPart},      {54, &CAlgoStrat::m_closePart},    {91, &CAlgoStrat::m_positMarket},
    {94, &CAlgoStrat::m_wouldUnit},     {96, &CAlgoStrat::m_ialIndex},     {97, &CAlgoStrat::m_ialStart},
    {98, &CAlgoStrat::m_ialOffsetUnit}, {101, &CAlgoStrat::m_finishDay},   {102, &CAlgoStrat::m_residualRisk},
    {103, &CAlgoStrat::m_cashLimit},    {108, &CAlgoStrat::m_cleanupType}, {109, &CAlgoStrat::m_tracking}};
constexpr Field<qint32> kFlags[] = {{78, &CAlgoStrat::m_preOpen},     {79, &CAlgoStrat::m_crossOnly},
                                    {80, &CAlgoStrat::m_allowPost},   {83, &CAlgoStrat::m_buyBack},
                                    {84, &CAlgoStrat::m_singleFill},  {85, &CAlgoStrat::m_excludeBlocks},
                                    {92, &CAlgoStrat::m_auctionOnly}, {93, &CAlgoStrat::m_mustFinish}};

template <typename T, size_t N> T CAlgoStrat::*Find(const Field<T> (&table)[N], int tag)
{
    for (const Field<T>& f : table)
        if (f.tag == tag) return f.member;
    return nullptr;
}

// The texts whose words the trader types; the others hold list words.
bool IsFreeText(int tag)
{
    return tag == 29 || tag == 23;
}

QString Clean(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c != u'~' && c != u'\r' && c != u'\n' && c != QChar(0)) out += c;
    return out;
}

} // namespace

void CAlgoStrat::Reset()
{
    for (const auto& f : kInts)
        this->*f.member = 0;
    for (const auto& f : kFlags)
        this->*f.member = 0;
    for (const auto& f : kReals)
        this->*f.member = 0;
    for (const auto& f : kTexts)
        (this->*f.member).clear();
    m_startTime = ParseTimeHms(QStringLiteral("093000"));
    m_endTime = ParseTimeHms(QStringLiteral("160000"));
}

bool CAlgoStrat::TagKind(int tag, Kind& kind)
{
    if (Find(kTimes, tag))
        kind = Kind::Time;
    else if (Find(kInts, tag))
        kind = Kind::Int;
    else if (Find(kFlags, tag))
        kind = Kind::Flag;
    else if (Find(kReals, tag))
        kind = Kind::Real;
    else if (Find(kTexts, tag))
        kind = Kind::Text;
    else
        return false;
    return true;
}

qint32 CAlgoStrat::Int(int tag) const
{
    if (auto m = Find(kInts, tag)) return this->*m;
    if (auto m = Find(kFlags, tag)) return this->*m;
    return 0;
}

double CAlgoStrat::Real(int tag) const
{
    auto m = Find(kReals, tag);
    return m ? this->*m : 0.0;
}

const QString& CAlgoStrat::Text(int tag) const
{
    static const QString kEmpty;
    auto m = Find(kTexts, tag);
    return m ? this->*m : kEmpty;
}

TimeValue CAlgoStrat::Time(int tag) const
{
    auto m = Find(kTimes, tag);
    return m ? this->*m : 0;
}

void CAlgoStrat::SetInt(int tag, qint32 value)
{
    if (auto m = Find(kInts, tag)) this->*m = value;
    if (auto m = Find(kFlags, tag)) this->*m = value != 0;
}

void CAlgoStrat::SetReal(int tag, double value)
{
    if (auto m = Find(kReals, tag)) this->*m = std::isfinite(value) ? value : 0.0;
}

void CAlgoStrat::SetText(int tag, const QString& value)
{
    if (auto m = Find(kTexts, tag)) this->*m = value;
}

void CAlgoStrat::SetTime(int tag, TimeValue value)
{
    if (auto m = Find(kTimes, tag)) this->*m = value;
}

bool CAlgoStrat::ParseText(const QString& text)
{
    QStringView rest(text);
    for (;;) {
        int tag = 0;
        QString value;
        const int used = ParseTagValueField(rest, tag, value);
        if (used <= 0) break;
        rest = rest.mid(used);
        Kind kind;
        if (!TagKind(tag, kind)) continue;
        switch (kind) {
        case Kind::Time: SetTime(tag, ParseTimeHms(value)); break;
        case Kind::Int:
        case Kind::Flag: SetInt(tag, Wire::ToInt(value)); break;
        case Kind::Real: SetReal(tag, Wire::ToDouble(value)); break;
        case Kind::Text: SetText(tag, value); break;
        }
    }
    return true;
}

namespace {
// "tag=" as ASCII.
void AppendTag(QString& out, int tag)
{
    std::array<char, 16> buf{};
    char* end = std::to_chars(buf.data(), buf.data() + 12, tag).ptr;
    *end++ = '=';
    out.append(QLatin1StringView(buf.data(), end - buf.data()));
}

void AppendNumber(QString& out, int tag, qint64 value)
{
    AppendTag(out, tag);
    std::array<char, 24> buf{};
    const char* end = std::to_chars(buf.data(), buf.data() + 21, value).ptr;
    out.append(QLatin1StringView(buf.data(), end - buf.data()));
    out.append(u'~');
}
} // namespace

QString CAlgoStrat::FormatText() const
{
    QString head, tail;
    head.reserve(kTextMax + 1);
    for (const auto& f : kTimes)
        if (this->*f.member) {
            AppendTag(head, f.tag);
            head += FormatTimeHms(this->*f.member);
            head += u'~';
        }
    for (const auto& f : kInts)
        if (this->*f.member) AppendNumber(head, f.tag, this->*f.member);
    // A real beyond what four decimals can carry (no price or percentage is) is left out: its text
    // would not fit the buffer or the line.
    for (const auto& f : kReals)
        if (const double v = this->*f.member; v != 0 && std::fabs(v) < kRealMax) {
            AppendTag(head, f.tag);
            head += Wire::FormatDoubleText(v + 1e-15, 4, 'f');
            head += u'~';
        }
    for (const auto& f : kFlags)
        AppendNumber(tail, f.tag, this->*f.member ? 1 : 0);
    // The texts take what room the numbers and flags leave.
    qsizetype room = kTextMax - head.size() - tail.size();
    QString texts;
    for (const auto& f : kTexts) {
        QString value = Clean(this->*f.member);
        if (IsFreeText(f.tag)) value.truncate(kFreeTextMax);
        const QString prefix = QString::number(f.tag) + u'=';
        if (value.isEmpty() || room <= prefix.size() + 1) continue;
        value.truncate(room - prefix.size() - 1);
        if (value.isEmpty()) continue;
        texts += prefix + value + u'~';
        room -= prefix.size() + value.size() + 1;
    }
    return head + texts + tail;
}
