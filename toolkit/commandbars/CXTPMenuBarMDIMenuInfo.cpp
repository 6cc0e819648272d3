/*
 * Builds one menu entry: an empty control list bound to the command bars, plus an icon and two
 * names looked up by the same resource id. The entry owns one reference to the list and drops it
 * on destruction.
 */
#include "toolkit/commandbars/CXTPMenuBarMDIMenuInfo.h"

#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CDocTemplate.h"
#include "platform/classlib/CWinApp.h"
#include "toolkit/commandbars/CXTPControls.h"

CXTPMenuBarMDIMenuInfo::CXTPMenuBarMDIMenuInfo(CXTPCommandBars* pCommandBars, UINT nIDResource)
    : m_nIDResource(nIDResource)
{
    m_pControls = new CXTPControls;
    m_pControls->SetCommandBars(pCommandBars);
    m_hIcon = ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(nIDResource));
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    // The first template with this id wins. If none matches, both names stay empty.
    POSITION pos = pApp->GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = pApp->GetNextDocTemplate(pos);
        if (pTemplate != nullptr && pTemplate->GetResourceID() == nIDResource) {
            pTemplate->GetDocString(m_strDocName, CDocTemplate::docName);
            pTemplate->GetDocString(m_strFileTypeName, CDocTemplate::regFileTypeName);
            break;
        }
    }
}

CXTPMenuBarMDIMenuInfo::~CXTPMenuBarMDIMenuInfo()
{
    m_pControls->InternalRelease();
}
