#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CLibraryFolders.h"
#include "core/CMissingTextures.h"
#include "core/CUserDiffData.h"
#include "document/CZelkoraDoc.h"
#include "imaging/CISImageEx.h"
#include "objects/CDrawObject.h"
#include "objects/CTextureBank.h"
#include "objects/CTextureItem.h"
#include "tests/support/FakeUserPrompt.h"
#include "tests/objects/InstalledTextureBank.h"

namespace {

enum class Reader { Picture, Style, ObjectList, Project, Plugin };

struct Library
{
    const wchar_t* folder; // below the program's folder
    const wchar_t* extensions; // what its library lists
    Reader reader;
};

// Each factory folder the program reads, what its library lists there, and
// how the program reads an item.
const Library kLibraries[] = {
    {L"Textures", L"bmp;png;jpg", Reader::Picture},
    {L"Transp", L"bmp;png;jpg", Reader::Picture},
    {L"Surface", L"bmp;png;jpg", Reader::Picture},
    {L"Bumpmap", L"bmp;png;jpg", Reader::Picture},
    {L"NPR\\Brushes", L"bmp;png;jpg;pn0", Reader::Picture},
    {L"NPR\\Paper", L"bmp;png;jpg;pn1;pn2;pt1;pt2;pt3", Reader::Picture},
    {L"Styles\\Texture", L"sty", Reader::Style},
    {L"Styles\\Transp", L"sty", Reader::Style},
    {L"Styles\\Bevel", L"sty", Reader::Style},
    {L"Styles\\Shadow", L"sty", Reader::Style},
    {L"Styles\\Lights", L"sty", Reader::Style},
    {L"Styles\\Lib1", L"sty", Reader::Style},
    {L"Objects\\Arrows", L"obj", Reader::ObjectList},
    {L"Objects\\User", L"obj", Reader::ObjectList},
    {L"Objects\\Anim", L"obj", Reader::ObjectList},
    {L"Extras", L"xtr", Reader::Plugin},
    {L"Samples", L"vkp", Reader::Project},
};

std::string Narrow(const CString& text)
{
    const std::wstring wide(static_cast<LPCTSTR>(text));
    return std::string(wide.begin(), wide.end());
}

// Reads an archive file with `read`; whether it read the whole file.
template <class Read>
bool ReadWholeFile(const CString& path, Read read)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return false;
    CArchive ar(&file, CArchive::load);
    read(ar);
    const bool atEnd = ar.IsBufferEmpty() && file.GetPosition() == file.GetLength();
    ar.Close();
    return atEnd;
}

// The item's objects as the program reads them: the style sample, the
// library object list, or the project's objects. Reading renders them, so
// a texture they name that the library lookups cannot find is reported.
std::vector<std::unique_ptr<CDrawObject>> ReadItem(const CString& path, Reader reader)
{
    std::vector<std::unique_ptr<CDrawObject>> objects;
    if (reader == Reader::Style) {
        EXPECT_TRUE(ReadWholeFile(path, [&](CArchive& ar) {
            objects.push_back(std::make_unique<CDrawObject>());
            objects.back()->SerializeObject(ar, 0);
        })) << Narrow(path);
    } else if (reader == Reader::ObjectList) {
        EXPECT_TRUE(ReadWholeFile(path, [&](CArchive& ar) {
            int count = 0;
            ar >> count;
            for (int i = 0; i < count; ++i) {
                objects.push_back(std::make_unique<CDrawObject>());
                objects.back()->SerializeObject(ar, 0);
            }
        })) << Narrow(path);
    } else if (reader == Reader::Project) {
        CZelkoraDoc document;
        document.m_bAutoDelete = FALSE;
        EXPECT_TRUE(document.OnOpenDocument(path)) << Narrow(path);
        while (!document.Objects.IsEmpty()) {
            objects.emplace_back(document.Objects.RemoveHead());
            objects.back()->RenderStub(0, nullptr, 0);
        }
    }
    return objects;
}

CString NamedTextures(const CDrawObject& o)
{
    return o.sTextureName + L"|" + o.TranspType + L"|" + o.SurfaceTexture + L"|" + o.BumpTexture + L"|" + o.NPRPen +
           L"|" + o.NPRPaper;
}

// An Extras plug-in names itself and hands back the picture it was given,
// of 4-byte pixels, with the colours turned to their opposites.
void ExpectPluginInvertsColours(const CString& path)
{
    using GetName = const char* (*)();
    using Start = int (*)(const BYTE*, int, int, HWND);
    using GetData = const BYTE* (*)(int&, int&);
    HMODULE plugin = ::LoadLibraryW(path);
    ASSERT_NE(nullptr, plugin);
    const auto name = reinterpret_cast<GetName>(reinterpret_cast<void*>(::GetProcAddress(plugin, "GetNameA")));
    const auto start = reinterpret_cast<Start>(reinterpret_cast<void*>(::GetProcAddress(plugin, "StartPlugin")));
    const auto data = reinterpret_cast<GetData>(reinterpret_cast<void*>(::GetProcAddress(plugin, "GetData")));
    ASSERT_TRUE(name != nullptr && start != nullptr && data != nullptr);
    EXPECT_STRNE("", name());
    const BYTE pixels[] = {10, 20, 30, 255, 0, 128, 255, 7};
    ASSERT_NE(0, start(pixels, 2, 1, nullptr));
    int width = 0, height = 0;
    const BYTE* result = data(width, height);
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(std::vector<BYTE>({245, 235, 225, 255, 255, 127, 0, 7}), std::vector<BYTE>(result, result + 8));
    ::FreeLibrary(plugin);
}

TEST(FactoryLibrary, EveryFolderHoldsItemsItsLibraryReads)
{
    ScopedUserPrompt prompt(IDOK);
    InstalledTextureBank installed;
    for (const Library& library : kLibraries) {
        SCOPED_TRACE(Narrow(library.folder));
        CStringArray items;
        CLibraryFolders::ListItems(library.folder, library.extensions, items);
        EXPECT_GE(items.GetSize(), library.reader == Reader::Plugin ? 1 : 2);
        for (INT_PTR i = 0; i < items.GetSize(); ++i) {
            const CString& path = items[i];
            SCOPED_TRACE(Narrow(path));
            if (library.reader == Reader::Picture) {
                CTextureItem picture;
                ASSERT_TRUE(picture.LoadFile(path));
                EXPECT_GT(picture.Width, 0);
                EXPECT_GT(picture.Height, 0);
                continue;
            }
            if (library.reader == Reader::Plugin) {
                ExpectPluginInvertsColours(path);
                continue;
            }
            CMissingTextures::Clear();
            const auto objects = ReadItem(path, library.reader);
            ASSERT_FALSE(objects.empty());
            for (const auto& object : objects)
                EXPECT_GT(object->WorkImage.m_nWidth, 0);
            // Every texture an item names is found where the render looks for it.
            EXPECT_EQ(L"", CMissingTextures::GetText());
            EXPECT_TRUE(prompt.prompt.texts.empty());
            if (library.reader == Reader::Project)
                continue;
            // Styles and objects show a 50 x 50 thumbnail in their list.
            CISImageEx thumbnail;
            ASSERT_EQ(0u, thumbnail.LoadFile(path.Left(path.GetLength() - 3) + L"tmb", CISImageEx::typeBMP, 0));
            EXPECT_EQ(CSize(50, 50), thumbnail.GetSize());
        }
    }
}

TEST(FactoryLibrary, ASampleProjectShowsTheLibraryTexturesItNames)
{
    ScopedUserPrompt prompt(IDOK);
    InstalledTextureBank installed;
    CMissingTextures::Clear();
    const auto objects = ReadItem(GetProgramFilePath(L"Samples\\Textures.vkp"), Reader::Project);
    ASSERT_FALSE(objects.empty());
    CString names;
    for (const auto& object : objects)
        names += NamedTextures(*object) + L"\n";
    // The names stay (a missing one would be cleared) and the bank holds the pictures.
    for (const wchar_t* name : {L"Bricks.bmp", L"Wood.png", L"Stripes.bmp", L"Canvas.png", L"Rivets.bmp"}) {
        EXPECT_GE(names.Find(name), 0) << Narrow(names);
        EXPECT_TRUE(installed.Bank().HasKey(name)) << Narrow(CString(name));
    }
    // The brick wall shows both the bricks' red and the mortar's grey.
    const CDrawObject& wall = *objects.front();
    ASSERT_EQ(L"Bricks.bmp", wall.sTextureName);
    int red = 0, grey = 0;
    const CDIBSection& picture = wall.WorkImage;
    for (int y = 0; y < picture.m_nHeight; ++y)
        for (int x = 0; x < picture.m_nWidth; ++x) {
            const BYTE* p = picture.GetBits() + (static_cast<size_t>(y) * picture.m_nWidth + x) * 4;
            if (p[3] < 255)
                continue;
            red += p[2] > 120 && p[1] < 110 && p[0] < 90;
            grey += p[2] > 150 && p[1] > 150 && p[0] > 140;
        }
    EXPECT_GT(red, picture.m_nWidth * picture.m_nHeight / 2);
    EXPECT_GT(grey, picture.m_nWidth * picture.m_nHeight / 40);
}

} // namespace
