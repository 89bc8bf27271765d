#pragma once
// CExampleClockFrame: the example family's window of the Clock kind, a form of the family's template
// showing the time in the zone chosen, with or without its seconds; both choices are kept in its section.
#include <QDateTime>
#include <QString>

#include "app/frames/BaseFrame.h"

class CFormView;

class CExampleClockFrame : public CBaseFrame {
public:
    static constexpr int WindowType = 116;
    enum Zone { Local, Utc };

    CExampleClockFrame();

    void InitFrame() override;
    void OnTick1s() override;
    // The section's keys besides the shared ones: "Zone" and "Seconds".
    void WriteSection() override;
    void ReadSection() override;

    // The time as the form shows it.
    QString TimeText(const QDateTime& now) const;
    CFormView* Form() const { return m_pForm; }

protected:
    int OnCreate() override;

private:
    void ShowTime();

    CFormView* m_pForm = nullptr;
};
