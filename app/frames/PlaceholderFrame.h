#pragma once
// CPlaceholderFrame: the window that opens for a window kind whose own window is not part of
// this build yet. It says which window it stands for, takes the kind's type code and section
// like the real window would, and so takes part in the window lists, layouts and the desktop
// restore exactly as the kind will.
#include "app/frames/BaseFrame.h"

class QLabel;

class CPlaceholderFrame : public CBaseFrame {
public:
    explicit CPlaceholderFrame(int windowType);

    void InitFrame() override;
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;

    // The text the window shows.
    QString Text() const;

protected:
    int OnCreate() override;

private:
    QLabel* m_pLabel = nullptr;
    QString m_strValues;
};
