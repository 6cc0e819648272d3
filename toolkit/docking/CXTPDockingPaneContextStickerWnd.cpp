/*
 * Paints a docking sticker from table-driven bitmap pieces and works out which arrow or centre
 * part lies under a screen point. Painting and hit testing both go through DrawPiece, so the
 * sensitive area follows the drawn shape, not a separate set of rectangles. The flags fixed at
 * construction select the pieces, and the style is asked of the manager at each paint and hit
 * test. The highlight set by SetHighlighted affects painting only.
 */
#include "toolkit/docking/CXTPDockingPaneContextStickerWnd.h"

#include <algorithm>

#include "platform/classlib/CPaintDC.h"
#include "toolkit/docking/CXTPDockingPaneContext.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/DockingStickerGeometryTables.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPGraphicBitmapPng.h"
#include "toolkit/foundation/CXTPImageManager.h"

BEGIN_MESSAGE_MAP(CXTPDockingPaneContextStickerWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// Source pixels of this colour are not copied by DrawPiece, so they keep the black that OnPaint
// and HitTest fill in beforehand.
constexpr COLORREF kMask = RGB(0, 255, 0);

// The arrows in hit-test order with their flags and their entry of the cross.
struct ArrowPart
{
    int nFlag;
    int nEntry;
};
// HitTest and GetStickerSize stop at the first match, so the order matters. The entry numbers are
// those of the cross; the code adds PieceSingleTopArrow for single arrows and 4 for highlighted
// ones, so the table's arrows must keep this order in each group.
const ArrowPart kArrows[] = {
    {CXTPDockingPaneContextStickerWnd::StickerTop, 0},
    {CXTPDockingPaneContextStickerWnd::StickerLeft, 1},
    {CXTPDockingPaneContextStickerWnd::StickerBottom, 2},
    {CXTPDockingPaneContextStickerWnd::StickerRight, 3},
};

// A style bitmap loaded from the program's PNG resources, selected into a
// memory DC for the lifetime of the object.
class StickerImage
{
public:
    explicit StickerImage(UINT nId)
    {
        HMODULE hModule = ::GetModuleHandleW(nullptr);
        HRSRC hRes = nId != 0 ? ::FindResourceW(hModule, MAKEINTRESOURCEW(nId), L"PNG") : nullptr;
        // On failure the DC stays null, which DrawPiece takes as nothing to draw.
        if (hRes == nullptr || !m_png.LoadFromResource(hModule, hRes))
            return;
        m_hdc = ::CreateCompatibleDC(nullptr);
        m_hOld = ::SelectObject(m_hdc, m_png.GetSafeHandle());
    }
    ~StickerImage()
    {
        // This body runs before m_png is destroyed, so the bitmap is out of the DC by the time its
        // owner goes.
        if (m_hdc != nullptr) {
            ::SelectObject(m_hdc, m_hOld);
            ::DeleteDC(m_hdc);
        }
    }
    StickerImage(const StickerImage&) = delete;
    StickerImage& operator=(const StickerImage&) = delete;
    HDC GetDC() const { return m_hdc; }

private:
    CXTPGraphicBitmapPng m_png;
    HDC m_hdc = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

} // namespace

CXTPDockingPaneContextStickerWnd::CXTPDockingPaneContextStickerWnd(CXTPDockingPaneContext* pContext, int nFlags)
    : m_pContext(pContext), m_nFlags(nFlags)
{}

CXTPDockingPaneContextStickerWnd::~CXTPDockingPaneContextStickerWnd()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

int CXTPDockingPaneContextStickerWnd::GetStickerStyle() const
{
    CXTPDockingPaneManager* pManager = m_pContext != nullptr ? m_pContext->GetManager() : nullptr;
    // Style 1 is the fallback when there is no context or no manager.
    return pManager != nullptr ? pManager->GetStickerStyle() : 1;
}

CSize CXTPDockingPaneContextStickerWnd::GetStickerSize(int nStyle, int nFlags)
{
    const DockingStickerPiece* pPieces = DockingStickerGeometryTables::GetStickerPieces(nStyle);
    if (pPieces == nullptr)
        return CSize(0, 0);
    // Measures from the sticker's origin to the far corner of the piece: a 30 by 40 piece placed
    // at (10, 20) gives 40 by 60, or 30 by 40 when drawn at the origin.
    auto extent = [&](int nEntry, BOOL bAtOrigin) {
        const DockingStickerPiece& piece = pPieces[nEntry];
        const CPoint pt = bAtOrigin ? CPoint(0, 0) : CPoint(piece.ptDest);
        return CSize(pt.x + piece.rcSrc.right - piece.rcSrc.left, pt.y + piece.rcSrc.bottom - piece.rcSrc.top);
    };
    CSize sz(0, 0);
    if (nFlags & StickerCompound) {
        // The cross must hold each piece up to and including the background, so the largest extent
        // is taken for width and height separately.
        for (int i = 0; i <= DockingStickerGeometryTables::PieceCrossBackground; i++) {
            const CSize szPiece = extent(i, FALSE);
            sz.cx = std::max(sz.cx, szPiece.cx);
            sz.cy = std::max(sz.cy, szPiece.cy);
        }
        return sz;
    }
    for (const ArrowPart& arrow : kArrows) {
        // Style 0 uses its cross arrows for single stickers too; other styles have separate
        // entries. Without any arrow flag the size stays (0, 0).
        if (nFlags & arrow.nFlag)
            return extent(nStyle == 0 ? arrow.nEntry : arrow.nEntry + DockingStickerGeometryTables::PieceSingleTopArrow,
                          TRUE);
    }
    return sz;
}

BOOL CXTPDockingPaneContextStickerWnd::CreateSticker(CRect rc, CWnd* pOwner, HRGN hRegion)
{
    const wchar_t* pszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!CreateEx(WS_EX_TOOLWINDOW, pszClass, L"", WS_POPUP, rc, pOwner, 0))
        return FALSE;
    // Once this call succeeds the system owns the region, so the caller must not use or delete the
    // handle afterwards. No redraw is asked for because the window is still hidden.
    if (hRegion != nullptr)
        ::SetWindowRgn(m_hWnd, hRegion, FALSE);
    // Shown without activation, so that the active window does not change in the middle of a drag.
    SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

void CXTPDockingPaneContextStickerWnd::DrawPiece(HDC hdc, int nStyle, int nEntry, BOOL bAtOrigin)
{
    const DockingStickerPiece* pPieces = DockingStickerGeometryTables::GetStickerPieces(nStyle);
    if (pPieces == nullptr || nEntry < 0 || nEntry >= DockingStickerGeometryTables::GetStickerPieceCount(nStyle))
        return;
    const DockingStickerPiece& piece = pPieces[nEntry];
    const BOOL bBackground = nStyle == 0 && nEntry == DockingStickerGeometryTables::PieceCrossBackground;
    StickerImage image(bBackground ? DockingStickerGeometryTables::GetStyle0BackgroundBitmap()
                                   : DockingStickerGeometryTables::GetStickerBitmap(nStyle));
    if (image.GetDC() == nullptr)
        return;
    CRect rcSrc(piece.rcSrc);
    // The style 0 background has a bitmap of its own that starts at the piece's corner, so the
    // source moves to the origin: (50, 60, 150, 160) becomes (0, 0, 100, 100).
    if (bBackground)
        rcSrc.OffsetRect(-rcSrc.left, -rcSrc.top);
    const CPoint pt = bAtOrigin ? CPoint(0, 0) : CPoint(piece.ptDest);
    CXTPImageManager::TransparentBlt(hdc, CRect(pt, rcSrc.Size()), image.GetDC(), rcSrc, kMask);
}

void CXTPDockingPaneContextStickerWnd::DrawSticker(CDC* pDC)
{
    const int nStyle = GetStickerStyle();
    HDC hdc = pDC->GetSafeHdc();
    const BOOL bCompound = (m_nFlags & StickerCompound) != 0;
    const BOOL bCentreHot = m_nHighlighted == StickerCentre;
    // The background goes first because the arrows and the centre are drawn over it. Style 1 shows
    // a hot centre by exchanging this background; the other styles exchange the centre piece
    // further down.
    if (bCompound) {
        int nBackground = DockingStickerGeometryTables::PieceCrossBackground;
        if (nStyle == 1 && bCentreHot)
            nBackground = DockingStickerGeometryTables::PieceCentreHighlighted;
        DrawPiece(hdc, nStyle, nBackground, FALSE);
    }
    for (const ArrowPart& arrow : kArrows) {
        if (!(m_nFlags & arrow.nFlag))
            continue;
        const BOOL bHot = m_nHighlighted == arrow.nFlag;
        int nEntry = arrow.nEntry;
        if (!bCompound && nStyle != 0)
            nEntry += DockingStickerGeometryTables::PieceSingleTopArrow;
        // Highlighted arrows follow the four normal ones in the same order, so the bottom arrow of
        // the cross goes from entry 2 to entry 6.
        if (bHot)
            nEntry += 4;
        DrawPiece(hdc, nStyle, nEntry, !bCompound);
    }
    if (bCompound && (m_nFlags & StickerCentre)) {
        int nEntry = DockingStickerGeometryTables::PieceCentre;
        if (nStyle != 1 && bCentreHot)
            nEntry = DockingStickerGeometryTables::PieceCentreHighlighted;
        DrawPiece(hdc, nStyle, nEntry, FALSE);
    }
}

int CXTPDockingPaneContextStickerWnd::HitTest(CPoint ptScreen)
{
    if (m_hWnd == nullptr)
        return 0;
    CPoint pt = ptScreen;
    ScreenToClient(&pt);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!rcClient.PtInRect(pt))
        return 0;
    const int nStyle = GetStickerStyle();
    const BOOL bCompound = (m_nFlags & StickerCompound) != 0;
    HDC hdcScreen = ::GetDC(nullptr);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    // Made from the screen DC, because a bitmap compatible with a fresh memory DC would be
    // monochrome.
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, rcClient.Width(), rcClient.Height());
    ::ReleaseDC(nullptr, hdcScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    // Clears the bitmap before each piece, so that a piece tested earlier cannot count. Black
    // pixels inside a piece read as a miss, just like masked ones.
    auto hit = [&](int nEntry, BOOL bAtOrigin) {
        ::PatBlt(hdc, 0, 0, rcClient.Width(), rcClient.Height(), BLACKNESS);
        DrawPiece(hdc, nStyle, nEntry, bAtOrigin);
        return (::GetPixel(hdc, pt.x, pt.y) & 0xFFFFFF) != 0;
    };
    int nResult = 0;
    for (const ArrowPart& arrow : kArrows) {
        if (!(m_nFlags & arrow.nFlag))
            continue;
        // The normal entry is tested even while the arrow is highlighted, so the result does not
        // depend on the highlight.
        const int nEntry =
            !bCompound && nStyle != 0 ? arrow.nEntry + DockingStickerGeometryTables::PieceSingleTopArrow : arrow.nEntry;
        if (hit(nEntry, !bCompound)) {
            nResult = arrow.nFlag;
            break;
        }
    }
    // Tested last, since the arrows lie on the background: any drawn background point that no
    // arrow claims counts as the centre, not just the centre piece.
    if (nResult == 0 && (m_nFlags & StickerCentre) && hit(DockingStickerGeometryTables::PieceCrossBackground, FALSE))
        nResult = StickerCentre;
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
    return nResult;
}

void CXTPDockingPaneContextStickerWnd::SetHighlighted(int nPart)
{
    // An unchanged part causes no repaint, so this can be called at every mouse step.
    if (nPart == m_nHighlighted)
        return;
    m_nHighlighted = nPart;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

BOOL CXTPDockingPaneContextStickerWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CXTPDockingPaneContextStickerWnd::OnPaint()
{
    CPaintDC paintDC(this);
    // Declared after paintDC and so destroyed before it, while the DC it was built on still
    // exists.
    CXTPBufferDC dc(paintDC);
    CRect rc;
    GetClientRect(&rc);
    ::PatBlt(dc.GetSafeHdc(), 0, 0, rc.Width(), rc.Height(), BLACKNESS);
    DrawSticker(&dc);
}
