/*
 * Keeps one table with the address of each listed class's static type pointer, and lets callers
 * walk it by index. The table stores addresses of pointers, not the pointers' values, because the
 * values come from initialisers in other source files that may run later; an address is already
 * known when the program is linked. EnsureLinked gives the upper bound and GetAt follows one
 * address at the time of the call. A new type needs its header included above and a row in the
 * table, and the count then follows by itself.
 */
#include "toolkit/markup/CXTPMarkupRegisteredTypes.h"

#include "toolkit/markup/CXTPMarkupBool.h"
#include "toolkit/markup/CXTPMarkupBorder.h"
#include "toolkit/markup/CXTPMarkupControl.h"
#include "toolkit/markup/CXTPMarkupBold.h"
#include "toolkit/markup/CXTPMarkupHyperlink.h"
#include "toolkit/markup/CXTPMarkupInline.h"
#include "toolkit/markup/CXTPMarkupInlineCollection.h"
#include "toolkit/markup/CXTPMarkupInlineUIContainer.h"
#include "toolkit/markup/CXTPMarkupItalic.h"
#include "toolkit/markup/CXTPMarkupLineBreak.h"
#include "toolkit/markup/CXTPMarkupSpan.h"
#include "toolkit/markup/CXTPMarkupUnderline.h"
#include "toolkit/markup/CXTPMarkupPage.h"
#include "toolkit/markup/CXTPMarkupPanel.h"
#include "toolkit/markup/CXTPMarkupTextElement.h"
#include "toolkit/markup/CXTPMarkupWindowContainer.h"
#include "toolkit/markup/CXTPMarkupBrush.h"
#include "toolkit/markup/CXTPMarkupBrushKey.h"
#include "toolkit/markup/CXTPMarkupButtonBase.h"
#include "toolkit/markup/CXTPMarkupCollection.h"
#include "toolkit/markup/CXTPMarkupColor.h"
#include "toolkit/markup/CXTPMarkupColorKey.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDouble.h"
#include "toolkit/markup/CXTPMarkupDoubleCollection.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupExtension.h"
#include "toolkit/markup/CXTPMarkupFrameworkContentElement.h"
#include "toolkit/markup/CXTPMarkupFrameworkElement.h"
#include "toolkit/markup/CXTPMarkupGradientStop.h"
#include "toolkit/markup/CXTPMarkupGradientStops.h"
#include "toolkit/markup/CXTPMarkupInputElement.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupKeyboardNavigation.h"
#include "toolkit/markup/CXTPMarkupObjectProperty.h"
#include "toolkit/markup/CXTPMarkupLinearGradientBrush.h"
#include "toolkit/markup/CXTPMarkupPoint.h"
#include "toolkit/markup/CXTPMarkupPointCollection.h"
#include "toolkit/markup/CXTPMarkupRenderTransform.h"
#include "toolkit/markup/CXTPMarkupResourceDictionary.h"
#include "toolkit/markup/CXTPMarkupRotateTransform.h"
#include "toolkit/markup/CXTPMarkupRun.h"
#include "toolkit/markup/CXTPMarkupScaleTransform.h"
#include "toolkit/markup/CXTPMarkupSetter.h"
#include "toolkit/markup/CXTPMarkupSetterCollection.h"
#include "toolkit/markup/CXTPMarkupSkewTransform.h"
#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupStyle.h"
#include "toolkit/markup/CXTPMarkupTextBlock.h"
#include "toolkit/markup/CXTPMarkupThickness.h"
#include "toolkit/markup/CXTPMarkupToggleButton.h"
#include "toolkit/markup/CXTPMarkupTransform.h"
#include "toolkit/markup/CXTPMarkupTranslateTransform.h"
#include "toolkit/markup/CXTPMarkupTrigger.h"
#include "toolkit/markup/CXTPMarkupTriggerCollection.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"
#include "toolkit/markup/CXTPMarkupVisual.h"
// shapes: begin
#include "toolkit/markup/CXTPMarkupEllipse.h"
#include "toolkit/markup/CXTPMarkupLine.h"
#include "toolkit/markup/CXTPMarkupPath.h"
#include "toolkit/markup/CXTPMarkupPathData.h"
#include "toolkit/markup/CXTPMarkupPathGeometry.h"
#include "toolkit/markup/CXTPMarkupPathGeometryFigures.h"
#include "toolkit/markup/CXTPMarkupPolygon.h"
#include "toolkit/markup/CXTPMarkupPolyline.h"
#include "toolkit/markup/CXTPMarkupRectangle.h"
#include "toolkit/markup/CXTPMarkupShape.h"
// shapes: end
#include "toolkit/markup/CXTPMarkupDavScript.h"
#include "toolkit/markup/CXTPMarkupButton.h"
#include "toolkit/markup/CXTPMarkupCanvas.h"
#include "toolkit/markup/CXTPMarkupCheckBox.h"
#include "toolkit/markup/CXTPMarkupContentControl.h"
#include "toolkit/markup/CXTPMarkupRadioButton.h"
#include "toolkit/markup/CXTPMarkupColumnDefinition.h"
#include "toolkit/markup/CXTPMarkupColumnDefinitionCollection.h"
#include "toolkit/markup/CXTPMarkupGrid.h"
#include "toolkit/markup/CXTPMarkupGridLength.h"
#include "toolkit/markup/CXTPMarkupRowDefinition.h"
#include "toolkit/markup/CXTPMarkupRowDefinitionCollection.h"
#include "toolkit/markup/CXTPMarkupDockPanel.h"
#include "toolkit/markup/CXTPMarkupStackPanel.h"
#include "toolkit/markup/CXTPMarkupUniformGrid.h"
#include "toolkit/markup/CXTPMarkupWrapPanel.h"
// gdiplus: begin
#include "toolkit/markup/CXTPMarkupGdiPlusRotateTransform.h"
#include "toolkit/markup/CXTPMarkupGdiPlusScaleTransform.h"
#include "toolkit/markup/CXTPMarkupGdiPlusSkewTransform.h"
#include "toolkit/markup/CXTPMarkupGdiPlusTranslateTransform.h"
// gdiplus: end
#include "toolkit/markup/CXTPMarkupImage.h"
#include "toolkit/markup/CXTPMarkupScrollBar.h"
#include "toolkit/markup/CXTPMarkupScrollBarGripper.h"
#include "toolkit/markup/CXTPMarkupScrollViewer.h"

namespace {

// The addresses of the classes' type pointers; the types themselves are
// made by the classes' static initialisers.
CXTPMarkupType* const* const g_registeredTypes[] = {
    &CXTPMarkupObject::s_pMarkupType,
    &CXTPMarkupType::s_pMarkupType,
    &CXTPMarkupDependencyProperty::s_pMarkupType,
    &CXTPMarkupString::s_pMarkupType,
    &CXTPMarkupExtension::s_pMarkupType,
    &CXTPMarkupBool::s_pMarkupType,
    &CXTPMarkupInt::s_pMarkupType,
    &CXTPMarkupEnum::s_pMarkupType,
    &CXTPMarkupDouble::s_pMarkupType,
    &CXTPMarkupColor::s_pMarkupType,
    &CXTPMarkupColorKey::s_pMarkupType,
    &CXTPMarkupDoubleCollection::s_pMarkupType,
    &CXTPMarkupCollection::s_pMarkupType,
    &CXTPMarkupInputElement::s_pMarkupType,
    &CXTPMarkupVisual::s_pMarkupType,
    &CXTPMarkupUIElement::s_pMarkupType,
    &CXTPMarkupKeyboardNavigation::s_pMarkupType,
    &CXTPMarkupThickness::s_pMarkupType,
    &CXTPMarkupButtonBase::s_pMarkupType,
    &CXTPMarkupToggleButton::s_pMarkupType,
    &CXTPMarkupRenderTransform::s_pMarkupType,
    &CXTPMarkupTransform::s_pMarkupType,
    &CXTPMarkupRotateTransform::s_pMarkupType,
    &CXTPMarkupScaleTransform::s_pMarkupType,
    &CXTPMarkupSkewTransform::s_pMarkupType,
    &CXTPMarkupTranslateTransform::s_pMarkupType,
    &CXTPMarkupBrush::s_pMarkupType,
    &CXTPMarkupSolidColorBrush::s_pMarkupType,
    &CXTPMarkupLinearGradientBrush::s_pMarkupType,
    &CXTPMarkupGradientStop::s_pMarkupType,
    &CXTPMarkupGradientStops::s_pMarkupType,
    &CXTPMarkupBrushKey::s_pMarkupType,
    &CXTPMarkupPoint::s_pMarkupType,
    &CXTPMarkupPointCollection::s_pMarkupType,
    // Styles, resources and framework elements.
    &CXTPMarkupStyle::s_pMarkupType,
    &CXTPMarkupSetter::s_pMarkupType,
    &CXTPMarkupSetterCollection::s_pMarkupType,
    &CXTPMarkupTrigger::s_pMarkupType,
    &CXTPMarkupTriggerCollection::s_pMarkupType,
    &CXTPMarkupResourceDictionary::s_pMarkupType,
    &CXTPMarkupFrameworkElement::s_pMarkupType,
    &CXTPMarkupFrameworkContentElement::s_pMarkupType,
    // The builder's property elements, the text block and its runs.
    &CXTPMarkupObjectProperty::s_pMarkupType,
    &CXTPMarkupTextBlock::s_pMarkupType,
    &CXTPMarkupRun::s_pMarkupType,
    // Controls and panels, single-child elements and text elements.
    &CXTPMarkupControl::s_pMarkupType,
    &CXTPMarkupPanel::s_pMarkupType,
    &CXTPMarkupBorder::s_pMarkupType,
    &CXTPMarkupPage::s_pMarkupType,
    &CXTPMarkupWindowContainer::s_pMarkupType,
    &CXTPMarkupTextElement::s_pMarkupType,
    &CXTPMarkupInline::s_pMarkupType,
    &CXTPMarkupInlineCollection::s_pMarkupType,
    &CXTPMarkupSpan::s_pMarkupType,
    &CXTPMarkupBold::s_pMarkupType,
    &CXTPMarkupItalic::s_pMarkupType,
    &CXTPMarkupLineBreak::s_pMarkupType,
    &CXTPMarkupUnderline::s_pMarkupType,
    &CXTPMarkupHyperlink::s_pMarkupType,
    &CXTPMarkupInlineUIContainer::s_pMarkupType,
    // shapes: the shapes and their path geometry
    &CXTPMarkupShape::s_pMarkupType,
    &CXTPMarkupPath::s_pMarkupType,
    &CXTPMarkupPolygon::s_pMarkupType,
    &CXTPMarkupPolyline::s_pMarkupType,
    &CXTPMarkupLine::s_pMarkupType,
    &CXTPMarkupEllipse::s_pMarkupType,
    &CXTPMarkupRectangle::s_pMarkupType,
    &CXTPMarkupPathGeometry::s_pMarkupType,
    &CXTPMarkupPathGeometryFigures::s_pMarkupType,
    &CXTPMarkupPathData::s_pMarkupType,
    // ---- Active Scripting host: script blocks ----
    &CXTPMarkupDavScript::s_pMarkupType,
    &CXTPMarkupStackPanel::s_pMarkupType,
    &CXTPMarkupDockPanel::s_pMarkupType,
    &CXTPMarkupWrapPanel::s_pMarkupType,
    &CXTPMarkupUniformGrid::s_pMarkupType,
    &CXTPMarkupCanvas::s_pMarkupType,
    &CXTPMarkupGrid::s_pMarkupType,
    &CXTPMarkupGridLength::s_pMarkupType,
    &CXTPMarkupDefinitionBase::s_pMarkupType,
    &CXTPMarkupColumnDefinition::s_pMarkupType,
    &CXTPMarkupRowDefinition::s_pMarkupType,
    &CXTPMarkupDefinitionCollection::s_pMarkupType,
    &CXTPMarkupColumnDefinitionCollection::s_pMarkupType,
    &CXTPMarkupRowDefinitionCollection::s_pMarkupType,
    &CXTPMarkupContentControl::s_pMarkupType,
    &CXTPMarkupButton::s_pMarkupType,
    &CXTPMarkupCheckBox::s_pMarkupType,
    &CXTPMarkupRadioButton::s_pMarkupType,
    // gdiplus: begin (the transform tags create the GDI+ transforms)
    &CXTPMarkupGdiPlusRotateTransform::s_pMarkupType,
    &CXTPMarkupGdiPlusScaleTransform::s_pMarkupType,
    &CXTPMarkupGdiPlusSkewTransform::s_pMarkupType,
    &CXTPMarkupGdiPlusTranslateTransform::s_pMarkupType,
    // gdiplus: end
    // image: the image element
    &CXTPMarkupImage::s_pMarkupType,
    // The scroll viewer and its bars
    &CXTPMarkupScrollViewer::s_pMarkupType,
    &CXTPMarkupScrollBar::s_pMarkupType,
    &CXTPMarkupScrollBarGripper::s_pMarkupType,
};

} // namespace

// Despite its name this does no work at run time: it registers nothing and does not walk the
// table. Its use lies in being called, since a reference to it makes the linker take this object
// file, and the addresses in the table then pull in the object files that define the type
// pointers. Removing the last call from outside could therefore drop classes that are named
// nowhere else in the program. The result is also the bound for a loop over GetAt, which runs from
// 0 up to but not including it.
int CXTPMarkupRegisteredTypes::EnsureLinked()
{
    // The array's size in bytes divided by the size of one element gives the number of rows,
    // worked out by the compiler. With 96 rows of 4-byte pointers this is 384 / 4 = 96, and with
    // 8-byte pointers 768 / 8 = 96. It works because g_registeredTypes is a true array here; on a
    // pointer to the table the same expression would give 1.
    return static_cast<int>(sizeof(g_registeredTypes) / sizeof(g_registeredTypes[0]));
}

// Returns the type in the given row without adding a reference, so the caller must not release it.
// The index is just a position in the table: row 0 is CXTPMarkupObject and row 1 is
// CXTPMarkupType, and a row inserted in the middle shifts those after it, so an index should not
// be stored or used as an identity. Null has two meanings. The index may be out of range, or the
// class's static initialiser may not have run yet, since a static pointer is zero until then. Code
// that runs during static initialisation must allow for the second case.
CXTPMarkupType* CXTPMarkupRegisteredTypes::GetAt(int nIndex)
{
    // Both ends are checked before the table is read, so a negative index gives null just as one
    // past the end does. With 96 rows, 95 reaches the last one and 96 gives null. The star reads
    // the class's pointer now, so a type made since an earlier call is seen without any refresh of
    // the table.
    return nIndex >= 0 && nIndex < EnsureLinked() ? *g_registeredTypes[nIndex] : nullptr;
}
