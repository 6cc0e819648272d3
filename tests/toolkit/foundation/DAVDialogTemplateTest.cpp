/*
 * Checks the functions that walk a dialog template in memory, in its plain and its extended
 * layout, to find its size, caption and style. Templates are built as WORD arrays, and an optional
 * byte limit stops the walk before it leaves the block.
 */
#include <gtest/gtest.h>

#include "DialogTemplateBuilder.h"
#include "toolkit/foundation/DAVDialogTemplate.h"

namespace {

// Points into the vector without copying, so the vector must outlive the result.
LPCDLGTEMPLATE AsTemplate(const std::vector<WORD>& words)
{
    return reinterpret_cast<LPCDLGTEMPLATE>(words.data());
}

} // namespace

TEST(DAVDialogTemplateTest, PlainTemplateSizeCaptionAndStyle)
{
    // Header 18 bytes, menu 2, class 2, "Pg" 6, point size 2, "Ab" 6 = 36;
    // item on a DWORD boundary: 36 + 18 + 4 (class) + "x" 4 + 2 = 64.
    std::vector<WORD> words = DialogTemplateBuilder(DS_SETFONT | WS_CAPTION, 100, 50, L"Pg", L"Ab")
                                  .Item(DialogTemplateBuilder::kStatic, 7, 0, 1, 2, 3, 4, L"x")
                                  .Build();
    // 32 words are the 64 bytes worked out above.
    ASSERT_EQ(32u, words.size());
    EXPECT_EQ(64u, DAVGetDialogTemplateSize(AsTemplate(words)));
    EXPECT_EQ(64u, DAVGetDialogTemplateSize(AsTemplate(words), 64));
    EXPECT_EQ(0u, DAVGetDialogTemplateSize(AsTemplate(words), 63)) << "an item past the limit";
    EXPECT_EQ(CString(L"Pg"), DAVGetDialogTemplateCaption(AsTemplate(words)));
    EXPECT_FALSE(DAVIsDialogTemplateEx(AsTemplate(words)));
    // In a plain template the style is the first field, so its address is that of the template.
    EXPECT_EQ(reinterpret_cast<DWORD*>(words.data()),
              DAVGetDialogTemplateStyle(reinterpret_cast<LPDLGTEMPLATE>(words.data())));
}

TEST(DAVDialogTemplateTest, ExtendedTemplateHeaderAndStyleOffset)
{
    // Version 1, 0xFFFF, help id, extended style, style, 0 items, x y cx cy,
    // no menu, class by ordinal 0x8002, title "Hi".
    std::vector<WORD> words = {1, 0xFFFF, 0,      0,   0,   0, LOWORD(WS_CAPTION), HIWORD(WS_CAPTION), 0, 0, 0, 40, 30,
                               0, 0xFFFF, 0x8002, 'H', 'i', 0};
    EXPECT_TRUE(DAVIsDialogTemplateEx(AsTemplate(words)));
    // Version 2 bytes, marker 2, help id 4 and extended style 4 put the style at byte 12.
    EXPECT_EQ(reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(words.data()) + 12),
              DAVGetDialogTemplateStyle(reinterpret_cast<LPDLGTEMPLATE>(words.data())));
    EXPECT_EQ(CString(L"Hi"), DAVGetDialogTemplateCaption(AsTemplate(words)));
    EXPECT_EQ(words.size() * 2, DAVGetDialogTemplateSize(AsTemplate(words)));
    // The title starts at byte 32, so 34 bytes hold only the "H". The result is empty, not the
    // part that fits.
    EXPECT_EQ(CString(), DAVGetDialogTemplateCaption(AsTemplate(words), 34)) << "title cut by the limit";
}
