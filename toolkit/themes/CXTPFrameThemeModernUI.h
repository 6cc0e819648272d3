#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPColorSetCaptionButton.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"
#include "toolkit/foundation/DAVZip.h"
#include "toolkit/themes/CXTPRibbonMarkupFrameTheme.h"

class CXTPMarkupContext;
class CXTPModernUIFrameBorder;
class CXTPModernUIFrameCaptionButton;

// The base of the flat frame themes: a one-pixel frame (system thickness
// for MDI children) whose four border parts are recoloured from the style
// before each draw, and one caption-button part per button recoloured from
// the state's colour set. The parts come from the style archive the
// subclass names and live in the owner command-bar theme's markup context.
class CXTPFrameThemeModernUI : public CXTPRibbonMarkupFrameTheme
{
public:
    explicit CXTPFrameThemeModernUI(CXTPPaintManager* pPaintManager);
    ~CXTPFrameThemeModernUI() override;

    CRect CalcFrameBorder(CXTPCommandBarsFrameHook* pHook) override;
    // A plain rectangle, maximised or not.
    HRGN CreateFrameRegion(CXTPCommandBarsFrameHook* pHook, CSize sz) override;
    void DrawFrame(CDC* pDC, CXTPCommandBarsFrameHook* pHook) override;
    void DrawCaptionButton(CDC* pDC, CRect rc, int nId, BOOL bHot, BOOL bPressed, BOOL bActive) override;
    void RefreshMetrics() override;
    // Leaves the caller's rectangle as it was.
    void DrawCaptionText(CDC* pDC, CRect rc, HWND hwndFrame, BOOL bActive) override;
    // Recoloured for the activation before it is handed out.
    CXTPMarkupThemePart* GetBorderPart(int nKind, BOOL bActive) override;

    // The name of the "STYLE" resource that holds the parts.
    virtual LPCWSTR GetStyleResourceName() = 0;

    // Loads the eight parts into the context on the first call only; a part
    // that failed stays empty.
    void LoadFrameParts(HZIP hZip, CXTPMarkupContext* pContext);
    // Whether any part holds a drawing.
    BOOL HasFrameParts() const;

    CXTPModernUIFrameBorder* GetBorderLeft() const { return m_pBorderLeft; }
    CXTPModernUIFrameBorder* GetBorderTop() const { return m_pBorderTop; }
    CXTPModernUIFrameBorder* GetBorderRight() const { return m_pBorderRight; }
    CXTPModernUIFrameBorder* GetBorderBottom() const { return m_pBorderBottom; }
    // The part of a caption button id (minimise, maximise, restore, close),
    // null for other ids.
    CXTPModernUIFrameCaptionButton* GetCaptionButtonPart(int nId) const;

protected:
    // Finds the subclass's style resource in the style module and loads the
    // parts from it into the owner command-bar theme's markup context.
    void LoadStyleParts();
    // The system caption font at normal weight with the style's height and
    // face; a face too long for a font is cut.
    void CreateCaptionFont(int nHeight, LPCWSTR lpszFace);
    // The colour set a button shows in a state: pressed wins over hot, hot
    // over active.
    virtual CXTPColorSetCaptionButton* GetCaptionButtonColorSet(int nId, BOOL bHot, BOOL bPressed, BOOL bActive);

    int m_bPartsLoaded = 0;

public:
    CXTPPaintManagerColor m_clrFrameBorderActive;
    CXTPPaintManagerColor m_clrFrameBorderInactive;
    CXTPColorSetCaptionButton m_csFrameCaptionButtonInactive;
    CXTPColorSetCaptionButton m_csFrameCaptionButtonActive;
    CXTPColorSetCaptionButton m_csFrameCaptionButtonHot;
    CXTPColorSetCaptionButton m_csFrameCaptionButtonPressed;

protected:
    CXTPModernUIFrameBorder* m_pBorderLeft;
    CXTPModernUIFrameBorder* m_pBorderTop;
    CXTPModernUIFrameBorder* m_pBorderRight;
    CXTPModernUIFrameBorder* m_pBorderBottom;
    CXTPModernUIFrameCaptionButton* m_pButtonMinimize;
    CXTPModernUIFrameCaptionButton* m_pButtonMaximize;
    CXTPModernUIFrameCaptionButton* m_pButtonRestore;
    CXTPModernUIFrameCaptionButton* m_pButtonClose;
};
