/*
 * Turns font descriptions into shared GDI fonts. Each way of creating one ends in
 * CreateFontIndirect, which takes a reference from the process cache and hands it to SetReference.
 * The point-size functions first convert tenths of a point into a logical height for one device,
 * so GetLogFont later reports that height and not the point size.
 */
#include "toolkit/foundation/CXTPFont.h"

#include <cstdlib>

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPFontCache.h"

IMPLEMENT_DYNAMIC(CXTPFont, CXTPGdiObject)

CXTPFont::~CXTPFont()
{
    // Done here because m_font, whose address the base class holds, is already destroyed when the
    // base destructor runs.
    DeleteObject();
}

BOOL CXTPFont::CreateFontIndirect(const LOGFONT* pLogFont)
{
    // The new reference is taken before the old one goes, so re-creating
    // the same font keeps its handle.
    CXTPCachedFontReference* pReference = DAVGetFontCache()->Lookup(pLogFont);
    SetReference(pReference);
    return pReference != nullptr;
}

BOOL CXTPFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                          BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                          BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    LOGFONT lf = {};
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = cStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    // Without a name the face stays empty and GDI picks one from the other attributes.
    if (lpszFacename != nullptr)
        ::lstrcpynW(lf.lfFaceName, lpszFacename, LF_FACESIZE);
    return CreateFontIndirect(&lf);
}

BOOL CXTPFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT lf = {};
    lf.lfHeight = nPointSize;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (lpszFaceName != nullptr)
        ::lstrcpynW(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&lf, pDC);
}

BOOL CXTPFont::CreatePointFontIndirect(const LOGFONT* pLogFont, CDC* pDC)
{
    if (pLogFont == nullptr)
        return FALSE;
    HDC hDC = pDC != nullptr ? pDC->m_hAttribDC : ::GetDC(nullptr);
    LOGFONT lf = *pLogFont;
    // 720 is 72 points to the inch times ten: 80 at 96 dpi gives 96 * 80 / 720 = 10 pixels,
    // rounded down.
    POINT pt = {0, ::GetDeviceCaps(hDC, LOGPIXELSY) * lf.lfHeight / 720};
    POINT ptOrg = {0, 0};
    ::DPtoLP(hDC, &pt, 1);
    ::DPtoLP(hDC, &ptOrg, 1);
    // Subtracting the converted origin leaves a pure length, whatever the DC's offset or axis
    // direction. The minus sign asks for character height, without internal leading.
    lf.lfHeight = -std::abs(pt.y - ptOrg.y);
    if (pDC == nullptr)
        ::ReleaseDC(nullptr, hDC);
    return CreateFontIndirect(&lf);
}

int CXTPFont::GetLogFont(LOGFONT* pLogFont) const
{
    CGdiObject* pObject = GetGdiObject();
    if (pObject == nullptr || pObject->m_hObject == nullptr)
        return 0;
    return ::GetObjectW(pObject->m_hObject, sizeof(LOGFONT), pLogFont);
}

const void* CXTPFont::GetDescriptor() const
{
    return m_pCachedReference != nullptr ? m_pCachedReference->GetKey() : nullptr;
}
