#pragma once
// CRssSavedFrame: what the RSS reader and the news feed window share as windows: the title and
// menu switches of "ControlBars" and the place of "WindowPos" (650 × 400 without one; a window
// from the defaults section takes the saved place only while no other of its kind is open);
// their saving is CSectionSavingFrame's, with the defaults copied from "Kind-1"
// (SectionKind: "RSS", "SeekingAlpha"); the feeds' downloads and their refresh timer, stopped
// when the window closes and when it goes.
#include <QString>
#include <QTimer>

#include "app/frames/SectionSavingFrame.h"
#include "core/trading/FeedFetcher.h"

class CRssSavedFrame : public CSectionSavingFrame {
public:
    ~CRssSavedFrame() override;
    CFeedFetcher& Fetcher() { return m_fetcher; }

protected:
    // "ControlBars" and "WindowPos" of the section, read before the window is shown.
    void ReadBarsAndPlace(int windowType);
    // The refresh stops and the downloads under way are dropped.
    void OnClosing() override;

    CFeedFetcher m_fetcher;
    QTimer m_refreshTimer;
};
