#pragma once
// A message box a window test answers with its text and its caption kept.
#include <QString>
#include <QWidget>

#include "common/AppTestUtil.h"

// A step for a message box: its text and its caption kept, the box answered with result.
inline ModalScript::Step AnswerKeepingCaption(QString& text, QString& caption, int result)
{
    return [&text, &caption, result](const Modal& m) {
        text = m.BoxText();
        caption = m.widget->windowTitle();
        m.End(result);
    };
}
