#include "geometry/CTraceVector.h"

#include <climits>
#include <new>

#include "core/CUserDiffData.h"
#include "controls/CWorkProgress.h"
#include "core/CUserPrompt.h"

namespace {

// The plug-in's fixed third option; its meaning belongs to the plug-in.
const double kPluginValue = 2.0;

// The picture's byte count, or 0 when it has no pixels or is too large to hold.
size_t PictureSize(const void* pixels, int width, int height, int bytesPerPixel)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return 0;
    const size_t row = static_cast<size_t>(width) * bytesPerPixel;
    if (static_cast<size_t>(height) > SIZE_MAX / row)
        return 0;
    return row * static_cast<size_t>(height);
}

// An export as the function type it has; the cast passes through the one
// function type that stands for any.
template <class Proc>
Proc ResolveExport(HMODULE library, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(::GetProcAddress(library, name)));
}

} // namespace

CTraceVector::CTraceVector()
    : m_hLibrary(nullptr), m_pfnSetBitmap(nullptr), m_pfnGetData(nullptr), m_pfnGetDataCount(nullptr),
      m_pfnCleanUp(nullptr)
{}

CTraceVector::~CTraceVector()
{
    if (m_hLibrary != nullptr) {
        if (m_pfnCleanUp != nullptr)
            m_pfnCleanUp();
        Unload();
    }
    ClearPoints();
}

CString CTraceVector::GetPluginPath() const
{
    return GetProgramFilePath(L"subtrlib.dll");
}

void CTraceVector::Unload()
{
    ::FreeLibrary(m_hLibrary);
    m_hLibrary = nullptr;
    m_pfnSetBitmap = nullptr;
    m_pfnGetData = nullptr;
    m_pfnGetDataCount = nullptr;
    m_pfnCleanUp = nullptr;
}

// The plug-in stays mapped until the process ends once it has loaded: every
// load and unload of a library leaves some of the loader's memory behind
// under Wine, and a trace of many colours loads it once a colour. The bridge
// still cleans it up and releases its own reference.
void CTraceVector::StayLoaded()
{
    HMODULE pinned = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                         reinterpret_cast<LPCWSTR>(m_pfnSetBitmap), &pinned);
}

int CTraceVector::LoadPlugin()
{
    const CString path = GetPluginPath();
    if (!FileExists(path)) {
        CUserPrompt::Ask(L"The file subtrlib.dll doesn't exist on the system.\nCan't execute this function");
        return FALSE;
    }
    if (m_hLibrary != nullptr)
        return TRUE;
    // By full path, so the plug-in's own dependencies come from its folder.
    m_hLibrary = ::LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (m_hLibrary == nullptr) {
        CUserPrompt::Ask(L"Can't find" + path);
    } else {
        m_pfnSetBitmap = ResolveExport<SetBitmapProc>(m_hLibrary, "SetBitmap");
        m_pfnGetData = ResolveExport<GetDataProc>(m_hLibrary, "GetData");
        m_pfnGetDataCount = ResolveExport<GetDataCountProc>(m_hLibrary, "GetDataCount");
        m_pfnCleanUp = ResolveExport<CleanUpProc>(m_hLibrary, "CleanUp");
        if (m_pfnSetBitmap == nullptr || m_pfnGetData == nullptr || m_pfnGetDataCount == nullptr ||
            m_pfnCleanUp == nullptr)
            Unload();
        else
            StayLoaded();
    }
    if (m_hLibrary == nullptr) {
        CUserPrompt::Ask(L"There was a trouble loading the Plug-In");
        return FALSE;
    }
    return TRUE;
}

int CTraceVector::SetBitmap(const BYTE* bits, int width, int height, int optionA, int optionB)
{
    if (m_hLibrary == nullptr)
        return FALSE;
    const size_t size = PictureSize(bits, width, height, 4);
    BYTE* picture = size != 0 ? new (std::nothrow) BYTE[size / 4 * 3] : nullptr;
    if (picture == nullptr) {
        // Nothing to trace: the plug-in drops its previous points.
        m_pfnSetBitmap(nullptr, 0, 0, nullptr, optionA, kPluginValue, optionB);
        return FALSE;
    }
    // The plug-in works aside, so the window answers all along.
    CWorkProgress progress(255, L"Working");
    const size_t sourceRow = static_cast<size_t>(width) * 4;
    const size_t targetRow = static_cast<size_t>(width) * 3;
    for (int i = 0; i < height; ++i) {
        const BYTE* source = bits + sourceRow * i;
        BYTE* target = picture + targetRow * (height - 1 - i);
        for (int x = 0; x < width; ++x, source += 4, target += 3) {
            target[0] = static_cast<BYTE>(255 - source[2]);
            target[1] = static_cast<BYTE>(255 - source[1]);
            target[2] = static_cast<BYTE>(255 - source[0]);
        }
    }
    progress.RunAside(
        [&] { m_pfnSetBitmap(picture, width, height, progress.Dialog(), optionA, kPluginValue, optionB); });
    delete[] picture;
    return TRUE;
}

int CTraceVector::GetDataCount()
{
    return m_hLibrary != nullptr ? m_pfnGetDataCount() : 0;
}

int CTraceVector::GetData(int index, double* x, double* y)
{
    return m_hLibrary != nullptr ? m_pfnGetData(index, x, y) : 0;
}

int CTraceVector::TracePoints(BYTE* picture, int width, int height, int optionA, int optionB)
{
    if (m_hLibrary == nullptr)
        return FALSE;
    ClearPoints();
    if (PictureSize(picture, width, height, 3) == 0) {
        m_pfnSetBitmap(nullptr, 0, 0, nullptr, optionA, kPluginValue, optionB);
        return FALSE;
    }
    m_pfnSetBitmap(picture, width, height, nullptr, optionA, kPluginValue, optionB);
    const int count = m_pfnGetDataCount();
    for (int i = 0; i < count; ++i) {
        double x = 0;
        double y = 0;
        const int type = m_pfnGetData(i, &x, &y);
        if (type >= 0 && type < 8)
            m_points.Add(new TracedPoint{x / width, y / height, static_cast<BYTE>(type)});
    }
    return TRUE;
}

void CTraceVector::ClearPoints()
{
    for (INT_PTR i = 0; i < m_points.GetSize(); ++i)
        delete m_points[i];
    m_points.RemoveAll();
}
