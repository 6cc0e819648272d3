/*
 * Runs a liquify session as a child dialog that ties a warp canvas, two brush rollers, a tool bar
 * and three end buttons together. The target must be set before creation, because creating the
 * window loads the picture and map into the canvas. From then on rollers and tool commands act on
 * the canvas, while m_result holds a private copy of the map. The end buttons run the callbacks;
 * Finish then writes a buffer back to the map, or leaves the map as it stands.
 */
#include "effects/CLiquifyDlg.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "imaging/CDIBSection.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CControlBar.h"
#include "platform/classlib/CWinApp.h"
#include "resources/Resource.h"

IMPLEMENT_DYNAMIC(CLiquifyDlg, CToolbarDialog)

BEGIN_MESSAGE_MAP(CLiquifyDlg, CToolbarDialog)
    ON_BN_CLICKED(kRemoveButton, OnRemove)
    ON_BN_CLICKED(kDownButton, OnLevelDown)
    ON_BN_CLICKED(kUpButton, OnLevelUp)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_ERASEBKGND()
    ON_UPDATE_COMMAND_UI_RANGE(kFirstTool, kLastTool, OnUpdateTool)
END_MESSAGE_MAP()

namespace {

const wchar_t kSettings[] = L"Settings";

int ReadSetting(LPCTSTR key, int fallback)
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? static_cast<int>(app->GetProfileInt(kSettings, key, fallback)) : fallback;
}

void WriteSetting(LPCTSTR key, int value)
{
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(kSettings, key, value);
}

// The warp tool of each of the first six buttons.
const int kButtonTools[6] = {CLiquifyWnd::toolPush,        CLiquifyWnd::toolBloat,   CLiquifyWnd::toolPinch,
                             CLiquifyWnd::toolReconstruct, CLiquifyWnd::toolTwirlCw, CLiquifyWnd::toolTwirlCcw};

} // namespace

// Made without a parent: the view creates it as its own child later.
CLiquifyDlg::CLiquifyDlg() : CToolbarDialog(IDD_LIQUIFY, nullptr, IDR_LIQUIFY_TOOLBAR, CBRS_ALIGN_TOP) {}

CLiquifyDlg::~CLiquifyDlg() = default;

// Borrows the pointers, which must outlive the session, and copies the map's entries into m_result
// so that they can be put back later. Without a map, or with an empty size, m_result stays empty
// and GetResult returns null.
void CLiquifyDlg::SetTarget(CWnd* view, CDrawObject* object, CDIBSection* sourceBitmap, LiquifyEntry* map, int width,
                            int height, int bitmapObject)
{
    m_view = view;
    m_object = object;
    m_sourceBitmap = sourceBitmap;
    m_map = map;
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_bitmapObject = bitmapObject != 0 ? 1 : 0;
    m_result.clear();
    if (m_map != nullptr && m_width > 0 && m_height > 0)
        m_result.assign(m_map, m_map + static_cast<size_t>(m_width) * m_height);
}

void CLiquifyDlg::SetActions(std::function<void()> apply, std::function<void()> cancel, std::function<void()> remove)
{
    m_onApply = std::move(apply);
    m_onCancel = std::move(cancel);
    m_onRemove = std::move(remove);
}

// Create runs OnInitDialog before it returns, so the target must be set by then. SetWindowPos
// afterwards resizes the panel, and the size message brings Layout to the final width.
BOOL CLiquifyDlg::CreateOverView(CWnd* view, const RECT& rect)
{
    if (view == nullptr || view->m_hWnd == nullptr)
        return FALSE;
    if (m_view == nullptr)
        m_view = view;
    if (!Create(IDD_LIQUIFY, view))
        return FALSE;
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_SHOWWINDOW);
    return TRUE;
}

CRect CLiquifyDlg::ControlRect(int id)
{
    CRect rect(0, 0, 0, 0);
    if (CWnd* control = GetDlgItem(id)) {
        control->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

BOOL CLiquifyDlg::OnInitDialog()
{
    CToolbarDialog::OnInitDialog();
    m_canvas.CreateInRect(ControlRect(kCanvasFrame), this);
    m_canvas.SetBrushSize(ReadSetting(L"LiqSize", kDefaultBrushSize));
    m_canvas.SetBrushStrength(ReadSetting(L"LiqSt", kDefaultBrushStrength) / 100.0);
    const BYTE* pixels = m_sourceBitmap != nullptr ? m_sourceBitmap->m_pBits : nullptr;
    if (pixels != nullptr && m_sourceBitmap->m_nWidth > 0 && m_sourceBitmap->m_nHeight > 0) {
        // The map must match the bitmap; one that does not is left out.
        const bool mapFits = m_width == m_sourceBitmap->m_nWidth && m_height == m_sourceBitmap->m_nHeight;
        const LiquifyEntry* map = mapFits ? m_map : nullptr;
        m_canvas.SetBitmapMode(m_bitmapObject);
        if (m_bitmapObject)
            m_canvas.LoadBitmapPicture(pixels, m_sourceBitmap->m_nWidth, m_sourceBitmap->m_nHeight, map);
        else
            m_canvas.LoadShapeMask(pixels, m_sourceBitmap->m_nWidth, m_sourceBitmap->m_nHeight, map);
    } else {
        m_canvas.LoadTestGrid(800, 800, RGB(255, 255, 255));
    }
    CRect client;
    GetClientRect(&client);
    Layout(client.Width(), client.Height());

    // The rollers start from what the canvas kept, not from the stored settings, so a stored size
    // of 0 shows as 1.
    m_sizeRoller.SetRoller(0, L"Brush Size", m_canvas.GetBrushSize(), 1, 150);
    m_sizeRoller.CreateInRect(ControlRect(kSizeFrame), this);
    // Adding a half rounds to the nearest percent: 0.29 * 100.0 comes out just under 29 and would
    // be cut to 28.
    m_strengthRoller.SetRoller(0, L"Brush Strength", static_cast<int>(m_canvas.GetBrushStrength() * 100.0 + 0.5), 0,
                               100);
    m_strengthRoller.CreateInRect(ControlRect(kStrengthFrame), this);
    UpdateLevelLabel();
    return TRUE;
}

void CLiquifyDlg::OnSize(UINT nType, int cx, int cy)
{
    CToolbarDialog::OnSize(nType, cx, cy);
    Layout(cx, cy);
}

// The canvas fills the rest below the top band; the buttons keep to the
// right edge, but never left of a 640-pixel panel's places.
void CLiquifyDlg::Layout(int clientWidth, int clientHeight)
{
    if (m_canvas.m_hWnd != nullptr) {
        // The canvas keeps its own top, so the band above it holds its height; a panel shorter
        // than the band gives height 0.
        const CRect canvas = ControlRect(CLiquifyWnd::kControlId);
        m_canvas.SetWindowPos(nullptr, 0, canvas.top, clientWidth, std::max(0, clientHeight - static_cast<int>(canvas.top)),
                              SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CWnd* apply = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CWnd* remove = GetDlgItem(kRemoveButton);
    if (apply == nullptr || cancel == nullptr || remove == nullptr)
        return;
    const CRect rect = ControlRect(IDOK);
    // The three buttons share the size and top of Apply and stand 5 pixels apart. With a client
    // width of 800 and buttons 75 wide they land at 720, 640 and 560.
    const int b = std::max(clientWidth, 640);
    const int w = rect.Width();
    const int h = rect.Height();
    apply->SetWindowPos(nullptr, b - w - 5, rect.top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    cancel->SetWindowPos(nullptr, b - 2 * w - 10, rect.top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    remove->SetWindowPos(nullptr, b - 3 * w - 15, rect.top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CLiquifyDlg::OnEraseBkgnd(CDC* pDC)
{
    CRect band;
    GetClientRect(&band);
    if (m_canvas.m_hWnd != nullptr)
        band.bottom = std::min(band.bottom, ControlRect(CLiquifyWnd::kControlId).top);
    pDC->FillSolidRect(&band, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

// Both rollers report through this message, so the sender is told by its window handle. The null
// test keeps a message without a sender from matching a roller that has no window.
void CLiquifyDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    const HWND source = pScrollBar != nullptr ? pScrollBar->GetSafeHwnd() : nullptr;
    if (source != nullptr && source == m_sizeRoller.m_hWnd)
        m_canvas.SetBrushSize(m_sizeRoller.GetValue(0));
    else if (source != nullptr && source == m_strengthRoller.m_hWnd)
        m_canvas.SetBrushStrength(m_strengthRoller.GetValue(0) / 100.0);
    CToolbarDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

// The first six ids index kButtonTools; the next three become zoom tools 0 to 2, so 33167 gives
// 33167 - 33160 - 6 = 1, zooming out.
BOOL CLiquifyDlg::OnToolbarCommand(UINT nID)
{
    if (nID >= kFirstTool && nID < kFirstTool + 6)
        m_canvas.SetWarpTool(kButtonTools[nID - kFirstTool]);
    else if (nID >= kFirstTool + 6 && nID <= kLastTool)
        m_canvas.SetZoomTool(static_cast<int>(nID - kFirstTool - 6));
    else
        return FALSE;
    return TRUE;
}

// 100 and 200 are the marks GetCheckedTool gives for zooming in and out. The last button is never
// checked, since it sets the zoom once and does not stay on.
void CLiquifyDlg::OnUpdateTool(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    const int checked = m_canvas.GetCheckedTool();
    const UINT id = pCmdUI->m_nID;
    bool check = false;
    if (id >= kFirstTool && id < kFirstTool + 6)
        check = checked == kButtonTools[id - kFirstTool];
    else if (id == kFirstTool + 6)
        check = checked == 100;
    else if (id == kFirstTool + 7)
        check = checked == 200;
    pCmdUI->SetCheck(check ? 1 : 0);
}

void CLiquifyDlg::UpdateLevelLabel()
{
    const int level = m_canvas.GetQuality();
    if (CWnd* label = GetDlgItem(kLevelLabel))
        label->SetWindowText(level == 4 ? L"Coarse" : level == 2 ? L"Medium" : L"Fine");
    if (CWnd* down = GetDlgItem(kDownButton))
        down->EnableWindow(level < 4);
    if (CWnd* up = GetDlgItem(kUpButton))
        up->EnableWindow(level > 1);
}

// Both buttons are disabled while ChangeQuality runs; UpdateLevelLabel must follow, as it enables
// the ones the new level permits.
void CLiquifyDlg::OnLevelDown()
{
    for (int id : {kDownButton, kUpButton})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(FALSE);
    m_canvas.ChangeQuality(false);
    UpdateLevelLabel();
}

void CLiquifyDlg::OnLevelUp()
{
    for (int id : {kDownButton, kUpButton})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(FALSE);
    m_canvas.ChangeQuality(true);
    UpdateLevelLabel();
}

// The picture's corner in panel coordinates. Layout puts the canvas at x = 0, so just its top is
// added.
CPoint CLiquifyDlg::GetImageOrigin()
{
    const int canvasTop = m_canvas.m_hWnd != nullptr ? ControlRect(CLiquifyWnd::kControlId).top : 0;
    return CPoint(m_canvas.GetLeft(), canvasTop + m_canvas.GetTop());
}

// Enter inside the panel does not apply. Esc is not the dialog's: it goes on
// to the frame, whose Esc shortcut has the view cancel the panel.
BOOL CLiquifyDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
        return TRUE;
    // The base class is passed by because dialog handling would turn Esc into OnCancel.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return FALSE;
    return CToolbarDialog::PreTranslateMessage(pMsg);
}

// The three buttons hand over to the view, which destroys this object:
// nothing of it is touched after the call.
void CLiquifyDlg::OnOK()
{
    WriteSetting(L"LiqSize", m_canvas.GetBrushSize());
    WriteSetting(L"LiqSt", static_cast<int>(m_canvas.GetBrushStrength() * 100.0));
    if (m_onApply) {
        // The callback may destroy this object and m_onApply with it; the local copy keeps the
        // running function alive until it returns. OnCancel and OnRemove do the same.
        const std::function<void()> apply = m_onApply;
        apply();
    }
}

void CLiquifyDlg::OnCancel()
{
    if (m_onCancel) {
        const std::function<void()> cancel = m_onCancel;
        cancel();
    }
}

void CLiquifyDlg::OnRemove()
{
    if (m_onRemove) {
        const std::function<void()> remove = m_onRemove;
        remove();
    }
}

void CLiquifyDlg::SetPreviewZoomTool()
{
    m_canvas.SetZoomTool(0);
}

void CLiquifyDlg::ResetPreviewZoom()
{
    m_canvas.SetZoomTool(2);
}

void CLiquifyDlg::SetPreviewZoom(double factor)
{
    m_canvas.SetZoom(factor);
}

// Points into m_result, so the pointer goes stale at the next SetTarget or Finish. Null means
// there is no map.
LiquifyEntry* CLiquifyDlg::GetResult()
{
    return m_result.empty() ? nullptr : m_result.data();
}

// Every edit runs at the finest level, where the field has the map's size.
void CLiquifyDlg::CopyMeshToResult()
{
    if (!m_result.empty())
        m_canvas.CopyFieldTo(m_result.data(), m_width, m_height);
}

// The copy must come before Finish(), which clears m_result, because result may point into it.
// memmove also allows result to be the map itself. The buffer must hold width x height entries.
void CLiquifyDlg::Finish(const LiquifyEntry* result)
{
    const size_t count = static_cast<size_t>(m_width) * m_height;
    if (result != nullptr && m_map != nullptr && count > 0)
        std::memmove(m_map, result, count * sizeof(LiquifyEntry));
    Finish();
}

// With m_map null, a later Finish writes nothing. The object pointer stays, so GetEditedObject
// still answers.
void CLiquifyDlg::Finish()
{
    m_result.clear();
    m_map = nullptr;
}
