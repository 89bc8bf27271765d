// The order desk's staged orders: numbered from the cache's stage id counter, kept
// under their stage id, announced to every window as they come and go.
#include <algorithm>
#include <cctype>

#include "core/cache/BaseCache.h"
#include "core/cache/DeskStageOrder.h"
#include "core/cache/RecordForm.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/Formatting.h"
#include "protocol/transport/ReceivedMsg.h"

// ---------------------------------------------------------------- the record

namespace {
// Builds staged orders from a parent order, turns them into one line of text and back, and keeps
// them in the cache's map under their stage id. Adding, changing and deleting an order tell the
// windows with 'A', 'C' or 'D' and then call DeskStagesChanged, which saves the desk file at once
// or, inside a batch, leaves that to the end of the outermost batch. A line is the encoded order
// frame followed by tagged desk fields. The functions installed at the end give the file code
// access to the records without knowing that layout.
constexpr char kDeskRealDest[] = "DESK";

// The desk's own fields that follow the order's encoding; false at a malformed field.
bool DeskStageReadTail(QStringView tail, CDeskStageOrder& stage, bool& hadPriceTexts)
{
    // Fields are stored as they are met and unknown tags are passed over. hadPriceTexts lets
    // ParseText tell a line without price fields, whose texts must be derived, from one that
    // carries them.
    return RecordForm::ReadFields(tail, [&](int tag, const QString& value) {
        switch (tag) {
        case CDeskStageOrder::StageFlagTag: stage.m_StageFlag = RecordForm::ToInt(value) == 1; break;
        case CDeskStageOrder::ParentTag: stage.m_ParentRecordId = RecordForm::ToInt(value); break;
        case CDeskStageOrder::StageIdTag: stage.m_StageId = RecordForm::ToInt(value); break;
        case CDeskStageOrder::PriceTextTag:
            stage.m_PriceText = PriceTextFromFile(value);
            hadPriceTexts = true;
            break;
        case CDeskStageOrder::PriceTypeTextTag:
            stage.m_PriceTypeText = value;
            hadPriceTexts = true;
            break;
        case CDeskStageOrder::StopLimitTag:
            stage.m_StopLimitPrice = RecordForm::ToReal(value);
            hadPriceTexts = true;
            break;
        default: break;
        }
    });
}
} // namespace

// Copies the parent, then removes what identifies it (record id, temp id, station) and puts the
// stage's own quantity, batch and locate data in place. FillDerivedFields comes last because it
// reads the copied flags and the locate time.
CDeskStageOrder::CDeskStageOrder(const COrderUpdateItem& parent, qint32 qty, const QString& batchId,
                                 qint32 locateQty, const QString& locateTime, const QString& priceText,
                                 const QString& parentRealDest)
{
    Reset();
    CGlobal::OrderItemToMsg(this, &parent);
    m_Instrument = parent.m_Instrument;
    // A parent id of 1 or more that is already set wins. Otherwise the parent's own record id is
    // used, which is the key for DeleteStagedOrdersOfParent and SumStagedQty.
    if (m_ParentRecordId < 1) m_ParentRecordId = parent.m_RecordId;
    m_RecordId = 0;
    m_TempId.clear();
    m_Station.clear();
    m_Qty = qty;
    m_BatchId = batchId;
    m_LocateQty = locateQty;
    m_LocateTime = locateTime;
    FillDerivedFields(parent, priceText, parentRealDest);
}

// Clears the desk's own fields and their saved copies, but not the order's fields or
// m_ParentRecordId. It sets the stage id to 0, so an order that is in the cache's map must not be
// reset: lookups by its id would miss it.
void CDeskStageOrder::Reset()
{
    m_StageId = 0;
    m_StageFlag = false;
    m_FwdDesk = false;
    m_StopLimitPrice = 0;
    m_PriceText.clear();
    m_PriceTypeText.clear();
    m_SavedFwdDesk = false;
    m_SavedStopLimitPrice = 0;
    m_SavedPriceText.clear();
    m_SavedPriceTypeText.clear();
}

// The state is held twice, as a bool and as a bit of m_OrderFlags. ParseText restores the bool
// from the bit, so the two must change together.
void CDeskStageOrder::SetFwdDesk(bool on)
{
    m_FwdDesk = on;
    m_OrderFlags = on ? (m_OrderFlags | FlagFwdDesk) : (m_OrderFlags & ~FlagFwdDesk);
}

// Chooses the display texts by price type. For type 8 with stop 50 and limit 49.5, the price text
// shows 50, the type is "STP LMT" and stopLimit is 49.5. The market-like types get a word instead
// of a number.
CDeskStageOrder::PriceTexts CDeskStageOrder::OrderPriceTexts(const COrderFields& order)
{
    PriceTexts t;
    const auto price = [](double v) { return FormatDoubleGrouped(v, false); };
    switch (order.m_PriceType) {
    case 1: t.price = QStringLiteral("MKT"); break;
    case 2: t.price = QStringLiteral("MKT CLO"); break;
    case 13: t.price = QStringLiteral("CLO"); break;
    case 14: t.price = QStringLiteral("PEG"); break;
    case 15: t.price = QStringLiteral("MTL"); break;
    case 6:
        t.price = price(order.m_LmtPrice);
        t.type = QStringLiteral("CLO");
        break;
    case 7:
        t.price = price(order.m_StpPrice);
        t.type = QStringLiteral("STP");
        break;
    case 8:
        t.price = price(order.m_StpPrice);
        t.type = QStringLiteral("STP LMT");
        t.stopLimit = order.m_LmtPrice;
        break;
    default:
        // A limit of zero or less leaves the price text empty.
        if (order.m_LmtPrice > 0) t.price = price(order.m_LmtPrice);
        break;
    }
    return t;
}

void CDeskStageOrder::FillDerivedFields(const COrderUpdateItem& record, const QString& priceText,
                                        const QString& realDest)
{
    if (priceText.isEmpty()) {
        const PriceTexts t = OrderPriceTexts(record);
        m_PriceText = t.price;
        m_PriceTypeText = t.type;
        m_StopLimitPrice = t.stopLimit;
    }
    m_FwdDesk = (m_OrderFlags & FlagFwdDesk) != 0;
    // The test is on the resolved destination, so a route of another name that resolves to the
    // desk is cleared too.
    if (realDest == QLatin1String(kDeskRealDest)) m_Dest.clear();
    if (m_LocateTime.isEmpty()) m_LocateTime = GetNowHms();
}

// Keeps a second set of the order and its desk fields beside the live ones. The stage id and stage
// flag are not part of it.
void CDeskStageOrder::SaveCopy()
{
    CGlobal::CopyOrderMsg(&m_SavedOrder, this);
    m_SavedFwdDesk = m_FwdDesk;
    m_SavedStopLimitPrice = m_StopLimitPrice;
    m_SavedPriceText = m_PriceText;
    m_SavedPriceTypeText = m_PriceTypeText;
}

// Gives an empty text if the order can't be encoded. The desk fields must follow the frame
// directly, because ParseText looks for them right after the frame's length.
QString CDeskStageOrder::FormatText()
{
    QByteArray bytes;
    if (!Encode(bytes)) return {};
    // Latin-1 keeps every byte of the encoding as one character, so that the text
    // reads back to the same bytes.
    QString text = QString::fromLatin1(bytes);
    RecordForm::AppendInt(text, StageFlagTag, m_StageFlag ? 1 : 0);
    RecordForm::AppendInt(text, ParentTag, m_ParentRecordId);
    RecordForm::AppendInt(text, StageIdTag, m_StageId);
    RecordForm::AppendText(text, PriceTextTag, PriceTextForFile(m_PriceText));
    RecordForm::AppendText(text, PriceTypeTextTag, m_PriceTypeText);
    if (m_StopLimitPrice != 0) RecordForm::AppendReal(text, StopLimitTag, m_StopLimitPrice);
    return text;
}

// The desk file is rewritten whole at each save, so the text is kept and reused. Code that changes
// a stored order must call ForgetFileLine, or the old text is written again.
const QString& CDeskStageOrder::FileLine()
{
    if (!m_fileLineValid) {
        m_fileLine = FormatText();
        m_fileLineValid = true;
    }
    return m_fileLine;
}

// Gives two answers: orderRead says that the order itself was decoded, the return value that the
// desk fields were whole as well. False with orderRead set therefore still leaves a usable order.
bool CDeskStageOrder::ParseText(const QString& text, bool* orderRead, const RealDestOf& realDestOf)
{
    if (orderRead) *orderRead = false;
    if (text.size() > MaxLine) return false;
    const QByteArray bytes = text.toLatin1();
    int bodyLen = 0, type = 0;
    // The size is tested before the header is read, and again once the body length is known, so
    // that a cut line is refused before the frame is taken from it.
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
    // Read once more from the frame alone: the reasons and legs it lists are not taken twice.
    ClearMsgReasons();
    ClearRejectReasons();
    m_Legs.clear();
    if (!Decode()) return false;
    if (orderRead) *orderRead = true;
    // Must stand between the decoding and the tail: any later and it would wipe the desk fields
    // just read.
    Reset();
    bool hadPriceTexts = false;
    // Each character became one byte above, so the frame's length in bytes is also the place in
    // the text where the tail starts.
    const bool whole = DeskStageReadTail(QStringView(text).mid(frameLen), *this, hadPriceTexts);
    m_FwdDesk = (m_OrderFlags & FlagFwdDesk) != 0;
    if (realDestOf && realDestOf(m_Dest, m_Instrument) == QLatin1String(kDeskRealDest)) m_Dest.clear();
    if (!hadPriceTexts) {
        const PriceTexts t = OrderPriceTexts(*this);
        m_PriceText = t.price;
        m_PriceTypeText = t.type;
        m_StopLimitPrice = t.stopLimit;
    }
    if (m_LocateTime.isEmpty()) m_LocateTime = GetNowHms();
    // Comes last, so that the saved copy includes the derived texts, the cleared destination and
    // the filled-in time.
    SaveCopy();
    return whole;
}

// ---------------------------------------------------------------- the cache's map

CDeskStageOrder* CBaseCache::AddDeskStageOrder(std::unique_ptr<CDeskStageOrder> order)
{
    // Takes ownership. The returned pointer belongs to the map. Null comes back for a null order
    // or when no free id was found, and in the second case the order is destroyed.
    if (!order) return nullptr;
    CDeskStageOrder* stored = order.get();
    // After the counter wraps, an id still in use is passed over, never replaced.
    int id = NextStageId();
    // The number of tries is bounded by the map's size: with 3 orders held, up to 4 more ids are
    // drawn, and 3 orders can't block 4 different ids.
    for (size_t tries = 0; m_deskStages.count(id) && tries <= m_deskStages.size(); ++tries)
        id = NextStageId();
    if (m_deskStages.count(id)) return nullptr;
    stored->m_StageId = id;
    // The stage id is part of the line, so text made before this point would carry the old id.
    stored->ForgetFileLine();
    m_deskStages.emplace(id, COwned<CDeskStageOrder>(order.release(), [](CDeskStageOrder* p) { delete p; }));
    m_global.GetWindowHost().BroadcastDeskItemChange(stored, 'A');
    // An option's quote is the option's ('O'), never an equity quote of its symbol.
    if (const QString symbol = stored->m_Sym.trimmed(); !symbol.isEmpty())
        m_global.SubscribeStagedOrderSymbol(QualifySymbol(symbol, stored->m_Instrument));
    DeskStagesChanged();
    return stored;
}

// Acts only if the map holds this very object under its id; another object with the same id is
// ignored. The windows are told before the erase, while the record can still be read.
void CBaseCache::DeleteDeskStageOrder(CDeskStageOrder* order)
{
    if (!order) return;
    const auto it = m_deskStages.find(order->m_StageId);
    if (it == m_deskStages.end() || it->second.get() != order) return;
    m_global.GetWindowHost().BroadcastDeskItemChange(order, 'D');
    // A window's hook may have deleted it already.
    const auto again = m_deskStages.find(order->m_StageId);
    if (again != m_deskStages.end() && again->second.get() == order) m_deskStages.erase(again);
    DeskStagesChanged();
}

void CBaseCache::AnnounceDeskStageChange(CDeskStageOrder* order)
{
    if (!order || FindDeskStageOrder(order->m_StageId) != order) return;
    // Has to come before DeskStagesChanged, whose save would otherwise write the text from before
    // the change.
    order->ForgetFileLine();
    m_global.GetWindowHost().BroadcastDeskItemChange(order, 'C');
    DeskStagesChanged();
}

void CBaseCache::DeskStagesChanged()
{
    // A crash loses nothing that was staged: the file follows every change, once per batch.
    if (m_shutDown) return;
    if (m_deskBatchDepth > 0)
        m_deskFileDirty = true;
    else
        SaveDeskFile();
}

// Batches may nest. The depth counter makes DeskStagesChanged only mark the file as dirty while
// any batch is open.
CBaseCache::CDeskStageBatch::CDeskStageBatch(CBaseCache& cache) : m_cache(cache)
{
    ++m_cache.m_deskBatchDepth;
}

CBaseCache::CDeskStageBatch::~CDeskStageBatch()
{
    // Only the outermost batch saves, and only after a change: deleting five orders in one batch
    // writes the file once, not five times.
    if (--m_cache.m_deskBatchDepth > 0 || !m_cache.m_deskFileDirty) return;
    m_cache.m_deskFileDirty = false;
    m_cache.SaveDeskFile();
}

void CBaseCache::DeleteStagedOrdersOfParent(qint32 parentRecordId)
{
    // The ids are collected first because deleting alters the map being walked. Each is looked up
    // again below, since a window told of one deletion may have removed another.
    std::vector<int> ids;
    for (const auto& [id, order] : m_deskStages)
        if (order && order->m_ParentRecordId == parentRecordId) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    CDeskStageBatch batch(*this);
    for (int id : ids)
        if (CDeskStageOrder* order = FindDeskStageOrder(id)) DeleteDeskStageOrder(order);
}

// Adds up m_Qty whatever the stage flag says: stages of 300 and 200 give 500, and a parent without
// stages gives 0.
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

// The list is a snapshot in ascending stage id. Its pointers still belong to the map, so one whose
// order has since been deleted must not be used.
std::vector<CDeskStageOrder*> CBaseCache::DeskStageOrders() const
{
    std::vector<std::pair<int, CDeskStageOrder*>> byId;
    byId.reserve(m_deskStages.size());
    for (const auto& [id, order] : m_deskStages)
        if (order) byId.emplace_back(id, order.get());
    std::sort(byId.begin(), byId.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CDeskStageOrder*> orders;
    orders.reserve(byId.size());
    for (const auto& entry : byId) orders.push_back(entry.second);
    return orders;
}

// ---------------------------------------------------------------- the desk file's record form

void CBaseCache::InstallDeskRecordForm()
{
    // Needed before the desk file is used: without these functions ReadDeskFile takes no records
    // and SaveDeskFile writes nothing.
    CDeskRecordForm& form = m_deskRecordForm;
    CGlobal* global = &m_global;
    form.parse = [global](const QString& line) {
        COwned<CDeskStageOrder> stage = MakeOwned<CDeskStageOrder>();
        // A malformed desk field after a whole order keeps what was read before it.
        bool orderRead = false;
        stage->ParseText(line, &orderRead, [global](const QString& route, char instrument) {
            return global->GetRealDest(route, instrument);
        });
        if (!orderRead) return COwned<CDeskStageOrder>(nullptr, [](CDeskStageOrder* p) { delete p; });
        return stage;
    };
    // The cast is needed because FileLine stores the text it builds in the record.
    form.format = [](const CDeskStageOrder& stage) { return const_cast<CDeskStageOrder&>(stage).FileLine(); };
    form.stageId = [](const CDeskStageOrder& stage) { return stage.m_StageId; };
    form.setStageId = [](CDeskStageOrder& stage, int id) {
        stage.m_StageId = id;
        stage.ForgetFileLine();
    };
    form.symbol = [](const CDeskStageOrder& stage) { return stage.m_Sym; };
}
