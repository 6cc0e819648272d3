#pragma once
#include <windows.h>

#include "platform/classlib/CFont.h"
#include "toolkit/foundation/CXTPGdiObject.h"

class CDC;

// A font taken from the process font cache: identical descriptions (face
// names compared without regard to case) share one GDI font, deleted when
// its last user lets go.
class CXTPFont : public CXTPGdiObject
{
    DECLARE_DYNAMIC(CXTPFont)
public:
    CXTPFont() : CXTPGdiObject(&m_font) {}
    ~CXTPFont() override;

    BOOL CreateFontIndirect(const LOGFONT* pLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
    // nPointSize in tenths of a point, for pDC (the screen when null).
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* pLogFont, CDC* pDC = nullptr);
    int GetLogFont(LOGFONT* pLogFont) const;

    const void* GetDescriptor() const override;

private:
    CFont m_font;
};
