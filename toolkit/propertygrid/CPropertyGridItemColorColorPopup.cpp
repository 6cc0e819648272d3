/*
 * Turns the colour popup's result messages into calls on the property grid item, which a counted
 * reference keeps alive from constructor to destructor.
 */
#include "toolkit/propertygrid/CPropertyGridItemColorColorPopup.h"

#include "toolkit/propertygrid/CXTPPropertyGridItemColor.h"

CPropertyGridItemColorColorPopup::CPropertyGridItemColorColorPopup(CXTPPropertyGridItemColor* pItem)
    : CXTPColorPopup(xtpPopupSelfDelete), m_pItem(pItem)
{
    m_pItem->InternalAddRef();
}

CPropertyGridItemColorColorPopup::~CPropertyGridItemColorColorPopup()
{
    m_pItem->InternalRelease();
}

LRESULT CPropertyGridItemColorColorPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kMsgSelEndChanged) {
        m_pItem->CommitColor(static_cast<COLORREF>(wParam));
        return 0;
    }
    // Unlike a chosen colour, a cancel also goes on to the base class.
    if (message == kMsgSelCancel)
        m_pItem->OnEditCancelled();
    return CXTPColorPopup::WindowProc(message, wParam, lParam);
}
