// The desk's staged-order drag as a drop target reads it: the stage ids of a drag from this
// program, nothing from another program or plain text, and the desk's remover asked only with ids.
#include <QCoreApplication>
#include <QMimeData>
#include <gtest/gtest.h>

#include "controls/StageDrag.h"

namespace {

TEST(StageDrag, ADropNamesItsStageIdsOnlyWhenThisProgramsDeskDraggedIt)
{
    QMimeData ours;
    ours.setText(QStringLiteral("1=0~"));
    StageDrag::MarkDeskDrag(ours, {7, 9, 12});
    EXPECT_EQ(StageDrag::DeskStageIds(ours), (std::vector<int>{7, 9, 12}));

    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
    const struct {
        const char* format;
        QByteArray bytes;
    } foreign[] = {
        {"text/plain", "1=0~"},
        {"application/x-orvix-desk-stage", QByteArray::number(QCoreApplication::applicationPid() + 1) + ",7"},
        {"application/x-orvix-desk-stage", pid + ",7,x"},
        {"application/x-orvix-desk-stage", ",7"},
        {"application/x-orvix-desk-stage", pid + "," + QByteArray(2000000, '1')},
    };
    for (const auto& f : foreign) {
        QMimeData data;
        data.setData(QLatin1String(f.format), f.bytes);
        EXPECT_TRUE(StageDrag::DeskStageIds(data).empty()) << f.bytes.left(40).toStdString();
    }

    std::vector<std::vector<int>> asked;
    StageDrag::SetDeskRemover([&](const std::vector<int>& ids) { asked.push_back(ids); });
    StageDrag::RemoveFromDesk({});
    StageDrag::RemoveFromDesk({9});
    StageDrag::SetDeskRemover(nullptr);
    StageDrag::RemoveFromDesk({12});
    EXPECT_EQ(asked, (std::vector<std::vector<int>>{{9}}));
}

} // namespace
