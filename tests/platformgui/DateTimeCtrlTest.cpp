// The date-time picker's drop-down calendar: opening and closing it tell the parent, a date chosen
// by the keyboard closes it, and a picker without the calendar has none to open.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QKeyEvent>

#include "platformgui/DateTimeCtrl.h"

namespace {

class CDateTimeParent : public CWnd {
public:
    std::vector<std::pair<quintptr, UINT>> notes; // (control id, code)

protected:
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr) notes.push_back({hdr->idFrom, hdr->code});
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
};

std::unique_ptr<CDateTimeParent> NewParent()
{
    auto parent = std::make_unique<CDateTimeParent>();
    parent->Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 300, 200), nullptr, 0);
    parent->ShowWindow(SW_SHOW);
    return parent;
}

void PressOn(QWidget* target, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

} // namespace

TEST(DateTimeCtrl, TheCalendarTellsItsOpeningAndClosingAndAKeyedDateClosesIt)
{
    auto parent = NewParent();
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create({}, WS_CHILD | WS_VISIBLE | WS_TABSTOP, QRect(10, 10, 120, 22), parent.get(), 7));
    picker.SetTime(QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    ASSERT_TRUE(picker.SetDropDownCalendar(true));
    ASSERT_TRUE(picker.ShowDropDownCalendar(true));
    QCalendarWidget* calendar = picker.GetDateTimeEdit()->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    ASSERT_EQ(parent->notes.size(), 1u);
    EXPECT_EQ(parent->notes[0], (std::pair<quintptr, UINT>{7, DTN_DROPDOWN}));

    // A day further by the arrow key, taken with Return: the calendar closes with the date.
    auto* days = calendar->findChild<QAbstractItemView*>();
    ASSERT_NE(days, nullptr);
    PressOn(days, Qt::Key_Right);
    PressOn(days, Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(picker.GetTime().date(), QDate(2026, 3, 11));
    ASSERT_EQ(parent->notes.size(), 2u);
    EXPECT_EQ(parent->notes[1], (std::pair<quintptr, UINT>{7, DTN_CLOSEUP}));

    // Turned on again, the calendar is not watched twice.
    ASSERT_TRUE(picker.SetDropDownCalendar(true));
    ASSERT_TRUE(picker.ShowDropDownCalendar(true));
    ASSERT_TRUE(picker.ShowDropDownCalendar(false));
    EXPECT_EQ(parent->notes.size(), 4u);
}

TEST(DateTimeCtrl, APickerWithoutTheCalendarHasNoneToOpen)
{
    auto parent = NewParent();
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create({}, WS_CHILD | WS_VISIBLE | WS_TABSTOP, QRect(10, 10, 120, 22), parent.get(), 8));
    EXPECT_FALSE(picker.GetDateTimeEdit()->calendarPopup());
    EXPECT_FALSE(picker.ShowDropDownCalendar(true));
    EXPECT_TRUE(parent->notes.empty());
}
