/*
 * Loads the caption colours of a theme from a style section, with a default behind each key.
 * ReloadMetrics builds a Defaults record and hands it to ReadColors; derived sets do the same with
 * tables of their own. GetCaptionButtonColors then chooses among the three button sets by the
 * button's state.
 */
#include "toolkit/docking/CXTPDockingPaneColorSet.h"

#include <cwchar>

#include "toolkit/docking/CXTPDockingPaneCaptionButton.h"
#include "toolkit/foundation/CXTPResourceImages.h"

BOOL CXTPDockingPaneColorSet::IsActiveSection(LPCWSTR lpszSection)
{
    // The search is case-sensitive, so "Inactive" does not match: its "active" is in lower case.
    return lpszSection != nullptr && std::wcsstr(lpszSection, L"Active") != nullptr;
}

void CXTPDockingPaneColorSet::ReadColors(LPCWSTR lpszSection, const Defaults& d)
{
    const CString strSection = lpszSection != nullptr ? lpszSection : L"";
    m_clrBorderColor.SetCustomValue(DAVIniColor(strSection, L"BorderColor", d.clrBorder));
    m_clrBackgroundColor.SetCustomValue(DAVIniColor(strSection, L"BackgroundColor", d.clrBackground));
    m_clrTextColor.SetCustomValue(DAVIniColor(strSection, L"TextColor", d.clrText));
    m_clrCaptionColor.SetCustomValue(DAVIniColor(strSection, L"CaptionColor", d.clrCaption));
    // Read back after the section was applied, so an overridden caption colour also reaches the
    // gripper and the idle buttons. This must stay ahead of both.
    const COLORREF clrCaption = m_clrCaptionColor;
    m_clrGripperColor.SetCustomValue(
        DAVIniColor(strSection, L"GripperColor", d.clrGripper != COLORREF(-1) ? d.clrGripper : clrCaption));

    m_csNormal.ReloadMetrics(strSection + L".CaptionButton.Normal", clrCaption, d.clrNormalFill, clrCaption);
    const COLORREF clrHotBack = d.clrHot[2] != COLORREF(-1) ? d.clrHot[2] : d.clrHot[0];
    m_csHot.ReloadMetrics(strSection + L".CaptionButton.Hot", d.clrHot[0], d.clrHot[1], clrHotBack);
    m_csPressed.ReloadMetrics(strSection + L".CaptionButton.Pressed", d.clrPressed[0], d.clrPressed[1],
                              d.clrPressed[2]);
}

void CXTPDockingPaneColorSet::ReloadMetrics(LPCWSTR lpszSection)
{
    // The system colours are fetched on each reload, so a changed Windows colour scheme takes
    // effect with the next one.
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF clrText = ::GetSysColor(COLOR_BTNTEXT);
    const Defaults defaults = {clrShadow,
                               clrFace,
                               clrText,
                               clrFace,
                               clrShadow,
                               clrText,
                               {clrShadow, clrText, clrFace},
                               {clrShadow, clrText, clrFace}};
    ReadColors(lpszSection, defaults);
}

const CXTPColorSetCaptionButton* CXTPDockingPaneColorSet::GetCaptionButtonColors(
    const CXTPDockingPaneCaptionButton* pButton) const
{
    // Pressed is tested first because a button can be pressed and hot together.
    if (pButton != nullptr && pButton->IsPressed())
        return &m_csPressed;
    if (pButton != nullptr && pButton->IsHot())
        return &m_csHot;
    return &m_csNormal;
}
