#pragma once
#include "toolkit/markup/CXTPMarkupShape.h"

class CXTPMarkupPathData;

// A figure given as path data ("Data", a path text or a Data element). It
// draws with the smoothing mode in force: its own SmoothingMode is unused.
class CXTPMarkupPath : public CXTPMarkupShape
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    // Borrowed, or null.
    CXTPMarkupPathData* GetData() const;
    // Takes over the reference.
    void SetData(CXTPMarkupPathData* pData);

    // Takes one path data.
    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    void OnRender(CXTPMarkupDrawingContext* pDC) override;

    static CXTPMarkupDependencyProperty* m_pDataProperty;
    static void RegisterProperties();

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
};
