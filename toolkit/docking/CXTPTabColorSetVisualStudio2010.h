#pragma once
#include "platform/classlib/CBitmap.h"
#include "toolkit/docking/CXTPTabColorSetVisualStudio2008.h"
#include "toolkit/foundation/CXTPBrush.h"

// The Visual Studio 2010 tab colours (colour id 256): a dark blue header
// filled with a small dotted pattern, blue-grey tabs and a pale yellow
// selected tab that fades towards the header (from Windows Vista on).
// bFlatSelected keeps the selected tab plain white.
class CXTPTabColorSetVisualStudio2010 : public CXTPTabColorSetVisualStudio2008
{
public:
    explicit CXTPTabColorSetVisualStudio2010(BOOL bFlatSelected);
    ~CXTPTabColorSetVisualStudio2010() override;

    void ReloadMetrics() override;
    void ApplyCaptionColor(CDC* pDC, CXTPTabManagerItem* pItem) override;
    void PaintStripBackground(CDC* pDC, CXTPTabManager* pTabManager, CRect rc) override;
    COLORREF PaintTabFace(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem) override;
    void PaintNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect rc) override;

    BOOL IsFlatSelected() const { return m_bFlatSelected; }
    // Whether the header pattern brush could be made.
    BOOL HasHeaderBrush() const { return m_brushHeader.GetSafeHandle() != nullptr; }

    BOOL m_bHasHeaderPattern = FALSE;

protected:
    BOOL m_bFlatSelected;
    // The brush's bitmap lives as long as the brush.
    CBitmap m_bmpHeader;
    CXTPBrush m_brushHeader;
};
