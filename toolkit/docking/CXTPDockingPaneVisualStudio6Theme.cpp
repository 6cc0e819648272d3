/*
 * Paints an untitled caption, first its frame-control buttons and then the grip bars, insetting
 * the band before each step.
 */
#include "toolkit/docking/CXTPDockingPaneVisualStudio6Theme.h"

#include "toolkit/docking/CXTPDockingPaneBase.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

CXTPDockingPaneVisualStudio6Theme::CXTPDockingPaneVisualStudio6Theme()
{
    m_nCaptionButtonStyle = CaptionButtonStyleFrameControl;
}

void CXTPDockingPaneVisualStudio6Theme::DrawCaptionPart(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc,
                                                        const CString& /*strTitle*/, BOOL /*bActive*/, BOOL bVertical)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    DeflateRectEx(rc, 0, 0, pDpi->ScaleX(2), 0, bVertical);
    // The title and the active flag are ignored, so the buttons get the inactive text colour even
    // on an active pane.
    DrawCaptionButtons(pDC, pNode->GetCaptionButtons(), rc, m_clrInactiveCaptionTextColor, pDpi->ScaleX(14),
                       pDpi->ScaleY(2), bVertical);
    DeflateRectEx(rc, pDpi->ScaleX(4), pDpi->ScaleY(1), pDpi->ScaleX(2), 0, bVertical);
    DrawGripBars(pDC, rc, bVertical ? pDpi->ScaleY(4) : pDpi->ScaleX(4), bVertical);
}
