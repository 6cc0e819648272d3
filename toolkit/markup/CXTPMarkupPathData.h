#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"
#include "toolkit/markup/MarkupDrawingRecords.h"

// The points and point types of a path's figures: low three bits 0 start
// of a figure, 1 line, 3 one of the three points of a cubic segment; bit
// 0x80 closes the figure after the point. Owns copies of both arrays.
// Converts from a path text; as an element ("Data") it holds a path
// geometry, which adds no points.
class CXTPMarkupPathData : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupPathData() = default;
    CXTPMarkupPathData(const MARKUP_POINTF* pPoints, const BYTE* pTypes, int nCount);
    ~CXTPMarkupPathData() override;

    const MARKUP_POINTF* GetPoints() const { return m_pPoints; }
    const BYTE* GetTypes() const { return m_pTypes; }
    int GetCount() const { return m_nCount; }
    // Floor of the smallest and ceiling of the largest coordinates.
    RECT GetBounds() const { return m_rcBounds; }

    // 0, or the pixel offset mode GDI+ strokes this path with.
    int GetPixelOffsetMode() const { return m_nPixelOffsetMode; }
    void SetPixelOffsetMode(int nMode) { m_nPixelOffsetMode = nMode; }

    // A new path data with the points scaled into (0, 0, cx, cy); an axis
    // along which the points do not extend keeps its coordinates.
    CXTPMarkupPathData* CreateStretched(int cx, int cy) const;

    // A path text becomes new path data; throws the parser's error.
    CXTPMarkupObject* ConvertFrom(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject) const override;
    // Takes one path geometry.
    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;

    static CXTPMarkupDependencyProperty* m_pPathGeometryProperty;
    static void RegisterProperties();

private:
    void UpdateBounds();

    MARKUP_POINTF* m_pPoints = nullptr;
    int m_nCount = 0;
    BYTE* m_pTypes = nullptr;
    RECT m_rcBounds = {0, 0, 0, 0};
    int m_nPixelOffsetMode = 0;
};
