#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPFont.h"

class CFont;

// The toolkit's shared fonts of the dialog controls, all made from the
// system's message font when first asked for.
struct XTP_CONTROL_FONTS
{
    XTP_CONTROL_FONTS();

    CFont* Regular() const { return static_cast<CFont*>(m_fontRegular.GetGdiObject()); }
    CFont* Bold() const { return static_cast<CFont*>(m_fontBold.GetGdiObject()); }

    CXTPFont m_fontRegular;
    CXTPFont m_fontBold; // weight 700
    CXTPFont m_fontUnderline;
    CXTPFont m_fontBoldUnderline;
    CXTPFont m_fontVertical; // escapement 900
    CXTPFont m_fontVerticalBold;
};

// The process-wide set.
XTP_CONTROL_FONTS* DAVGetControlFonts();
