#pragma once
#include <functional>

#include "effects/PluginRecord.h"
#include "platform/classlib/classlib.h"

class CView;

// The Extras plug-ins: filter libraries with the extension ".xtr" in the
// folder "Extras" beside the program. Keeps the list of those present and
// runs one of them on a 24-bit picture.
class CAEPlugin : public CObject
{
public:
    CAEPlugin();
    ~CAEPlugin() override;
    CAEPlugin(const CAEPlugin&) = delete;
    CAEPlugin& operator=(const CAEPlugin&) = delete;

    void Serialize(CArchive& ar) override;

    BOOL Rescan();
    void ClearList();
    int GetCount() const { return static_cast<int>(m_plugins.GetSize()); }
    const PluginRecord* GetAt(int index) const;

    // The name a plug-in gives itself; empty when it cannot be loaded or asked.
    static CString GetPluginName(const CString& path);
    // Runs the plug-in at `path` on pixels of 3 bytes (red, green, blue), rows
    // from the top; the plug-in's result replaces them. Answers the plug-in's
    // own answer, 0 when it did not run.
    int RunPlugin(BYTE* image, int width, int height, const CString& path, CView* window);

    // The folder the program runs from; tests point it elsewhere.
    static inline std::function<CString()> s_programFolder;
    static CString ProgramFolder();

private:
    using StartPluginProc = int (*)(const unsigned char* pixels, int width, int height, HWND window);
    using GetDataProc = const unsigned char* (*)(int& width, int& height);

    void ScanFolder();
    BOOL LoadPlugin(const CString& path);
    void FreePlugin();

    CPtrArray m_plugins; // PluginRecord*, owned
    HMODULE m_library = nullptr;
    StartPluginProc m_startPlugin = nullptr;
    GetDataProc m_getData = nullptr;
};
