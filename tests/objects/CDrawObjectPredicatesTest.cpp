/*
 * Asks CDrawObject its simple questions after setting public fields directly, without rendering or
 * loading anything. A fresh object gives the baseline answers; the table then changes a field or
 * two on a new object and asks the one question that should react. A last table checks which
 * texture names count as gradients.
 */
#include <gtest/gtest.h>

#include <functional>

#include "objects/CDrawObject.h"

// The questions the menus and tool bars ask of the active object.

TEST(CDrawObjectPredicates, FreshObjectAnswersNo)
{
    CDrawObject o;
    EXPECT_FALSE(o.IsFBF());
    EXPECT_FALSE(o.IsClone());
    EXPECT_FALSE(o.HasOriginalSource());
    EXPECT_FALSE(o.IsLocked());
    EXPECT_EQ(0, o.GetBitmapAngle());
    EXPECT_FALSE(o.IsSingleFrameButton());
    EXPECT_FALSE(o.IsMultiFrameButton());
    EXPECT_FALSE(o.HasLayerImage());
    EXPECT_FALSE(o.HasGradientTexture());
    // Only the bitmap's value 3 is ruled out here; which kind a fresh object does have is left
    // open.
    EXPECT_NE(3, o.GetFillKind());
}

TEST(CDrawObjectPredicates, EachFieldDrivesItsQuestion)
{
    using Question = std::function<int(const CDrawObject&)>;
    // A case pairs a setter with a question, and answers are compared as int, so TRUE, a fill kind
    // and a negative angle fit the same column. Some pairs mark a boundary: LinkSource makes a
    // clone while LinkId alone does not, ButtonSingle cancels the multi-frame answer even with
    // ButtonState1 set, and either Image or LayerImage is enough for a layer picture.
    struct Case
    {
        const char* name;
        std::function<void(CDrawObject&)> set;
        Question ask;
        int expected;
    } cases[] = {
        {"fbf", [](CDrawObject& o) { o.FBF_ID = 4; }, [](const CDrawObject& o) { return o.IsFBF(); }, TRUE},
        {"clone", [](CDrawObject& o) { o.LinkSource = 1; }, [](const CDrawObject& o) { return o.IsClone(); }, TRUE},
        {"package is no clone", [](CDrawObject& o) { o.LinkId = 7; }, [](const CDrawObject& o) { return o.IsClone(); },
         FALSE},
        {"bitmap fill", [](CDrawObject& o) { o.Type = OBJ_BITMAPC; },
         [](const CDrawObject& o) { return o.GetFillKind(); }, 3},
        {"union", [](CDrawObject& o) { o.CombineMode = 1; },
         [](const CDrawObject& o) { return o.GetCombineOperation(); }, 1},
        {"boolean part", [](CDrawObject& o) { o.CombineMode = 4; },
         [](const CDrawObject& o) { return o.GetCombineOperation(); }, 4},
        {"source", [](CDrawObject& o) { o.SourceFile = L"C:\\a.png"; },
         [](const CDrawObject& o) { return o.HasOriginalSource(); }, TRUE},
        {"lock", [](CDrawObject& o) { o.Lock = 1; }, [](const CDrawObject& o) { return o.IsLocked(); }, TRUE},
        {"angle", [](CDrawObject& o) { o.BitmapAngle = -30; }, [](const CDrawObject& o) { return o.GetBitmapAngle(); },
         -30},
        {"single frame", [](CDrawObject& o) { o.ButtonSingle = 1; },
         [](const CDrawObject& o) { return o.IsSingleFrameButton(); }, TRUE},
        {"multi frame", [](CDrawObject& o) { o.ButtonState2 = 1; },
         [](const CDrawObject& o) { return o.IsMultiFrameButton(); }, TRUE},
        {"single wins over multi", [](CDrawObject& o) { o.ButtonState1 = 1, o.ButtonSingle = 1; },
         [](const CDrawObject& o) { return o.IsMultiFrameButton(); }, FALSE},
        {"own picture", [](CDrawObject& o) { o.Image.Create(4, 4); },
         [](const CDrawObject& o) { return o.HasLayerImage(); }, TRUE},
        {"second layer", [](CDrawObject& o) { o.LayerImage.Create(4, 4); },
         [](const CDrawObject& o) { return o.HasLayerImage(); }, TRUE},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps a field set earlier from influencing the next answer.
        CDrawObject o;
        c.set(o);
        EXPECT_EQ(c.expected, c.ask(o)) << c.name;
    }
}

TEST(CDrawObjectPredicates, GradientTexturesByExactName)
{
    // The whole name is compared and case matters: a small first letter or an added word is enough
    // to make the answer FALSE.
    const struct
    {
        const wchar_t* name;
        BOOL gradient;
    } cases[] = {{L"Linear.tmb", TRUE},  {L"Radial.tmb", TRUE},           {L"Bilinear.tmb", TRUE},
                 {L"linear.tmb", FALSE}, {L"Linear Gradient.tmb", FALSE}, {L"", FALSE}};
    for (const auto& c : cases) {
        CDrawObject o;
        o.sTextureName = c.name;
        EXPECT_EQ(c.gradient, o.HasGradientTexture()) << c.name;
    }
}
