#pragma once
#include "platform/classlib/CArray.h"
#include "toolkit/markup/CXTPMarkupObject.h"

// Integer points with their bounds; as text "x,y x,y ...".
class CXTPMarkupPointCollection : public CXTPMarkupObject
{
public:
    using CPointArray = CArray<POINT, const POINT&>;

    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupPointCollection() = default;
    explicit CXTPMarkupPointCollection(const CPointArray& arrPoints);

    const CPointArray& GetPoints() const { return m_arrPoints; }
    int GetCount() const { return static_cast<int>(m_arrPoints.GetSize()); }
    // Smallest x and y, largest x and y; empty for no points.
    RECT GetBounds() const { return m_rcBounds; }

    // Reads integer pairs; scaled for the builder's context.
    CXTPMarkupObject* ConvertFrom(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject) const override;

private:
    CPointArray m_arrPoints;
    RECT m_rcBounds = {0, 0, 0, 0};
};
