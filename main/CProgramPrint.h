#pragma once
#include "view/CPrintHost.h"

// The program's Enhanced Print: file export's dialog and Mega Render files.
class CProgramPrint final : public CPrintHost
{
public:
    HostAnswer EditEnhancedPrint(CWnd* parent, CDIBSection* picture, int canvasWidth, int canvasHeight,
                                 const CString& lastPrintPath, EnhancedPrint& choice) override;
    bool RenderPrintFile(CZelkoraDoc& document, const CString& path, int megaIndex, int texture) override;
};
