/*
 * Puts a progress bar on a command bar by passing measuring and drawing on to the progress painter
 * of the owning bar's paint manager. The painter is looked up on each call and never stored here.
 * Settings travel through the property exchange, and through Copy, which Clone runs on a newly
 * created object.
 */
#include "toolkit/themes/CXTPControlProgress.h"

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/commandbars/CXTPProgressPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

IMPLEMENT_SERIAL(CXTPControlProgress, CXTPControl, 42 | VERSIONABLE_SCHEMA)

CXTPControlProgress::CXTPControlProgress()
{
    m_nWidth = DAVGetDpiHelper()->ScaleX(100);
}

CXTPPaintManager* CXTPControlProgress::GetOwnerPaintManager() const
{
    // A control that is not on a bar yet has no parent and uses the global paint manager.
    return m_pParent != nullptr ? m_pParent->GetPaintManager() : DAVGetPaintManager();
}

CXTPProgressPaintManager* CXTPControlProgress::GetProgressPaintManager()
{
    CXTPPaintManager* pPaintManager = GetOwnerPaintManager();
    return pPaintManager != nullptr ? pPaintManager->GetProgressPainter() : nullptr;
}

CSize CXTPControlProgress::GetSize(CDC* /*pDC*/)
{
    int nHeight = m_nHeight;
    // Zero or less means no height of its own; without a painter the result is then 0.
    if (nHeight <= 0) {
        CXTPProgressPaintManager* pPainter = GetProgressPaintManager();
        nHeight = pPainter != nullptr ? pPainter->m_cyProgress : 0;
    }
    return CSize(m_nWidth, nHeight);
}

void CXTPControlProgress::Draw(CDC* pDC)
{
    if (CXTPProgressPaintManager* pPainter = GetProgressPaintManager())
        pPainter->DrawProgressBar(pDC, this);
}

void CXTPControlProgress::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPControl::DoPropExchange(pPX);
    PX_Int(pPX, L"Min", m_nMin, 0);
    PX_Int(pPX, L"Max", m_nMax, 100);
    PX_Int(pPX, L"Pos", m_nPos, 0);
    // Saved settings may be edited by hand: keep the position inside the range.
    if (pPX->IsLoading())
        m_nPos = m_nPos < m_nMin ? m_nMin : m_nPos > m_nMax ? m_nMax : m_nPos;
}

void CXTPControlProgress::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    if (pControl == nullptr || pControl == this)
        return;
    CXTPControl::Copy(pControl, bRecursive);
    // A source of another class gives only its CXTPControl part; range and position here stay as
    // they were.
    if (pControl->IsKindOf(RUNTIME_CLASS(CXTPControlProgress))) {
        const CXTPControlProgress* pSource = static_cast<CXTPControlProgress*>(pControl);
        // The range goes first, so that SetPos runs with the source's limits already in place.
        SetRange(pSource->m_nMin, pSource->m_nMax);
        SetPos(pSource->m_nPos);
    }
}

CXTPControl* CXTPControlProgress::Clone(BOOL bRecursive)
{
    // The runtime class is that of the actual object, so a derived class that declares its own is
    // cloned as itself.
    CXTPControlProgress* pClone = static_cast<CXTPControlProgress*>(GetRuntimeClass()->CreateObject());
    if (pClone != nullptr)
        pClone->Copy(this, bRecursive);
    return pClone;
}
