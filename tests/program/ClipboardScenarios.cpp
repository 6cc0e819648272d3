// Copy, paste, duplicate and select all by keys and menus; the selection copied as vector data.
#include "tests/program/ProgramScenario.h"

#include <string>

#include "tests/program/ProjectSummary.h"
#include "tests/program/Waiting.h"

namespace {

class Clipboard : public ProgramScenario
{};

} // namespace

TEST_F(Clipboard, CopyPasteDuplicateAndSelectAll)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    const POINT middle = {(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2};
    XInput::Click(middle);
    XInput::Key("ctrl+c");
    Settle();
    EXPECT_TRUE(MenuItem({L"Object", L"Paste"}).Enabled()) << "objects on the clipboard";

    // The copy lands exactly over the original; Duplicate moves it by a quarter.
    XInput::Click(middle);
    XInput::Key("ctrl+v");
    Settle();
    ChooseMenu({L"Object", L"Duplicate"});
    Settle();
    const ProjectSummary three = Saved(L"clip-3.vkp");
    ASSERT_EQ(3u, three.objects.size()) << Narrow(three.Describe());
    EXPECT_EQ(three.objects[0].outer.left, three.objects[1].outer.left);
    EXPECT_EQ(three.objects[0].outer.top, three.objects[1].outer.top);
    EXPECT_LT(three.objects[1].outer.left, three.objects[2].outer.left);
    EXPECT_LT(three.objects[1].outer.top, three.objects[2].outer.top);

    // Select All, copy all three and paste them: six objects.
    XInput::Click(middle);
    ChooseMenu({L"Edit", L"Select All"});
    Settle();
    ChooseMenu({L"Object", L"Copy"});
    ChooseMenu({L"Object", L"Paste"});
    Settle();
    const ProjectSummary six = Saved(L"clip-6.vkp");
    EXPECT_EQ(6u, six.objects.size()) << Narrow(six.Describe());
}

// Copy Selection as Vector puts the selection on the clipboard as Illustrator data.
TEST_F(Clipboard, CopySelectionAsVectorPutsIllustratorData)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    XInput::Click({(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2});
    Settle();
    const UINT format = ::RegisterClipboardFormatW(L"ADOBE AI3");
    ChooseMenu({L"Edit", L"Copy w/ Transparency", L"Copy Selection as Vector (Illustrator format)"});
    std::string data;
    EXPECT_TRUE(Waiting::Until([&] {
        if (!::IsClipboardFormatAvailable(format) || !::OpenClipboard(nullptr))
            return false;
        if (HGLOBAL block = ::GetClipboardData(format)) {
            if (const char* bytes = static_cast<const char*>(::GlobalLock(block))) {
                data.assign(bytes, ::GlobalSize(block));
                ::GlobalUnlock(block);
            }
        }
        ::CloseClipboard();
        return !data.empty();
    }));
    EXPECT_EQ(0u, data.find("%!PS-Adobe-3.0\r\n")) << data.substr(0, 200);
    EXPECT_NE(std::string::npos, data.find(" Xa\r\n")) << data.substr(0, 400);
}
