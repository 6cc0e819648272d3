#include "objects/CDefaultFontScope.h"

#include <cstring>
#include <cwchar>

#include "core/CSettings.h"

namespace {

// Per thread: objects made on another thread read the settings themselves.
thread_local int t_depth = 0;
thread_local LOGFONTW t_held = {};

} // namespace

CDefaultFontScope::CDefaultFontScope()
{
    if (t_depth++ == 0)
        Read(t_held);
}

CDefaultFontScope::~CDefaultFontScope()
{
    --t_depth;
}

void CDefaultFontScope::Load(LOGFONTW& font)
{
    if (t_depth > 0)
        font = t_held;
    else
        Read(font);
}

void CDefaultFontScope::Read(LOGFONTW& font)
{
    std::memset(&font, 0, sizeof(font));
    font.lfHeight = CSettings::GetInt(L"Font", L"Height", 20);
    font.lfWidth = CSettings::GetInt(L"Font", L"Width", 0);
    font.lfEscapement = CSettings::GetInt(L"Font", L"Escape", 0);
    font.lfOrientation = CSettings::GetInt(L"Font", L"Orient", 0);
    font.lfWeight = CSettings::GetInt(L"Font", L"Weight", 400);
    font.lfItalic = static_cast<BYTE>(CSettings::GetInt(L"Font", L"Italic", 0));
    font.lfPitchAndFamily = 32;
    // A face name that does not fit the record keeps the default face.
    CString name = CSettings::GetString(L"Font", L"Name", L"Arial");
    if (name.GetLength() > LF_FACESIZE - 1)
        name = L"Arial";
    wcsncpy(font.lfFaceName, name, LF_FACESIZE - 1);
}
