/*
 * Sets text, background and border as standard values from system colours, without calling the
 * base refresh.
 */
#include "toolkit/foundation/CXTPMessageBarThemeOffice2010.h"

void CXTPMessageBarThemeOffice2010::RefreshMetrics()
{
    m_clrText.SetStandardValue(::GetSysColor(COLOR_BTNTEXT));
    m_clrBackground.SetStandardValue(::GetSysColor(COLOR_INFOBK));
    m_clrBorder.SetStandardValue(::GetSysColor(COLOR_BTNSHADOW));
}
