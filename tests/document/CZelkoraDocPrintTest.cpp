#include <gtest/gtest.h>

#include "document/CZelkoraDoc.h"
#include "resources/Resource.h"
#include "tests/document/DocumentTestSupport.h"

namespace {

// Set Print Size hands the canvas size and its picture over white to the
// application's dialog; the views go to actual size and drop their
// selection, and the document stays as it was.
TEST(CZelkoraDocPrintTest, SetPrintSizeHandsOverCanvasAndPicture)
{
    struct Case
    {
        int width, height;
        bool picture;
    } cases[] = {{600, 400, true}, {1, 1, true}, {0, 0, false}};
    for (const Case& c : cases) {
        FakeDocumentHost host;
        int width = -1, height = -1;
        COLORREF corner = 0;
        bool picture = false;
        host.OnEditPrintSize = [&](int w, int h, CDIBSection* shown) {
            width = w;
            height = h;
            picture = shown != nullptr;
            if (shown != nullptr)
                corner = shown->GetBits()[0] | shown->GetBits()[1] << 8 | shown->GetBits()[2] << 16;
        };
        CZelkoraDoc document;
        HintRecorderView view(document);
        document.CanvasWidth = c.width;
        document.CanvasHeight = c.height;
        document.EditingMode = 0;
        EXPECT_TRUE(document.OnCmdMsg(ID_FILE_SET_PRINT_SIZE, CN_COMMAND, nullptr, nullptr));
        EXPECT_EQ(c.width, width);
        EXPECT_EQ(c.height, height);
        EXPECT_EQ(c.picture, picture) << c.width;
        if (c.picture) {
            EXPECT_EQ(0xFFFFFFu, corner);
        }
        EXPECT_EQ(0, document.EditingMode);
        // The render that follows tells the views what it needs itself.
        ASSERT_LE(2u, view.hints.size());
        EXPECT_EQ((std::vector<DocumentHint>{DocumentHint::ZoomActualSize, DocumentHint::VoidSelection}),
                  std::vector<DocumentHint>(view.hints.begin(), view.hints.begin() + 2));
        document.RemoveView(&view);
    }
}

} // namespace
