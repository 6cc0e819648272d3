/*
 * Writes a fixed set of painting presets as .prs files into NPR\Presets of a library folder.
 * BuildPresets turns a table of looks into presets, and WriteAll checks that the brush and paper
 * of each are present before it writes the file. The pictures must therefore be in place first.
 */
#include "tools/npr-presets/CNPRPresetMaker.h"

#include "effects/CNPRDlg.h"

namespace {

bool Exists(const CString& path)
{
    // A folder with the wanted name does not count as a file.
    const DWORD attributes = ::GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

std::vector<CNPRPresetMaker::Preset> CNPRPresetMaker::BuildPresets()
{
    struct Look
    {
        const wchar_t* name;
        const wchar_t* pen;
        const wchar_t* paper;
        int paintType;
        int multistage;
        float penSize;
        int smear;
    } const looks[] = {
        {L"Watercolour", L"Dry.pn0", L"Wash.pn1", 2, 1, 1.0f, 3},
        {L"Chalk", L"Chalk.bmp", L"Rough.png", 4, 0, 0.8f, 0},
        {L"Oil", L"Round.png", L"Rough.png", 5, 0, 1.0f, 6},
        {L"Pencil", L"Dry.pn0", L"Laid.bmp", 7, 0, 0.5f, 0},
    };
    std::vector<Preset> presets;
    // "None" keeps the values a new preset starts with.
    presets.emplace_back(L"None", CNPRPreset());
    for (const Look& look : looks) {
        CNPRPreset preset;
        preset.m_on = 1;
        preset.m_pen = look.pen;
        preset.m_paper = look.paper;
        preset.m_penColor = -2;
        preset.m_colorSource = 2;
        preset.m_paintType = look.paintType;
        preset.m_multistage = look.multistage;
        preset.m_penSize = look.penSize;
        preset.m_smear = look.smear;
        presets.emplace_back(look.name, preset);
    }
    return presets;
}

BOOL CNPRPresetMaker::WriteAll(const CString& libraryFolder)
{
    // CreateDirectory makes one level at a time, so NPR comes before Presets, and the library
    // folder itself must exist.
    const CString npr = libraryFolder + L"\\NPR";
    const CString folder = npr + L"\\Presets";
    ::CreateDirectoryW(npr, nullptr);
    ::CreateDirectoryW(folder, nullptr);
    for (const auto& [name, preset] : BuildPresets()) {
        // The check runs preset by preset, so if the chalk brush is missing, "None" and
        // "Watercolour" are written already when this returns FALSE.
        if (preset.m_on != 0 &&
            (!Exists(npr + L"\\Brushes\\" + preset.m_pen) || !Exists(npr + L"\\Paper\\" + preset.m_paper)))
            return FALSE;
        CNPRDlg record;
        // The call below gets only a flag and a path, so the preset has to be in the record
        // beforehand.
        record.m_preset = preset;
        if (!record.LoadPreset(FALSE, folder + L"\\" + name + L".prs"))
            return FALSE;
    }
    return TRUE;
}
