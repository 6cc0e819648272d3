#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPScrollBarPaintManager.h"
#include "toolkit/foundation/CXTPScrollBase.h"

// A scroll area of a given rectangle, axis and range for a painter under
// test; a test sets the hot or the pressed part and the style.
class TestScrollBar : public CXTPScrollBase
{
public:
    TestScrollBar(CXTPScrollBarPaintManager* pPainter, CRect rc, BOOL bVert, int nMin = 0, int nMax = 100,
                  int nPage = 10, int nPos = 0)
        : m_pPainter(pPainter), m_rc(rc), m_nMin(nMin), m_nMax(nMax), m_nPage(nPage), m_nPos(nPos)
    {
        m_spi.fVert = bVert;
        UpdateGeometry();
    }
    ~TestScrollBar() override { m_spi.pSBTrack = nullptr; }
    TestScrollBar(const TestScrollBar&) = delete;
    TestScrollBar& operator=(const TestScrollBar&) = delete;

    CWnd* GetOwnerWindow() const override { return nullptr; }
    BOOL IsScrollEnabled() const override { return m_bEnabled; }
    CXTPScrollBarPaintManager* GetScrollBarPainter() const override { return m_pPainter; }
    CRect GetScrollRect() const override { return m_rc; }
    void QueryScrollInfo(SCROLLINFO* pScrollInfo) override
    {
        pScrollInfo->nMin = m_nMin;
        pScrollInfo->nMax = m_nMax;
        pScrollInfo->nPage = static_cast<UINT>(m_nPage);
        pScrollInfo->nPos = m_nPos;
    }
    void InvalidateScrollBar() override {}
    void OnScroll(UINT, int) override {}

    void SetHot(int nPart)
    {
        m_spi.pSBTrack = nullptr;
        m_spi.ht = nPart;
    }
    // The part held down with the pointer still over it.
    void SetPressed(int nPart)
    {
        m_track = SCROLLBARTRACKINFO();
        m_track.fHitOld = TRUE;
        m_spi.pSBTrack = &m_track;
        m_spi.ht = nPart;
    }

    CXTPScrollBarPaintManager* m_pPainter;
    CRect m_rc;
    int m_nMin;
    int m_nMax;
    int m_nPage;
    int m_nPos;
    BOOL m_bEnabled = TRUE;
    SCROLLBARTRACKINFO m_track;
};
