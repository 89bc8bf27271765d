/*
 * Turns positions into wire fields and back, as items of a paged reply and as single real-time
 * updates, and loads a reply that was stored in a file. One function builds the field list for
 * both the item and the update, so their shared part cannot drift apart. A reply can name a file:
 * ReadPositionFile checks the name, reads one whole frame and sends it through the same steps as a
 * received message, which are to make the base message, test its type, build the typed reply and
 * decode it. SnapshotFolder supplies a private folder for such files.
 */
#include "protocol/accounts/PositionMsgs.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cmath>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/RegularFile.h"
#include "protocol/framework/FieldTable.h"
#include "protocol/framework/UnsoundFields.h"
#include "protocol/transport/ReceivedMsg.h"

QString UnsoundPositionField(const CPositionFields& p)
{
    // Counts are tested before amounts, so with SharesSld at -5 and Real not a number the result
    // names SharesSld. The opening positions are not in the list: a short position is below zero.
    QString bad = UnsoundFields::NegativeCount({
        {"SharesBot", p.m_SharesBot},           {"SharesSld", p.m_SharesSld},
        {"TicketsBot", p.m_TicketsBot},         {"TicketsSld", p.m_TicketsSld},
        {"SharesSldLong", p.m_SharesSldLong},   {"SharesSldShort", p.m_SharesSldShort},
        {"TicketsSldLong", p.m_TicketsSldLong}, {"TicketsSldShort", p.m_TicketsSldShort}});
    if (!bad.isEmpty()) return bad;
    return UnsoundFields::NonFiniteAmount({
        {"DollarsBot", p.m_DollarsBot},           {"DollarsSld", p.m_DollarsSld},
        {"Real", p.m_Real},                       {"PositionCost", p.m_PositionCost},
        {"DayPositionCost", p.m_DayPositionCost}, {"ClosePrice", p.m_ClosePrice},
        {"DollarsSldLong", p.m_DollarsSldLong},   {"DollarsSldShort", p.m_DollarsSldShort},
        {"MarkToMkt", p.m_MarkToMkt},             {"MarginReq", p.m_MarginReq},
        {"MarginRelease", p.m_MarginRelease}});
}

namespace {

// The fields of a position in their order on the wire, for the list item and the real-time update.
// The item writes its bought and sold dollars, realized and costs to totalsPrecision digits and
// carries its instrument (afterLocateBroker); the update writes them at the default precision and
// has its instrument in the routing part. Both write the long and short sold dollars to 12.
template <class M>
std::vector<FieldDef<M>> PositionFields(int totalsPrecision, std::initializer_list<FieldDef<M>> afterLocateBroker)
{
    using P = CPositionFields;
    // The members are named through CPositionFields, the base of both classes, which is why one
    // list can serve either table.
    std::vector<FieldDef<M>> defs{
        FText(MsgTags::Acct, &P::m_Acct),
        FText(MsgTags::Sym, &P::m_Sym),
        FInt(MsgTags::SharesBot, &P::m_SharesBot),
        FInt(MsgTags::SharesSld, &P::m_SharesSld),
        FInt(MsgTags::TicketsBot, &P::m_TicketsBot),
        FInt(MsgTags::TicketsSld, &P::m_TicketsSld),
        FDouble(MsgTags::DollarsBot, &P::m_DollarsBot).Precision(totalsPrecision),
        FDouble(MsgTags::DollarsSld, &P::m_DollarsSld).Precision(totalsPrecision),
        FDouble(MsgTags::Real, &P::m_Real).Precision(totalsPrecision),
        FInt(MsgTags::DayOpeningPos, &P::m_DayOpeningPos),
        FDouble(MsgTags::PositionCost, &P::m_PositionCost).Precision(totalsPrecision),
        FDouble(MsgTags::DayPositionCost, &P::m_DayPositionCost).Precision(totalsPrecision),
        FInt(MsgTags::RecordId, &P::m_RecordId),
        FInt(MsgTags::OpeningPosition, &P::m_OpeningPosition),
        FDouble(MsgTags::ClosePrice, &P::m_ClosePrice),
        FInt(MsgTags::SharesSldLong, &P::m_SharesSldLong),
        FInt(MsgTags::SharesSldShort, &P::m_SharesSldShort),
        FInt(MsgTags::TicketsSldLong, &P::m_TicketsSldLong),
        FInt(MsgTags::TicketsSldShort, &P::m_TicketsSldShort),
        FDouble(MsgTags::DollarsSldLong, &P::m_DollarsSldLong).Precision(12),
        FDouble(MsgTags::DollarsSldShort, &P::m_DollarsSldShort).Precision(12),
        FInt(MsgTags::Locate, &P::m_Locate),
        FText(MsgTags::LocateBroker, &P::m_LocateBroker),
    };
    // Must come between the two blocks, because the vector's order is the wire order. An empty
    // list adds nothing, and MarkToMkt then follows LocateBroker directly.
    defs.insert(defs.end(), afterLocateBroker);
    defs.insert(defs.end(), {
                                FDouble(MsgTags::MarkToMkt, &P::m_MarkToMkt),
                                FDouble(MsgTags::MarginReq, &P::m_MarginReq),
                                FDouble(MsgTags::MarginRelease, &P::m_MarginRelease),
                                FInt(MsgTags::Flags, &P::m_Flags),
                            });
    return defs;
}

} // namespace

// ---------------------------------------------------------------- CPositionItem

const FieldTable<CPositionItem>& CPositionItem::Table()
{
    using M = CPositionItem;
    // The unset character 'E' matches the default of m_Instrument; change the two together, or an
    // item without the field would no longer mean the same as a new one.
    static const FieldTable<M> t(PositionFields<M>(12, {FChar(MsgTags::Instrument, &M::m_Instrument).UnsetChar('E')}));
    return t;
}

ORVIX_TABLE_RESET(CPositionItem)

ORVIX_LIST_ITEM_TABLE_CODING(CPositionItem)

CPositionRqstMsg::CPositionRqstMsg() : CBaseMsg(MsgTypes::PositionRqstMsg) { m_Compressed = true; }

// ---------------------------------------------------------------- CPositionRqstMsg

const FieldTable<CPositionRqstMsg>& CPositionRqstMsg::Table()
{
    using M = CPositionRqstMsg;
    // Acct and Sym belong between the paging fields Station and RqstType, an order that joining
    // the two groups cannot give, so the tags are listed in full.
    static const FieldTable<M> t({FText(MsgTags::Acct, &M::m_Acct), FText(MsgTags::Sym, &M::m_Sym)},
                                 CPagedListRqstFields::Table(),
                                 {MsgTags::Station, MsgTags::Acct, MsgTags::Sym, MsgTags::RqstType, MsgTags::RecordId,
                                  MsgTags::RecordCnt});
    return t;
}

CPositionRqstMsg::CPositionRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

bool CPositionRqstMsg::Encode(QByteArray& out)
{
    // Filled in only when empty, so an object chosen by the caller stands.
    if (m_Object.isEmpty()) m_Object = m_Station + QStringLiteral("-S");
    return MsgBody::EncodePlainWithTable(*this, Table(), out);
}

bool CPositionRqstMsg::Decode(const char*)
{
    return MsgBody::DecodePlainWithTable(*this, Table());
}

// ---------------------------------------------------------------- CPositionRplyMsg

const FieldTable<CPositionRplyMsg>& CPositionRplyMsg::Table()
{
    using M = CPositionRplyMsg;
    static const FieldTable<M> t(
        {
            FText(MsgTags::Acct, &M::m_Acct),
            FText(MsgTags::Sym, &M::m_Sym),
            FText(MsgTags::FileName, &M::m_FileName),
        },
        CPagedListRplyFields::Table(),
        {MsgTags::Station, MsgTags::Acct, MsgTags::Sym, MsgTags::RqstType, MsgTags::RqstRecordId,
         MsgTags::RqstRecordCnt, MsgTags::FileName});
    return t;
}

CPositionRplyMsg::CPositionRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

bool CPositionRplyMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out, [this](QByteArray& body) {
        // An estimate only: 20 positions reserve 2800 bytes beyond the present size.
        body.reserve(body.size() + 140 * m_items.size());
        for (const CPositionItem* i : m_items)
            MsgBody::EncodeFramedItem(body, *i, ListNames::PositionItem);
    });
}

bool CPositionRplyMsg::Decode(const char*)
{
    return MsgBody::DecodeWithItems(*this, Table(), m_items);
}

bool CPositionRplyMsg::IsBareFileName(const QString& name)
{
    // These two names hold no separator and would pass the loop below, yet they name folders.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (const QChar c : name) {
        // A zero character would end the path early in system calls, so "a.dat" followed by zero
        // and more text would open "a.dat".
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() == 0) return false;
    }
    return true;
}

QString CPositionRplyMsg::SnapshotFolder()
{
    const QString dir = QDir::tempPath() + QStringLiteral("/orvix-positions-%1").arg(getuid());
    const QByteArray path = QFile::encodeName(dir);
    // A folder that already exists is not an error here, but it gets no credit either: the checks
    // below run for new and old folders alike.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return QString();
    // Only a folder of our own that nobody else may enter: not a link, not shared.
    struct stat st {};
    // lstat looks at the link itself, so a link to a folder fails the S_ISDIR test. The mask 0077
    // keeps the group and other bits: 0700 gives 0 and passes, 0750 gives 0050 and is refused.
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
        (st.st_mode & 0077) != 0)
        return QString();
    return dir;
}

std::unique_ptr<CPositionRplyMsg> CPositionRplyMsg::ReadPositionFile(const QString& dir, const QString& fileName)
{
    // SnapshotFolder returns an empty string on failure, and QDir would take that as the current
    // directory.
    if (dir.isEmpty() || !IsBareFileName(fileName)) return nullptr;
    QFile file;
    if (RegularFile::OpenForReading(QDir(dir).filePath(fileName), file) != RegularFile::Opened::Yes) return nullptr;
    const qint64 maxLen = Frame::HeaderLen + Frame::MaxBodyLen;
    // Refuses an oversized file before any of it is loaded.
    if (file.size() > maxLen) return nullptr;
    // Asks for one byte over the limit, so a file that grew after the size test comes back as
    // maxLen + 1 bytes and is refused instead of being cut to fit.
    QByteArray frame = file.read(maxLen + 1);
    if (frame.size() > maxLen) return nullptr;
    std::unique_ptr<CBaseMsg> base = MakeReceivedMsg(std::move(frame));
    // The type must be tested before the typed reply is built, since that constructor takes over
    // any base message without looking at its type.
    if (!base || base->m_type != MsgTypes::PositionRplyMsg) return nullptr;
    auto reply = std::make_unique<CPositionRplyMsg>(*base);
    if (!reply->Decode()) return nullptr;
    return reply;
}

// ---------------------------------------------------------------- CPositionMsg

CPositionMsg::CPositionMsg() : CBaseMsg(MsgTypes::PositionMsg) {}

const FieldTable<CPositionMsg>& CPositionMsg::Table()
{
    static const FieldTable<CPositionMsg> t(PositionFields<CPositionMsg>(10, {}));
    return t;
}

CPositionMsg::CPositionMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

ORVIX_TABLE_RESET(CPositionMsg)

bool CPositionMsg::Encode(QByteArray& out)
{
    // The update goes out under the account itself, without the "-S" ending that the requests add
    // to their station.
    if (m_Object.isEmpty()) m_Object = m_Acct;
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(CPositionMsg)
