// The properties pane's own pages: which items each page shows, how they
// load from an object and how they are written back.
#include "commands/CUniversalPropDlg.h"

#include <iterator>

#include "objects/CDrawObject.h"

namespace {

using ListEntry = CUniversalPropDlg::ListEntry;
using SlotDef = CUniversalPropDlg::SlotDef;
using PageDef = CUniversalPropDlg::PageDef;

constexpr int kSlider = CMultiControl::kindSlider;
constexpr int kCheck = CMultiControl::kindCheck;
constexpr int kHeader = CMultiControl::kindHeader;
constexpr int kColor = CMultiControl::kindColor;
constexpr int kList = CMultiControl::kindDropList;
constexpr int kNote = CMultiControl::kindNote;
constexpr int kButtons = CMultiControl::kindOptionsHorizontal;
constexpr int kOffOnLock = CMultiControl::kindOffOnLock;

// Lane marks (lane n - 2 of the control's lanes).
constexpr int kColorLane = 5;
// Subtracting 2 gives the index in kLanes: 5 is entry 3, the Color Lane, 6 is entry 4, the Opacity
// Lane, and 7 is entry 5, the Effect Lane.
constexpr int kOpacityLane = 6;
constexpr int kEffectLane = 7;

// The captions of entries 1 to 4 are also file names: StoreTransparency adds ".tmb" to them and
// EntryOfTexture compares against the same text. Rewording one changes what is written to objects
// and which stored names are recognised. The last entry stands for other names and has its text
// replaced on load.
const ListEntry kTransparencyEntries[] = {
    {L"Flat Transparency", -1}, {L"Linear", -1}, {L"Bilinear", -1}, {L"Radial", -1}, {L"Burst", -1}, {L"Custom", -1}};
// A row's position is the item number that the load and store functions use, so inserting or
// moving a row means changing both of them. Item 0 is the title, and item 1 is the list that
// Choice reads.
const SlotDef kTransparencySlots[] = {
    {kHeader, L"Transparency", 0.5, 0, 1, 0, nullptr, 0, FALSE},
    {kList, L"", 0, 0, 0, 0, kTransparencyEntries, static_cast<int>(std::size(kTransparencyEntries)), FALSE},
    {kSlider, L"Transparency", 0, 0, 255, 0, nullptr, 0, FALSE},
    {kCheck, L"Negative", 0, 0, 1, 0, nullptr, 0, FALSE},
};

// The position in this list is the BevelType value itself, stored and loaded without translation.
// Reordering entries or inserting one in the middle would change the bevel of existing objects.
const ListEntry kBevelEntries[] = {
    {L"No Bevel", -1},
    {L"Smooth", -1},
    {L"Flat", -1},
    {L"Framed", -1},
    {L"Rand Noise", -1},
    {L"Saucer", -1},
    {L"Frame", -1},
    {L"Outline", -1},
    {L"Bump", -1},
    {L"Feather", -1},
    {L"Smooth+Warp", -1},
    {L"Smooth HiLite", -1},
    {L"3D ball", -1},
    {L"Extrude", -1},
    {L"Extrude Bar", -1},
    {L"Motions", -1},
    {L"Backlight", -1},
    {L"Backlight Zoom", -1},
    {L"Backlight Outline", -1},
    {L"Backlight Blurrr", -1},
    {L"Linewash", -1},
    {L"Smooth H", -1},
    {L"Smooth V", -1},
};
const SlotDef kBevelSlots[] = {
    {kHeader, L"Bevel", 0.5, 0, 1, 0, nullptr, 0, FALSE},
    {kList, L"", 0, 0, 0, 0, kBevelEntries, static_cast<int>(std::size(kBevelEntries)), TRUE},
    {kSlider, L"Width", 0, 0, 30, 0, nullptr, 0, FALSE},
    {kSlider, L"Intensity", 0, 0, 100, 0, nullptr, 0, FALSE},
    {kSlider, L"Angle", 0, 0, 360, 0, nullptr, 0, FALSE},
};

// Must stay the index of the "<LENSES>" entry below: ten effects take 0 to 9, so it is 10. An
// effect added to the list moves it.
constexpr int kLensesEntry = 10;
// Entries 0 to 9 are DropType values as they stand; the last one is no effect but the way to the
// lens page.
const ListEntry kShadowEntries[] = {
    {L"No Effect", -1}, {L"Drop Shadow", -1},   {L"Sun Shadow", -1}, {L"Glow", -1},
    {L"Halo", -1},      {L"Inset", -1},         {L"Cutout", -1},     {L"Inset + Cutout", -1},
    {L"Knock Out", -1}, {L"Drop Gradient", -1}, {L"<LENSES>", -1},
};
const SlotDef kShadowSlots[] = {
    {kHeader, L"Shadows Effect", 0.5, 0, 1, 0, nullptr, 0, FALSE},
    {kList, L"", 0, 0, 0, 0, kShadowEntries, static_cast<int>(std::size(kShadowEntries)), FALSE},
    {kColor, L"Color", 0, 0, 0xFFFFFF, 0, nullptr, 0, FALSE},
    {kSlider, L"Width", 0, 0, 6, 0, nullptr, 0, FALSE},
    {kSlider, L"Intensity", 0, 0, 255, 0, nullptr, 0, FALSE},
    {kSlider, L"Offset", 0, 0, 25, 0, nullptr, 0, FALSE},
    {kSlider, L"Angle", 0, 0, 360, 0, nullptr, 0, FALSE},
};

// Works like the transparency list: captions 1 to 3 with ".tmb" added are texture names, and entry
// 4 takes the name of another texture.
const ListEntry kColorEntries[] = {
    {L"Flat Fill", -1}, {L"Linear Gradient", -1}, {L"Radial Gradient", -1}, {L"Burst Gradient", -1}, {L"Custom", -1}};
const SlotDef kColorSlots[] = {
    {kHeader, L"Color/Gradient", 0.5, 0, 1, 0, nullptr, 0, FALSE},
    {kList, L"", 0, 0, 0, 0, kColorEntries, static_cast<int>(std::size(kColorEntries)), FALSE},
    {kColor, L"F Color", 0, 0, 0xFFFFFF, 0, nullptr, 0, FALSE},
    {kColor, L"B Color", 0, 0, 0xFFFFFF, 0, nullptr, 0, FALSE},
    {kSlider, L"Color Fill", 0, 0, 255, 0, nullptr, 0, FALSE},
    {kSlider, L"Gradient Angle", 0, 0, 360, 0, nullptr, 0, FALSE},
};

// The position is the MixingMode value, so the order is part of the stored data.
const ListEntry kBlendingEntries[] = {
    {L"Normal", -1},    {L"Multiply", -1}, {L"Difference", -1}, {L"Screen", -1},     {L"Overlay", -1},
    {L"Darken", -1},    {L"Lighten", -1},  {L"Hard Light", -1}, {L"Soft Light", -1}, {L"If Lighter", -1},
    {L"If Darker", -1}, {L"Negative", -1}, {L"Tint", -1},       {L"Colorize", -1},
};
// Item 3 is a second title with a lane mark of its own; it carries no object value, which is why
// loading and storing go from item 2 to item 4.
const SlotDef kBlendingSlots[] = {
    {kHeader, L"Blending Mode", 0.5, 0, 1, 0, nullptr, 0, FALSE},
    {kList, L"", 0, 0, 0, 0, kBlendingEntries, static_cast<int>(std::size(kBlendingEntries)), TRUE},
    {kSlider, L"Global Opacity", 0, 0, 255, 0, nullptr, 0, FALSE},
    {kHeader, L"Polynome/Text", 0.5, 0, 1, kOpacityLane, nullptr, 0, FALSE},
    {kSlider, L"Completion %", 0, 0, 100, 0, nullptr, 0, FALSE},
};

// Must stay the index of "<SHADOWS>", which follows twelve entries numbered 0 to 11.
constexpr int kShadowsEntry = 12;
// Here the key, not the position, is the DropType value: "Magnifying Glass" is entry 1 but type
// 11, and "Sparkle" is entry 10 and type 10. Entries can therefore be reordered as long as each
// keeps its key and kShadowsEntry follows the last one.
const ListEntry kLensEntries[] = {
    {L"No Lens", 0},       {L"Magnifying Glass", 11}, {L"Concave Glass", 12}, {L"Upside Down Lens", 13},
    {L"Ripple Glass", 14}, {L"Fish Eye Lens", 15},    {L"Glass Sphere", 16},  {L"Thick Border", 17},
    {L"Thick Center", 18}, {L"RGB Defocus Lens", 19}, {L"Sparkle", 10},       {L"Lens Flare (Slow!)", 20},
    {L"<SHADOWS>", -1},
};
const SlotDef kLensSlots[] = {
    {kHeader, L"Lens Effect", 0.5, 0, 1, 0, nullptr, 0, FALSE},
    {kList, L"", 0, 0, 0, 0, kLensEntries, static_cast<int>(std::size(kLensEntries)), TRUE},
    {kNote, L"Lenses affect objects under them", 0, 0, 0, 0, nullptr, 0, FALSE},
};

// On the paint pages item 0 is the switch and item 1 the title, so there is no list in item 1 and
// Choice does not apply.
const SlotDef kPaintPenSlots[] = {
    {kOffOnLock, L"OFF|ON|Lock", 0, 0, 4, 0, nullptr, 0, FALSE},
    {kHeader, L"Paint Style Pen", 0.5, 0, 1, 0, nullptr, 0, FALSE},
    {kSlider, L"Pen Hardness", 0, 0, 1, 0, nullptr, 0, FALSE},
    {kSlider, L"Pen Thickness", 0, 0, 1, 0, nullptr, 0, FALSE},
    {kColor, L"Pen Color", 0, 0, 0xFFFFFF, 0, nullptr, 0, FALSE},
    {kButtons, L"Set|F Color|Darken F", 0, 0, 2, 0, nullptr, 0, FALSE},
};

// The position is stored directly as NPRFrameSkip, with 0 for no animation.
const ListEntry kShimmerEntries[] = {
    {L"No Edge Shimmer Animation", -1}, {L"Every Frame (Fast Flutter)", -1}, {L"1/2 Rate Fast Shimmer", -1},
    {L"1/3 Rate Medium Shimmer", -1},   {L"1/4 Rate Slower Shimmer", -1},    {L"1/5 Rate Slow Shimmer", -1},
};
const SlotDef kPaintFillSlots[] = {
    {kOffOnLock, L"OFF|ON|Lock", 0, 0, 4, 0, nullptr, 0, FALSE},
    {kHeader, L"Paint Style Fill", 0.5, 0, 1, 0, nullptr, 0, FALSE},
    {kSlider, L"Fill Color Thinning", 0, 0, 2, 0, nullptr, 0, FALSE},
    {kSlider, L"Random Uneven Edges", 0, 0, 100, 0, nullptr, 0, FALSE},
    {kList, L"", 0, 0, 0, 0, kShimmerEntries, static_cast<int>(std::size(kShimmerEntries)), TRUE},
    {kSlider, L"Fill Smear", 0, 0, 30, 0, nullptr, 0, FALSE},
};

int Whole(double value)
{
    return static_cast<int>(value);
}

// The list entry a texture file name stands for: the names paired with
// entries 1.. by their caption and the suffix; an empty name or the plain
// one shows entry 0, any other name the last (custom) entry.
int EntryOfTexture(const CString& name, LPCTSTR plainName, const ListEntry* entries, int namedCount)
{
    if (name.IsEmpty() || name == plainName)
        return 0;
    // With the transparency entries and a namedCount of 4, "Radial.tmb" gives 3 and an unlisted
    // "Leaf.tmb" gives 5. The entry table must therefore have a row right after the named ones.
    for (int i = 1; i <= namedCount; ++i) {
        if (name == CString(entries[i].caption) + L".tmb")
            return i;
    }
    return namedCount + 1;
}

} // namespace

const CUniversalPropDlg::PageDef* CUniversalPropDlg::StandardPages(int& nCount)
{
    // The table is static because SetPages keeps only the pointer. The slot counts are written by
    // hand and must match the slot tables: too large a number reads past the table, too small a
    // one hides its last items. Page 7 has no row, so FindPage returns null for it.
    static const PageDef kPages[] = {
        {pageTransparency, kTransparencySlots, 4, kOpacityLane, LoadTransparency, StoreTransparency, nullptr},
        {pageBevel, kBevelSlots, 5, kEffectLane, LoadBevel, StoreBevel, nullptr},
        {pageShadow, kShadowSlots, 7, kEffectLane, LoadShadow, StoreShadow, nullptr},
        {pageColor, kColorSlots, 6, kColorLane, LoadColor, StoreColor, UpdateColorStates},
        {pageBlending, kBlendingSlots, 5, kOpacityLane, LoadBlending, StoreBlending, nullptr},
        {pageLens, kLensSlots, 3, kEffectLane, LoadLens, StoreLens, nullptr},
        {pagePaintPen, kPaintPenSlots, 6, 0, LoadPaintPen, StorePaintPen, UpdatePaintPenStates},
        {pagePaintFill, kPaintFillSlots, 6, 0, LoadPaintFill, StorePaintFill, nullptr},
    };
    nCount = static_cast<int>(std::size(kPages));
    return kPages;
}

// Valid only on pages whose item 1 is the list; that is all of the standard pages except the two
// paint pages.
int CUniversalPropDlg::Choice() const
{
    return Whole(m_control.GetItemValue(1));
}

void CUniversalPropDlg::Repaint()
{
    // Values can be loaded before the control has a window; then there is nothing to redraw.
    if (m_control.GetSafeHwnd() != nullptr)
        m_control.Invalidate(FALSE);
}

// ---- transparency

void CUniversalPropDlg::LoadTransparency(CUniversalPropDlg& dlg, CDrawObject& object)
{
    CMultiControl& control = dlg.m_control;
    const int entry = EntryOfTexture(object.TranspType, L"Flat.tmb", kTransparencyEntries, 4);
    // The custom entry shows the object's own texture name, and StoreTransparency later reads the
    // name back from that text. Without this step the name would be lost on the next store.
    if (entry == 5)
        control.SetListItemText(1, 5, object.TranspType);
    control.SetItemValue(1, entry);
    control.SetItemValue(2, object.TransparencyValue);
    control.SetItemValue(3, object.TranspFlags);
}

void CUniversalPropDlg::StoreTransparency(CUniversalPropDlg& dlg, CDrawObject& object, int&)
{
    CMultiControl& control = dlg.m_control;
    const int choice = dlg.Choice();
    // Entry 0 is stored as an empty name, which EntryOfTexture maps back to 0 just as it does
    // "Flat.tmb". Entries 1 to 4 get the suffix, so "Linear" becomes "Linear.tmb"; the custom text
    // is already a full name.
    if (choice <= 0)
        object.TranspType.Empty();
    else if (choice <= 4)
        object.TranspType = control.GetListItemText(1, choice) + L".tmb";
    else
        object.TranspType = control.GetListItemText(1, choice);
    object.TransparencyValue = Whole(control.GetItemValue(2));
    object.TranspFlags = Whole(control.GetItemValue(3));
}

// ---- bevel

void CUniversalPropDlg::LoadBevel(CUniversalPropDlg& dlg, CDrawObject& object)
{
    CMultiControl& control = dlg.m_control;
    // The type doubles as the list position, so it goes into the list unchanged.
    control.SetItemValue(1, object.BevelType);
    control.SetItemValue(2, object.BevelWidth);
    control.SetItemValue(3, object.BevelIntensity);
    control.SetItemValue(4, object.BevelAngle);
}

void CUniversalPropDlg::StoreBevel(CUniversalPropDlg& dlg, CDrawObject& object, int&)
{
    CMultiControl& control = dlg.m_control;
    object.BevelType = Whole(control.GetItemValue(1));
    object.BevelWidth = Whole(control.GetItemValue(2));
    object.BevelIntensity = Whole(control.GetItemValue(3));
    object.BevelAngle = Whole(control.GetItemValue(4));
}

// ---- shadows effect

void CUniversalPropDlg::LoadShadow(CUniversalPropDlg& dlg, CDrawObject& object)
{
    CMultiControl& control = dlg.m_control;
    // A lens or a special effect is kept while the list leads to the lenses.
    if (object.DropType >= EFF_SPARKLE) {
        dlg.m_otherType = object.DropType;
        control.SetItemValue(1, kLensesEntry);
    } else {
        dlg.m_otherType = 0;
        control.SetItemValue(1, object.DropType);
    }
    // Read back after the list is set, so the first StoreShadow sees no new choice and keeps the
    // object's own colour, width and offset.
    dlg.m_lastChoice = dlg.Choice();
    control.SetItemValue(2, object.DropColor);
    control.SetItemValue(3, object.DropWidthExact);
    control.SetItemValue(4, object.DropIntensity);
    control.SetItemValue(5, object.DropOffset);
    control.SetItemValue(6, object.DropAngle);
}

void CUniversalPropDlg::StoreShadow(CUniversalPropDlg& dlg, CDrawObject& object, int& pageSwitch)
{
    CMultiControl& control = dlg.m_control;
    int choice = dlg.Choice();
    // Defaults are applied only when the list has moved since the last load or store. Otherwise a
    // change to a slider would be overwritten by them.
    if (choice != dlg.m_lastChoice) {
        // A newly chosen effect starts from its own look.
        dlg.m_lastChoice = choice;
        // The base look is black, width 2, offset 3, which "Drop Shadow" keeps. "Glow" and "Halo"
        // (3 and 4) turn red with width 3 and offset 0, "Inset" (5) white with the same sizes.
        // Intensity and angle stay as they are.
        COLORREF color = RGB(0, 0, 0);
        int width = 2;
        int offset = 3;
        if (choice == 3 || choice == 4) {
            color = RGB(255, 0, 0);
            width = 3;
            offset = 0;
        } else if (choice == 5) {
            color = RGB(255, 255, 255);
            width = 3;
            offset = 0;
        } else if (choice == 6 || choice == 7) {
            width = 3;
            offset = 0;
        }
        // The defaults go into the items, not the object, because the code further down reads the
        // items to fill the object.
        control.SetItemValue(2, color);
        control.SetItemValue(3, width);
        control.SetItemValue(5, offset);
        // Moving to "<LENSES>" stores no effect and asks the caller for the lens page.
        // m_lastChoice still holds entry 10, so a later store from this page takes the branch
        // below instead.
        if (choice == kLensesEntry) {
            pageSwitch = pageLens;
            choice = 0;
        }
        dlg.Repaint();
    }
    // Reached when the list already stood on "<LENSES>": the lens type saved by LoadShadow is
    // written back, so changing the width of such an object does not remove its lens.
    if (choice == kLensesEntry)
        choice = dlg.m_otherType;
    object.DropType = choice;
    object.DropColor = static_cast<COLORREF>(control.GetItemValue(2));
    object.DropWidthExact = control.GetItemValue(3);
    // The whole-number width follows the exact one, 2.5 giving 2, so the two fields must be
    // written together.
    object.DropWidth = Whole(object.DropWidthExact);
    object.DropIntensity = Whole(control.GetItemValue(4));
    object.DropOffset = Whole(control.GetItemValue(5));
    object.DropAngle = Whole(control.GetItemValue(6));
}

// ---- colour and gradient

void CUniversalPropDlg::LoadColor(CUniversalPropDlg& dlg, CDrawObject& object)
{
    CMultiControl& control = dlg.m_control;
    const int entry = EntryOfTexture(object.sTextureName, L"No Texture.bmp", kColorEntries, 3);
    // StoreColor takes a custom name from the list text, so the object's texture name has to be
    // put there first.
    if (entry == 4)
        control.SetListItemText(1, 4, object.sTextureName);
    control.SetItemValue(1, entry);
    // A frame-by-frame animation as texture is not chosen here.
    control.SetItemEnabled(1, object.FBF_ID == 0);
    control.SetItemValue(2, object.FillColor);
    control.SetItemValue(3, object.BackColor);
    control.SetItemValue(4, object.ColorFill);
    control.SetItemValue(5, object.GradientAngle);
}

void CUniversalPropDlg::StoreColor(CUniversalPropDlg& dlg, CDrawObject& object, int&)
{
    CMultiControl& control = dlg.m_control;
    const int choice = dlg.Choice();
    // Flat fill clears the name; "Linear Gradient" becomes "Linear Gradient.tmb"; the custom entry
    // already holds the whole file name.
    if (choice <= 0)
        object.sTextureName.Empty();
    else if (choice <= 3)
        object.sTextureName = control.GetListItemText(1, choice) + L".tmb";
    else
        object.sTextureName = control.GetListItemText(1, choice);
    object.FillColor = static_cast<COLORREF>(control.GetItemValue(2));
    object.BackColor = static_cast<COLORREF>(control.GetItemValue(3));
    object.ColorFill = Whole(control.GetItemValue(4));
    object.GradientAngle = Whole(control.GetItemValue(5));
}

// The fill slider works with any texture, the angle only with the linear gradient. Entry 0
// disables both, entry 1 enables both, and entries 2 to 4 enable just the fill slider.
BOOL CUniversalPropDlg::UpdateColorStates(CUniversalPropDlg& dlg)
{
    const int choice = dlg.Choice();
    dlg.m_control.SetItemEnabled(4, choice != 0);
    dlg.m_control.SetItemEnabled(5, choice == 1);
    dlg.Repaint();
    return TRUE;
}

// ---- blending mode

void CUniversalPropDlg::LoadBlending(CUniversalPropDlg& dlg, CDrawObject& object)
{
    CMultiControl& control = dlg.m_control;
    control.SetItemValue(1, object.MixingMode);
    control.SetItemValue(2, object.GlobalOpacity);
    // Completion is kept in tenths of a percent.
    control.SetItemValue(4, object.PathProgress / 10.0);
}

void CUniversalPropDlg::StoreBlending(CUniversalPropDlg& dlg, CDrawObject& object, int&)
{
    CMultiControl& control = dlg.m_control;
    object.MixingMode = Whole(control.GetItemValue(1));
    object.GlobalOpacity = Whole(control.GetItemValue(2));
    // Reverses the division in LoadBlending: 455 is shown as 45.5 and stored as 455 again.
    // Anything finer than a tenth is cut, so 45.57 also gives 455.
    object.PathProgress = Whole(control.GetItemValue(4) * 10);
}

// ---- lens effect

void CUniversalPropDlg::LoadLens(CUniversalPropDlg& dlg, CDrawObject& object)
{
    CMultiControl& control = dlg.m_control;
    // Type numbers do not follow the list order, so the entry is searched by its key. Types
    // outside the lens range skip the search and give -1, which leads to the shadow branch below
    // unless the type is NO_EFFECT.
    const int entry =
        object.DropType >= EFF_SPARKLE && object.DropType <= EFF_LENSFLARE ? control.FindItemData(object.DropType) : -1;
    if (object.DropType == NO_EFFECT) {
        dlg.m_otherType = 0;
        dlg.m_lastChoice = 0;
        control.SetItemValue(1, 0);
    } else if (entry >= 0) {
        dlg.m_otherType = 0;
        // Set together with the list, so that StoreLens takes the loaded entry as unchanged and
        // does not reset the picture and the effect values.
        dlg.m_lastChoice = entry;
        control.SetItemValue(1, entry);
    } else {
        // A shadow kept while the list leads to the shadows.
        dlg.m_otherType = object.DropType;
        dlg.m_lastChoice = kShadowsEntry;
        control.SetItemValue(1, kShadowsEntry);
    }
}

void CUniversalPropDlg::StoreLens(CUniversalPropDlg& dlg, CDrawObject& object, int& pageSwitch)
{
    CMultiControl& control = dlg.m_control;
    int choice = dlg.Choice();
    // As on the shadow page, the resets run only for a newly chosen entry; storing an unchanged
    // lens leaves its picture and values alone.
    if (choice != dlg.m_lastChoice) {
        dlg.m_lastChoice = choice;
        // The lens picture is rebuilt for the new kind; a bitmap's own
        // pixels are its content and stay.
        if (!object.IsBitmap()) {
            object.Image.MakeEmpty();
            object.BitmapWidth = 0;
            object.BitmapHeight = 0;
        }
        // This page has no items for these values, so they are written straight into the object.
        // Both width fields are set to keep them in step.
        object.DropOffset = 9;
        object.DropWidthExact = 2;
        object.DropWidth = 2;
        object.DropIntensity = 255;
        object.DropAngle = 45;
        // The first store after moving to "<SHADOWS>" continues as entry 0, "No Lens", whose key 0
        // clears the effect, and asks for the shadow page.
        if (choice == kShadowsEntry) {
            pageSwitch = pageShadow;
            choice = 0;
        }
        dlg.Repaint();
    }
    // The list already stood on "<SHADOWS>", so the shadow type saved by LoadLens goes back
    // unchanged.
    if (choice == kShadowsEntry) {
        object.DropType = dlg.m_otherType;
    } else {
        // The key gives the type: entry 11, "Lens Flare (Slow!)", is stored as 20. A negative key
        // means the entry has no type and is stored as 0.
        const int key = control.GetItemData(choice);
        object.DropType = key >= 0 ? key : 0;
    }
}

// ---- paint style pen and fill

void CUniversalPropDlg::LoadPaintPen(CUniversalPropDlg& dlg, CDrawObject& object)
{
    CMultiControl& control = dlg.m_control;
    // Item 1 is the title, so the object's values are in items 0 and 2 to 5; StorePaintPen uses
    // the same numbers.
    control.SetItemValue(0, object.NPR_Pen_on);
    control.SetItemValue(2, object.NPRPenStrength);
    control.SetItemValue(3, object.NPRPenSize);
    control.SetItemValue(4, object.NPRPenColor);
    control.SetItemValue(5, object.UseFColor);
}

void CUniversalPropDlg::StorePaintPen(CUniversalPropDlg& dlg, CDrawObject& object, int&)
{
    CMultiControl& control = dlg.m_control;
    object.NPR_Pen_on = Whole(control.GetItemValue(0));
    object.NPRPenStrength = static_cast<float>(control.GetItemValue(2));
    object.NPRPenSize = static_cast<float>(control.GetItemValue(3));
    object.NPRPenColor = Whole(control.GetItemValue(4));
    object.UseFColor = Whole(control.GetItemValue(5));
}

// Item 5 holds the position of the chosen button: 0 for "Set", 1 for "F Color", 2 for "Darken F".
// The last two disable the colour in item 4, whose value is still stored.
BOOL CUniversalPropDlg::UpdatePaintPenStates(CUniversalPropDlg& dlg)
{
    // Only "Set" takes a colour of its own.
    dlg.m_control.SetItemEnabled(4, Whole(dlg.m_control.GetItemValue(5)) == 0);
    dlg.Repaint();
    return TRUE;
}

void CUniversalPropDlg::LoadPaintFill(CUniversalPropDlg& dlg, CDrawObject& object)
{
    CMultiControl& control = dlg.m_control;
    control.SetItemValue(0, object.NPR_Fill_on);
    control.SetItemValue(2, object.NPRFillStrength);
    // One slider stands for two fields. When NPRShakeTexture is 0 it shows 0, whatever coefficient
    // the object still holds.
    control.SetItemValue(3, object.NPRShakeTexture != 0 ? object.NPRShakeCoef : 0);
    control.SetItemValue(4, object.NPRFrameSkip);
    control.SetItemValue(5, object.NPRBlurTexture);
}

void CUniversalPropDlg::StorePaintFill(CUniversalPropDlg& dlg, CDrawObject& object, int&)
{
    CMultiControl& control = dlg.m_control;
    object.NPR_Fill_on = Whole(control.GetItemValue(0));
    object.NPRFillStrength = static_cast<float>(control.GetItemValue(2));
    object.NPRShakeCoef = Whole(control.GetItemValue(3));
    // The flag is derived from the slider: 40 stores coefficient 40 and flag 1, while 0 stores 0
    // in both and so turns the uneven edges off.
    object.NPRShakeTexture = control.GetItemValue(3) > 0 ? 1 : 0;
    object.NPRFrameSkip = Whole(control.GetItemValue(4));
    object.NPRBlurTexture = Whole(control.GetItemValue(5));
}
