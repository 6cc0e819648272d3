#include "view/CRulerBarV.h"

#include "view/CRulerBar.h"

BEGIN_MESSAGE_MAP(CRulerBarV, CControlBar)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CRulerBarV::CRulerBarV(int)
    : m_canvasRect{}, m_zoom(1.0), m_highlight{}, m_highlightColor(0), m_mode(CRulerBar::modeNormal), m_dragging(0),
      m_dragPoint{0, 0}, m_mousePos{0, 0}, m_lastMark{0, 0}
{
    LOGFONTW label = {};
    label.lfHeight = -9;
    label.lfWeight = 400;
    label.lfEscapement = 900;   // the labels run upwards
    label.lfPitchAndFamily = 32;
    wcscpy_s(label.lfFaceName, L"Arial");
    m_font.CreateFontIndirect(&label);
    m_pen.CreatePen(PS_SOLID, 0, ::GetSysColor(COLOR_WINDOWTEXT));
    m_cxLeftBorder = 3;
    m_cxRightBorder = 5;
    m_cyTopBorder = 0;
    m_cyBottomBorder = 6;
}

CRulerBarV::~CRulerBarV() = default;

BOOL CRulerBarV::Create(CWnd* pParent, DWORD dwStyle, UINT nID)
{
    return CRulerBar::CreateRulerWindow(this, pParent, dwStyle, nID);
}

CSize CRulerBarV::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    size.cx = CRulerBar::kThickness;
    return size;
}

BOOL CRulerBarV::OnEraseBkgnd(CDC*)
{
    return TRUE;
}
