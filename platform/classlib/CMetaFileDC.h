#pragma once
#include "platform/classlib/CDC.h"

// A device context that records an enhanced metafile. Closing hands the
// recording to the caller; a recording still open when the object goes is
// discarded.
class CMetaFileDC : public CDC
{
    DECLARE_DYNAMIC(CMetaFileDC)
public:
    CMetaFileDC();
    ~CMetaFileDC() override;

    BOOL CreateEnhanced(CDC* pDCRef, LPCTSTR lpszFileName, LPCRECT lpBounds, LPCTSTR lpszDescription);
    HENHMETAFILE CloseEnhanced();
};
