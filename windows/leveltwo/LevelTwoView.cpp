#include "windows/leveltwo/LevelTwoView.h"

#include "windows/leveltwo/LevelTwoFrame.h"

CLevelTwoView::CLevelTwoView() = default;

CLevelTwoView::~CLevelTwoView() = default;
