#pragma once
// A window-less tab strip with its own paint manager, drawn into a 32-bit
// DIB section prefilled with a sentinel colour, for the paint-side tests.
#include <windows.h>

#include "platform/classlib/CDC.h"
#include "tests/support/TestDib.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"

// A colour no set paints.
constexpr COLORREF kSentinel = RGB(1, 254, 3);

class PaintStrip : public CXTPTabManager
{
public:
    explicit PaintStrip(int cx = 320, int cy = 120) : m_dib(cx, cy), m_rcControl(0, 0, cx, cy)
    {
        m_pPaintManager = new CXTPTabPaintManager;
    }
    ~PaintStrip() override
    {
        m_bLayout = FALSE;
        DeleteAllItems();
        m_pPaintManager->InternalRelease();
    }

    CXTPTabPaintManager* GetPaintManager() const override { return m_pPaintManager; }
    void Reposition() override
    {
        if (m_bLayout)
            m_pPaintManager->RepositionTabControl(this, DC(), m_rcControl);
    }
    void RedrawControl(LPCRECT, BOOL) override {}
    BOOL DrawIcon(CDC*, CPoint, CXTPTabManagerItem*, BOOL, CSize&) const override { return FALSE; }

    CDC* DC() { return CDC::FromHandle(m_dib.dc); }
    CXTPTabPaintManagerColorSet* Colors() { return m_pPaintManager->GetColorSet(); }

    // Items with these captions, the given one selected, laid out.
    void AddItems(std::initializer_list<LPCWSTR> captions, int nSelected)
    {
        m_bLayout = FALSE;
        for (LPCWSTR caption : captions)
            InsertItem(-1, caption);
        m_bLayout = TRUE;
        SetCurSel(nSelected);
        Reposition();
    }
    void SetHot(CXTPTabManagerItem* pItem) { m_pHighlighted = pItem; }
    void SetHotButton(CXTPTabManagerNavigateButton* pButton) { m_pHotNavigateButton = pButton; }

    // Lays out again and draws the whole strip over the sentinel.
    void Paint()
    {
        Reposition();
        for (int y = 0; y < m_dib.height; y++)
            for (int x = 0; x < m_dib.width; x++)
                ::SetPixelV(m_dib.dc, x, y, kSentinel);
        m_pPaintManager->DrawTabControl(this, DC(), m_rcControl);
    }
    COLORREF At(int x, int y) const { return m_dib.At(x, y); }
    // Clears the strip to white and paints its close button at rc with the
    // current colour set, lit when bHot; FALSE when the strip has none.
    BOOL PaintCloseButton(const CRect& rc, BOOL bHot = TRUE)
    {
        CXTPTabManagerNavigateButton* pButton =
            FindNavigateButton(CXTPTabManagerNavigateButton::davTabNavigateButtonClose);
        if (pButton == nullptr)
            return FALSE;
        SetHotButton(bHot ? pButton : nullptr);
        ::PatBlt(m_dib.dc, 0, 0, m_dib.width, m_dib.height, WHITENESS);
        Colors()->PaintNavigateButton(DC(), pButton, rc);
        SetHotButton(nullptr);
        return TRUE;
    }

    CXTPTabPaintManager* m_pPaintManager;
    TestDib m_dib;
    CRect m_rcControl;
    BOOL m_bLayout = TRUE;
};

// Distinct colours for the fills the sets use, so that pixels tell them apart.
inline void UseDistinctColours(CXTPTabPaintManagerColorSet* pColors)
{
    pColors->m_clrHeaderFace.clrFirst.SetCustomValue(RGB(10, 20, 200));
    pColors->m_clrHeaderFace.clrSecond.SetCustomValue(RGB(10, 20, 200));
    pColors->m_clrFrameBorder.SetCustomValue(RGB(90, 0, 90));
    pColors->m_clrButton.SetCustomValue(RGB(200, 60, 60));
    pColors->m_clrButtonHighlighted.SetCustomValue(RGB(60, 200, 60));
    pColors->m_clrButtonSelected.SetCustomValue(RGB(250, 250, 120));
    pColors->m_clrPageFace.SetCustomValue(RGB(120, 120, 120));
}
