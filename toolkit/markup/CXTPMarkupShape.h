#pragma once
#include "platform/classlib/CArray.h"
#include "toolkit/markup/CXTPMarkupFrameworkElement.h"
#include "toolkit/markup/MarkupDrawingRecords.h"

class CXTPMarkupBrush;
class CXTPMarkupDoubleCollection;
class CXTPMarkupPointCollection;

// The base of the vector figures: fill, outline and stretch settings. The
// figures measure from their geometry (the origin always belongs to it)
// and, with any Stretch but None, take the available size in both
// directions independently. A plain shape draws nothing.
class CXTPMarkupShape : public CXTPMarkupFrameworkElement
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    enum { stretchNone = 0, stretchFill = 1, stretchUniform = 2, stretchUniformToFill = 3 };
    enum { capFlat = 0, capSquare = 1, capRound = 2, capTriangle = 3 };
    enum { joinMiter = 0, joinBevel = 1, joinRound = 2 };
    enum {
        smoothingDefault = 0,
        smoothingNone = 1,
        smoothingHighSpeed = 2,
        smoothingHighQuality = 3,
        smoothingAntiAlias = 4
    };

    // Borrowed, or null.
    CXTPMarkupBrush* GetFill() const;
    CXTPMarkupBrush* GetStroke() const;
    // Take over the reference.
    void SetFill(CXTPMarkupBrush* pBrush);
    void SetStroke(CXTPMarkupBrush* pBrush);
    // 1 when unset.
    int GetStrokeThickness() const;
    void SetStrokeThickness(int nThickness);
    int GetStretch() const;
    void SetStretch(int nStretch);
    CXTPMarkupDoubleCollection* GetStrokeDashArray() const;
    int GetStrokeStartLineCap() const;
    int GetStrokeEndLineCap() const;
    int GetStrokeLineJoin() const;
    int GetSmoothingMode() const;
    // The outline to draw with: no thickness without a Stroke brush.
    MARKUP_STROKE GetStrokeStyle() const;

    // The text converters of the cap, join and smoothing properties.
    static CXTPMarkupObject* ConvertLineCap(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                            CXTPMarkupDependencyProperty* pProperty);
    static CXTPMarkupObject* ConvertLineJoin(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                             CXTPMarkupDependencyProperty* pProperty);
    static CXTPMarkupObject* ConvertSmoothingMode(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject,
                                                  CXTPMarkupDependencyProperty* pProperty);

    LPDISPATCH OleGetFill();
    void OleSetFill(LPDISPATCH pBrush);
    LPDISPATCH OleGetStroke();
    void OleSetStroke(LPDISPATCH pBrush);
    long OleGetStrokeThickness() { return GetStrokeThickness(); }
    void OleSetStrokeThickness(long nValue) { SetStrokeThickness(nValue); }
    long OleGetStrokeStartLineCap() { return GetStrokeStartLineCap(); }
    void OleSetStrokeStartLineCap(long nValue);
    long OleGetStrokeEndLineCap() { return GetStrokeEndLineCap(); }
    void OleSetStrokeEndLineCap(long nValue);
    long OleGetStrokeLineJoin() { return GetStrokeLineJoin(); }
    void OleSetStrokeLineJoin(long nValue);
    LPDISPATCH OleGetStrokeDashArray();
    void OleSetStrokeDashArray(LPDISPATCH pArray);

    static CXTPMarkupDependencyProperty* m_pStrokeMiterLimitProperty;
    static CXTPMarkupDependencyProperty* m_pFillProperty;
    static CXTPMarkupDependencyProperty* m_pStrokeProperty;
    static CXTPMarkupDependencyProperty* m_pStrokeThicknessProperty;
    static CXTPMarkupDependencyProperty* m_pStretchProperty;
    static CXTPMarkupDependencyProperty* m_pStrokeDashArrayProperty;
    static CXTPMarkupDependencyProperty* m_pStrokeStartLineCapProperty;
    static CXTPMarkupDependencyProperty* m_pStrokeEndLineCapProperty;
    static CXTPMarkupDependencyProperty* m_pStrokeLineJoinProperty;
    static CXTPMarkupDependencyProperty* m_pSmoothingModeProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()

protected:
    using CPointArray = CArray<POINT, const POINT&>;

    // The measured size of geometry bounds: the origin is part of it.
    static SIZE GetGeometrySize(const RECT& rcBounds);
    // With a Stretch, each bounded available length replaces the geometry's.
    SIZE ApplyStretch(SIZE szGeometry, SIZE szAvailable) const;
    // The points, scaled into the render size along each axis they extend
    // on when there is a Stretch.
    void GetRenderPoints(const CXTPMarkupPointCollection* pPoints, CPointArray& arrPoints) const;
    int GetIntValue(CXTPMarkupDependencyProperty* pProperty, int nUnset) const;
    int GetEnumValue(CXTPMarkupDependencyProperty* pProperty) const;
    // The property's own object behind an automation interface (any type;
    // SetValue drops one of the wrong type).
    void SetObjectFromDispatch(CXTPMarkupDependencyProperty* pProperty, LPDISPATCH pDispatch);
};
