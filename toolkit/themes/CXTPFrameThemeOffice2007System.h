#pragma once
#include <windows.h>

#include <vector>

#include "toolkit/foundation/DAVZip.h"
#include "toolkit/themes/CXTPRibbonMarkupFrameTheme.h"

class CXTPMarkupContext;

// The default frame theme of every command-bar paint manager, made on the
// first request for its frame painter: a 4-pixel frame with rounded top
// corners (and bottom ones beside a status bar drawn in the frame), drawn
// from the parts of the module's "DAV_VAV_OFFICE2007SYSTEM_STYLE" archive,
// which paint in the system caption colours. Parts load once, here; a
// missing archive or item leaves its piece undrawn.
class CXTPFrameThemeOffice2007System : public CXTPRibbonMarkupFrameTheme
{
public:
    // The parts, in the order LoadFrameParts reads them.
    enum PartIndex {
        xtpPartCaptionActive,
        xtpPartCaptionInactive,
        xtpPartLeftActive,
        xtpPartLeftInactive,
        xtpPartLeftCaptionActive,
        xtpPartLeftCaptionInactive,
        xtpPartTopActive,
        xtpPartTopInactive,
        xtpPartRightActive,
        xtpPartRightInactive,
        xtpPartRightCaptionActive,
        xtpPartRightCaptionInactive,
        xtpPartBottomActive,
        xtpPartBottomInactive,
        xtpPartButtonSelected,
        xtpPartButtonPressed,
        xtpPartMinimize9,
        xtpPartMinimize11,
        xtpPartMaximize9,
        xtpPartMaximize11,
        xtpPartRestore9,
        xtpPartRestore11,
        xtpPartClose9,
        xtpPartClose11,
        xtpPartCount
    };

    explicit CXTPFrameThemeOffice2007System(CXTPPaintManager* pPaintManager);
    ~CXTPFrameThemeOffice2007System() override;

    CRect CalcFrameBorder(CXTPCommandBarsFrameHook* pHook) override;
    HRGN CreateFrameRegion(CXTPCommandBarsFrameHook* pHook, CSize sz) override;
    void DrawCaptionButton(CDC* pDC, CRect rc, int nId, BOOL bHot, BOOL bPressed, BOOL bActive) override;
    void RefreshMetrics() override;
    void FillCaptionBackground(CDC* pDC, CRect rc, HWND hwndFrame, BOOL bActive) override;
    CXTPMarkupThemePart* GetBorderPart(int nKind, BOOL bActive) override;
    // Loads every part from the archive into the context; the answer is the
    // last part's.
    virtual BOOL LoadFrameParts(HZIP hZip, CXTPMarkupContext* pContext);

    CXTPMarkupThemePart* GetPart(int nIndex) const;
    // The glyph a caption button of that id and width shows, null for ids
    // that are not caption buttons.
    CXTPMarkupThemePart* GetGlyphPart(int nId, int cxButton) const;
    static LPCWSTR GetPartName(int nIndex);
    // The rows of the window region of a frame of that size: rounded top
    // corners, and rounded bottom ones when asked.
    static std::vector<RECT> GetRegionRects(CSize sz, BOOL bRoundedBottom);

protected:
    CXTPMarkupContext* m_pMarkupContext;
    CXTPMarkupThemePart* m_arrParts[xtpPartCount] = {};
};
