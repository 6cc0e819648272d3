#pragma once
#include <windows.h>

#include "platform/classlib/AfxResources.h"
#include "toolkit/foundation/CXTPResourceImages.h"

// The test style module (TestStyle.dll beside the test executable, made
// by scripts/make-test-style), loaded for one test. It leaves the process
// style set empty again, with no INI and no cached images, and then frees
// the module.
class TestStyleModule
{
public:
    TestStyleModule() : m_hModule(::LoadLibraryW(L"TestStyle.dll")) {}
    ~TestStyleModule()
    {
        Unload();
        if (m_hModule != nullptr)
            ::FreeLibrary(m_hModule);
    }
    TestStyleModule(const TestStyleModule&) = delete;
    TestStyleModule& operator=(const TestStyleModule&) = delete;

    HMODULE GetHandle() const { return m_hModule; }
    // Makes the module's INI of that name the process style set.
    BOOL Load(LPCTSTR lpszIniFileName) { return DAVGetResourceImages()->SetHandle(m_hModule, lpszIniFileName); }
    // Back to the executable, which carries no style INI.
    static void Unload() { DAVGetResourceImages()->SetHandle(AfxGetInstanceHandle(), nullptr); }

private:
    HMODULE m_hModule;
};
