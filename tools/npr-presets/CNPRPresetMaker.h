#pragma once
#include "platform/classlib/classlib.h"

#include <utility>
#include <vector>

#include "objects/CNPRPreset.h"

// The factory paint-style presets, NPR\Presets\*.prs, written with the
// preset holder's own writer. Each names a brush of NPR\Brushes and a
// paper of NPR\Paper that the factory library holds; "None" switches the
// paint style off.
class CNPRPresetMaker
{
public:
    using Preset = std::pair<const wchar_t*, CNPRPreset>;

    static std::vector<Preset> BuildPresets();
    // Fails when a preset names a brush or paper missing from the folder.
    static BOOL WriteAll(const CString& libraryFolder);
};
