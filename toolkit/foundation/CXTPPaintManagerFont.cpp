/*
 * Rebuilds the standard font on request and archives nothing.
 */
#include "toolkit/foundation/CXTPPaintManagerFont.h"

IMPLEMENT_DYNAMIC(CXTPPaintManagerFont, CFont)

BOOL CXTPPaintManagerFont::SetStandardFont(const LOGFONT* pLogFont)
{
    if (pLogFont == nullptr)
        return TRUE;
    if (!m_bStandardFont && m_hObject != nullptr)
        return TRUE;
    // The old handle goes first, since creating attaches a new one.
    DeleteObject();
    return CreateFontIndirect(pLogFont);
}

void CXTPPaintManagerFont::Serialize(CArchive&) {}
