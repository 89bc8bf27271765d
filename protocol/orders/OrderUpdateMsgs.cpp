#include "protocol/orders/OrderUpdateMsgs.h"

#include "protocol/framework/FieldTable.h"

// ---------------------------------------------------------------- COrderUpdateItem

const FieldTable<COrderUpdateFields>& COrderUpdateFields::Table()
{
    using M = COrderUpdateFields;
    // Never destroyed: the tables of the update item and message are made from it, also
    // when the first is made after static destruction began (an order freed at exit).
    static const FieldTable<M>& t = *new FieldTable<M>(
        {
            FText(MsgTags::ExchClOrdId, &M::m_ExchClOrdId),
            FText(MsgTags::ExchOrderId, &M::m_ExchOrderId),
            FText(MsgTags::ExchOrderId2, &M::m_ExchOrderId2),
            FInt(MsgTags::Display, &M::m_Display),
            FDouble(MsgTags::UrStpdPrice, &M::m_UrStpdPrice),
            FInt(MsgTags::CumExecQty, &M::m_CumExecQty),
            FDouble(MsgTags::AvgExecPrice, &M::m_AvgExecPrice).Precision(15),
            FText(MsgTags::UpdateTime, &M::m_UpdateTime),
            FChar(MsgTags::MsgConfirm, &M::m_MsgConfirm),
            FText(MsgTags::OrderCreator, &M::m_OrderCreator),
            FInt(MsgTags::AllocId, &M::m_AllocId),
            FDouble(MsgTags::Real, &M::m_Real),
            FInt(MsgTags::OcoId, &M::m_OcoId),
            FInt(MsgTags::OfferQty, &M::m_OfferQty),
            FDouble(MsgTags::OfferPrice, &M::m_OfferPrice),
            FInt(MsgTags::LegRatioQty, &M::m_LegRatioQty),
        },
        COrderFields::Table(),
        {34,  54,  55,  56,  171, 172, 573, 58,  60,  118, 61,  145, 270, 179, 29,  62,  63,  64,  65,  66,  124,
         120, 68,  122, 101, 102, 103, 104, 50,  95,  70,  378, 230, 323, 479, 326, 328, 331, 339, 349, 621, 377,
         396, 405, 426, 427, 428, 444, 366, 217, 218, 223, 367, 368, 369, 370, 371, 372, 373, 374, 375, 376, 420,
         421, 424, 452, 453, 454, 455, 456, 457, 458, 459, 460, 461, 462, 463, 464, 465, 466, 467, 468, 469, 470,
         471, 472, 473, 474, 475, 476, 477, 478, 552, 661, 499, 501, 502, 503, 69,  506, 513, 37,  39,  42,  532,
         697, 698, 699, 700, 701, 702, 703, 200, 156, 534, 562, 579, 580, 500, 711, 712});
    return t;
}

const FieldTable<COrderUpdateItem>& COrderUpdateItem::Table()
{
    using M = COrderUpdateItem;
    // Never destroyed: the destructor uses it, also for objects that outlive static destruction.
    static const FieldTable<M>& t = *new FieldTable<M>(
        {
            FChar(MsgTags::Instrument, &M::m_Instrument).UnsetChar('E'),
            FDouble(MsgTags::TriggerPrice, &M::m_TriggerPrice),
        },
        COrderUpdateFields::Table(),
        {308, 34,  54,  55,  56,  171, 172, 573, 58,  60,  118, 61,  145, 270, 179, 29,  62,  63,  64,  65,  66,
         124, 120, 68,  122, 101, 102, 103, 104, 50,  95,  70,  378, 230, 323, 479, 326, 328, 331, 339, 349, 621,
         377, 396, 405, 426, 427, 428, 431, 444, 366, 217, 218, 223, 367, 368, 369, 370, 371, 372, 373, 374, 375,
         376, 420, 421, 424, 452, 453, 454, 455, 456, 457, 458, 459, 460, 461, 462, 463, 464, 465, 466, 467, 468,
         469, 470, 471, 472, 473, 474, 475, 476, 477, 478, 552, 661, 499, 501, 502, 503, 69,  506, 513, 37,  39,
         42,  532, 697, 698, 699, 700, 701, 702, 703, 200, 156, 534, 562, 579, 580, 500, 711, 712});
    return t;
}

COrderUpdateItem::~COrderUpdateItem()
{
    Table().ReleaseTexts(*this);
}

void COrderUpdateItem::Reset()
{
    Table().Reset(*this);
    m_CacheLink = nullptr;
}

qsizetype COrderUpdateItem::Encode(QByteArray& out) const
{
    return Table().Encode(*this, out);
}

int COrderUpdateItem::Decode(const char* p, const char* end)
{
    return Table().DecodeItem(*this, p, end, MsgTags::EndListItem);
}

// ---------------------------------------------------------------- COrderUpdateMsg

const FieldTable<COrderUpdateMsg>& COrderUpdateMsg::Table()
{
    using M = COrderUpdateMsg;
    // Never destroyed: the destructor uses it, also for objects that outlive static destruction.
    static const FieldTable<M>& t = *new FieldTable<M>(
        {}, {CUpdateMsgFields::Table(), COrderUpdateFields::Table()},
        {146, 34,  54,  55,  56,  171, 172, 573, 58,  60,  118, 61,  145, 270, 29,  179, 62,  63,  64,  65,  66,  124,
         120, 68,  122, 101, 102, 103, 104, 50,  95,  105, 109, 70,  378, 230, 239, 300, 311, 299, 323, 479, 326, 328,
         85,  86,  87,  331, 339, 349, 621, 377, 396, 405, 426, 427, 428, 444, 366, 217, 218, 223, 367, 368, 369, 370,
         371, 372, 373, 374, 375, 376, 420, 421, 424, 452, 453, 454, 455, 456, 457, 458, 459, 460, 461, 462, 463, 464,
         465, 466, 467, 468, 469, 470, 471, 472, 473, 474, 475, 476, 477, 478, 552, 661, 499, 501, 502, 503, 69,  506,
         513, 37,  39,  42,  532, 697, 698, 699, 700, 701, 702, 703, 200, 156, 534, 562, 579, 580, 500, 711, 712});
    return t;
}

COrderUpdateMsg::~COrderUpdateMsg()
{
    Table().ReleaseTexts(*this);
}

void COrderUpdateMsg::FillFromItem(const COrderUpdateItem& item)
{
    static_cast<COrderUpdateFields&>(*this) = item;
    m_Instrument = item.m_Instrument;
}

// ---------------------------------------------------------------- order list

const FieldTable<COrderListRqstMsg>& COrderListRqstMsg::Table()
{
    using M = COrderListRqstMsg;
    static const FieldTable<M> t(
        {FText(MsgTags::Date, &M::m_Date)}, CPagedListRqstFields::Table(),
        {MsgTags::Station, MsgTags::RqstType, MsgTags::RecordId, MsgTags::RecordCnt, MsgTags::Date});
    return t;
}

const FieldTable<COrderListRplyMsg>& COrderListRplyMsg::Table()
{
    using M = COrderListRplyMsg;
    static const FieldTable<M> t(
        {
            FText(MsgTags::Date, &M::m_Date),
            FText(MsgTags::FileName, &M::m_FileName),
            FInt(MsgTags::DbsNo, &M::m_DbsNo),
        },
        CPagedListRplyFields::Table(),
        {MsgTags::Station, MsgTags::RqstType, MsgTags::RqstRecordId, MsgTags::RqstRecordCnt, MsgTags::Date,
         MsgTags::FileName, MsgTags::DbsNo});
    return t;
}
