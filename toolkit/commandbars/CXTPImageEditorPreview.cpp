/*
 * Paints the picture under edit at its real size inside a control of the editor dialog. Attach
 * binds the object to that control and keeps the dialog and its icon size; without the dialog
 * pointer Draw paints only the background and the frame. Draw asks the dialog for the current
 * image at each paint, so an edit shows at the next repaint.
 */
#include "toolkit/commandbars/CXTPImageEditorPreview.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPImageEditorDlg.h"
#include "toolkit/commandbars/CXTPImageEditorPicture.h"
#include "toolkit/foundation/CXTPCompatibleDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"

IMPLEMENT_DYNAMIC(CXTPImageEditorPreview, CXTPBufferedStatic)

BOOL CXTPImageEditorPreview::Attach(CXTPImageEditorDlg* pDialog, UINT nID)
{
    if (!SubclassDlgItem(nID, pDialog))
        return FALSE;
    m_pDialog = pDialog;
    m_szImage = pDialog->GetIconSize();
    ModifyStyleEx(WS_EX_STATICEDGE, 0, SWP_FRAMECHANGED);
    return TRUE;
}

// Fixed left margin, centred vertically. With ScaleX(10) giving 10, a client height of 60 and a
// 16x16 image, y is (60 - 16) / 2 = 22 and the box is (10, 22, 26, 38). An image taller than the
// client gets a negative y and is cut at top and bottom.
CRect CXTPImageEditorPreview::GetImageRect() const
{
    CRect rc;
    GetClientRect(&rc);
    const int x = DAVGetDpiHelper()->ScaleX(10);
    const int y = (rc.Height() - m_szImage.cy) / 2;
    return CRect(x, y, x + m_szImage.cx, y + m_szImage.cy);
}

void CXTPImageEditorPreview::Draw(HDC hDC)
{
    CDC* pDC = CDC::FromHandle(hDC);
    CRect rcClient;
    GetClientRect(&rcClient);
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    pDC->FillSolidRect(rcClient, clrFace);

    const CRect rcImage = GetImageRect();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CRect rcFrame = rcImage;
    rcFrame.InflateRect(pDpi->ScaleX(3), pDpi->ScaleY(3));
    pDC->Draw3dRect(rcFrame, RGB(255, 255, 255), ::GetSysColor(COLOR_BTNSHADOW));
    rcFrame.InflateRect(1, 1);
    pDC->Draw3dRect(rcFrame, clrFace, ::GetSysColor(COLOR_3DDKSHADOW));

    CXTPImageEditorPicture* pPicture = m_pDialog != nullptr ? &m_pDialog->GetPicture() : nullptr;
    const CXTPImageEditorPicture::CAlphaBitmap* pImage = pPicture != nullptr ? pPicture->GetCurrentImage() : nullptr;
    if (pImage == nullptr)
        return;
    if (pImage->m_bAlpha) {
        HBITMAP hPremultiplied = CXTPImageManager::PreMultiplyBitmap(*pImage);
        if (hPremultiplied != nullptr) {
            CXTPImageManager::DrawAlphaBitmap(pDC, hPremultiplied, rcImage.TopLeft(), rcImage.Size());
            ::DeleteObject(hPremultiplied);
        }
        return;
    }
    // An image without alpha is copied with opaque pixels, because the BitBlt below cannot blend;
    // the face colour handed over here matches the fill above.
    CXTPImageEditorPicture::CAlphaBitmap* pShown =
        pPicture->CopyImage(pImage, m_szImage, CPoint(0, 0), CXTPImageEditorPicture::kKeyColor, clrFace);
    if (pShown == nullptr)
        return;
    {
        // The inner block ends the life of dcImage before pShown is deleted: GDI does not delete a
        // bitmap that is still selected into a DC.
        CXTPCompatibleDC dcImage(pDC, static_cast<HBITMAP>(*pShown));
        ::BitBlt(hDC, rcImage.left, rcImage.top, m_szImage.cx, m_szImage.cy, dcImage.m_hDC, 0, 0, SRCCOPY);
    }
    delete pShown;
}
