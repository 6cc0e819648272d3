#include "toolkit/commandbars/CXTPStatusBarPaintManager.h"

#include "toolkit/foundation/CXTPResourceImages.h"

void CXTPStatusBarPaintManager::RefreshMetrics()
{
    m_clrText.SetStandardValue(DAVIniColor(L"StatusBar", L"TextColor", ::GetSysColor(COLOR_BTNTEXT)));
    m_clrTextGray.SetStandardValue(DAVIniColor(L"StatusBar", L"TextGrayColor", ::GetSysColor(COLOR_GRAYTEXT)));
    m_clrBackground.SetStandardValue(DAVIniColor(L"StatusBar", L"BackgroundColor", ::GetSysColor(COLOR_3DFACE)));
    m_clrGripperLite.SetStandardValue(DAVIniColor(L"StatusBar", L"GripperLite", ::GetSysColor(COLOR_3DHIGHLIGHT)));
    m_clrGripperDark.SetStandardValue(DAVIniColor(L"StatusBar", L"GripperDark", ::GetSysColor(COLOR_3DSHADOW)));
}
