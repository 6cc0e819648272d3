#include "view/CRulerBar.h"

#include "view/CRulerBarV.h"

BEGIN_MESSAGE_MAP(CRulerBar, CControlBar)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

void CreateLabelFont(CFont& font)
{
    LOGFONTW label = {};
    label.lfHeight = -9;
    label.lfWeight = 400;
    label.lfPitchAndFamily = 32;
    wcscpy_s(label.lfFaceName, L"Arial");
    font.CreateFontIndirect(&label);
}

} // namespace

CRulerBar::CRulerBar(int)
    : m_canvasRect{50, 20, 100, 20}, m_zoom(1.0), m_highlight{}, m_highlightColor(0), m_mode(modeNormal),
      m_dragging(0), m_dragPoint{0, 0}, m_mousePos{0, 0}, m_lastMark{0, 0}, m_companion(nullptr),
      m_packageEditor(0), m_pressedButton(0)
{
    CreateLabelFont(m_font);
    m_pen.CreatePen(PS_SOLID, 0, ::GetSysColor(COLOR_WINDOWTEXT));
    m_cxLeftBorder = 0;
    m_cyTopBorder = 3;
    m_cyBottomBorder = 3;
}

CRulerBar::~CRulerBar() = default;

BOOL CRulerBar::CreateRulerWindow(CControlBar* bar, CWnd* pParent, DWORD dwStyle, UINT nID)
{
    bar->m_dwStyle = dwStyle & CBRS_ALL;
    LPCTSTR windowClass =
        AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    bar->CreateEx(0, windowClass, nullptr, dwStyle | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0),
                  pParent, nID);
    return bar->m_hWnd != nullptr;
}

BOOL CRulerBar::Create(CWnd* pParent, DWORD dwStyle, UINT nID)
{
    return CreateRulerWindow(this, pParent, dwStyle, nID);
}

CSize CRulerBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    size.cy = kThickness;
    return size;
}

// Refreshing from the active view comes with the rulers' painting.
void CRulerBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

BOOL CRulerBar::OnEraseBkgnd(CDC*)
{
    return FALSE;
}
