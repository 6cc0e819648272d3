#include "effects/CLiquifyDlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "objects/CDrawObject.h"
#include "platform/classlib/CWinApp.h"

IMPLEMENT_DYNAMIC(CLiquifyDlg, CDialog)

BEGIN_MESSAGE_MAP(CLiquifyDlg, CDialog)
    ON_BN_CLICKED(kRemoveButton, OnRemove)
    ON_WM_SIZE()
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

} // namespace

// Made without a parent: the view creates it as its own child later.
CLiquifyDlg::CLiquifyDlg() : CDialog(kTemplateId, nullptr) {}

CLiquifyDlg::~CLiquifyDlg() = default;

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
    m_mesh.clear();
    m_result.clear();
    if (m_map != nullptr && m_width > 0 && m_height > 0) {
        // The mesh is edited; the result keeps the array as it came, so a
        // cancel can put it back.
        m_mesh.assign(m_map, m_map + static_cast<size_t>(m_width) * m_height);
        m_result = m_mesh;
    }
}

void CLiquifyDlg::SetActions(std::function<void()> apply, std::function<void()> cancel, std::function<void()> remove)
{
    m_onApply = std::move(apply);
    m_onCancel = std::move(cancel);
    m_onRemove = std::move(remove);
}

BOOL CLiquifyDlg::CreateOverView(CWnd* view, const RECT& rect)
{
    if (view == nullptr || view->m_hWnd == nullptr)
        return FALSE;
    if (m_view == nullptr)
        m_view = view;
    if (!Create(kTemplateId, view))
        return FALSE;
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_SHOWWINDOW);
    return TRUE;
}

BOOL CLiquifyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_brushSize = ReadSetting(L"LiqSize", kDefaultBrushSize);
    m_brushStrength = ReadSetting(L"LiqSt", kDefaultBrushStrength) / 100.0;
    CRect client;
    GetClientRect(&client);
    LayoutButtons(client.Width());
    return TRUE;
}

void CLiquifyDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    LayoutButtons(cx);
}

// The buttons keep to the right edge, but never left of a 640-pixel panel's places.
void CLiquifyDlg::LayoutButtons(int clientWidth)
{
    CWnd* apply = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CWnd* remove = GetDlgItem(kRemoveButton);
    if (apply == nullptr || cancel == nullptr || remove == nullptr)
        return;
    CRect rect;
    apply->GetWindowRect(&rect);
    ScreenToClient(&rect);
    const int b = std::max(clientWidth, 640);
    const int w = rect.Width();
    const int h = rect.Height();
    apply->SetWindowPos(nullptr, b - w - 5, rect.top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    cancel->SetWindowPos(nullptr, b - 2 * w - 10, rect.top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    remove->SetWindowPos(nullptr, b - 3 * w - 15, rect.top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Enter and Esc inside the panel neither apply nor cancel.
BOOL CLiquifyDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// The three buttons hand over to the view, which destroys this object:
// nothing of it is touched after the call.
void CLiquifyDlg::OnOK()
{
    WriteSetting(L"LiqSize", m_brushSize);
    WriteSetting(L"LiqSt", static_cast<int>(m_brushStrength * 100.0));
    if (m_onApply) {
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
    m_zoomMode = 0;
}

void CLiquifyDlg::ResetPreviewZoom()
{
    m_zoom = 1.0;
    m_zoomMode = 2;
}

// Rounded first, so that a tiny factor never becomes a zero zoom.
void CLiquifyDlg::SetPreviewZoom(double factor)
{
    if (!std::isfinite(factor))
        return;
    const double rounded = std::floor(factor * 10.0 + 0.5) / 10.0;
    m_zoom = std::clamp(rounded, kMinZoom, kMaxZoom);
}

LiquifyEntry* CLiquifyDlg::GetMesh()
{
    return m_mesh.empty() ? nullptr : m_mesh.data();
}

LiquifyEntry* CLiquifyDlg::GetResult()
{
    return m_result.empty() ? nullptr : m_result.data();
}

void CLiquifyDlg::CopyMeshToResult()
{
    m_result = m_mesh;
}

void CLiquifyDlg::Finish(const LiquifyEntry* result)
{
    const size_t count = static_cast<size_t>(m_width) * m_height;
    if (result != nullptr && m_map != nullptr && count > 0)
        std::memmove(m_map, result, count * sizeof(LiquifyEntry));
    Finish();
}

void CLiquifyDlg::Finish()
{
    m_mesh.clear();
    m_result.clear();
    m_map = nullptr;
}
