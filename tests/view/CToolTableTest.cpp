/*
 * Checks the table that gives each tool mode its handlers and traits, row by row over the whole
 * range of modes. Each test reads rows through CToolTable::Get and compares them with lists or
 * rules written here, in both directions, so a trait or step on the wrong tool fails just as a
 * missing one does. Inert decides whether a row does nothing at all.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/view/ToolModePrinter.h"
#include "view/CToolTable.h"

namespace {

// The loops below run up to this count, so SmoothPencil must stay the highest mode or later ones
// go unchecked.
const int kModeCount = static_cast<int>(ToolMode::SmoothPencil) + 1;

ToolMode Mode(int value)
{
    return static_cast<ToolMode>(value);
}

// Dereferences the family without a check, so even the row for an unknown value must have one.
bool Inert(const ToolRow& row)
{
    const ToolFamily& f = *row.family;
    return f.down == nullptr && f.move == nullptr && f.up == nullptr && f.doubleClick == nullptr &&
           f.rightDown == nullptr && row.cursor == kCursorDefault && row.chooseCursor == nullptr &&
           row.handles == nullptr && row.shape == nullptr && row.effect == nullptr && row.traits == 0;
}

} // namespace

TEST(CToolTableTest, EveryModeHasItsRowAndOtherValuesNone)
{
    for (int value = 0; value < kModeCount; ++value) {
        const ToolRow& row = CToolTable::Get(Mode(value));
        EXPECT_EQ(Mode(value), row.mode);
        ASSERT_NE(nullptr, row.family) << value;
        // Only the never-set mode and the liquify window leave the mouse alone.
        const bool quiet = Mode(value) == ToolMode::Locked || Mode(value) == ToolMode::Liquify;
        EXPECT_EQ(quiet, Inert(row)) << value;
    }
    for (int value : {-1, kModeCount, 99})
        EXPECT_TRUE(Inert(CToolTable::Get(Mode(value)))) << value;
}

TEST(CToolTableTest, TraitsBelongToTheirTools)
{
    using M = ToolMode;
    struct Case
    {
        ToolRow::Trait trait;
        std::set<ToolMode> modes;
    };
    // The sets may overlap: AddTorus is a gesture, drags a rectangle and has a frame.
    const Case cases[] = {
        {ToolRow::kGesture,
         {M::AddCurve, M::Pencil, M::AddArrowLine, M::AddTorus, M::AddRectFrame, M::AddPolyline, M::SmoothPencil}},
        {ToolRow::kDragsRectangle,
         {M::Zoom, M::AddRectangle, M::AddEllipse, M::AddRoundedRectangle, M::AddStar, M::ExportCrop, M::AddTorus,
          M::AddRectFrame, M::AddSparkle, M::AddLensFlare, M::AddPushBack}},
        {ToolRow::kOwnsRightButton, {M::Zoom, M::AddCurve, M::AddPolyline}},
        {ToolRow::kFrame, {M::AddTorus, M::AddRectFrame}},
    };
    for (const Case& c : cases)
        for (int value = 0; value < kModeCount; ++value)
            EXPECT_EQ(c.modes.count(Mode(value)) == 1, CToolTable::Get(Mode(value)).Has(c.trait))
                << value << " trait " << c.trait;
}

TEST(CToolTableTest, ShapeAndEffectStepsStayInTheirFamilies)
{
    const ToolFamily* shapes = CToolTable::Get(ToolMode::AddRectangle).family;
    const ToolFamily* effects = CToolTable::Get(ToolMode::Squeeze).family;
    for (int value = 0; value < kModeCount; ++value) {
        const ToolRow& row = CToolTable::Get(Mode(value));
        // The zoom tool draws the same rubber band as the shapes.
        const bool shape = row.family == shapes || Mode(value) == ToolMode::Zoom;
        EXPECT_EQ(shape, row.shape != nullptr) << value;
        // Compares the down handler, not the family pointer, so a separate family that shares the
        // effects' handler needs an effect step too.
        EXPECT_EQ(row.family->down == effects->down, row.effect != nullptr) << value;
    }
}
