/*
 * Moves groups of fields between drawable objects for the style library, leaving the choice of
 * fields to CObjectFields. A sample is made in a fixed order: fields, then fill colour, then
 * shape. The defaults holder uses a spare object as storage for a clicked look and later copies
 * the same fields out of it.
 */
#include "objects/CStyleFields.h"

#include "objects/CDrawObject.h"
#include "objects/CObjectFields.h"

void CStyleFields::CopyTabFields(CDrawObject& target, const CDrawObject& source, int tab)
{
    CObjectFields::CopyTab(target, source, tab);
}

void CStyleFields::BuildSample(CDrawObject& sample, const CDrawObject& source, int tab)
{
    switch (tab) {
    case kColor:
    case kTransparency:
    case kBevel:
    case kEffect:
        CopyTabFields(sample, source, tab);
        break;
    default:
        sample.CopyFrom(source);
        break;
    }
    // Set after the copy, so that the colour chosen here stands whatever the copy brought over.
    if (tab == kTransparency)
        sample.FillColor = RGB(0, 0, 0);
    else if (tab == kBevel)
        sample.FillColor = RGB(128, 128, 128);
    else if (tab == kEffect)
        sample.FillColor = RGB(224, 224, 224);
    else
        sample.FillColor = source.FillColor;
    if (source.IsTextPath())
        sample.MakeStyleSample();
    else
        sample.MakeCircle(CRect(0, 0, 65, 65));
}

void CStyleFields::CopyOwnImage(CDrawObject& target, const CDrawObject& source)
{
    if (!source.HasBitmap())
        return;
    target.Image = source.Image;
    target.BitmapWidth = source.BitmapWidth;
    target.BitmapHeight = source.BitmapHeight;
}

CStyleDefaults::CStyleDefaults() = default;

CStyleDefaults::~CStyleDefaults() = default;

void CStyleDefaults::TakeFrom(const CDrawObject& source)
{
    // The holding object is made once; a later call overwrites the same fields in it.
    if (m_look == nullptr)
        m_look = std::make_unique<CDrawObject>();
    CObjectFields::Copy(*m_look, source, ObjectField::kDefault);
}

void CStyleDefaults::ApplyTo(CDrawObject& object) const
{
    if (m_look != nullptr)
        CObjectFields::Copy(object, *m_look, ObjectField::kDefault);
}
