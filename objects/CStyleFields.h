#pragma once
#include "platform/classlib/classlib.h"

#include <memory>

class CDrawObject;

// The field sets the style library moves between objects, by style tab:
// 0 colour and texture fill, 1 transparency, 2 bevel, 3 shadow and effect,
// 4 whole style, 5 lights. Used both to build a style's sample and to put
// a read style onto its targets.
class CStyleFields
{
public:
    enum { kColor = 0, kTransparency = 1, kBevel = 2, kEffect = 3, kStyle = 4, kLights = 5, kPaintStyle = 6 };

    // The fields of tabs 0 to 3 and 5 from source into target; nothing for
    // the other tabs.
    static void CopyTabFields(CDrawObject& target, const CDrawObject& source, int tab);
    // A style file's sample: the tab's fields (or, for tabs 4, 5 and any
    // other, a copy of the whole source) on a new object, its fill colour
    // set by tab, then shaped as the "AB" text sample or a 65 x 65 circle.
    static void BuildSample(CDrawObject& sample, const CDrawObject& source, int tab);
    // The source's own bitmap and its size, when it has one.
    static void CopyOwnImage(CDrawObject& target, const CDrawObject& source);
};

// The look a clicked style leaves for objects made later: fill, texture and
// bevel. Unset until a style is clicked with nothing selected.
class CStyleDefaults
{
public:
    CStyleDefaults();
    ~CStyleDefaults();
    CStyleDefaults(const CStyleDefaults&) = delete;
    CStyleDefaults& operator=(const CStyleDefaults&) = delete;

    void TakeFrom(const CDrawObject& source);
    void ApplyTo(CDrawObject& object) const;
    bool IsSet() const { return m_look != nullptr; }

private:
    // Holds the taken fields; the others keep a new object's defaults.
    std::unique_ptr<CDrawObject> m_look;
};
