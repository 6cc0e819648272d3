/*
 * Builds the menu fonts from one LOGFONT that is altered step by step, so each font inherits
 * whatever the earlier steps left set. The set is created once behind a static holder, and later
 * changes to the system's menu font don't reach it.
 */
#include "toolkit/foundation/CXTPMenuFontSet.h"

#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/CXTPSingletonPointer.h"
#include "toolkit/foundation/CXTPSystemVersion.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"

CXTPMenuFontSet::CXTPMenuFontSet()
{
    LOGFONT lf = DAVGetNonClientMetrics().lfMenuFont;
    lf.lfCharSet = DAVGetResourceManager()->GetFontCharset();
    if (DAVGetSystemVersion()->IsWinXPOrGreater())
        lf.lfQuality = CLEARTYPE_QUALITY;
    m_fonts[0].CreateFontIndirect(&lf);

    lf.lfWeight = FW_BOLD;
    m_fonts[1].CreateFontIndirect(&lf);

    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = TRUE;
    m_fonts[2].CreateFontIndirect(&lf);

    lf.lfWeight = FW_BOLD;
    m_fonts[3].CreateFontIndirect(&lf);

    // The bold weight carries over from font 3; only the italic is undone. Escapement counts
    // tenths of a degree, so 900 is 90 degrees.
    lf.lfItalic = FALSE;
    lf.lfEscapement = 900;
    if (!DAVGetSystemVersion()->IsWin2KOrGreater() && CXTPDrawHelpers::FontExists(L"Arial"))
        ::lstrcpynW(lf.lfFaceName, L"Arial", LF_FACESIZE);
    m_fonts[4].CreateFontIndirect(&lf);
    m_fonts[5].CreateFontIndirect(&lf);
}

CXTPFont* CXTPMenuFontSet::GetFont(int nIndex)
{
    // The pointer is into the set's own array, so callers must not delete it.
    return nIndex >= 0 && nIndex < xtpMenuFontCount ? &m_fonts[nIndex] : nullptr;
}

CXTPMenuFontSet* CXTPMenuFontSet::GetInstance()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CXTPMenuFontSet>());
    return static_cast<CXTPMenuFontSet*>(holder.GetInstance());
}

CXTPFont* DAVGetMenuFontSet()
{
    return CXTPMenuFontSet::GetInstance()->GetFont(0);
}
