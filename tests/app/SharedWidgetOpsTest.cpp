// The widget parts of the shared operations: multi-destination lists in a combo box, a combo
// box's history and a list box's extent.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "app/frames/SharedWidgetOps.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ListBox.h"
#include "platformgui/Wnd.h"

namespace {

// Each test makes a top-level parent window, creates a child combo box or list box on it, runs the
// free functions under test on that widget and reads the result back from it. The host stub
// supplies the list names and is reached through Global(), so it is set before the lists are asked
// for and cleared before it goes out of scope.
class ListsHost : public CWindowHost {
public:
    QStringList MultiDestListNames(char instrument) override
    {
        return instrument == 'E' ? QStringList{"[MULTI]", "Alpha"} : QStringList{};
    }
};

struct Parent {
    std::unique_ptr<CWnd> wnd = std::make_unique<CWnd>();
    Parent() { EXPECT_TRUE(wnd->Create(QStringLiteral("t"), WS_OVERLAPPEDWINDOW, QRect(0, 0, 300, 200), nullptr, 0)); }
};

TEST(SharedWidgetOps, MultiDestinationListsAndHistory)
{
    Parent parent;
    CComboBox combo;
    ASSERT_TRUE(combo.Create({}, WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, QRect(0, 0, 100, 20), parent.wnd.get(), 1));
    ListsHost host;
    Global().SetWindowHost(&host);
    combo.AddString("[multi]"); // already there, in another case
    // Alpha gains brackets, while [MULTI] matches the entry already there without regard to case.
    // The repeat adds nothing, and instrument X has no names.
    GetMultiDestLists(&combo, 'E');
    GetMultiDestLists(&combo, 'E');
    GetMultiDestLists(&combo, 'X');
    Global().SetWindowHost(nullptr);
    QStringList entries;
    for (int i = 0; i < combo.GetCount(); ++i)
        entries << combo.GetLBText(i);
    EXPECT_EQ(entries, (QStringList{"[multi]", "[Alpha]"}));

    CComboBox history;
    ASSERT_TRUE(history.Create({}, WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, QRect(0, 30, 100, 20), parent.wnd.get(), 2));
    // Each push inserts at the top, so the entries now read A, B, C.
    for (const char* text : {"C", "B", "A"})
        PushComboHistory(&history, text);
    PushComboHistory(&history, "c"); // third: moves to the top without a duplicate
    // Empty text is ignored, leaving three entries with the top one selected.
    PushComboHistory(&history, "");
    entries.clear();
    for (int i = 0; i < history.GetCount(); ++i)
        entries << history.GetLBText(i);
    EXPECT_EQ(entries, (QStringList{"c", "A", "B"}));
    EXPECT_EQ(history.GetCurSel(), 0);
}

TEST(SharedWidgetOps, ListBoxExtent)
{
    Parent parent;
    CListBox list;
    ASSERT_TRUE(list.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 0, 100, 80), parent.wnd.get(), 3));
    // A leftover width proves that an empty list resets the extent to 0.
    list.SetHorizontalExtent(55);
    AddListBoxExtent(&list);
    EXPECT_EQ(list.GetHorizontalExtent(), 0);
    list.AddString("short");
    list.AddString("a much longer entry");
    AddListBoxExtent(&list);
    const QFontMetrics m(list.GetFont());
    EXPECT_EQ(list.GetHorizontalExtent(), m.horizontalAdvance("a much longer entry") + m.averageCharWidth());
}

} // namespace
