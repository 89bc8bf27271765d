/*
 * Gives the protocol's numeric codes compile-time constants and readable names, one macro list for
 * each family of codes. Expanded with ORVIX_ENUMERATOR in a namespace of its own, a list becomes
 * int constants closed by Last, one above the final entry. Expanded with ORVIX_NAME_ENTRY in
 * ProtocolEnums.cpp, it becomes a table of Last names, in which the getters look a number up. The
 * table has one slot for each number, so a list must run from 0 without gaps or repeats, and its
 * final entry must carry the highest number.
 */
#pragma once
// The numeric codes of the protocol other than types and tags, with their names: one
// list each (NameTable.h), X(name, number), from which the enumerators and the names
// are made.
#include "protocol/framework/NameTable.h"

#define ORVIX_MSG_REASONS(X)                                                                                           \
    X(Unknown, 0)                                                                                                      \
    X(LoginOk, 1)                                                                                                      \
    X(PropagateRegistration, 2)                                                                                        \
    X(Create, 3)                                                                                                       \
    X(Cancel, 4)                                                                                                       \
    X(Replace, 5)                                                                                                      \
    X(QtyReduction, 6)                                                                                                 \
    X(Acct, 7)                                                                                                         \
    X(Status, 8)                                                                                                       \
    X(Trade, 9)                                                                                                        \
    X(UrStpd, 10)                                                                                                      \
    X(UrOut, 11)                                                                                                       \
    X(NothingDone, 12)                                                                                                 \
    X(Reject, 13)                                                                                                      \
    X(Tltc, 14)                                                                                                        \
    X(Corrected, 15)                                                                                                   \
    X(BustedOrder, 16)                                                                                                 \
    X(BustedTrade, 17)                                                                                                 \
    X(OrderConfirm, 18)                                                                                                \
    X(Isi, 19)                                                                                                         \
    X(Fix, 20)                                                                                                         \
    X(Cms, 21)                                                                                                         \
    X(File, 22)                                                                                                        \
    X(Maint, 23)                                                                                                       \
    X(DropTrade, 24)                                                                                                   \
    X(IncaArc, 25)                                                                                                     \
    X(Ouch, 26)                                                                                                        \
    X(Oats, 27)                                                                                                        \
    X(MgrLogout, 28)                                                                                                   \
    X(QtyIncrease, 29)                                                                                                 \
    X(CheckNxRules, 30)                                                                                                \
    X(LiqReject, 31)                                                                                                   \
    X(CheckNx30SecRule, 32)                                                                                            \
    X(TradeMaint, 33)                                                                                                  \
    X(Pipeline, 34)                                                                                                    \
    X(Ioi, 35)                                                                                                         \
    X(CancelReverse, 36)                                                                                               \
    X(LocateOffer, 37)                                                                                                 \
    X(LocateReject, 38)                                                                                                \
    X(LocatePending, 39)                                                                                               \
    X(LocateAccept, 40)                                                                                                \
    X(LocateDecline, 41)                                                                                               \
    X(WashTrades, 42)                                                                                                  \
    X(LoginInProgress, 43)                                                                                             \
    X(CreateReject, 44)                                                                                                \
    X(CancelReject, 45)                                                                                                \
    X(ReplaceReject, 46)                                                                                               \
    X(ReplaceLogin, 47)                                                                                                \
    X(Reconnect, 48)                                                                                                   \
    X(Shutdown, 49)                                                                                                    \
    X(Restated, 50)                                                                                                    \
    X(Bovespa, 51)                                                                                                     \
    X(LastOrderLeg, 52)                                                                                                \
    X(GetMarginTiers, 53)

namespace MsgReasons {
// Last has no number of its own and so becomes one more than the entry before it: 53 + 1 = 54, the
// size of the name table. It is a bound and not a reason. If the final entry did not have the
// highest number, Last would be too small and the table in ProtocolEnums.cpp would not compile.
// The enum is unscoped, so its constants convert to int by themselves, while the namespace lets
// other lists use Unknown, Status or Trade too.
enum : int { ORVIX_MSG_REASONS(ORVIX_ENUMERATOR) Last };
} // namespace MsgReasons
// Takes a plain int, so a number read from a message can be passed without a check or a cast.
// GetMsgReasonName(9) gives Trade; 54, -1 and INT_MAX give Unknown. The result is never null. Code
// 0 gives Unknown as well, so the text alone does not tell a real 0 from a number outside the
// list.
const char16_t* GetMsgReasonName(int value);

// There is no entry for success: 0 is Unknown, so a zero here does not say that a request was
// accepted. These codes are separate from MsgReasons although some names recur: Tltc is 19 here
// and 14 there. Both are plain ints, so the compiler accepts one in place of the other. Entries of
// one kind are scattered, such as DupeClOrdId 10, DupeSeqNo 15, DupeAcct 25, DupeStation 27 and
// DupeLogin 32, which leaves no range that covers them.
#define ORVIX_MSG_REJECT_REASONS(X)                                                                                    \
    X(Unknown, 0)                                                                                                      \
    X(UnknownPid, 1)                                                                                                   \
    X(InvalidPassword, 2)                                                                                              \
    X(AccessDenied, 3)                                                                                                 \
    X(NotFound, 4)                                                                                                     \
    X(CannotRoute, 5)                                                                                                  \
    X(PendingCancel, 6)                                                                                                \
    X(PendingReplace, 7)                                                                                               \
    X(OrderClosed, 8)                                                                                                  \
    X(CannotCreate, 9)                                                                                                 \
    X(DupeClOrdId, 10)                                                                                                 \
    X(NoSeqNoAvailable, 11)                                                                                            \
    X(InvalidAcct, 12)                                                                                                 \
    X(InvalidDest, 13)                                                                                                 \
    X(Error, 14)                                                                                                       \
    X(DupeSeqNo, 15)                                                                                                   \
    X(NoChange, 16)                                                                                                    \
    X(InvalidSeqNo, 17)                                                                                                \
    X(InvalidQty, 18)                                                                                                  \
    X(Tltc, 19)                                                                                                        \
    X(ShareLimit, 20)                                                                                                  \
    X(DollarLimit, 21)                                                                                                 \
    X(BuyingPower, 22)                                                                                                 \
    X(TenSecRule, 23)                                                                                                  \
    X(NotSupported, 24)                                                                                                \
    X(DupeAcct, 25)                                                                                                    \
    X(InvalidGroupId, 26)                                                                                              \
    X(DupeStation, 27)                                                                                                 \
    X(PosTradingLmt, 28)                                                                                               \
    X(TltcMoc, 29)                                                                                                     \
    X(HardToBorrow, 30)                                                                                                \
    X(Version, 31)                                                                                                     \
    X(DupeLogin, 32)                                                                                                   \
    X(InvalidSym, 33)                                                                                                  \
    X(NxRules, 34)                                                                                                     \
    X(BulletNotRequired, 35)                                                                                           \
    X(MocMktImb, 36)                                                                                                   \
    X(Nx30SecRule, 37)                                                                                                 \
    X(EasyToBorrowOnly, 38)                                                                                            \
    X(StaleOrder, 39)                                                                                                  \
    X(MaxFailedLogins, 40)                                                                                             \
    X(Critical, 41)

namespace MsgRejectReasons {
// Critical is 41, so Last is 42. The enumerators go through macro expansion but the texts in the
// name table do not: if a header included earlier defines a macro with the name of an entry, this
// line changes or fails to compile, while the text would still show the name as written in the
// list.
enum : int { ORVIX_MSG_REJECT_REASONS(ORVIX_ENUMERATOR) Last };
} // namespace MsgRejectReasons
// The argument must be a reject reason, which the compiler cannot check: MsgReasons::Tltc passed
// here is just 14 and comes back as Error. A number from 42 up, as a program with a longer list
// might send, gives Unknown and does no harm to the lookup.
const char16_t* GetMsgRejectReasonName(int value);

// All has a number, 12, in the middle of the list, so a loop from 0 to Last meets it like any
// single process type, and Unknown at 0 too. Code that walks the types to handle one process at a
// time has to pass over both. The entries with Quote in their names are spread out as well:
// QuoteServer 11, QuoteFeeder 14, QuoteManager 16 and QuoteConnectServer 17, with All, Foreign and
// SystemMonitor between them.
#define ORVIX_PROCESS_TYPES(X)                                                                                         \
    X(Unknown, 0)                                                                                                      \
    X(ConnectServer, 1)                                                                                                \
    X(DbServer, 2)                                                                                                     \
    X(GiveupHandler, 3)                                                                                                \
    X(LineHandler, 4)                                                                                                  \
    X(Tanker, 5)                                                                                                       \
    X(Interface, 6)                                                                                                    \
    X(Manager, 7)                                                                                                      \
    X(Station, 8)                                                                                                      \
    X(Report, 9)                                                                                                       \
    X(MsgHandler, 10)                                                                                                  \
    X(QuoteServer, 11)                                                                                                 \
    X(All, 12)                                                                                                         \
    X(Foreign, 13)                                                                                                     \
    X(QuoteFeeder, 14)                                                                                                 \
    X(SystemMonitor, 15)                                                                                               \
    X(QuoteManager, 16)                                                                                                \
    X(QuoteConnectServer, 17)                                                                                          \
    X(CsDirector, 18)                                                                                                  \
    X(RiskManager, 19)                                                                                                 \
    X(Etna, 20)                                                                                                        \
    X(ZovazOviro, 21)

namespace ProcessTypes {
// Last is 22 here, one above the final entry's 21. An array with one element for each process type
// can take Last as its size, and ProcessTypes::Station, 8, indexes it directly. A number from a
// message needs a range check first, because int places no bound on it.
enum : int { ORVIX_PROCESS_TYPES(ORVIX_ENUMERATOR) Last };
} // namespace ProcessTypes
// The name is the enumerator's spelling, made by the preprocessor, so renaming an entry also
// changes the text that this returns. Code that compares or stores the text depends on that
// spelling; code that uses the number does not. GetProcessTypeName(12) gives All.
const char16_t* GetProcessTypeName(int value);

// Unlike the other lists, this one has First and not Unknown or a like name at 0, so a value left
// at zero reads as First. NotUsed1 holds number 32: without an entry there the table would have a
// hole and fail to compile, so a service that is dropped needs a placeholder of this sort and not
// a deleted line. An L2 entry does not always follow its L1 entry: NasdaqL1 is 5 and NasdaqL2 is
// 7, TsxL1 is 20 and TsxL2 is 37, so one cannot be computed from the other.
#define ORVIX_QUOTE_SERVICES(X)                                                                                        \
    X(First, 0)                                                                                                        \
    X(NyseL1, 1)                                                                                                       \
    X(NyseBidAsk, 2)                                                                                                   \
    X(AmexL1, 3)                                                                                                       \
    X(AmexBidAsk, 4)                                                                                                   \
    X(NasdaqL1, 5)                                                                                                     \
    X(NasdaqBidAsk, 6)                                                                                                 \
    X(NasdaqL2, 7)                                                                                                     \
    X(ByxBook, 8)                                                                                                      \
    X(DjIndex, 9)                                                                                                      \
    X(Opra, 10)                                                                                                        \
    X(Cme, 11)                                                                                                         \
    X(Cbot, 12)                                                                                                        \
    X(AmexOpenBook, 13)                                                                                                \
    X(NewsCx, 14)                                                                                                      \
    X(NewsBt, 15)                                                                                                      \
    X(NyMex, 16)                                                                                                       \
    X(CoMex, 17)                                                                                                       \
    X(NyseGlobalIndex, 18)                                                                                             \
    X(NyseOpenBook, 19)                                                                                                \
    X(TsxL1, 20)                                                                                                       \
    X(CmeEmini, 21)                                                                                                    \
    X(NasdaqOmdf, 22)                                                                                                  \
    X(ArcaBookOtcUtp, 23)                                                                                              \
    X(Re2VeriZevuzu, 24)                                                                                               \
    X(NasdaqTotalView, 25)                                                                                             \
    X(ArcaBookListedEtf, 26)                                                                                           \
    X(NasdaqGids, 27)                                                                                                  \
    X(PinkSheetsL1, 28)                                                                                                \
    X(PinkSheetsL2, 29)                                                                                                \
    X(NasdaqOpenView, 30)                                                                                              \
    X(_LseCoveredWarrantsL1, 31)                                                                                       \
    X(NotUsed1, 32)                                                                                                    \
    X(_LseIntlEquityL1, 33)                                                                                            \
    X(_LseIntlEquityL2, 34)                                                                                            \
    X(_LseUkEquityL1, 35)                                                                                              \
    X(_LseUkEquityL2, 36)                                                                                              \
    X(TsxL2, 37)                                                                                                       \
    X(_TsxVentureL1, 38)                                                                                               \
    X(TsxVentureL2, 39)                                                                                                \
    X(CboeMdx, 40)                                                                                                     \
    X(_ChixBookEurope, 41)                                                                                             \
    X(_BatsBookEurope, 42)                                                                                             \
    X(BatsBook, 43)                                                                                                    \
    X(EdgaBook, 44)                                                                                                    \
    X(EdgxBook, 45)                                                                                                    \
    X(NyseAlerts, 46)                                                                                                  \
    X(_NasdaqOmxBookEurope, 47)                                                                                        \
    X(_SpIndex, 48)                                                                                                    \
    X(NewsBasic, 49)                                                                                                   \
    X(NasdaqBbds, 50)                                                                                                  \
    X(NasdaqTdds, 51)                                                                                                  \
    X(ChixBookCanada, 52)                                                                                              \
    X(PureBookCanada, 53)                                                                                              \
    X(AlphaBookCanada, 54)                                                                                             \
    X(OmegaBookCanada, 55)                                                                                             \
    X(_Euronext, 56)                                                                                                   \
    X(Forex, 57)                                                                                                       \
    X(Bovespa, 58)                                                                                                     \
    X(Bmf, 59)                                                                                                         \
    X(NewsBrazilian, 60)                                                                                               \
    X(ArcaImbalance, 61)

namespace QuoteServices {
// ArcaImbalance is 61, so Last is 62 and the valid services are 0 to 61. With 62 services, a set
// of them fits the bits of one quint64, where a shift by 61 is still in range; a shift of a 32-bit
// int would already be undefined for ArcaBookListedEtf and the others from 32 up if it were
// counted that far. The namespace also keeps Bovespa, 58 here, apart from MsgReasons::Bovespa, 51.
enum : int { ORVIX_QUOTE_SERVICES(ORVIX_ENUMERATOR) Last };
} // namespace QuoteServices
// Here the two cases can be told apart by text: 0 gives First, and a number outside the list gives
// Unknown, which is not an entry of its own. Names that start with an underscore keep it, so 48
// gives _SpIndex; a caller that shows the text to users gets it in that form.
const char16_t* GetQuoteServiceName(int value);

// The numbers do not follow the life of an order, so statuses cannot be compared by size. A test
// such as status >= Filled would take in PartiallyFilled, 10, New, 13, and PendingNew, 14,
// together with Canceled and Rejected. The pending states are not side by side either:
// PendingCancel is 1, PendingReplace 2 and PendingNew 14. Whatever groups statuses, for example
// into open and closed, has to name each one, and a status added at the end, 18, must be added to
// those groups by hand.
#define ORVIX_ORDER_STATUS(X)                                                                                          \
    X(Unknown, 0)                                                                                                      \
    X(PendingCancel, 1)                                                                                                \
    X(PendingReplace, 2)                                                                                               \
    X(DoneForDay, 3)                                                                                                   \
    X(Calculated, 4)                                                                                                   \
    X(Filled, 5)                                                                                                       \
    X(Stopped, 6)                                                                                                      \
    X(Suspended, 7)                                                                                                    \
    X(Canceled, 8)                                                                                                     \
    X(Expired, 9)                                                                                                      \
    X(PartiallyFilled, 10)                                                                                             \
    X(Replaced, 11)                                                                                                    \
    X(Rejected, 12)                                                                                                    \
    X(New, 13)                                                                                                         \
    X(PendingNew, 14)                                                                                                  \
    X(AcceptedForBidding, 15)                                                                                          \
    X(Adjusted, 16)                                                                                                    \
    X(Statused, 17)

namespace OrderStatus {
// New is 13 and not 0, so a status that is merely zero-initialised reads as Unknown and not as a
// new order. Last is 18. The enumerators are integer constants, so they can serve as case labels;
// since the enum has no name and values travel as int, the compiler gives no warning for a status
// that a switch leaves out.
enum : int { ORVIX_ORDER_STATUS(ORVIX_ENUMERATOR) Last };
} // namespace OrderStatus
// Returns UTF-16 text, which fits Qt's strings (QString::fromUtf16) but not functions that expect
// char*. A result is best compared by content: whether two equal literals share an address is up
// to the compiler, so comparing pointers proves nothing. GetOrderStatusName(10) gives
// PartiallyFilled.
const char16_t* GetOrderStatusName(int value);

// The entries ending in Pct have no single distance to the entries they resemble. LastPct 25,
// BidPct 26 and AskPct 27 lie 9 above LastSale 16, Bid 17 and Ask 18, but YClosePct 24 lies just 1
// above YClose 23, and OpgBid, OpgAsk, High and Low have no such entry at all. Adding 9 to YClose
// would give 32, outside the list. The Lmt names are not one range either: 5 to 9 and then 11,
// with Wow at 10 between them.
#define ORVIX_PRICE_TYPES(X)                                                                                           \
    X(Unknown, 0)                                                                                                      \
    X(Mkt, 1)                                                                                                          \
    X(MktClo, 2)                                                                                                       \
    X(MktOb, 3)                                                                                                        \
    X(MktWow, 4)                                                                                                       \
    X(Lmt, 5)                                                                                                          \
    X(LmtClo, 6)                                                                                                       \
    X(LmtStp, 7)                                                                                                       \
    X(LmtStpLmt, 8)                                                                                                    \
    X(LmtOb, 9)                                                                                                        \
    X(Wow, 10)                                                                                                         \
    X(LmtWow, 11)                                                                                                      \
    X(Bas, 12)                                                                                                         \
    X(Clo, 13)                                                                                                         \
    X(Pegged, 14)                                                                                                      \
    X(Mtl, 15)                                                                                                         \
    X(LastSale, 16)                                                                                                    \
    X(Bid, 17)                                                                                                         \
    X(Ask, 18)                                                                                                         \
    X(OpgBid, 19)                                                                                                      \
    X(OpgAsk, 20)                                                                                                      \
    X(High, 21)                                                                                                        \
    X(Low, 22)                                                                                                         \
    X(YClose, 23)                                                                                                      \
    X(YClosePct, 24)                                                                                                   \
    X(LastPct, 25)                                                                                                     \
    X(BidPct, 26)                                                                                                      \
    X(AskPct, 27)                                                                                                      \
    X(Funari, 28)

namespace PriceTypes {
// Funari is 28, so Last is 29. Short names such as Bid, Ask, High and Low would clash easily at
// global scope; the namespace confines them, and a using directive for it in a header would give
// that up.
enum : int { ORVIX_PRICE_TYPES(ORVIX_ENUMERATOR) Last };
} // namespace PriceTypes
// GetPriceTypeName(7) gives LmtStp and 8 gives LmtStpLmt: the text is the identifier itself,
// without spaces or translation. Since it points to a constant of the program, a caller may keep
// the pointer and must not free it.
const char16_t* GetPriceTypeName(int value);

// Up to 14 each List kind is followed by its Item kind, but that is not a rule to compute with.
// DestList, 15, has no item: 15 + 1 is PositionList. After it the pairs go on with lists on even
// numbers, up to StationConfigList 24 and StationConfigItem 25, and from ChartItem, 26, to the end
// there are Item kinds only. So neither adding 1 to a list kind nor testing for odd or even tells
// lists from items; the enumerators have to be named.
#define ORVIX_OBJECT_KINDS(X)                                                                                          \
    X(Unknow, 0)                                                                                                       \
    X(StationList, 1)                                                                                                  \
    X(StationItem, 2)                                                                                                  \
    X(MsgTypeList, 3)                                                                                                  \
    X(MsgTypeItem, 4)                                                                                                  \
    X(ObjectList, 5)                                                                                                   \
    X(ObjectItem, 6)                                                                                                   \
    X(QuoteList, 7)                                                                                                    \
    X(QuoteItem, 8)                                                                                                    \
    X(LogList, 9)                                                                                                      \
    X(LogItem, 10)                                                                                                     \
    X(OrderUpdateList, 11)                                                                                             \
    X(OrderUpdateItem, 12)                                                                                             \
    X(TradeUpdateList, 13)                                                                                             \
    X(TradeUpdateItem, 14)                                                                                             \
    X(DestList, 15)                                                                                                    \
    X(PositionList, 16)                                                                                                \
    X(PositionItem, 17)                                                                                                \
    X(BookList, 18)                                                                                                    \
    X(BookItem, 19)                                                                                                    \
    X(AcctList, 20)                                                                                                    \
    X(AcctItem, 21)                                                                                                    \
    X(RoutingList, 22)                                                                                                 \
    X(RoutingItem, 23)                                                                                                 \
    X(StationConfigList, 24)                                                                                           \
    X(StationConfigItem, 25)                                                                                           \
    X(ChartItem, 26)                                                                                                   \
    X(MailItem, 27)                                                                                                    \
    X(NewsHeadlineItem, 28)                                                                                            \
    X(SymItem, 29)                                                                                                     \
    X(CommItem, 30)                                                                                                    \
    X(RiskItem, 31)                                                                                                    \
    X(TradeAllocItem, 32)                                                                                              \
    X(PropDestItem, 33)                                                                                                \
    X(InterestRateItem, 34)                                                                                            \
    X(BasketItem, 35)                                                                                                  \
    X(OcoItem, 36)                                                                                                     \
    X(OrderLegItem, 37)                                                                                                \
    X(MarginTierItem, 38)                                                                                              \
    X(LoginServerItem, 39)                                                                                             \
    X(AcctGroupIdItem, 40)

namespace ObjectKinds {
// As compile-time constants these can fill a template parameter such as Kind of CKeyedListRplyMsg.
// With MarginTierItem as Kind, each entry is written between BeginListItem=38~ and
// EndListItem=38~. That class gives Kind to its encoder but not to its decoder, so a wrong kind
// there does not show when the reply is read back by the same class. A reader built on
// DecodeWithLists does receive the kind, and can choose the list by it.
enum : int { ORVIX_OBJECT_KINDS(ORVIX_ENUMERATOR) Last };
} // namespace ObjectKinds
// Number 0 gives the text exactly as the list spells it, Unknow, while a number outside 0 to 40
// gives Unknown from NameTable. Code that looks for one of the two texts therefore misses the
// other; testing the number covers both cases.
const char16_t* GetObjectKindName(int value);

// The numbers are labels, not steps of progress. A test such as state >= Connected would accept
// Connected and Ok, but also Bad, 4, Idle, 5, and Disconnecting, 6. To ask whether a socket can be
// used, compare with the states that are meant. A state added later belongs after Disconnecting as
// 7, and any comparison by size would take it in without notice.
#define ORVIX_SOCKET_STATES(X)                                                                                         \
    X(Unknown, 0)                                                                                                      \
    X(ConnectPending, 1)                                                                                               \
    X(Connected, 2)                                                                                                    \
    X(Ok, 3)                                                                                                           \
    X(Bad, 4)                                                                                                          \
    X(Idle, 5)                                                                                                         \
    X(Disconnecting, 6)

namespace SocketStates {
// Last is 7. Connected, Ok, Bad and Idle exist in LinkStates as well, with equal numbers, but as
// separate constants; qualified names keep the two apart, and with using directives for both
// namespaces the bare name Connected would be ambiguous.
enum : int { ORVIX_SOCKET_STATES(ORVIX_ENUMERATOR) Last };
} // namespace SocketStates
// Is meant for socket states only. For 0 and 2 to 5 GetLinkStateName would give the same text,
// which can hide a mix-up, but 1 gives ConnectPending here and Connecting there, and 6 gives
// Disconnecting here and Unknown there.
const char16_t* GetSocketStateName(int value);

// Agrees with SocketStates at 0 and from 2 to 5, but not in full: 1 has another name, and there is
// no counterpart of Disconnecting. Code that copies a socket state into a link state must
// therefore handle 6 itself. The lists are kept separately, so an entry added to one does not
// appear in the other, and nothing in the build checks that the shared numbers still match.
#define ORVIX_LINK_STATES(X)                                                                                           \
    X(Unknown, 0)                                                                                                      \
    X(Connecting, 1)                                                                                                   \
    X(Connected, 2)                                                                                                    \
    X(Ok, 3)                                                                                                           \
    X(Bad, 4)                                                                                                          \
    X(Idle, 5)

namespace LinkStates {
// Idle is 5, so Last is 6, the same number as SocketStates::Disconnecting. A socket state stored
// as a link state without conversion can thus equal the bound, and would index one past the end of
// an array sized by LinkStates::Last.
enum : int { ORVIX_LINK_STATES(ORVIX_ENUMERATOR) Last };
} // namespace LinkStates
// Reads only a constant table and changes no state, so threads may call it at the same time, and
// it can be called during static initialisation: the table is constexpr and exists before any code
// runs. GetLinkStateName(1) gives Connecting.
const char16_t* GetLinkStateName(int value);

// Zero is Unknown, so a command field left at zero is neither Status nor Shutdown. The numbers are
// not those of the reasons with the same names: Status is 1 here and 8 in MsgReasons, Shutdown 2
// here and 49 there. A command is therefore not to be compared with a reason, although both are
// ints and the comparison would compile.
#define ORVIX_ADMIN_COMMANDS(X)                                                                                        \
    X(Unknown, 0)                                                                                                      \
    X(Status, 1)                                                                                                       \
    X(Shutdown, 2)

namespace AdminCommands {
// Shutdown is 2, so Last is 3. A receiver that branches on the command still needs a default case,
// since an int from a message can hold numbers beyond the three entries, Last among them.
enum : int { ORVIX_ADMIN_COMMANDS(ORVIX_ENUMERATOR) Last };
} // namespace AdminCommands
// Gives a text for display or logging and does not validate: both 0 and 3 come back as Unknown.
// Whether a command is in the list is decided by comparing the number with Last, not by looking at
// the text.
const char16_t* GetAdminCommandName(int value);

// The names that begin with StatusReject fill 2 to 7 without a break, but the other Status names,
// StatusOrderAck 11 and StatusNumberGap 12, stand apart behind Trade and the AdmResp entries. A
// range test from StatusRejectOrder to StatusRejectAdmTrade thus covers the rejects of today; a
// further one would be numbered 14 and fall outside it. Ignore is a kind of its own, 1, distinct
// from Unknown at 0.
#define ORVIX_EXCH_MSG_KINDS(X)                                                                                        \
    X(Unknown, 0)                                                                                                      \
    X(Ignore, 1)                                                                                                       \
    X(StatusRejectOrder, 2)                                                                                            \
    X(StatusRejectCxl, 3)                                                                                              \
    X(StatusRejectCxlLvs, 4)                                                                                           \
    X(StatusRejectCxlReplace, 5)                                                                                       \
    X(StatusRejectAdmOrder, 6)                                                                                         \
    X(StatusRejectAdmTrade, 7)                                                                                         \
    X(Trade, 8)                                                                                                        \
    X(AdmRespOrder, 9)                                                                                                 \
    X(AdmRespTrade, 10)                                                                                                \
    X(StatusOrderAck, 11)                                                                                              \
    X(StatusNumberGap, 12)                                                                                             \
    X(EndOfMsg, 13)

namespace ExchMsgKinds {
// EndOfMsg, 13, is an ordinary entry despite its place at the end; the bound is Last, 14. A loop
// that stops before EndOfMsg would leave that kind out. Trade is 8 here and 9 in MsgReasons, so a
// kind must be translated to a reason by name and not passed on as a number.
enum : int { ORVIX_EXCH_MSG_KINDS(ORVIX_ENUMERATOR) Last };
} // namespace ExchMsgKinds
// GetExchMsgKindName(13) gives EndOfMsg and 14, the value of Last, gives Unknown. A new getter of
// this sort needs four parts that belong together: the list, the enum with Last, this declaration,
// and in ProtocolEnums.cpp the table with its lookup.
const char16_t* GetExchMsgKindName(int value);

// The list and item kinds carried by the list framing tags go by both names.
namespace ListNames = ObjectKinds;
