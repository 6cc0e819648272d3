#include "view/CZelkoraView.h"

#include "objects/CDrawObject.h"

IMPLEMENT_DYNCREATE(CZelkoraView, CView)

CZelkoraView::CZelkoraView() : m_canvasWidth(800), m_canvasHeight(600), m_background(RGB(255, 255, 255)), m_lensesOff(false)
{
}

CZelkoraView::~CZelkoraView()
{
    while (!m_objects.IsEmpty())
        delete m_objects.RemoveHead();
}

void CZelkoraView::OnDraw(CDC* pDC)
{
    pDC->FillSolidRect(0, 0, m_canvasWidth, m_canvasHeight, m_background);
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;)
        m_objects.GetNext(pos)->Draw(pDC, m_lensesOff, m_canvasWidth, m_canvasHeight, 0, 0,
                                     static_cast<int>(m_background));
}

void CZelkoraView::DrawPreviewObject(CDrawObject* object)
{
    CClientDC dc(this);
    OnPrepareDC(&dc);
    Invalidate();
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Left for the loop that owns it.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    if (object != nullptr)
        object->Draw(&dc, m_lensesOff, m_canvasWidth, m_canvasHeight, 0, 0, static_cast<int>(m_background));
}

CDrawObject* CZelkoraView::InsertNewObject()
{
    CDrawObject* object = new CDrawObject;
    if (!m_objects.IsEmpty() && m_objects.GetTail()->DropType == EFF_LENSFLARE)
        m_objects.InsertBefore(m_objects.GetTailPosition(), object);
    else
        m_objects.AddTail(object);
    return object;
}

BOOL CZelkoraView::InsertGlyph(const LOGFONTW& font, const CString& text)
{
    CDrawObject* object = InsertNewObject();
    object->Font = font;
    object->TextBold = 0;
    object->TextItalic = 0;
    object->FontSize = 160.0;
    object->TextAlign = 0;
    object->FillColor = RGB(0, 0, 0);
    if (!object->CreateText(CPoint(m_canvasWidth / 2, m_canvasHeight / 2), text, false)) {
        m_objects.RemoveAt(m_objects.Find(object));
        delete object;
        return FALSE;
    }
    const CRect outer = object->GetOuterRect();
    object->MoveTo((m_canvasWidth - outer.Width()) / 2, (m_canvasHeight - outer.Height()) / 2);
    object->KindName = L"Glyph";
    object->DetachText(TRUE);
    if (m_hWnd != nullptr)
        Invalidate();
    return TRUE;
}
