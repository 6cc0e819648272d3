#pragma once
#include "core/CHostInterface.h"
#include "core/HostAnswer.h"
#include "platform/classlib/classlib.h"
#include "view/PrintLayout.h"

class CDIBSection;
class CWnd;
class CZelkoraDoc;

// File export's side of the canvas view's Enhanced Print: its dialog and the
// magnified picture it prints.
class CPrintHost : public CHostInterface<CPrintHost>
{
public:
    virtual ~CPrintHost() = default;

    // A canvas view's Enhanced Print choice: its layout, the texture option,
    // the Mega-Render index (magnification index + 2) and Repeat Last.
    struct EnhancedPrint
    {
        PrintLayout layout;
        int texture;
        int megaIndex;
        int repeatLast;
    };
    // "Fine Print (MegaRender)" over a canvas and its picture (may be null);
    // `lastPrintPath` is the file Repeat Last prints; the choice changed when Done.
    virtual HostAnswer EditEnhancedPrint(CWnd* parent, CDIBSection* picture, int canvasWidth, int canvasHeight,
                                         const CString& lastPrintPath, EnhancedPrint& choice) = 0;
    // The document rendered magnified (index + 2) into a PNG file; false when
    // it was not written.
    virtual bool RenderPrintFile(CZelkoraDoc& document, const CString& path, int megaIndex, int texture) = 0;
};

template <>
CHostSlot<CPrintHost>& CHostInterface<CPrintHost>::Slot();
