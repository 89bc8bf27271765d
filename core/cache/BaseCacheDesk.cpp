// The order desk's staged orders: numbered from the cache's stage id counter, kept
// under their stage id, announced to every window as they come and go.
#include <algorithm>
#include <cctype>

#include "core/cache/BaseCache.h"
#include "core/cache/DeskStageOrder.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/transport/ReceivedMsg.h"

// ---------------------------------------------------------------- the record

namespace {
constexpr int kParentValueTag = 10000;
constexpr int kParentValue2Tag = 10001;
constexpr int kStageIdTag = 10002;
} // namespace

QString CDeskStageOrder::ToText()
{
    QByteArray bytes;
    if (!Encode(bytes)) return {};
    // Latin-1 keeps every byte of the encoding as one character, so that the text
    // reads back to the same bytes.
    QString text = QString::fromLatin1(bytes);
    text += QStringLiteral("%1=%2~%3=%4~%5=%6~")
                .arg(kParentValueTag)
                .arg(m_ParentValue)
                .arg(kParentValue2Tag)
                .arg(m_ParentValue2)
                .arg(kStageIdTag)
                .arg(m_StageId);
    return text;
}

bool CDeskStageOrder::ParseText(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    int bodyLen = 0, type = 0;
    if (bytes.size() < Frame::HeaderLen || !ReadTextHeader(bytes.constData(), bodyLen, type) ||
        type != MsgTypes::OrderMsg || bytes.size() < Frame::HeaderLen + bodyLen)
        return false;
    const qsizetype frameLen = Frame::HeaderLen + bodyLen;
    std::unique_ptr<CBaseMsg> received = MakeReceivedMsg(bytes.left(frameLen));
    if (!received) return false;
    COrderMsg parsed(*received);
    if (!parsed.Decode()) return false;
    // The order's fields, then the desk's own.
    TakeFrom(parsed);
    if (!Decode()) return false;
    m_StageId = 0;
    m_ParentValue = 0;
    m_ParentValue2 = 0;
    const QList<QByteArray> fields = bytes.mid(frameLen).split('~');
    for (const QByteArray& field : fields) {
        const qsizetype eq = field.indexOf('=');
        if (eq <= 0) continue;
        bool okTag = false;
        const int tag = field.left(eq).toInt(&okTag);
        if (!okTag) continue;
        // A value is read by its leading digits, as the record form reads numbers.
        const QByteArray value = field.mid(eq + 1);
        qsizetype n = 0;
        while (n < value.size() && (std::isdigit(quint8(value[n])) || (n == 0 && value[n] == '-')))
            ++n;
        const qint32 number = value.left(n).toInt();
        if (tag == kParentValueTag)
            m_ParentValue = number;
        else if (tag == kParentValue2Tag)
            m_ParentValue2 = number;
        else if (tag == kStageIdTag)
            m_StageId = number;
    }
    return true;
}

// ---------------------------------------------------------------- the cache's map

namespace {
// The desk's symbols are quoted: a symbol without a quote record is requested once.
void RequestDeskQuote(CGlobal& global, CBaseCache& cache, const CDeskStageOrder& order)
{
    if (order.m_Sym.isEmpty()) return;
    const QString key = order.m_Instrument == 'O' ? order.m_Sym + QStringLiteral(".O") : order.m_Sym;
    if (const CQuoteInfo* quote = cache.FindQuoteInfoByKey(key); quote && quote->m_subscribed) return;
    CQuoteRqstMsg request;
    request.AddSymbol(order.m_Sym);
    cache.SendOwnQuoteRequest(request, true);
}
} // namespace

CDeskStageOrder* CBaseCache::AddDeskStageOrder(std::unique_ptr<CDeskStageOrder> order)
{
    if (!order) return nullptr;
    CDeskStageOrder* stored = order.get();
    stored->m_StageId = NextStageId();
    m_deskStages.insert_or_assign(stored->m_StageId,
                                  COwned<CDeskStageOrder>(order.release(), [](CDeskStageOrder* p) { delete p; }));
    m_global.GetWindowHost().BroadcastDeskItemChange(stored, 'A');
    RequestDeskQuote(m_global, *this, *stored);
    return stored;
}

void CBaseCache::DeleteDeskStageOrder(CDeskStageOrder* order)
{
    if (!order) return;
    const auto it = m_deskStages.find(order->m_StageId);
    if (it == m_deskStages.end() || it->second.get() != order) return;
    m_global.GetWindowHost().BroadcastDeskItemChange(order, 'D');
    // A window's hook may have deleted it already.
    const auto again = m_deskStages.find(order->m_StageId);
    if (again != m_deskStages.end() && again->second.get() == order) m_deskStages.erase(again);
}

void CBaseCache::AnnounceDeskStageChange(CDeskStageOrder* order)
{
    if (order && FindDeskStageOrder(order->m_StageId) == order)
        m_global.GetWindowHost().BroadcastDeskItemChange(order, 'C');
}

void CBaseCache::DeleteStagedOrdersOfParent(qint32 parentRecordId)
{
    std::vector<int> ids;
    for (const auto& [id, order] : m_deskStages)
        if (order && order->m_ParentRecordId == parentRecordId) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (int id : ids)
        if (CDeskStageOrder* order = FindDeskStageOrder(id)) DeleteDeskStageOrder(order);
}

int CBaseCache::SumStagedQty(qint32 parentRecordId) const
{
    int sum = 0;
    for (const auto& [id, order] : m_deskStages)
        if (order && order->m_ParentRecordId == parentRecordId) sum += order->m_Qty;
    return sum;
}

CDeskStageOrder* CBaseCache::FindDeskStageOrder(int stageId) const
{
    const auto it = m_deskStages.find(stageId);
    return it == m_deskStages.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------- the desk file's record form

void CBaseCache::InstallDeskRecordForm()
{
    CDeskRecordForm& form = m_deskRecordForm;
    form.parse = [](const QString& line) {
        COwned<CDeskStageOrder> stage = MakeOwned<CDeskStageOrder>();
        if (!stage->ParseText(line)) return COwned<CDeskStageOrder>(nullptr, [](CDeskStageOrder* p) { delete p; });
        return stage;
    };
    form.format = [](const CDeskStageOrder& stage) { return const_cast<CDeskStageOrder&>(stage).ToText(); };
    form.stageId = [](const CDeskStageOrder& stage) { return stage.m_StageId; };
    form.setStageId = [](CDeskStageOrder& stage, int id) { stage.m_StageId = id; };
    form.symbol = [](const CDeskStageOrder& stage) { return stage.m_Sym; };
}
