#pragma once
#include "platform/classlib/CString.h"
#include "toolkit/docking/CXTPDockingPaneDefaultTheme.h"

class CXTPColorSetCaptionButton;
class CXTPDockingPaneColorSet;

// Docking theme 20 and the base of themes 19 and 21: captions, frames and
// caption buttons coloured from two caption colour sets (active and
// inactive) read from the style INI instead of the caption gradients; flat
// splitters and auto-hide panels. The theme owns both sets; a missing set
// makes every drawing call of the family draw nothing.
class CXTPDockingPaneVisualStudio2012Theme : public CXTPDockingPaneDefaultTheme
{
public:
    CXTPDockingPaneVisualStudio2012Theme();
    ~CXTPDockingPaneVisualStudio2012Theme() override;

    void RefreshMetrics() override;
    void DrawTabbedContainer(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc) override;
    void DrawCaption(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc) override;
    // Container captions lie across the top whatever direction is asked, so
    // the layout keeps the same band free.
    void GetCaptionRect(CXTPDockingPaneTabbedContainer* pPane, CRect& rc) override;
    void AdjustCaptionArea(CXTPDockingPaneTabbedContainer* pPane, CRect& rect) override;
    void DrawCaptionButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton, COLORREF clrButton) override;
    void DrawFloatingFrame(CDC* pDC, CXTPDockingPaneMiniWnd* pFrame, CRect rc) override;
    void DrawSidePanel(CDC* pDC, CXTPDockingPaneSidePanel* pPanel, CRect rc) override;
    void DrawAutoHidePanel(CDC* pDC, CRect rc, int nSide) override;
    void DrawSplitter(CDC* pDC, CXTPDockingPaneSplitterWnd* pSplitter) override;

    // The caption band of a container, frame or side panel: fill, title,
    // grip, icon and buttons.
    virtual void DrawCaptionBar(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc, BOOL bVertical);
    virtual CXTPDockingPaneColorSet* GetColorSet(BOOL bActive) const;

    CXTPDockingPaneColorSet* m_pActiveColorSet = nullptr;
    CXTPDockingPaneColorSet* m_pInactiveColorSet = nullptr;
    CString m_strFontFace;
    int m_nFontSize = 0;

protected:
    // Replaces both caption colour sets (the old ones are deleted).
    void SetColorSets(CXTPDockingPaneColorSet* pActive, CXTPDockingPaneColorSet* pInactive);
    // Reads the caption colour sets from their style sections.
    void ReloadColorSets();
    // Everything of a caption band after its background: margins, title,
    // grip, icon and buttons.
    void DrawCaptionBarContent(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc, BOOL bVertical,
                               CXTPDockingPaneColorSet* pSet);
    // A caption button's face and glyph in its state's colours, without a
    // border; returns those colours (nullptr when there is no colour set).
    const CXTPColorSetCaptionButton* DrawFlatCaptionButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton);
    // Fills an auto-hide panel with the background and, on the side facing
    // the panes, an edge cx wide (or cy high) in the splitter colour.
    void FillAutoHidePanel(CDC* pDC, CRect rc, int nSide, int cx, int cy);
    // The frame of a floating frame or side panel; returns the area inside it.
    CRect DrawFrameBorder(CDC* pDC, CRect rc, CXTPDockingPaneColorSet* pSet);

    // How far the inside of a frame lies within its 1-pixel border.
    CSize m_szFrameInset;
};
