// A JPEG that carries a project behind its picture, opened through File >
// Open Project: the program holds the project, not the picture. The file is
// made here from a project the program saved (its writer has no command of
// its own: the Export dialog offers no editable JPEG).
#include "tests/program/ProgramScenario.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/CISImageEx.h"
#include "tests/program/ProjectSummary.h"

namespace {

std::vector<BYTE> FileVector(const std::wstring& path)
{
    const std::string bytes = ProgramScenario::FileBytes(path);
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

void PutInt(std::vector<BYTE>& bytes, UINT32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
}

// A 40 x 30 JPEG of one colour.
bool WritePicture(const std::wstring& path)
{
    std::vector<BYTE> rgb(40 * 30 * 3, 90);
    CISImageEx image;
    return image.SetRGB(rgb.data(), 40, 30) == 0 && image.SaveFile(path.c_str(), CISImageEx::typeJPEG) == 0;
}

// The picture at `path` followed by the project stored unpacked, the
// trailer word and the block's length.
void AppendProject(const std::wstring& path, const std::vector<BYTE>& project)
{
    std::vector<BYTE> block = {0xFF, 0xFE, 0xFF, 5, 'C', 0, 'M', 0, 'P', 0, 'C', 0, 'D', 0};
    PutInt(block, static_cast<UINT32>(project.size()));
    PutInt(block, 0);
    block.insert(block.end(), project.begin(), project.end());
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
    out.write("STANDALONE", 10);
    std::vector<BYTE> length;
    PutInt(length, static_cast<UINT32>(block.size()));
    out.write(reinterpret_cast<const char*>(length.data()), 4);
}

class EditableJpegScenario : public ProgramScenario
{
protected:
    void SetUp() override
    {
        ProgramScenario::SetUp();
        StartProgram();
    }
};

} // namespace

TEST_F(EditableJpegScenario, AJpegWithAProjectOpensAsTheProjectAndAPlainOneAsItsPicture)
{
    DrawRectangle(0.1, 0.1, 0.4, 0.4);
    DrawRectangle(0.5, 0.5, 0.8, 0.7);
    const std::wstring projectPath = WorkFile(L"drawn.vkp");
    SaveProjectAs(projectPath);
    const ProjectSummary drawn = ProjectSummary::Read(projectPath);
    ASSERT_EQ(2u, drawn.objects.size()) << Narrow(drawn.Describe());

    const std::wstring editable = WorkFile(L"drawn.jpg");
    const std::wstring plain = WorkFile(L"plain.jpg");
    ASSERT_TRUE(WritePicture(editable));
    ASSERT_TRUE(WritePicture(plain));
    AppendProject(editable, FileVector(projectPath));

    ASSERT_NO_FATAL_FAILURE(CloseAllAndOpen(editable));
    const std::wstring reread = WorkFile(L"reread.vkp");
    SaveProjectAs(reread);
    const ProjectSummary opened = ProjectSummary::Read(reread);
    EXPECT_EQ(drawn.canvasWidth, opened.canvasWidth);
    EXPECT_EQ(drawn.canvasHeight, opened.canvasHeight);
    ASSERT_EQ(drawn.objects.size(), opened.objects.size()) << Narrow(opened.Describe());
    for (size_t i = 0; i < drawn.objects.size(); ++i) {
        EXPECT_EQ(drawn.objects[i].type, opened.objects[i].type);
        EXPECT_TRUE(::EqualRect(&drawn.objects[i].outer, &opened.objects[i].outer)) << i;
    }

    ASSERT_NO_FATAL_FAILURE(CloseAllAndOpen(plain));
    const std::wstring picture = WorkFile(L"picture.vkp");
    SaveProjectAs(picture);
    const ProjectSummary image = ProjectSummary::Read(picture);
    EXPECT_EQ(40, image.canvasWidth);
    EXPECT_EQ(30, image.canvasHeight);
    EXPECT_EQ(1u, image.objects.size()) << Narrow(image.Describe());
}
