/*
 * Builds the six fonts from a single LOGFONT that is changed between creations. Each font inherits
 * what the earlier steps left set, so the order of the steps matters.
 */
#include "toolkit/foundation/DAVGetControlFonts.h"

#include "toolkit/foundation/CXTPSingletonPointer.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"

XTP_CONTROL_FONTS::XTP_CONTROL_FONTS()
{
    LOGFONT lf = DAVGetNonClientMetrics().lfMessageFont;
    m_fontRegular.CreateFontIndirect(&lf);
    lf.lfUnderline = TRUE;
    m_fontUnderline.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fontBoldUnderline.CreateFontIndirect(&lf);
    lf.lfUnderline = FALSE;
    m_fontBold.CreateFontIndirect(&lf);
    // In tenths of a degree: 900 turns the text by 90 degrees, reading upwards.
    lf.lfEscapement = lf.lfOrientation = 900;
    m_fontVerticalBold.CreateFontIndirect(&lf);
    lf.lfWeight = FW_NORMAL;
    m_fontVertical.CreateFontIndirect(&lf);
}

XTP_CONTROL_FONTS* DAVGetControlFonts()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<XTP_CONTROL_FONTS>());
    return static_cast<XTP_CONTROL_FONTS*>(holder.GetInstance());
}
