/*
 * Records drawing into an enhanced metafile between CreateEnhanced and CloseEnhanced.
 */
#include "platform/classlib/CMetaFileDC.h"

IMPLEMENT_DYNAMIC(CMetaFileDC, CDC)

CMetaFileDC::CMetaFileDC() = default;

CMetaFileDC::~CMetaFileDC()
{
    if (m_hDC != nullptr) {
        // Deleting a recording DC would leak its metafile.
        if (HENHMETAFILE recording = ::CloseEnhMetaFile(Detach()))
            ::DeleteEnhMetaFile(recording);
    }
}

BOOL CMetaFileDC::CreateEnhanced(CDC* pDCRef, LPCTSTR lpszFileName, LPCRECT lpBounds, LPCTSTR lpszDescription)
{
    // One recording at a time: a second call fails instead of replacing the open one.
    if (m_hDC != nullptr)
        return FALSE;
    return Attach(
        ::CreateEnhMetaFileW(pDCRef != nullptr ? pDCRef->m_hDC : nullptr, lpszFileName, lpBounds, lpszDescription));
}

HENHMETAFILE CMetaFileDC::CloseEnhanced()
{
    if (m_hDC == nullptr)
        return nullptr;
    // Closing ends the DC too, so the object lets go of it first. The caller deletes the returned
    // metafile.
    return ::CloseEnhMetaFile(Detach());
}
