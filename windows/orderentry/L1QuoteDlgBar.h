#pragma once
// CL1QuoteDlgBar: the quote bar above the Level I form (dialog bar 198, id 501), the shared quote
// bar on the frame's quote row, highlight settings and order fields.
#include "controls/FrameQuoteDlgBar.h"

class CLevelOneFrame;

class CL1QuoteDlgBar final : public CFrameQuoteDlgBar<CLevelOneFrame> {};
