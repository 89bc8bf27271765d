// A Level II window's section with any "DialogBars" and "WindowPos": nine switches come back, and a
// position read gives a window of at least the minimum size.
#include <QByteArray>

#include "platform/IniFile.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzFolder.h"
#include "windows/leveltwo/LevelTwoFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = PutSectionFile("LevelTwo-1", data, size);
    if (file.isEmpty()) return 0;
    const QString section = QStringLiteral("LevelTwo-1");
    const std::array<bool, 9> bars =
        CLevelTwoFrame::ParseDialogBars(Ini::ReadString(section, QStringLiteral("DialogBars"), {}, file));
    FUZZ_CHECK(bars.size() == 9);
    QRect rect;
    if (CLevelTwoFrame::ParseWindowPos(Ini::ReadString(section, QStringLiteral("WindowPos"), {}, file), rect)) {
        const QSize size = CLevelTwoFrame::WindowPosSize(rect);
        FUZZ_CHECK(size.width() >= CLevelTwoFrame::MinWidth && size.height() >= CLevelTwoFrame::MinHeight);
        FUZZ_CHECK(size.width() <= 200001 && size.height() <= 200001);
    }
    // The same bytes as one value of each key.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    CLevelTwoFrame::ParseDialogBars(text);
    CLevelTwoFrame::ParseWindowPos(text, rect);
    return 0;
}
