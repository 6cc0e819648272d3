/*
 * Declares a scroll bar painter that overrides the base painter's drawing steps and owns one theme
 * wrapper. The public overrides come in horizontal and vertical pairs that share the private
 * routines, told apart by bVert.
 */
#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPScrollBarPaintManager.h"

class CXTPWinThemeWrapper;

// Scroll bars in the "SCROLLBAR" visual style, or as classic frame controls
// while no style is active for the application.
class CXTPScrollBarThemeWindowsUx : public CXTPScrollBarPaintManager
{
public:
    CXTPScrollBarThemeWindowsUx();
    ~CXTPScrollBarThemeWindowsUx() override;

    void RefreshMetrics() override;
    void DrawArrowButtonsHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawArrowButtonsVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawTrackHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawTrackVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawThumbHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawThumbVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawSizeBox(CDC* pDC, CXTPScrollBase* pScroll, const CRect& rc) override;

    // The pointer is lent: it stays valid only as long as this painter, and the caller must not
    // delete it.
    CXTPWinThemeWrapper* GetThemeWrapper() const { return m_pThemeScrollBar; }

private:
    void DrawArrowButtons(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts, BOOL bVert);
    void DrawTrack(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts, BOOL bVert);
    void DrawThumb(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts, BOOL bVert);

    // Created in the constructor, deleted in the destructor and never replaced in between, so the
    // drawing code uses it without a null check.
    CXTPWinThemeWrapper* m_pThemeScrollBar;
};
