#pragma once
#include "toolkit/markup/CXTPMarkupFrameworkElement.h"
#include "toolkit/markup/IXTPMarkupDeviceDependentImageSite.h"

class CXTPMarkupDeviceDependentImage;

// A picture in a layout. The device that draws the tree loads it from
// Source for the width the element is offered; Stretch fits it to the
// room it gets.
class CXTPMarkupImage : public CXTPMarkupFrameworkElement, public IXTPMarkupDeviceDependentImageSite
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    enum { stretchNone = 0, stretchFill = 1, stretchUniform = 2, stretchUniformToFill = 3 };

    CXTPMarkupImage() = default;
    ~CXTPMarkupImage() override;

    // Empty when unset.
    LPCWSTR GetSource() const;
    void SetSource(LPCWSTR lpszSource);
    int GetStretch() const;
    void SetStretch(int nStretch);
    // The loaded picture, or null.
    CXTPMarkupDeviceDependentImage* GetDeviceImage() const { return m_pImage; }

    CXTPMarkupContext* GetMarkupContext() const override { return CXTPMarkupFrameworkElement::GetMarkupContext(); }
    void OnImageChanged() override;

    void OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                           CXTPMarkupObject* pNewValue) override;
    void OnRender(CXTPMarkupDrawingContext* pDC) override;

    BSTR OleGetSource();
    void OleSetSource(LPCWSTR lpszSource);
    long OleGetStretch() { return GetStretch(); }
    void OleSetStretch(long nStretch) { SetStretch(nStretch); }

    static CXTPMarkupDependencyProperty* m_pSourceProperty;
    static CXTPMarkupDependencyProperty* m_pStretchProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
    SIZE ArrangeOverride(SIZE szFinal) override;

private:
    // A new device image of the drawing context's device for Source.
    void LoadImage(CXTPMarkupDrawingContext* pDC);
    void DeleteImage();
    // The picture's size stretched into szLimit.
    SIZE ComputeImageSize(SIZE szLimit) const;

    CXTPMarkupDeviceDependentImage* m_pImage = nullptr;
    SIZE m_szAvailable = {0, 0};
};
