#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPFramePaintManager.h"

// The default frame theme of every command-bar paint manager, made on the
// first request for its frame painter. Its frame parts come with the frame
// themes' issue.
class CXTPFrameThemeOffice2007System : public CXTPFramePaintManager
{
public:
    explicit CXTPFrameThemeOffice2007System(CXTPPaintManager* pPaintManager) : CXTPFramePaintManager(pPaintManager) {}
};
