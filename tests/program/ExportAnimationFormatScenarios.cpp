// Animation > Export Animation in the formats beside the GIF: a motion-JPEG
// AVI and a transparent PNG sequence, checked in the files written.
#include "tests/program/ProgramScenario.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "tests/program/SettingsKeepingScenario.h"

namespace {

std::vector<unsigned char> FileVector(const std::wstring& path)
{
    const std::string bytes = ProgramScenario::FileBytes(path);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

uint32_t IntAt(const std::vector<unsigned char>& bytes, size_t offset)
{
    uint32_t value = 0;
    if (offset + 4 <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

bool Exists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring Numbered(const std::wstring& base, int number, const wchar_t* extension)
{
    wchar_t name[32];
    swprintf(name, 32, L"%06d.%ls", number, extension);
    return base + name;
}

// The drawn project again under another name, its one object keyframed at
// frames 0 and last: last + 1 frames to export.
bool AnimateTheOnlyObject(const std::wstring& from, const std::wstring& to, int last)
{
    CZelkoraDoc document;
    if (!document.OnOpenDocument(from.c_str()) || document.Objects.GetCount() != 1)
        return false;
    CDrawObject* object = document.Objects.GetHead();
    if (object->ObjectId == 0)
        object->ObjectId = 1;
    CKeyFR snapshot;
    document.Animation.AddKeyframe(0, object->ObjectId, object->Key, snapshot, LANE_MOTION, 0);
    document.Animation.AddKeyframe(last, object->ObjectId, object->Key, snapshot, LANE_MOTION, 0);
    document.StoreScene();
    return document.OnSaveDocument(to.c_str());
}

class ExportFormats : public SettingsKeepingScenario
{
protected:
    // An animation of five frames, opened, and its Export Animation dialog
    // with the format chosen from the list with the keyboard.
    HWND OpenExportWithFormat(const std::wstring& name, int format)
    {
        DrawRectangle(0.25, 0.25, 0.5, 0.5);
        const std::wstring drawn = WorkFile(name + L"-0.vkp");
        SaveProjectAs(drawn);
        const std::wstring animated = WorkFile(name + L"-1.vkp");
        EXPECT_TRUE(AnimateTheOnlyObject(drawn, animated, 4));
        CloseAllAndOpen(animated);

        return OpenExport(format);
    }
    // The Export Animation dialog of the document shown, with the format
    // chosen from the list with the keyboard.
    HWND OpenExport(int format)
    {
        ChooseMenu({L"Animation", L"Export Animation"});
        HWND dialog = WaitForDialog();
        if (dialog == nullptr)
            return nullptr;
        RECT list;
        ::GetWindowRect(::GetDlgItem(dialog, IDC_EXPORT_ANIM_FORMAT), &list);
        XInput::Click({(list.left + list.right) / 2, (list.top + list.bottom) / 2});
        Settle();
        XInput::Key("Home");
        for (int i = 0; i < format; ++i)
            XInput::Key("Down");
        XInput::Key("Return");
        Settle();
        return dialog;
    }

    static std::wstring Info(HWND dialog)
    {
        WCHAR text[256] = {};
        ::GetDlgItemTextW(dialog, IDC_EXPORT_ANIM_INFO, text, 256);
        return text;
    }
    static std::wstring Format(HWND dialog)
    {
        WCHAR text[64] = {};
        ::GetDlgItemTextW(dialog, IDC_EXPORT_ANIM_FORMAT, text, 64);
        return text;
    }

    void Close(HWND dialog)
    {
        ClickDialogButton(::IsWindow(dialog) ? dialog : WaitForDialog(), L"Close");
        EXPECT_TRUE(WaitForNoDialog());
        EXPECT_TRUE(program.Answers());
    }
};

} // namespace

TEST_F(ExportFormats, AviExportWritesAMotionJpegVideoOfEveryFrame)
{
    HWND dialog = OpenExportWithFormat(L"avi-export", 6);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(std::wstring(L"AVI M-JPG (Solid Background)"), Format(dialog));

    const std::wstring path = WorkFile(L"export.avi");
    ::DeleteFileW(path.c_str());
    ClickDialogButton(dialog, L"Export");
    AnswerFileDialog(path);
    // The result is told in the dialog and in a message box.
    EXPECT_TRUE(Waiting::Until([&] { return Info(dialog).rfind(L"Created 1 file ", 0) == 0; })) << Narrow(Info(dialog));
    // The box comes after the dialog's text: wait for it, not for any dialog.
    HWND box = nullptr;
    ASSERT_TRUE(Waiting::Until([&] {
        box = Ui().Dialog();
        return box != nullptr && box != dialog;
    })) << "no message box";
    ClickDialogButton(box, L"OK");
    Settle();

    const std::vector<unsigned char> avi = FileVector(path);
    ASSERT_GT(avi.size(), 232u);
    EXPECT_EQ(0, std::memcmp(avi.data(), "RIFF", 4));
    EXPECT_EQ(0, std::memcmp(avi.data() + 8, "AVI ", 4));
    EXPECT_EQ(avi.size() - 8, IntAt(avi, 4));
    EXPECT_EQ(5u, IntAt(avi, 48)); // total frames
    // A new document's 30 frames a second, written as NTSC's 30000/1001.
    EXPECT_EQ(33366u, IntAt(avi, 32)); // microseconds per frame
    EXPECT_EQ(1001u, IntAt(avi, 128)); // the stream's scale
    EXPECT_EQ(30000u, IntAt(avi, 132)); // and rate
    EXPECT_GT(IntAt(avi, 64), 0u); // width
    EXPECT_GT(IntAt(avi, 68), 0u); // height
    EXPECT_EQ(0, std::memcmp(avi.data() + 224, "00dc", 4));
    EXPECT_EQ(0xFF, avi[232]); // a JPEG file starts the first chunk
    EXPECT_EQ(0xD8, avi[233]);
    const size_t index = avi.size() - 8 - 5 * 16;
    EXPECT_EQ(0, std::memcmp(avi.data() + index, "idx1", 4));
    EXPECT_EQ(80u, IntAt(avi, index + 4));
    EXPECT_EQ(4u, IntAt(avi, index + 16));

    Close(dialog);
    // An export edits nothing: the saved project is not marked changed.
    HWND view = CanvasView();
    ASSERT_NE(nullptr, view);
    const std::wstring title = UiMap::TextOf(::GetParent(view));
    EXPECT_NE(std::wstring::npos, title.find(L"avi-export-1.vkp")) << Narrow(title);
    EXPECT_EQ(std::wstring::npos, title.find(L'*')) << Narrow(title);
}

TEST_F(ExportFormats, PngSequenceExportWritesOneTransparentFilePerFrame)
{
    HWND dialog = OpenExportWithFormat(L"png-export", 5);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(std::wstring(L"PNG Transparent Sequence"), Format(dialog));

    const std::wstring base = WorkFile(L"sequence");
    for (int i = 1; i <= 6; ++i)
        ::DeleteFileW(Numbered(base, i, L"png").c_str());
    ClickDialogButton(dialog, L"Export");
    AnswerFileDialog(base + L".png");
    EXPECT_TRUE(Waiting::Until([&] { return Info(dialog) == L"Exported 5 PNG files"; })) << Narrow(Info(dialog));

    for (int i = 1; i <= 5; ++i) {
        const std::vector<unsigned char> png = FileVector(Numbered(base, i, L"png"));
        ASSERT_GT(png.size(), 26u) << i;
        EXPECT_EQ(0, std::memcmp(png.data() + 1, "PNG", 3)) << i;
        EXPECT_EQ(6, png[25]) << i; // colour type: RGBA
    }
    EXPECT_FALSE(Exists(Numbered(base, 6, L"png")));

    Close(dialog);
}

TEST_F(ExportFormats, FrameSliderAndPlayShowTheRenderedFrames)
{
    HWND dialog = OpenExportWithFormat(L"playback", 0);
    ASSERT_NE(nullptr, dialog);
    auto shown = [&] {
        WCHAR text[16] = {};
        ::GetDlgItemTextW(dialog, IDC_EXPORT_ANIM_SHOWN_FRAME, text, 16);
        return std::wstring(text);
    };
    ClickDialogButton(dialog, L"Render Preview");
    ASSERT_TRUE(Waiting::Until([&] { return shown() == L"5"; })) << Narrow(shown());

    // A click on the slider's channel left of the thumb, then Home: the first frame.
    HWND slider = ::GetDlgItem(dialog, IDC_EXPORT_ANIM_FRAME_SLIDER);
    RECT track;
    ::GetWindowRect(slider, &track);
    XInput::Click({track.left + (track.right - track.left) / 4, (track.top + track.bottom) / 2});
    Settle();
    XInput::Key("Home");
    Settle();
    EXPECT_TRUE(Waiting::Until([&] { return shown() == L"1"; })) << Narrow(shown());

    // Play runs the five frames once and leaves the last one shown.
    ClickDialogButton(dialog, L"Play");
    EXPECT_TRUE(Waiting::Until([&] { return shown() == L"5"; })) << Narrow(shown());
    EXPECT_EQ(4, static_cast<int>(::SendMessageW(slider, TBM_GETPOS, 0, 0)));

    Close(dialog);
}

// The new width and height boxes follow the Resize box: both off while it is
// unticked, both on once it is ticked.
TEST_F(ExportFormats, NewSizeBoxesFollowTheResizeBox)
{
    HWND dialog = OpenExport(0);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(std::wstring(L"Animated GIF (Internal Encoder)"), Format(dialog));
    auto enabled = [dialog](int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; };
    ASSERT_EQ(BST_UNCHECKED, ::IsDlgButtonChecked(dialog, IDC_EXPORT_ANIM_RESIZE));
    EXPECT_FALSE(enabled(IDC_EXPORT_ANIM_NEW_WIDTH));
    EXPECT_FALSE(enabled(IDC_EXPORT_ANIM_NEW_HEIGHT));
    RECT resize;
    ::GetWindowRect(::GetDlgItem(dialog, IDC_EXPORT_ANIM_RESIZE), &resize);
    XInput::Click({resize.left + 6, (resize.top + resize.bottom) / 2});
    EXPECT_TRUE(Waiting::Until([&] { return enabled(IDC_EXPORT_ANIM_NEW_HEIGHT); })) << "the Height box stayed off";
    EXPECT_TRUE(enabled(IDC_EXPORT_ANIM_NEW_WIDTH));
    Close(dialog);
}

// An export into a folder that is not there says so at once: no frame is
// rendered first, and the dialog stays as it was.
TEST_F(ExportFormats, AnExportIntoAMissingFolderIsToldBeforeAnyFrameRenders)
{
    HWND dialog = OpenExportWithFormat(L"missing-folder", 0);
    ASSERT_NE(nullptr, dialog);
    auto shown = [&] {
        WCHAR text[16] = {};
        ::GetDlgItemTextW(dialog, IDC_EXPORT_ANIM_SHOWN_FRAME, text, 16);
        return std::wstring(text);
    };
    const std::wstring path = WorkFile(L"no such folder\\export.gif");
    ClickDialogButton(dialog, L"Export");
    AnswerFileDialog(path);
    HWND box = nullptr;
    ASSERT_TRUE(Waiting::Until([&] {
        box = Ui().Dialog();
        return box != nullptr && box != dialog && DialogButton(box, L"OK") != nullptr;
    })) << "no message about the folder";
    EXPECT_EQ(L"Cannot Create " + path, DialogText(box));
    ClickDialogButton(box, L"OK");
    Settle();
    EXPECT_EQ(L"Failed", Info(dialog));
    // Nothing was rendered: the frame box names no fifth frame and Render Preview is still offered.
    EXPECT_NE(L"5", shown());
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_EXPORT_ANIM_RENDER_PREVIEW)));
    EXPECT_FALSE(Exists(path));
    Close(dialog);
}
