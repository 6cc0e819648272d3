/*
 * Shows a chart of 144 hexagonal cells, 127 colours in a large hexagon with white, 15 greys and
 * black below, and lets the user pick one by mouse or arrow keys. BuildCells makes the regions and
 * key neighbours; input finds a cell and ends in SelectCell, which stores, reports and repaints.
 * The order of m_arrCells is the index that the neighbour links and the keys rely on.
 * m_clrSelected outlives the cells, so a colour can be set before the window exists.
 */
#include "toolkit/propertygrid/CXTPColorHex.h"

#include <cmath>
#include <cstdlib>

#include "platform/classlib/CBrush.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CPaintDC.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

IMPLEMENT_DYNAMIC(CXTPColorHex, CStatic)

namespace {

// These have to stay equal to kMsgColorChanged and kMsgColorDblClick of CXTPColorDialog.
const UINT kMsgColorChanged = 0x2742;
const UINT kMsgColorDblClick = 0x274A;

// The rows of the large hexagon, left to right.
const BYTE kRows[127][3] = {
    {0, 128, 128},  {0, 105, 128},   {0, 84, 128},    {0, 61, 128},    {0, 39, 128},    {0, 18, 128},
    {0, 0, 128},    {0, 128, 105},   {0, 192, 192},   {0, 160, 192},   {0, 128, 192},   {0, 75, 192},
    {0, 36, 192},   {0, 0, 192},     {18, 0, 128},    {0, 128, 84},    {0, 192, 160},   {0, 255, 255},
    {0, 192, 255},  {0, 128, 255},   {0, 70, 255},    {0, 0, 255},     {36, 0, 192},    {39, 0, 128},
    {0, 128, 61},   {0, 192, 128},   {0, 255, 192},   {87, 255, 255},  {87, 192, 255},  {87, 128, 255},
    {87, 87, 255},  {70, 0, 255},    {78, 0, 192},    {61, 0, 128},    {0, 128, 39},    {0, 192, 75},
    {0, 255, 128},  {87, 255, 192},  {160, 255, 255}, {160, 192, 255}, {160, 160, 255}, {128, 87, 255},
    {128, 0, 255},  {128, 0, 192},   {86, 0, 128},    {0, 128, 18},    {0, 192, 36},    {0, 255, 70},
    {87, 255, 128}, {160, 255, 192}, {204, 255, 255}, {195, 218, 237}, {192, 160, 255}, {192, 87, 255},
    {192, 0, 255},  {163, 0, 192},   {107, 0, 128},   {0, 128, 0},     {0, 192, 0},     {0, 255, 0},
    {87, 255, 87},  {160, 255, 160}, {204, 255, 204}, {255, 255, 255}, {255, 204, 255}, {255, 160, 255},
    {255, 87, 255}, {255, 0, 255},   {192, 0, 192},   {128, 0, 128},   {18, 128, 0},    {36, 192, 0},
    {70, 255, 0},   {128, 255, 87},  {192, 255, 160}, {255, 255, 204}, {255, 204, 204}, {255, 160, 192},
    {255, 87, 192}, {255, 0, 192},   {192, 0, 157},   {128, 0, 103},   {39, 128, 0},    {78, 192, 0},
    {128, 255, 0},  {192, 255, 87},  {255, 255, 160}, {255, 192, 160}, {255, 160, 160}, {255, 87, 128},
    {255, 0, 128},  {192, 0, 128},   {128, 0, 82},    {61, 128, 0},    {128, 192, 0},   {192, 255, 0},
    {255, 255, 87}, {255, 192, 87},  {255, 128, 87},  {255, 87, 87},   {255, 0, 66},    {192, 0, 75},
    {128, 0, 59},   {86, 128, 0},    {163, 192, 0},   {255, 255, 0},   {255, 192, 0},   {255, 128, 0},
    {255, 66, 0},   {255, 0, 0},     {192, 0, 32},    {128, 0, 37},    {107, 128, 0},   {192, 192, 0},
    {192, 157, 0},  {192, 128, 0},   {192, 75, 0},    {192, 32, 0},    {192, 0, 0},     {128, 0, 16},
    {128, 128, 0},  {128, 103, 0},   {128, 82, 0},    {128, 59, 0},    {128, 37, 0},    {128, 16, 0},
    {128, 0, 0},
};

// Light to dark; BuildCells puts even entries in the upper row and odd ones in the lower, so the
// shades run in a zigzag.
const BYTE kGreys[15] = {248, 234, 221, 192, 178, 150, 128, 119, 95, 77, 51, 41, 28, 17, 8};

// Row 0 and row 12 have 7 cells, row 6 has 13; row 2 gives 13 - 4 = 9. The 13 rows add up to the
// 127 entries of kRows.
int RowLength(int nRow)
{
    return 13 - std::abs(6 - nRow);
}

} // namespace

BEGIN_MESSAGE_MAP(CXTPColorHex, CStatic)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClientMessage)
END_MESSAGE_MAP()

CXTPColorHex::CXTPColorHex() = default;

CXTPColorHex::~CXTPColorHex()
{
    // The window goes while the cells its messages may use still exist.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    DeleteCells();
}

void CXTPColorHex::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // Covers a control attached to an existing window, which gets no WM_CREATE.
    if (m_bInitOnSubclass)
        Init();
}

int CXTPColorHex::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    m_bInitOnSubclass = FALSE;
    if (CStatic::OnCreate(lpCreateStruct) == -1)
        return -1;
    Init();
    return 0;
}

void CXTPColorHex::Init()
{
    // The window must exist by now, because the cells are centred in its client area.
    BuildCells();
    ModifyStyle(0, SS_NOTIFY);
}

void CXTPColorHex::DeleteCells()
{
    for (CRgnCell* pCell : m_arrCells)
        delete pCell;
    // m_pSelectedCell points into the array and must go with it. m_clrSelected stays, so that
    // BuildCells can find the cell again.
    m_arrCells.clear();
    m_pSelectedCell = nullptr;
}

// The point is the top left corner of the cell's bounding box, and bBig doubles every measure. The
// vertices run clockwise from the top, an order DrawMark depends on. m_arrCells owns the new cell.
void CXTPColorHex::AddCell(float x, float y, BOOL bBig, COLORREF clr)
{
    const float k = bBig ? 2.0f : 1.0f;
    const float w = m_fWidth * k, hw = m_fHalfWidth * k, h = m_fHeight * k, c = m_fSide * k;
    auto* pCell = new CRgnCell;
    pCell->m_clr = clr;
    pCell->m_fBounds[0] = x;
    pCell->m_fBounds[1] = y;
    pCell->m_fBounds[2] = x + w;
    pCell->m_fBounds[3] = y + h;
    const float pts[6][2] = {{x + hw, y},     {x + w, y + c}, {x + w, y + h - c},
                             {x + hw, y + h}, {x, y + h - c}, {x, y + c}};
    for (int i = 0; i < 6; i++)
        pCell->m_ptVertices[i] = {static_cast<LONG>(pts[i][0]), static_cast<LONG>(pts[i][1])};
    pCell->CreatePolygonRgn(pCell->m_ptVertices, 6, WINDING);
    m_arrCells.push_back(pCell);
}

void CXTPColorHex::BuildCells()
{
    DeleteCells();
    // Drops the cached picture, so that the next Paint draws the new cells.
    m_bmpChart.DeleteObject();
    // A cell is 14 pixels wide at 96 DPI and 21 at 144.
    const float a = DAVGetDpiHelper()->GetDpiX() * 14.0f / 96.0f;
    m_fWidth = a;
    m_fHalfWidth = a / 2;
    // The factor is the tangent of 30 degrees, which makes the hexagons regular. For a width of 14
    // the slanted part is about 4.04 high, an edge 8.08, the row step 12.12 and the cell 16.17;
    // rows overlap by the slanted part and so interlock.
    m_fSide = (a / 2) * 0.57735026f;
    m_fEdge = std::sqrt(m_fSide * m_fSide + (a / 2) * (a / 2));
    const float fRowStep = m_fEdge + m_fSide;
    m_fHeight = fRowStep + m_fSide;

    CRect rcClient;
    GetClientRect(&rcClient);
    // Centres the widest row: a client width of 200 with cells of 14 leaves (200 - 182) / 2 = 9 on
    // each side. In a narrower window the value is negative and both ends are cut off.
    const float f = (rcClient.Width() - 13 * a) / 2;

    int nColor = 0;
    int nRowStart = 0;
    for (int r = 0; r < 13; r++) {
        const int n = RowLength(r);
        const float x0 = f + std::abs(6 - r) * a / 2;
        const float y = 10 + r * fRowStep;
        for (int i = 0; i < n; i++, nColor++) {
            AddCell(x0 + i * a, y, FALSE, RGB(kRows[nColor][0], kRows[nColor][1], kRows[nColor][2]));
            CRgnCell* pCell = m_arrCells.back();
            const int nIndex = nRowStart + i;
            // Up leads to the upper left neighbour. In row 3, cell 26 goes to 26 - 10 = 16; in row
            // 7, cell 70 goes to 70 - 13 = 57. The first cell of row 1 gets 7 - 8 = -1, no
            // neighbour, and the first cell of row 2 goes to 6, the end of row 0.
            if (r >= 1 && r <= 6)
                pCell->m_nUpIndex = nIndex - RowLength(r);
            else if (r >= 7)
                pCell->m_nUpIndex = nIndex - RowLength(r - 1);
            // Down leads to the lower right neighbour: cell 0 goes to 8, cell 57 to 70. Cell 119
            // at the end of row 11 would come to 127, the large white cell at the left, and is
            // sent to the last grey, 142, instead. Row 12 steps through its own cells and on to
            // 127.
            if (r <= 5)
                pCell->m_nDownIndex = nIndex + RowLength(r + 1);
            else if (r <= 11)
                pCell->m_nDownIndex = nIndex == 119 ? 142 : nIndex + RowLength(r);
            else
                pCell->m_nDownIndex = nIndex + 1;
        }
        nRowStart += n;
    }
    // Row 13 is left out as a gap between the hexagon and the greys.
    const float y0 = 10 + 14 * fRowStep;
    AddCell(f, y0, TRUE, RGB(255, 255, 255));
    for (int k = 0; k < 15; k++) {
        const BYTE g = kGreys[k];
        // Odd cells sit half a cell to the right and one row step lower, as an edge is twice
        // m_fSide. For k = 3 the grey is 192 at f + 4 * a.
        if (k % 2 == 0)
            AddCell(f + 2.5f * a + (k / 2) * a, y0 + m_fSide, FALSE, RGB(g, g, g));
        else
            AddCell(f + 3 * a + (k / 2) * a, y0 + 2 * m_fEdge, FALSE, RGB(g, g, g));
    }
    AddCell(f + 11 * a, y0, TRUE, RGB(0, 0, 0));
    // White, greys and black form one chain for Up and Down: 127 leads back to 126, and 143 ends
    // it with -1.
    for (int i = 127; i < 144; i++) {
        m_arrCells[static_cast<size_t>(i)]->m_nUpIndex = i - 1;
        m_arrCells[static_cast<size_t>(i)]->m_nDownIndex = i < 143 ? i + 1 : -1;
    }
    if (m_clrSelected != COLORREF(-1))
        m_pSelectedCell = FindCell(m_clrSelected);
}

CXTPColorHex::CRgnCell* CXTPColorHex::GetCell(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCellCount() ? m_arrCells[static_cast<size_t>(nIndex)] : nullptr;
}

int CXTPColorHex::GetSelectedIndex() const
{
    for (int i = 0; i < GetCellCount(); i++) {
        if (m_arrCells[static_cast<size_t>(i)] == m_pSelectedCell)
            return i;
    }
    // Also the answer without a selection, as no cell pointer in the array is null.
    return -1;
}

CXTPColorHex::CRgnCell* CXTPColorHex::FindCell(COLORREF clr) const
{
    // The first match counts: white finds cell 63 in the middle of the hexagon, not the large cell
    // 127.
    for (CRgnCell* pCell : m_arrCells) {
        if (pCell->m_clr == clr)
            return pCell;
    }
    return nullptr;
}

std::vector<int> CXTPColorHex::GetMarkedCells() const
{
    std::vector<int> arrMarked;
    for (int i = 0; i < GetCellCount(); i++) {
        const CRgnCell* pCell = m_arrCells[static_cast<size_t>(i)];
        // White is marked by colour, so cells 63 and 127 both show it; other colours mark just the
        // selected cell.
        if (m_clrSelected == RGB(255, 255, 255) ? pCell->m_clr == m_clrSelected : pCell == m_pSelectedCell)
            arrMarked.push_back(i);
    }
    return arrMarked;
}

void CXTPColorHex::NotifyOwner(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    HWND hWndTarget = ::GetWindow(m_hWnd, GW_OWNER);
    if (hWndTarget == nullptr)
        hWndTarget = ::GetParent(m_hWnd);
    if (hWndTarget != nullptr)
        ::SendMessageW(hWndTarget, nMessage, wParam, lParam);
}

BOOL CXTPColorHex::SetColor(COLORREF clr, BOOL bNotify)
{
    // Before the cells exist the colour is only stored for BuildCells, and FALSE says that nothing
    // is selected yet.
    if (m_hWnd == nullptr || m_arrCells.empty()) {
        m_clrSelected = clr;
        return FALSE;
    }
    if (clr == COLORREF(-1))
        return FALSE;
    // A colour not on the chart gives a null cell, which clears the selection.
    return SelectCell(FindCell(clr), bNotify);
}

// A null cell clears the selection without a report. A cell of the colour already selected changes
// nothing and sends nothing, so dragging within one cell reports once. The result tells whether a
// cell is selected afterwards.
BOOL CXTPColorHex::SelectCell(CRgnCell* pCell, BOOL bNotify)
{
    if (pCell == nullptr) {
        m_pSelectedCell = nullptr;
        m_clrSelected = COLORREF(-1);
    } else if (pCell->m_clr != m_clrSelected) {
        m_pSelectedCell = pCell;
        m_clrSelected = pCell->m_clr;
        if (bNotify)
            NotifyOwner(kMsgColorChanged, static_cast<WPARAM>(m_clrSelected), reinterpret_cast<LPARAM>(m_hWnd));
    }
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    return m_pSelectedCell != nullptr;
}

void CXTPColorHex::SelectCellByIndex(int nIndex, BOOL bNotify)
{
    if (nIndex == -1)
        return;
    if (CRgnCell* pCell = GetCell(nIndex))
        SelectCell(pCell, bNotify);
}

BOOL CXTPColorHex::HitTest(CPoint point, BOOL bNotify)
{
    // A point outside the cells leaves the selection alone. TRUE means a cell was hit, even if it
    // was already selected.
    for (CRgnCell* pCell : m_arrCells) {
        if (pCell->PtInRegion(point)) {
            SelectCell(pCell, bNotify);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CXTPColorHex::PreTranslateMessage(MSG* pMsg)
{
    // Without a selection the arrow keys have no starting point and go to the base class.
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && m_pSelectedCell != nullptr) {
        const int nIndex = GetSelectedIndex();
        switch (pMsg->wParam) {
        case VK_LEFT:
            // Left and Right follow the index and so run on from one row into the next, 6 to 7 for
            // example. TRUE is returned at the ends too, so the key isn't used for dialog
            // navigation.
            if (nIndex > 0)
                SelectCellByIndex(nIndex - 1, TRUE);
            return TRUE;
        case VK_RIGHT:
            if (nIndex < GetCellCount() - 1)
                SelectCellByIndex(nIndex + 1, TRUE);
            return TRUE;
        case VK_UP:
            SelectCellByIndex(m_pSelectedCell->m_nUpIndex, TRUE);
            return TRUE;
        case VK_DOWN:
            SelectCellByIndex(m_pSelectedCell->m_nDownIndex, TRUE);
            return TRUE;
        default:
            break;
        }
    }
    return CStatic::PreTranslateMessage(pMsg);
}

// Mouse.

void CXTPColorHex::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    SetFocus();
    // Captures only after a hit, so a drag begun outside the cells picks nothing.
    if (HitTest(point, TRUE))
        SetCapture();
}

void CXTPColorHex::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (::GetCapture() == m_hWnd)
        HitTest(point, TRUE);
}

void CXTPColorHex::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CXTPColorHex::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    SetFocus();
    // HitTest comes first, so the owner hears of a changed colour before it hears of the double
    // click.
    if (HitTest(point, TRUE))
        NotifyOwner(kMsgColorDblClick, static_cast<WPARAM>(m_clrSelected), MAKELPARAM(point.x, point.y));
}

// Painting.

BOOL CXTPColorHex::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CXTPColorHex::DrawMark(CDC* pDC, CRgnCell* pCell)
{
    CBrush brWhite;
    brWhite.CreateSolidBrush(RGB(255, 255, 255));
    // A white band inside the cell's edge, then a black line on each side of it, keeps the mark
    // visible on any colour. The inner line moves each vertex inwards by its place in the
    // clockwise order.
    pDC->FrameRgn(pCell, &brWhite, 4, 2);
    const POINT* v = pCell->m_ptVertices;
    POINT ptOuter[7] = {v[0], v[1], v[2], v[3], v[4], v[5], v[0]};
    const POINT ptInner[7] = {{v[0].x, v[0].y + 4}, {v[1].x - 4, v[1].y + 2}, {v[2].x - 4, v[2].y - 2},
                              {v[3].x, v[3].y - 4}, {v[4].x + 4, v[4].y - 2}, {v[5].x + 4, v[5].y + 2},
                              {v[0].x, v[0].y + 4}};
    HPEN hPen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ hOldPen = ::SelectObject(pDC->m_hDC, hPen);
    pDC->Polyline(ptOuter, 7);
    pDC->Polyline(ptInner, 7);
    ::SelectObject(pDC->m_hDC, hOldPen);
    ::DeleteObject(hPen);
}

void CXTPColorHex::Paint(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // The cells are filled once into a bitmap. Later paints copy it and add the marks, so a
    // changed selection doesn't fill 144 regions again.
    if (m_bmpChart.GetSafeHandle() == nullptr) {
        // Must be made compatible with pDC: a fresh memory DC is monochrome and would give a
        // monochrome bitmap.
        m_bmpChart.CreateCompatibleBitmap(pDC, rcClient.Width(), rcClient.Height());
        CDC dcChart;
        dcChart.CreateCompatibleDC(pDC);
        CBitmap* pOld = dcChart.SelectObject(&m_bmpChart);
        HBRUSH hBrush = nullptr;
        if (CWnd* pParent = GetParent())
            hBrush = reinterpret_cast<HBRUSH>(pParent->SendMessage(
                WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dcChart.m_hDC), reinterpret_cast<LPARAM>(m_hWnd)));
        if (hBrush != nullptr)
            ::FillRect(dcChart.m_hDC, rcClient, hBrush);
        else
            dcChart.FillSolidRect(rcClient, ::GetSysColor(COLOR_BTNFACE));
        for (CRgnCell* pCell : m_arrCells) {
            CBrush brush;
            brush.CreateSolidBrush(pCell->m_clr);
            dcChart.FillRgn(pCell, &brush);
        }
        // A bitmap can be selected into one DC at a time, so it is released here before the copy
        // below selects it again.
        dcChart.SelectObject(pOld);
    }
    CDC dcChart;
    dcChart.CreateCompatibleDC(pDC);
    CBitmap* pOld = dcChart.SelectObject(&m_bmpChart);
    pDC->BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &dcChart, 0, 0, SRCCOPY);
    dcChart.SelectObject(pOld);
    for (int nIndex : GetMarkedCells())
        DrawMark(pDC, m_arrCells[static_cast<size_t>(nIndex)]);
}

void CXTPColorHex::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CXTPBufferDC dc(dcPaint.m_hDC, rcClient);
    Paint(&dc);
}

LRESULT CXTPColorHex::OnPrintClientMessage(WPARAM wParam, LPARAM /*lParam*/)
{
    // Paints straight into the caller's DC, without the buffer.
    Paint(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}
