#include "effects/CAEPlugin.h"

#include <cstdint>
#include <vector>

#include "core/CUserPrompt.h"
#include "platform/classlib/CArchiveException.h"
#include "platform/classlib/CView.h"
#include "platform/classlib/classlib_windows.h"

namespace {

using GetNameProc = const char* (*)();

// Names of stored plug-ins are file names; the path is rebuilt on loading.
CString FileNameOf(const CString& path)
{
    const int slash = path.ReverseFind(L'\\');
    return slash > 0 ? path.Mid(slash + 1) : path;
}

// 3-byte red, green, blue rows from the top <-> 4-byte blue, green, red,
// 255 rows from the bottom (a bottom-up device-independent bitmap).
void ToPluginPixels(const BYTE* image, int width, int height, std::vector<unsigned char>& out)
{
    out.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const BYTE* src = image + static_cast<size_t>(y) * width * 3;
        unsigned char* dst = out.data() + static_cast<size_t>(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x, src += 3, dst += 4) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            dst[3] = 255;
        }
    }
}

void FromPluginPixels(const unsigned char* pixels, int width, int height, BYTE* image)
{
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = pixels + static_cast<size_t>(height - 1 - y) * width * 4;
        BYTE* dst = image + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x, src += 4, dst += 3) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
}

} // namespace

CAEPlugin::CAEPlugin()
{
    Rescan();
}

CAEPlugin::~CAEPlugin()
{
    ClearList();
    FreePlugin();
}

CString CAEPlugin::ProgramFolder()
{
    if (s_programFolder)
        return s_programFolder();
    wchar_t module[256] = {};
    ::GetModuleFileNameW(nullptr, module, 256);
    CString folder = module;
    const int slash = folder.ReverseFind(L'\\');
    return slash >= 0 ? folder.Left(slash) : folder;
}

BOOL CAEPlugin::Rescan()
{
    ClearList();
    ScanFolder();
    return TRUE;
}

void CAEPlugin::ClearList()
{
    for (INT_PTR i = 0; i < m_plugins.GetSize(); ++i)
        delete static_cast<PluginRecord*>(m_plugins.GetAt(i));
    m_plugins.RemoveAll();
}

const PluginRecord* CAEPlugin::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return static_cast<const PluginRecord*>(m_plugins.GetAt(index));
}

void CAEPlugin::ScanFolder()
{
    const CString folder = ProgramFolder() + L"\\Extras\\";
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW(folder + L"*.xtr", &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const CString name = found.cFileName;
        if (name.IsEmpty() || name == L"." || name == L".." || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        const CString path = folder + name;
        const CString display = GetPluginName(path);
        if (display.IsEmpty())
            continue;
        auto* record = new PluginRecord;
        record->path = path;
        record->name = display;
        m_plugins.Add(record);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

CString CAEPlugin::GetPluginName(const CString& path)
{
    CString name;
    HMODULE library = ::LoadLibraryW(path);
    if (library == nullptr)
        return name;
    auto getName = reinterpret_cast<GetNameProc>(reinterpret_cast<void*>(::GetProcAddress(library, "GetNameA")));
    const char* text = getName != nullptr ? getName() : nullptr;
    if (text != nullptr && reinterpret_cast<uintptr_t>(text) < 0x10000) {
        name.LoadString(static_cast<UINT>(reinterpret_cast<uintptr_t>(text)));
    } else if (text != nullptr && text[0] != 0) {
        const int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
        if (length > 1) {
            std::vector<wchar_t> wide(static_cast<size_t>(length));
            ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
            name = wide.data();
        }
    }
    ::FreeLibrary(library);
    return name;
}

BOOL CAEPlugin::LoadPlugin(const CString& path)
{
    if (m_library != nullptr)
        return TRUE;
    m_library = ::LoadLibraryW(path);
    if (m_library == nullptr) {
        CUserPrompt::Ask(L"Can't find" + path);
        return FALSE;
    }
    m_startPlugin =
        reinterpret_cast<StartPluginProc>(reinterpret_cast<void*>(::GetProcAddress(m_library, "StartPlugin")));
    m_getData = reinterpret_cast<GetDataProc>(reinterpret_cast<void*>(::GetProcAddress(m_library, "GetData")));
    if (m_startPlugin == nullptr || m_getData == nullptr) {
        FreePlugin();
        return FALSE;
    }
    return TRUE;
}

void CAEPlugin::FreePlugin()
{
    if (m_library != nullptr)
        ::FreeLibrary(m_library);
    m_library = nullptr;
    m_startPlugin = nullptr;
    m_getData = nullptr;
}

int CAEPlugin::RunPlugin(BYTE* image, int width, int height, const CString& path, CView* window)
{
    if (::GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
        CUserPrompt::Ask(L"The file \n" + path +
                         L"\ndoesn't exist on the system anymore.\nPlease go to Extras Manager to reload Extras."
                         L"(Image->Extras->Extras Manager)");
        return 0;
    }
    LoadPlugin(path);
    if (m_library == nullptr) {
        CUserPrompt::Ask(L"There was a trouble loading the Extras Plug-In");
        return 0;
    }
    int result = 0;
    if (image != nullptr && width > 0 && height > 0) {
        std::vector<unsigned char> pixels;
        ToPluginPixels(image, width, height, pixels);
        result = m_startPlugin(pixels.data(), width, height, window != nullptr ? window->GetSafeHwnd() : nullptr);
        int outWidth = 0, outHeight = 0;
        const unsigned char* output = result != 0 ? m_getData(outWidth, outHeight) : nullptr;
        // The result has the size of the picture handed in, whatever the plug-in says.
        if (output != nullptr)
            FromPluginPixels(output, width, height, image);
    }
    FreePlugin();
    return result;
}

void CAEPlugin::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int>(GetCount());
        for (int i = 0; i < GetCount(); ++i) {
            const PluginRecord* record = GetAt(i);
            ar << FileNameOf(record->path) << record->name;
        }
        ar << -1;
        return;
    }
    ClearList();
    int count = 0;
    ar >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    const CString folder = ProgramFolder() + L"\\Extras\\";
    // Each record is read before the next is made: a count beyond the data
    // ends at the archive's end, not in a huge allocation.
    for (int i = 0; i < count; ++i) {
        CString file, name;
        ar >> file >> name;
        auto* record = new PluginRecord;
        record->path = folder + file;
        record->name = name;
        m_plugins.Add(record);
    }
    int end = 0;
    ar >> end;
}
