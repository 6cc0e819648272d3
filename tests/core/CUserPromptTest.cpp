/*
 * Checks two settings that hold only while an object is in scope: who answers the program's
 * questions, and which options a save uses. In both, an inner object overrides the outer one and
 * the outer choice returns when the inner scope ends.
 */
#include <gtest/gtest.h>

#include "core/CSaveOptions.h"
#include "core/CUserPrompt.h"
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CArchive.h"
#include "platform/classlib/CMemFile.h"
#include "tests/support/FakeUserPrompt.h"

namespace {

TEST(UserPrompt, AnInstalledHostAnswersAndTheMessageBoxComesBack)
{
    std::vector<CString> boxes;
    AfxMessageBoxHook previous = AfxSetMessageBoxHook([&boxes](const CString& text, UINT) {
        boxes.push_back(text);
        return IDCANCEL;
    });
    {
        // The listed answers are used up in order; after that each question gets IDCANCEL, as the
        // third and fourth do.
        ScopedUserPrompt answers({IDYES, IDNO}, IDCANCEL);
        EXPECT_EQ(IDYES, CUserPrompt::Ask(L"First?", MB_YESNO));
        EXPECT_EQ(IDNO, CUserPrompt::Ask(L"Second?", MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(IDCANCEL, CUserPrompt::Ask(L"Third"));
        ASSERT_EQ(3u, answers.prompt.texts.size());
        EXPECT_EQ(L"Second?", answers.prompt.texts[1]);
        EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION), answers.prompt.types[1]);
        EXPECT_EQ(static_cast<UINT>(MB_OK), answers.prompt.types[2]);
        {
            ScopedUserPrompt inner(IDOK);
            EXPECT_EQ(IDOK, CUserPrompt::Ask(L"Inner"));
        }
        EXPECT_EQ(IDCANCEL, CUserPrompt::Ask(L"Fourth"));
        // The hook also returns IDCANCEL, so only the empty list proves that the prompt gave the
        // fourth answer.
        EXPECT_TRUE(boxes.empty());
    }
    // Nothing installed: the class library's message box, with the text as given.
    EXPECT_EQ(IDCANCEL, CUserPrompt::Ask(L"Plain box"));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(L"Plain box", boxes[0]);
    // The hook refers to the local boxes, so it must be replaced before this function returns.
    AfxSetMessageBoxHook(previous);
}

TEST(SaveOptions, TravelWithTheirArchiveOnly)
{
    CMemFile file;
    CArchive first(&file, CArchive::store);
    // Both archives share one file, which shows that the options belong to the archive and not to
    // the file beneath.
    CArchive second(&file, CArchive::store);
    EXPECT_FALSE(CSaveOptions::CompressesBitmaps(first));
    {
        CSaveOptions packed(first, CSaveOptions::compressBitmaps);
        EXPECT_TRUE(CSaveOptions::CompressesBitmaps(first));
        EXPECT_FALSE(CSaveOptions::CompressesBitmaps(second));
        {
            // A nested writer's own choice holds while it writes.
            CSaveOptions plain(first, 0);
            EXPECT_FALSE(CSaveOptions::CompressesBitmaps(first));
        }
        EXPECT_TRUE(CSaveOptions::CompressesBitmaps(first));
    }
    // Nothing is left behind for a later save.
    EXPECT_EQ(0u, CSaveOptions::Of(first));
    second.Abort();
    first.Abort();
}

} // namespace
