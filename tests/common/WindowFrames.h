#pragma once
// The program's open windows of one kind, in the order they opened.
#include <vector>

#include "app/frames/BaseFrame.h"
#include "core/global/Global.h"

template <class Frame> std::vector<Frame*> OpenFrames()
{
    std::vector<Frame*> out;
    for (CBaseFrame* f : Global().m_allFrames)
        if (auto* w = dynamic_cast<Frame*>(f)) out.push_back(w);
    return out;
}

// The first window of the kind still open; null when none is.
template <class Frame> Frame* FirstOpenFrame()
{
    const std::vector<Frame*> all = OpenFrames<Frame>();
    return all.empty() ? nullptr : all.front();
}

// The window of the kind opened last; null when none is open.
template <class Frame> Frame* LastOpenFrame()
{
    const std::vector<Frame*> all = OpenFrames<Frame>();
    return all.empty() ? nullptr : all.back();
}

template <class Frame> int OpenFrameCount()
{
    return int(OpenFrames<Frame>().size());
}
