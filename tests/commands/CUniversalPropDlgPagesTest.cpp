/*
 * Checks the dialog's own property pages by carrying CDrawObject fields into control items and
 * back again. ShowObject picks a page and loads it from an object, the tests then change items
 * through the control, and StoreItems or ApplyChangedItems writes the result to an object.
 * StoreItems writes the page's fields into whatever object it is given, while ApplyChangedItems
 * writes what differs from the values loaded last. Both therefore rest on the state the latest
 * ShowObject left in the dialog. Both also report a page to switch to, with 0 for none, and the
 * current page.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "commands/CUniversalPropDlg.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CWnd.h"

namespace {

using Dlg = CUniversalPropDlg;

// The program's pages on a shown dialog of 300 x 400.
class UniversalPropPagesTest : public ::testing::Test
{
protected:
    // The host window has to exist before the dialog, which is created as its child. The dialog
    // gets its size before it is shown, and no page is chosen here, so a test starts with its own
    // ShowObject call.
    UniversalPropPagesTest()
    {
        window.CreateEx(0, nullptr, L"Properties host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 320, 440),
                        nullptr, 0);
        dlg.Create(&window);
        dlg.MoveWindow(0, 0, 300, 400);
        dlg.ShowWindow(SW_SHOW);
    }
    ~UniversalPropPagesTest() override
    {
        // The child goes before its host. Destroying the host first would take the dialog's window
        // down with it, and the explicit call would then come too late.
        dlg.DestroyWindow();
        window.DestroyWindow();
    }

    CMultiControl& Control() { return dlg.GetControl(); }
    double Item(int index) { return Control().GetItemValue(index); }
    // Sets an item as the user would and writes the page into the object.
    int Store(CDrawObject& object, int index, double value)
    {
        // Setting the value only changes the control. The object sees it when StoreItems runs, and
        // that call writes the page's other items too, so a test can also learn whether untouched
        // fields survive.
        Control().SetItemValue(index, value);
        // Both results start at -1, which is neither a page number nor the 0 that means no switch,
        // so a result left unwritten shows up in the comparisons.
        int pageSwitch = -1;
        int page = -1;
        EXPECT_TRUE(dlg.StoreItems(object, pageSwitch, page));
        EXPECT_EQ(dlg.GetCurrentPage(), page);
        return pageSwitch;
    }
    // Counterpart of Store for several objects: the test sets the items itself first and can then
    // call this once per object, since the changes stay pending in the dialog between calls.
    int ApplyChanged(CDrawObject& object)
    {
        int pageSwitch = -1;
        int page = -1;
        EXPECT_TRUE(dlg.ApplyChangedItems(object, pageSwitch, page));
        return pageSwitch;
    }

    CWnd window;
    Dlg dlg;
};

} // namespace

// Walks through pages 1 to 6, 8 and 9 and compares item count, captions, lanes and kinds. Page 7
// is left out because it has no items of its own and keeps those of the page before it.
TEST_F(UniversalPropPagesTest, EachPageBuildsItsItems)
{
    // One row per page: page number, item count, text and lane of item 0, then the index and
    // entries of the list item. A list keeps its entries as one text joined by bars, so a changed
    // order of entries fails here as well; the order matters because an item's value is the
    // entry's index.
    const struct
    {
        int page;
        int count;
        const wchar_t* first;
        int firstLane;
        int listItem;
        const wchar_t* list;
        // Sized for the longest page, page 3 with seven items. Shorter rows leave zeros at the
        // end, and 0 is also a kind in use, so only the first count elements may be compared.
        int kinds[7];
    } pages[] = {
        {1, 4, L"Transparency", 6, 1, L"Flat Transparency|Linear|Bilinear|Radial|Burst|Custom", {2, 8, 0, 1}},
        {2,
         5,
         L"Bevel",
         7,
         1,
         L"No Bevel|Smooth|Flat|Framed|Rand Noise|Saucer|Frame|Outline|Bump|Feather|Smooth+Warp|Smooth HiLite|3D "
         L"ball|Extrude|Extrude Bar|Motions|Backlight|Backlight Zoom|Backlight Outline|Backlight "
         L"Blurrr|Linewash|Smooth H|Smooth V",
         {2, 8, 0, 0, 0}},
        {3,
         7,
         L"Shadows Effect",
         7,
         1,
         L"No Effect|Drop Shadow|Sun Shadow|Glow|Halo|Inset|Cutout|Inset + Cutout|Knock Out|Drop Gradient|<LENSES>",
         {2, 8, 4, 0, 0, 0, 0}},
        {4,
         6,
         L"Color/Gradient",
         5,
         1,
         L"Flat Fill|Linear Gradient|Radial Gradient|Burst Gradient|Custom",
         {2, 8, 4, 4, 0, 0}},
        {5,
         5,
         L"Blending Mode",
         6,
         1,
         L"Normal|Multiply|Difference|Screen|Overlay|Darken|Lighten|Hard Light|Soft Light|If Lighter|If "
         L"Darker|Negative|Tint|Colorize",
         {2, 8, 0, 2, 0}},
        {6,
         3,
         L"Lens Effect",
         7,
         1,
         L"No Lens|Magnifying Glass|Concave Glass|Upside Down Lens|Ripple Glass|Fish Eye Lens|Glass Sphere|Thick "
         L"Border|Thick Center|RGB Defocus Lens|Sparkle|Lens Flare (Slow!)|<SHADOWS>",
         {2, 8, 10}},
        {8, 6, L"OFF|ON|Lock", 0, 5, L"Set|F Color|Darken F", {27, 2, 0, 0, 4, 24}},
        {9,
         6,
         L"OFF|ON|Lock",
         0,
         4,
         L"No Edge Shimmer Animation|Every Frame (Fast Flutter)|1/2 Rate Fast Shimmer|1/3 Rate Medium Shimmer|1/4 "
         L"Rate Slower Shimmer|1/5 Rate Slow Shimmer",
         {27, 2, 0, 0, 8, 0}},
    };
    CDrawObject object;
    for (const auto& page : pages) {
        dlg.ShowObject(&object, page.page);
        EXPECT_EQ(page.count, Control().GetDefinedCount()) << page.page;
        EXPECT_EQ(CString(page.first), Control().GetItemText(0)) << page.page;
        EXPECT_EQ(page.firstLane, Control().GetItemLane(0)) << page.page;
        EXPECT_EQ(CString(page.list), Control().GetItemText(page.listItem)) << page.page;
        for (int i = 0; i < page.count; ++i)
            EXPECT_EQ(page.kinds[i], Control().GetItemKind(i)) << page.page << " item " << i;
    }
    // The blending page's second header carries the opacity lane; the lens
    // page keys its entries by effect number.
    dlg.ShowObject(&object, 5);
    EXPECT_EQ(CString(L"Polynome/Text"), Control().GetItemText(3));
    EXPECT_EQ(6, Control().GetItemLane(3));
    EXPECT_EQ(100.0, Control().GetItemMaximum(4));
    dlg.ShowObject(&object, 6);
    // The index here is the list entry, not the item. Entries 1 to 9 stand for effects 11 to 19,
    // but entry 10 (Sparkle) is effect 10 and entry 11 (Lens Flare) is effect 20, so adding 10 to
    // the index would be wrong for both. The last entry, which leads to the shadows, has the key
    // -1.
    const int keys[] = {0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 10, 20, -1};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(keys[i], Control().GetItemData(i)) << i;
}

// Round trip for each page with items: fill a source object, load it, compare the items, then
// store into a second object and compare the fields. Using a second object proves that the values
// travelled through the items and were not simply left in place.
TEST_F(UniversalPropPagesTest, PagesLoadAndStoreTheirFields)
{
    struct Case
    {
        int page;
        std::function<void(CDrawObject&)> fill;
        std::vector<double> items; // items 0.. as loaded; x for not looked at
        std::function<void(const CDrawObject&)> check;
    };
    // Works as a marker because no item compared below has the value -1. A case that needs a real
    // -1 would be skipped silently and would call for another marker.
    const double x = -1; // item not looked at
    const Case cases[] = {
        {1,
         [](CDrawObject& o) {
             // The list holds an index while the object holds a file name: Radial is entry 3 after
             // Flat, Linear and Bilinear, so the item reads 3 and storing turns it back into the
             // same name.
             o.TranspType = L"Radial.tmb";
             o.TransparencyValue = 120;
             o.TranspFlags = 1;
         },
         {x, 3, 120, 1},
         [](const CDrawObject& o) {
             EXPECT_EQ(CString(L"Radial.tmb"), o.TranspType);
             EXPECT_EQ(120, o.TransparencyValue);
             EXPECT_EQ(1, o.TranspFlags);
         }},
        {2,
         [](CDrawObject& o) {
             o.BevelType = 12;
             o.BevelWidth = 7;
             o.BevelIntensity = 55;
             o.BevelAngle = 270;
         },
         {x, 12, 7, 55, 270},
         [](const CDrawObject& o) {
             EXPECT_EQ(12, o.BevelType);
             EXPECT_EQ(7, o.BevelWidth);
             EXPECT_EQ(55, o.BevelIntensity);
             EXPECT_EQ(270, o.BevelAngle);
         }},
        {3,
         [](CDrawObject& o) {
             o.DropType = 2;
             o.DropColor = RGB(1, 2, 3);
             // The width lives in two fields. The item shows the exact one, 4.5, and storing must
             // fill both: 4.5 here and the whole number 4 in DropWidth.
             o.DropWidthExact = 4.5;
             o.DropWidth = 4;
             o.DropIntensity = 200;
             o.DropOffset = 11;
             o.DropAngle = 90;
         },
         {x, 2, RGB(1, 2, 3), 4.5, 200, 11, 90},
         [](const CDrawObject& o) {
             EXPECT_EQ(2, o.DropType);
             EXPECT_EQ(RGB(1, 2, 3), o.DropColor);
             EXPECT_EQ(4.5, o.DropWidthExact);
             EXPECT_EQ(4, o.DropWidth);
             EXPECT_EQ(200, o.DropIntensity);
             EXPECT_EQ(11, o.DropOffset);
             EXPECT_EQ(90, o.DropAngle);
         }},
        {4,
         [](CDrawObject& o) {
             o.sTextureName = L"Burst Gradient.tmb";
             o.FillColor = RGB(10, 20, 30);
             o.BackColor = RGB(40, 50, 60);
             o.ColorFill = 77;
             o.GradientAngle = 45;
         },
         {x, 3, RGB(10, 20, 30), RGB(40, 50, 60), 77, 45},
         [](const CDrawObject& o) {
             EXPECT_EQ(CString(L"Burst Gradient.tmb"), o.sTextureName);
             EXPECT_EQ(RGB(10, 20, 30), o.FillColor);
             EXPECT_EQ(RGB(40, 50, 60), o.BackColor);
             EXPECT_EQ(77, o.ColorFill);
             EXPECT_EQ(45, o.GradientAngle);
         }},
        {5,
         [](CDrawObject& o) {
             o.MixingMode = 9;
             o.GlobalOpacity = 33;
             // The item shows tenths of the field, so 370 loads as 37 and is stored as 370 again.
             // A field value that is no multiple of ten would not suit this exact comparison.
             o.PathProgress = 370;
         },
         {x, 9, 33, x, 37},
         [](const CDrawObject& o) {
             EXPECT_EQ(9, o.MixingMode);
             EXPECT_EQ(33, o.GlobalOpacity);
             EXPECT_EQ(370, o.PathProgress);
         }},
        {6, [](CDrawObject& o) { o.DropType = 10; }, {x, 10}, [](const CDrawObject& o) { EXPECT_EQ(10, o.DropType); }},
        {8,
         [](CDrawObject& o) {
             o.NPR_Pen_on = 3;
             // Halves and quarters are exact in both float and double, so the float fields can be
             // compared with the double items without a tolerance. A value such as 0.1 would
             // differ after widening.
             o.NPRPenStrength = 0.5f;
             o.NPRPenSize = 0.25f;
             o.NPRPenColor = RGB(9, 8, 7);
             o.UseFColor = 2;
         },
         {3, x, 0.5, 0.25, RGB(9, 8, 7), 2},
         [](const CDrawObject& o) {
             EXPECT_EQ(3, o.NPR_Pen_on);
             EXPECT_EQ(0.5f, o.NPRPenStrength);
             EXPECT_EQ(0.25f, o.NPRPenSize);
             EXPECT_EQ(RGB(9, 8, 7), static_cast<COLORREF>(o.NPRPenColor));
             EXPECT_EQ(2, o.UseFColor);
         }},
        {9,
         [](CDrawObject& o) {
             o.NPR_Fill_on = 1;
             o.NPRFillStrength = 1.5f;
             // The switch and the amount share item 3. With the switch on, the item shows the
             // amount of 60, and storing 60 into a fresh object must set the switch as well.
             o.NPRShakeTexture = 1;
             o.NPRShakeCoef = 60;
             o.NPRFrameSkip = 3;
             o.NPRBlurTexture = 12;
         },
         {1, x, 1.5, 60, 3, 12},
         [](const CDrawObject& o) {
             EXPECT_EQ(1, o.NPR_Fill_on);
             EXPECT_EQ(1.5f, o.NPRFillStrength);
             EXPECT_EQ(1, o.NPRShakeTexture);
             EXPECT_EQ(60, o.NPRShakeCoef);
             EXPECT_EQ(3, o.NPRFrameSkip);
             EXPECT_EQ(12, o.NPRBlurTexture);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        CDrawObject source;
        c.fill(source);
        dlg.ShowObject(&source, c.page);
        for (size_t i = 0; i < c.items.size(); ++i) {
            if (c.items[i] != x) {
                EXPECT_EQ(c.items[i], Item(static_cast<int>(i))) << "item " << i;
            }
        }
        // Stored into a fresh object, the page gives back what it showed.
        CDrawObject target;
        // The fresh target has default fields, so a choice that is merely loaded and stored, such
        // as shadow type 2, must neither ask for another page nor replace the loaded numbers with
        // the defaults of a new effect.
        int pageSwitch = -1;
        int page = -1;
        EXPECT_TRUE(dlg.StoreItems(target, pageSwitch, page));
        EXPECT_EQ(0, pageSwitch);
        EXPECT_EQ(c.page, page);
        c.check(target);
    }
}

// Covers the translation between texture file names and list entries on pages 1 and 4, including
// names that the list does not know.
TEST_F(UniversalPropPagesTest, TextureNamesAndTheirEntries)
{
    CDrawObject object;
    object.TranspType = L"Linear.tmb";
    dlg.ShowObject(&object, 1);
    EXPECT_EQ(1.0, Item(1));
    EXPECT_EQ(CString(L"Linear"), Control().GetListItemText(1, 1));
    // Two spellings mean flat: the file name and an empty string. Both load as entry 0, but
    // storing entry 0 writes the empty string, as checked further down.
    for (const wchar_t* plain : {L"Flat.tmb", L""}) {
        object.TranspType = plain;
        dlg.ShowObject(&object, 1);
        EXPECT_EQ(0.0, Item(1)) << plain;
    }
    // A name outside the list captions entry 5 and is written back unchanged.
    object.TranspType = L"Stripes 7.png";
    dlg.ShowObject(&object, 1);
    EXPECT_EQ(5.0, Item(1));
    EXPECT_EQ(CString(L"Stripes 7.png"), Control().GetListItemText(1, 5));
    // Only the value in item 2 changes, yet the store also writes the name from item 1. Entry 5
    // therefore has to give back the foreign name, not its own caption Custom.
    Store(object, 2, 99);
    EXPECT_EQ(CString(L"Stripes 7.png"), object.TranspType);
    EXPECT_EQ(99, object.TransparencyValue);
    Store(object, 1, 0);
    EXPECT_EQ(CString(), object.TranspType);

    // Colour page: gradients by name, a flat fill empty, a foreign texture
    // as the custom entry, the list dimmed under a frame-by-frame texture.
    object.sTextureName = L"No Texture.bmp";
    object.FBF_ID = 0;
    dlg.ShowObject(&object, 4);
    // The placeholder name counts as a flat fill and not as a foreign texture, so the item shows
    // entry 0 instead of the custom entry 4.
    EXPECT_EQ(0.0, Item(1));
    EXPECT_TRUE(Control().GetItemEnabled(1));
    Store(object, 1, 2);
    EXPECT_EQ(CString(L"Radial Gradient.tmb"), object.sTextureName);
    Store(object, 1, 0);
    EXPECT_EQ(CString(), object.sTextureName);
    object.sTextureName = L"Marble.jpg";
    // A nonzero id dims the list, although the entry and its caption still follow the texture
    // name. The store below shows that a dimmed list does not lose the name.
    object.FBF_ID = 4;
    dlg.ShowObject(&object, 4);
    EXPECT_EQ(4.0, Item(1));
    EXPECT_EQ(CString(L"Marble.jpg"), Control().GetListItemText(1, 4));
    EXPECT_FALSE(Control().GetItemEnabled(1));
    Store(object, 4, 10);
    EXPECT_EQ(CString(L"Marble.jpg"), object.sTextureName);
}

// Item states depend on the value in the control, not on the object's field, so they can follow a
// choice that has not been stored yet.
TEST_F(UniversalPropPagesTest, ItemStatesFollowTheChoices)
{
    CDrawObject object;
    dlg.ShowObject(&object, 4);
    const struct
    {
        int choice;
        bool fill;
        // The angle belongs to the linear gradient alone, whereas the fill amount applies to the
        // radial and custom entries too. Choice 0, the flat fill, turns both off.
        bool angle;
    } fills[] = {{0, false, false}, {1, true, true}, {2, true, false}, {4, true, false}};
    for (const auto& f : fills) {
        Control().SetItemValue(1, f.choice);
        EXPECT_TRUE(dlg.UpdateItemStates());
        EXPECT_EQ(f.fill, Control().GetItemEnabled(4) != FALSE) << f.choice;
        EXPECT_EQ(f.angle, Control().GetItemEnabled(5) != FALSE) << f.choice;
    }
    object.UseFColor = 1;
    dlg.ShowObject(&object, 8);
    // No UpdateItemStates call stands between, so loading a page has to apply the states by
    // itself. Item 4, the pen colour, is off while item 5 selects a mode other than 0.
    EXPECT_FALSE(Control().GetItemEnabled(4));
    Control().SetItemValue(5, 0);
    dlg.UpdateItemStates();
    EXPECT_TRUE(Control().GetItemEnabled(4));
    dlg.ShowObject(&object, 2);
    // The bevel page has no states that follow a choice, and the result tells the caller so. Pages
    // 4 and 8 are the ones tested with such states.
    EXPECT_FALSE(dlg.UpdateItemStates());
}

// Shadows and lenses share the field DropType but have a page each. The last entry of either list
// is a link: newly chosen, it clears the effect and reports the other page, but merely shown for a
// loaded effect it must change nothing.
TEST_F(UniversalPropPagesTest, ShadowAndLensPagesLeadToEachOther)
{
    // "<LENSES>" chosen: no effect, over to the lens page.
    CDrawObject object;
    object.DropType = 1;
    dlg.ShowObject(&object, 3);
    EXPECT_EQ(6, Store(object, 1, 10));
    EXPECT_EQ(0, object.DropType);
    // "<SHADOWS>" chosen: no effect, over to the shadow page.
    object.DropType = 15;
    dlg.ShowObject(&object, 6);
    // Effect 15 is found by its key: it belongs to entry 5, the fish eye lens.
    EXPECT_EQ(5.0, Item(1));
    EXPECT_EQ(3, Store(object, 1, 12));
    EXPECT_EQ(0, object.DropType);

    // A lens on the shadow page shows "<LENSES>" and a colour change keeps it.
    object.DropType = 15;
    dlg.ShowObject(&object, 3);
    EXPECT_EQ(10.0, Item(1));
    // The link entry is still selected during this store, but it was loaded and not chosen, so
    // there is no page switch and the lens stays. Clearing the effect whenever entry 10 is seen
    // would lose the lens on a mere colour change.
    EXPECT_EQ(0, Store(object, 2, RGB(0, 0, 255)));
    EXPECT_EQ(15, object.DropType);
    EXPECT_EQ(RGB(0, 0, 255), object.DropColor);

    // An effect of neither list shows the other page's entry on both.
    object.DropType = 40;
    dlg.ShowObject(&object, 3);
    EXPECT_EQ(10.0, Item(1));
    dlg.ShowObject(&object, 6);
    EXPECT_EQ(12.0, Item(1));
    // Setting the entry that was already shown counts as no choice. The result is 0 and the
    // unknown effect 40 survives.
    EXPECT_EQ(0, Store(object, 1, 12));
    EXPECT_EQ(40, object.DropType);
}

// Choosing a different effect replaces colour, width and offset with that effect's starting
// values. Storing the same effect again must not, or each later edit would be undone.
TEST_F(UniversalPropPagesTest, ANewShadowOrLensStartsFromItsDefaults)
{
    const struct
    {
        int choice;
        COLORREF color;
        double width;
        int offset;
    } shadows[] = {{1, RGB(0, 0, 0), 2, 3},       {3, RGB(255, 0, 0), 3, 0}, {4, RGB(255, 0, 0), 3, 0},
                   {5, RGB(255, 255, 255), 3, 0}, {6, RGB(0, 0, 0), 3, 0},   {7, RGB(0, 0, 0), 3, 0},
                   {9, RGB(0, 0, 0), 2, 3}};
    for (const auto& s : shadows) {
        CDrawObject object;
        // The three starting values differ from those in the table, so a default that is not
        // applied cannot pass unnoticed.
        object.DropColor = RGB(7, 7, 7);
        object.DropWidthExact = 5.5;
        object.DropOffset = 20;
        dlg.ShowObject(&object, 3);
        Store(object, 1, s.choice);
        EXPECT_EQ(s.choice, object.DropType);
        EXPECT_EQ(s.color, object.DropColor) << s.choice;
        EXPECT_EQ(s.width, object.DropWidthExact) << s.choice;
        EXPECT_EQ(static_cast<int>(s.width), object.DropWidth) << s.choice;
        EXPECT_EQ(s.offset, object.DropOffset) << s.choice;
        // The same choice again keeps what the user set since.
        Store(object, 5, 17);
        EXPECT_EQ(17, object.DropOffset) << s.choice;
    }

    // A lens chosen on a path: the lens picture goes, the lens numbers start.
    CDrawObject lens;
    // The picture and its two size fields have to be dropped together. A size of 4 left beside an
    // empty image would describe a bitmap that is gone.
    lens.Image.Create(4, 4);
    lens.BitmapWidth = 4;
    lens.BitmapHeight = 4;
    dlg.ShowObject(&lens, 6);
    Store(lens, 1, 5);
    EXPECT_EQ(15, lens.DropType);
    EXPECT_TRUE(lens.HasBitmap() == FALSE);
    EXPECT_EQ(0, lens.BitmapWidth);
    EXPECT_EQ(9, lens.DropOffset);
    EXPECT_EQ(2.0, lens.DropWidthExact);
    EXPECT_EQ(255, lens.DropIntensity);
    EXPECT_EQ(45, lens.DropAngle);
}

TEST_F(UniversalPropPagesTest, UnevenEdgesSetTheShakeAndCompletionIsTenths)
{
    CDrawObject object;
    object.NPRShakeTexture = 0;
    object.NPRShakeCoef = 80;
    dlg.ShowObject(&object, 9);
    // The stored amount is 80, but the item reads 0 because the switch is off. Loading must look
    // at both fields; the amount alone would show an effect that is not active.
    EXPECT_EQ(0.0, Item(3));
    Store(object, 3, 25);
    EXPECT_EQ(1, object.NPRShakeTexture);
    EXPECT_EQ(25, object.NPRShakeCoef);
    Store(object, 3, 0);
    EXPECT_EQ(0, object.NPRShakeTexture);

    dlg.ShowObject(&object, 5);
    Store(object, 4, 37);
    EXPECT_EQ(370, object.PathProgress);
}

// ShowObject takes a snapshot of one object, and ApplyChangedItems compares the items with it.
// Several objects can so share one edit while keeping the fields in which they differ.
TEST_F(UniversalPropPagesTest, SeveralObjectsTakeOnlyTheChangedFields)
{
    CDrawObject shown;
    shown.MixingMode = 1;
    shown.GlobalOpacity = 255;
    CDrawObject a;
    a.MixingMode = 3;
    a.GlobalOpacity = 10;
    CDrawObject b;
    b.MixingMode = 8;
    b.GlobalOpacity = 20;
    dlg.ShowObject(&shown, 5);
    // Only the opacity leaves the snapshot, 255 to 128. The mixing modes 3 and 8 differ from the
    // shown 1, yet they stay, because the comparison is with the snapshot and not with the target.
    Control().SetItemValue(2, 128);
    EXPECT_EQ(0, ApplyChanged(a));
    EXPECT_EQ(0, ApplyChanged(b));
    EXPECT_EQ(3, a.MixingMode);
    EXPECT_EQ(8, b.MixingMode);
    EXPECT_EQ(128, a.GlobalOpacity);
    EXPECT_EQ(128, b.GlobalOpacity);
    // A later change carries the earlier one again.
    Control().SetItemValue(1, 6);
    ApplyChanged(a);
    EXPECT_EQ(6, a.MixingMode);
    EXPECT_EQ(128, a.GlobalOpacity);

    // A new lens: its defaults reach the first object written; the others
    // take only what differs from the snapshot.
    CDrawObject lensShown;
    CDrawObject first;
    first.DropOffset = 1;
    CDrawObject second;
    second.DropOffset = 2;
    dlg.ShowObject(&lensShown, 6);
    Control().SetItemValue(1, 1);
    // The order of the two calls matters. Both objects get effect 11, but only the first has its
    // offset replaced by the default 9; the second keeps its 2.
    ApplyChanged(first);
    ApplyChanged(second);
    EXPECT_EQ(11, first.DropType);
    EXPECT_EQ(11, second.DropType);
    EXPECT_EQ(9, first.DropOffset);
    EXPECT_EQ(2, second.DropOffset);

    // CopyPaneFields carries the pane fields and nothing from no source.
    CDrawObject copy;
    Dlg::CopyPaneFields(&copy, &a);
    EXPECT_EQ(6, copy.MixingMode);
    EXPECT_EQ(128, copy.GlobalOpacity);
    // A null source is allowed and leaves the target as it was.
    Dlg::CopyPaneFields(&copy, nullptr);
    EXPECT_EQ(6, copy.MixingMode);
}

TEST_F(UniversalPropPagesTest, PageSevenKeepsTheItemsAndWritesNothing)
{
    CDrawObject object;
    object.GlobalOpacity = 90;
    dlg.ShowObject(&object, 5);
    // Changed after loading, so that 90 in the item and 10 in the object can be told apart: a
    // reload on page 7 would show 10, and a store would write 90.
    object.GlobalOpacity = 10;
    dlg.ShowObject(&object, 7);
    EXPECT_EQ(7, dlg.GetCurrentPage());
    EXPECT_EQ(CString(L"Blending Mode"), Control().GetItemText(0));
    EXPECT_EQ(90.0, Item(2));
    int pageSwitch = -1;
    int page = -1;
    EXPECT_FALSE(dlg.StoreItems(object, pageSwitch, page));
    EXPECT_FALSE(dlg.ApplyChangedItems(object, pageSwitch, page));
    EXPECT_EQ(10, object.GlobalOpacity);
    // The current page is reported even when the call returns false, so a caller may read it
    // without checking the result.
    EXPECT_EQ(7, page);
}
