// Classes that take their fields from a shared struct (PagedListFields.h, CAcctFields,
// CStationFields, CBasketFields, ...): every field set, the class's own fields are pinned
// byte for byte and read back into the same bytes.
#include <gtest/gtest.h>

#include "protocol/MsgTestUtil.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/orders/BasketListMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"

using namespace MsgTest;

namespace {

// Every field of the table set: texts "T<tag>", integers <tag>, doubles 1.25,
// characters K, flags the other way from their unset value.
template <class C> void FillWire(C& o)
{
    // The walk goes over the class's own field table and not over member names, so a new table
    // entry gets a value here without a change. The pinned text of that class must then be brought
    // in line by hand.
    for (const FieldEntry& d : C::Table().Defs()) {
        switch (d.kind) {
        // The tag is part of the value, so a member tied to the wrong tag shows in the bytes. Tag
        // 54 gives T54 and is pinned as 54=T54~, and an integer of tag 180 gives 180=180~.
        case FieldKind::Text: d.Ref<QString>(&o) = QStringLiteral("T%1").arg(d.tag); break;
        case FieldKind::Int: d.Ref<qint32>(&o) = d.tag; break;
        case FieldKind::UInt: d.Ref<quint32>(&o) = quint32(d.tag); break;
        case FieldKind::Char: d.Ref<char>(&o) = 'K'; break;
        case FieldKind::Double: d.Ref<double>(&o) = 1.25; break;
        // A flag at its unset value could be missing from the bytes. One that is unset when true
        // is therefore set to false, which is where 350=0~ in the station list pins comes from,
        // while the others are pinned as 1.
        case FieldKind::Flag: d.Ref<bool>(&o) = !d.unsetFlag; break;
        // One element only, so a list looks like a plain text of the same tag in the pinned bytes.
        case FieldKind::TextList: d.Ref<QStringList>(&o) = {QStringLiteral("T%1").arg(d.tag)}; break;
        }
    }
}

// Both results are compared with the same pinned text. The first tests the writer alone, the
// second the reader followed by the writer.
struct Pinned {
    QByteArray written;  // the class's own fields, every field set
    QByteArray readBack; // the expected bytes read and written again
};

// Fills and encodes a message, then decodes a frame built around the pinned text and encodes that
// result too. The checks in here are EXPECT and not ASSERT, because a fatal gtest assertion cannot
// be used in a function that returns a value.
template <class C> Pinned MsgPin(const QByteArray& expected)
{
    C m;
    FillWire(m);
    Pinned p;
    p.written = FieldsOf(EncodeOf(m));
    bool ok = false;
    // The reader gets the pinned text and not p.written, so a mistake made alike by writer and
    // reader cannot cancel itself out. The filled message only lends its type number to the frame.
    auto back = DecodeDirect<C>(TextFrame(m.m_type, expected), &ok);
    EXPECT_TRUE(ok);
    // Without a decoded message readBack stays empty, and the caller's comparison with the pinned
    // text then fails as well.
    if (back) p.readBack = FieldsOf(EncodeOf(*back));
    return p;
}

// Items have no frame or routing part, so Encode and Decode work on the bare field text and
// nothing has to be cut off.
template <class C> Pinned ItemPin(const QByteArray& expected)
{
    C item;
    FillWire(item);
    Pinned p;
    item.Encode(p.written);
    C back;
    // The pinned text has no end field, so Decode must run to the end of the text and count every
    // byte. A reader that stops early returns a smaller number, one that meets a malformed field
    // returns -1.
    EXPECT_EQ(DecodeItem(back, expected), expected.size());
    back.Encode(p.readBack);
    return p;
}

// The plain function pointer hides the class, so that instantiations of ItemPin and MsgPin for
// different classes fit in one array.
struct PinCase {
    Pinned (*pin)(const QByteArray& expected);
    const char* expected;
};

// The order of the fields is pinned along with their values. Classes that share fields still
// differ: the account maintenance request starts with 146=K~ and has 111=T111~, which the account
// item lacks, while only the item has 386, 387 and 55. A change to a shared field has to be made
// in the text of each class that carries it.
const PinCase kPins[] = {
    {ItemPin<CAcctItem>,
     "54=T54~32=T32~204=T204~160=T160~200=T200~67=K~164=K~84=K~626=K~180=180~301=301~339=T339~165=1.25~"
     "166=K~167=1.25~168=1.25~169=1.25~170=1~493=T493~494=1.25~495=K~496=1.25~497=1.25~498=1.25~242=1~"
     "245=1.25~290=T290~291=1~292=T292~293=T293~299=299~321=1.25~687=1.25~341=T341~342=T342~343=T343~"
     "344=T344~345=T345~363=1.25~308=K~50=T50~386=T386~387=T387~55=55~397=1.25~646=1.25~398=K~400=1.25~"
     "401=K~402=402~403=403~434=T434~446=446~447=1.25~448=1.25~425=1.25~648=1.25~449=1.25~649=1.25~"
     "489=489~520=1.25~536=536~538=538~539=K~540=540~541=541~577=T577~586=1.25~587=1.25~588=588~650=650~"
     "589=589~603=1.25~604=1.25~610=1.25~647=1.25~627=627~488=488~628=1.25~629=1.25~630=1.25~631=1.25~"
     "632=632~633=633~645=K~658=658~693=1.25~694=1.25~"},
    {MsgPin<CAcctMaintRqstMsg>,
     "146=K~54=T54~111=T111~32=T32~204=T204~290=T290~160=T160~200=T200~67=K~164=K~84=K~626=K~180=180~"
     "301=301~339=T339~165=1.25~166=K~167=1.25~168=1.25~169=1.25~170=1~493=T493~494=1.25~495=K~496=1.25~"
     "497=1.25~498=1.25~242=1~245=1.25~291=1~292=T292~293=T293~296=296~302=302~299=299~321=1.25~687=1.25~"
     "322=322~193=1~85=T85~86=T86~87=T87~341=T341~342=T342~343=T343~344=T344~345=T345~363=1.25~308=K~"
     "50=T50~393=1~397=1.25~646=1.25~398=K~400=1.25~401=K~402=402~442=442~403=403~434=T434~446=446~"
     "447=1.25~448=1.25~425=1.25~648=1.25~449=1.25~649=1.25~489=489~520=1.25~535=535~536=536~537=537~"
     "538=538~539=K~540=540~541=541~577=T577~586=1.25~587=1.25~588=588~650=650~589=589~603=1.25~604=1.25~"
     "610=1.25~647=1.25~627=627~488=488~628=1.25~629=1.25~630=1.25~631=1.25~632=632~633=633~645=K~658=658~"
     "94=T94~693=1.25~694=1.25~"},
    {MsgPin<CStationConfigMsg>,
     "34=T34~261=261~262=262~263=263~264=264~265=265~564=564~641=641~642=642~679=679~680=680~681=681~"
     "682=682~240=1~483=483~484=1.25~542=542~598=598~645=K~652=652~653=653~655=T655~667=K~668=T668~"
     "669=T669~670=T670~671=T671~672=T672~674=T674~675=T675~676=T676~677=T677~678=678~"},
    {ItemPin<CStationItem>,
     "34=T34~32=T32~160=T160~210=K~205=K~211=1~14=T14~161=161~162=1.25~101=101~261=261~262=262~263=263~"
     "264=264~265=265~564=564~641=641~642=642~679=679~680=680~681=681~682=682~598=598~240=1~295=1~268=268~"
     "15=15~313=T313~314=T314~315=T315~316=316~317=T317~318=T318~319=T319~320=320~360=T360~651=T651~"
     "655=T655~434=T434~440=T440~542=542~652=652~566=T566~637=T637~638=T638~639=T639~640=T640~624=T624~"
     "634=T634~341=T341~342=T342~343=T343~344=T344~345=T345~645=K~653=653~667=K~668=T668~669=T669~"
     "670=T670~671=T671~672=T672~707=T707~674=T674~675=T675~676=T676~677=T677~678=678~"},
    {MsgPin<CStationMaintRqstMsg>,
     "146=K~34=T34~32=T32~160=T160~210=K~205=K~211=1~14=T14~161=161~162=1.25~101=101~261=261~262=262~"
     "263=263~264=264~265=265~564=564~641=641~642=642~679=679~680=680~681=681~682=682~598=598~240=1~192=1~"
     "214=1~215=1~346=1~615=1~296=296~303=303~565=565~643=643~644=644~683=683~684=684~685=685~686=686~"
     "599=599~304=304~305=305~306=306~307=307~434=T434~542=542~652=652~566=T566~637=T637~638=T638~"
     "639=T639~640=T640~634=T634~341=T341~342=T342~343=T343~344=T344~345=T345~645=K~85=T85~86=T86~87=T87~"
     "360=T360~651=T651~655=T655~653=653~667=K~668=T668~669=T669~670=T670~671=T671~672=T672~707=T707~"
     "674=T674~675=T675~676=T676~677=T677~678=678~322=322~"},
    {ItemPin<CBasketItem>,
     "34=T34~506=T506~107=T107~514=514~515=515~60=60~61=61~102=102~158=1.25~159=1.25~101=101~510=1.25~"
     "511=1.25~512=1.25~191=T191~70=70~299=299~507=507~508=1.25~"},
    {MsgPin<COrderListRqstMsg>,
     "34=T34~127=K~70=70~128=128~106=T106~"},
    {MsgPin<COrderListRplyMsg>,
     "34=T34~127=K~229=229~130=130~106=T106~233=T233~239=239~"},
    {MsgPin<CTradeListRqstMsg>,
     "34=T34~54=T54~29=T29~106=T106~115=1~127=K~70=70~128=128~"},
    {MsgPin<CTradeListRplyMsg>,
     "34=T34~54=T54~29=T29~106=T106~127=K~229=229~130=130~239=239~"},
    {MsgPin<CPositionRqstMsg>,
     "34=T34~54=T54~29=T29~127=K~70=70~128=128~"},
    {MsgPin<CPositionRplyMsg>,
     "34=T34~54=T54~29=T29~127=K~229=229~130=130~233=T233~"},
    {MsgPin<CAcctRqstMsg>,
     "34=T34~54=T54~299=299~691=T691~128=128~"},
    {MsgPin<CAcctRplyMsg>,
     "34=T34~54=T54~299=299~691=T691~128=128~"},
    {MsgPin<CStationListRqstMsg>,
     "54=T54~34=T34~350=0~351=0~352=0~353=0~582=1~299=299~692=T692~128=128~"},
    {MsgPin<CStationListRplyMsg>,
     "54=T54~34=T34~590=T590~239=239~350=0~351=0~352=0~353=0~299=299~692=T692~128=128~"},
};

} // namespace

TEST(SharedFields, EveryFieldWrittenAndReadAsBefore)
{
    for (const PinCase& c : kPins) {
        const Pinned p = c.pin(c.expected);
        // A function pointer has no readable name, so the first 40 bytes of the pinned text tell
        // which case failed.
        SCOPED_TRACE(QByteArray(c.expected).left(40).toStdString());
        // Compared as standard strings, by content, so that a failure prints both texts in
        // readable form.
        EXPECT_EQ(p.written.toStdString(), c.expected);
        EXPECT_EQ(p.readBack.toStdString(), c.expected);
    }
}

// The enforcement fields are written when 0 or more, the same for the account item and
// the maintenance request that share them.
TEST(SharedFields, EnforcementWrittenWhenNotNegative)
{
    // -7 shows that the rule is a test of the sign and not a comparison with the unset value -1. 0
    // is a real setting and has to be written.
    const struct {
        qint32 value;
        const char* bytes;
    } cases[] = {{-1, ""}, {-7, ""}, {0, "180=0~301=0~"}, {2, "180=2~301=2~"}};
    for (const auto& c : cases) {
        CAcctItem item;
        item.m_ShortSaleEnforcement = item.m_LongSaleEnforcement = c.value;
        QByteArray out;
        item.Encode(out);
        EXPECT_EQ(out, QByteArray(c.bytes)) << c.value;

        CAcctMaintRqstMsg m;
        m.m_ShortSaleEnforcement = m.m_LongSaleEnforcement = c.value;
        // The request may write other fields around these two, so the text is searched and not
        // compared whole. An empty text is found in any byte array, so for -1 and -7 the next
        // check is the one that decides.
        EXPECT_TRUE(FieldsOf(EncodeOf(m)).contains(c.bytes)) << c.value;
        EXPECT_EQ(FieldsOf(EncodeOf(m)).contains("180="), c.value >= 0) << c.value;
    }
}
