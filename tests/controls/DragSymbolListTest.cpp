// The symbol drag text: writing and reading agree, malformed and hostile texts stop the reader
// with what came before kept, the limits hold, and a drop gives a window the dragged list.
#include <QWidget>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

#include "controls/SymbolDragList.h"

namespace {

// Entries pair up by index, so a shorter second or third list means the later symbols lack that
// text: with symbols A, B and second texts {"a"}, only A has one.
CSymbolDragList DragListOf(const QStringList& symbols, const QStringList& second = {}, const QStringList& third = {})
{
    CSymbolDragList list;
    list.m_symbols = symbols;
    list.m_secondTexts = second;
    list.m_thirdTexts = third;
    return list;
}

} // namespace

TEST(DragSymbolList, EncodesEachSymbolWithTheTextsItHas)
{
    struct Case {
        CSymbolDragList list;
        QString text;
    };
    // The third case pairs by index: B has no second text, so its field 2 is left out, and "z" at
    // index 2 has no symbol, so it is dropped. A symbol that is empty takes its whole item with
    // it, as the last case shows.
    const Case cases[] = {
        {DragListOf({"A", "B"}, {"a", "b"}), "1=A~2=a~1=B~2=b~"},
        {DragListOf({"IBM", "MSFT"}, {}, {"q", "r"}), "1=IBM~3=q~1=MSFT~3=r~"},
        {DragListOf({"A", "B"}, {"a"}, {"x", "y", "z"}), "1=A~2=a~3=x~1=B~3=y~"},
        {DragListOf({}), ""},
        // What the reader cannot read is not written: empty texts, '~' and NUL in values.
        {DragListOf({"A", "B"}, {"", "b"}), "1=A~1=B~2=b~"},
        {DragListOf({"A~B", "", "C"}, {QString("x") + QChar(0) + "y"}), "1=AB~2=xy~1=C~"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.list.Encode(), c.text);
}

TEST(DragSymbolList, DecodesTextsAndStopsAtTheFirstMalformedField)
{
    // The lists are compared as stored. A gap is filled with an empty text only when a later
    // symbol has one, so "1=A~9=z~1=B~" leaves the second texts empty, while "1=A~1=B~2=b~" gives
    // {"", "b"}.
    struct Case {
        QString text;
        bool ok;
        QStringList symbols, second, third;
    };
    // A field counts only once its closing '~' is read, hence "1=A~2=a" keeps A and fails. Six tag
    // digits are read and an unknown tag is skipped; a seventh digit fails. A NUL ends the text as
    // a success. By length, 2 + 1018 + 1 = 1021 characters pass and 2 + 1024 + 1 = 1027 do not. A
    // second text ahead of any symbol takes index 0 and so falls to A.
    const Case cases[] = {
        {"1=A~2=a~1=B~2=b~", true, {"A", "B"}, {"a", "b"}, {}},
        {"1=A~9=z~1=B~", true, {"A", "B"}, {}, {}},
        {"1=A~2=~", false, {"A"}, {}, {}},
        {"1=A~2=a", false, {"A"}, {}, {}},
        {"", true, {}, {}, {}},
        {"1=A~1=B~2=b~", true, {"A", "B"}, {"", "b"}, {}},
        {"1=A~3=x~1=B~1=C~3=z~", true, {"A", "B", "C"}, {}, {"x", "", "z"}},
        {"=A~", false, {}, {}, {}},
        {"1234567=A~", false, {}, {}, {}},
        {"123456=A~1=B~", true, {"B"}, {}, {}},
        {"1A=B~", false, {}, {}, {}},
        {"1=A~x", false, {"A"}, {}, {}},
        {QString("1=A~") + QChar(0) + "garbage", true, {"A"}, {}, {}},
        {"1=" + QString(1024, u'v') + "~", false, {}, {}, {}}, // the whole text is over the limit
        {"1=" + QString(1018, u'v') + "~", true, {QString(1018, u'v')}, {}, {}},
        {"1=A~" + QString(1100, u'~'), false, {"A"}, {}, {}},
        {"2=x~1=A~", true, {"A"}, {"x"}, {}},
        {"1=中文~2=é~", true, {"中文"}, {"é"}, {}},
    };
    for (const Case& c : cases) {
        CSymbolDragList list;
        // Some of these texts run past a thousand characters, so the failure message shows the
        // first 40.
        EXPECT_EQ(list.Decode(c.text), c.ok) << c.text.left(40).toStdString();
        EXPECT_EQ(list.m_symbols, c.symbols) << c.text.left(40).toStdString();
        EXPECT_EQ(list.m_secondTexts, c.second) << c.text.left(40).toStdString();
        EXPECT_EQ(list.m_thirdTexts, c.third) << c.text.left(40).toStdString();
    }
}

TEST(DragSymbolList, RoundTripKeepsEveryTextWithItsSymbol)
{
    // Only '~' is lost on the way: "=B=" and "1=2" come back whole because the first '=' of a
    // field ends its tag and later ones belong to the value.
    const CSymbolDragList cases[] = {
        DragListOf({"A", "B"}, {"a", "b"}),
        DragListOf({"A", "B", "C"}, {"", "b"}, {"x", "", "z"}),
        DragListOf({"A~", "=B=", "C D"}, {"1=2~", "", "c"}),
        DragListOf({"中文", "E"}, {}, {"", "é"}),
    };
    for (const CSymbolDragList& list : cases) {
        CSymbolDragList back;
        const QString text = list.Encode();
        ASSERT_TRUE(back.Decode(text)) << text.toStdString();
        // Encoding again covers the third texts too, and does not depend on how the two lists pad
        // their missing entries.
        EXPECT_EQ(back.Encode(), text);
        EXPECT_EQ(back.m_symbols.size(), list.m_symbols.size());
        for (qsizetype i = 0; i < back.m_symbols.size(); ++i) {
            // value(i) gives an empty string past the end, so a list that stops early equals one
            // padded with empty texts.
            QString want = list.m_secondTexts.value(i);
            want.remove(u'~');
            EXPECT_EQ(back.m_secondTexts.value(i), want) << i;
        }
    }
}

TEST(DragSymbolList, DecodeAppendsToWhatTheListHolds)
{
    // Decode does not clear the list first; a caller that reuses one must empty it, or the old
    // symbols stay in front.
    CSymbolDragList list = DragListOf({"X"}, {"x"});
    EXPECT_TRUE(list.Decode("1=A~2=a~"));
    EXPECT_EQ(list.m_symbols, (QStringList{"X", "A"}));
    EXPECT_EQ(list.m_secondTexts, (QStringList{"x", "a"}));
}

TEST(DragSymbolList, TheWriterDragsTheWholeItemsThatFitTheLimit)
{
    CSymbolDragList list;
    // Padding the number to three digits makes each symbol six characters long, so every item,
    // such as "1=SYM007~", has the same length.
    for (int i = 0; i < 500; ++i) list.m_symbols.append(QStringLiteral("SYM%1").arg(i, 3, 10, QChar(u'0')));
    const QString text = list.Encode(); // 9 characters an item: 113 fit in 1023
    // 113 items take 1017 characters; one more would make 1026. The writer stops at a whole item,
    // since a cut one would fail in the reader.
    EXPECT_EQ(text.size(), 113 * 9);
    CSymbolDragList back;
    ASSERT_TRUE(back.Decode(text));
    EXPECT_EQ(back.m_symbols, list.m_symbols.mid(0, 113));
    // An item that cannot fit at all is not written.
    EXPECT_EQ(DragListOf({QString(2000, u'S')}).Encode(), QString());
}

namespace {
// Keeps a copy of each list it is handed, because the list arrives by reference. Its answer
// becomes the acceptance of the drop: one readable symbol is enough, even when complete is false.
class CDragSymbolTarget : public CSymbolDropTarget {
public:
    std::vector<std::pair<CSymbolDragList, bool>> drops;
    bool OnDropSymbols(CWnd*, CSymbolDragList& list, bool complete, QPoint) override
    {
        drops.emplace_back(list, complete);
        return !list.m_symbols.isEmpty();
    }
};

// Both events are sent, not posted, so they are handled before the mime data on this stack frame
// goes away. The enter event comes first, as in a real drag.
bool DragSymbolDrop(QWidget* widget, const QString& text)
{
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QDropEvent drop(QPointF(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}
} // namespace

TEST(DragSymbolList, ADroppedListReachesTheWindowAsItWasDragged)
{
    CWnd window;
    ASSERT_TRUE(window.Create(QStringLiteral("target"), WS_OVERLAPPEDWINDOW, QRect(10, 10, 200, 100), nullptr, 0));
    window.ShowWindow(SW_SHOW);
    CDragSymbolTarget target;
    ASSERT_TRUE(target.Register(&window));
    // The gaps sit in different places: the empty second text lies before "SEHK" and must come
    // back as an entry, while the third texts end at "q" and must not grow to three.
    const CSymbolDragList sent = DragListOf({"IBM", "MSFT", "中文"}, {"NYSE", "", "SEHK"}, {"", "q"});
    EXPECT_TRUE(DragSymbolDrop(window.GetWidget(), sent.Encode()));
    ASSERT_EQ(target.drops.size(), 1u);
    const CSymbolDragList& got = target.drops[0].first;
    EXPECT_TRUE(target.drops[0].second);
    EXPECT_EQ(got.m_symbols, sent.m_symbols);
    EXPECT_EQ(got.m_secondTexts, sent.m_secondTexts);
    EXPECT_EQ(got.m_thirdTexts, sent.m_thirdTexts);
    // Another program's text: what reads is kept, the rest reported; an order row's text holds no symbol.
    EXPECT_TRUE(DragSymbolDrop(window.GetWidget(), QStringLiteral("1=AAA~junk")));
    EXPECT_FALSE(target.drops.back().second);
    EXPECT_EQ(target.drops.back().first.m_symbols, QStringList{QStringLiteral("AAA")});
    // The first field has no '=', so reading stops before "1=A~" is reached. The target is still
    // called, with an empty list, and its false leaves the drop unaccepted.
    EXPECT_FALSE(DragSymbolDrop(window.GetWidget(), QStringLiteral("_JUX~1=A~")));
    EXPECT_TRUE(target.drops.back().first.m_symbols.isEmpty());
    // An endless text is read no further than the limit.
    EXPECT_TRUE(DragSymbolDrop(window.GetWidget(), QStringLiteral("1=A~").repeated(100000)));
    EXPECT_FALSE(target.drops.back().second);
    // Each "1=A~" is four characters, so the limit divided by four is the number of whole items; a
    // piece cut off at the limit adds no symbol.
    EXPECT_EQ(target.drops.back().first.m_symbols.size(), CSymbolDragList::kMaxText / 4);
    window.DestroyWindow();
}
