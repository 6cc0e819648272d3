// CXTPControls: the saved form of a control list.
//
// The enumerator "Control" (its count, then one section per saved control:
// the control's run-time class, then the control's own values, see
// CXTPControlPersist.cpp); "OriginalControls" (Boolean), followed when TRUE
// by the section "OriginalControls" holding the original list in this same
// form; "CustomizedControls" (Boolean, written FALSE; a list found there on
// load is read and dropped). Temporary controls are never saved. Loading
// replaces the list; a section whose class cannot be made a control stops
// the load with the archive's bad-class error.
#include "toolkit/commandbars/CXTPControls.h"

#include "platform/classlib/CArchiveException.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPOriginalControls.h"
#include "toolkit/commandbars/DAV_BARS_STATE_PARAM.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/CXTPPropExchangeEnumeratorPtr.h"
#include "toolkit/foundation/CXTPPropExchangeSection.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

void CXTPControls::DoPropExchange(CXTPPropExchange* pPX)
{
    if (pPX == nullptr)
        return;
    if (pPX->IsStoring()) {
        DWORD nCount = 0;
        for (int i = 0; i < GetCount(); i++)
            nCount += IsControlSerializable(m_arrControls[i]) ? 1 : 0;
        CXTPPropExchangeEnumeratorPtr enumerator(pPX->CreateEnumerator(L"Control"));
        POSITION pos = enumerator->Begin(nCount, TRUE);
        for (int i = 0; i < GetCount() && pos != nullptr; i++) {
            CXTPControl* pControl = m_arrControls[i];
            if (!IsControlSerializable(pControl))
                continue;
            CXTPPropExchangeSection section(enumerator->Next(pos));
            CObject* pObject = pControl;
            section->ExchangeObject(pObject, RUNTIME_CLASS(CXTPControl));
            pControl->DoPropExchange(section);
        }
        const auto* pParam = static_cast<const DAV_BARS_STATE_PARAM*>(pPX->GetContext());
        BOOL bOriginal = pParam != nullptr && pParam->bSaveOriginalControls && m_pOriginalControls != nullptr;
        PX_Bool(pPX, L"OriginalControls", bOriginal, FALSE);
        if (bOriginal) {
            CXTPPropExchangeSection section(pPX->CreateSection(L"OriginalControls"));
            m_pOriginalControls->DoPropExchange(section);
        }
        BOOL bCustomized = FALSE;
        PX_Bool(pPX, L"CustomizedControls", bCustomized, FALSE);
        return;
    }

    CXTPPropExchangeEnumeratorPtr enumerator(pPX->CreateEnumerator(L"Control"));
    POSITION pos = enumerator->Begin(0, TRUE);
    RemoveAll();
    while (pos != nullptr) {
        CXTPPropExchangeSection section(enumerator->Next(pos));
        CObject* pObject = nullptr;
        if (!section->ExchangeObject(pObject, RUNTIME_CLASS(CXTPControl)) || pObject == nullptr)
            AfxThrowArchiveException(CArchiveException::badClass);
        CXTPControl* pControl = static_cast<CXTPControl*>(pObject);
        try {
            pControl->DoPropExchange(section);
        } catch (...) {
            pControl->InternalRelease();
            throw;
        }
        m_arrControls.Add(pControl);
        OnControlAdded(pControl);
    }
    RefreshIndexes();

    if (pPX->GetSchema() > 2) {
        BOOL bOriginal = FALSE;
        PX_Bool(pPX, L"OriginalControls", bOriginal, FALSE);
        if (bOriginal) {
            CXTPOriginalControls* pOriginal = new CXTPOriginalControls;
            pOriginal->SetCommandBars(GetCommandBars());
            SetOriginalControls(pOriginal);
            CXTPPropExchangeSection section(pPX->CreateSection(L"OriginalControls"));
            pOriginal->DoPropExchange(section);
        }
        BOOL bCustomized = FALSE;
        PX_Bool(pPX, L"CustomizedControls", bCustomized, FALSE);
        if (bCustomized) {
            CXTPControls* pCustomized = new CXTPControls;
            pCustomized->SetCommandBars(GetCommandBars());
            try {
                CXTPPropExchangeSection section(pPX->CreateSection(L"CustomizedControls"));
                pCustomized->DoPropExchange(section);
            } catch (...) {
                pCustomized->InternalRelease();
                throw;
            }
            pCustomized->InternalRelease();
        }
    }
}
