#pragma once
#include <cstring>
#include <functional>

#include "commands/CClipboardFilesHost.h"
#include "core/CUserDiffData.h"
#include "tests/support/FakeHost.h"

// The clipboard files for a test: each answers through its On... function when the test sets one, else as the
// replaced host does.
class FakeClipboardFilesHost : public FakeHost<CClipboardFilesHost>
{
public:
    std::function<CString(CZelkoraDoc& document, const CDrawObjectList& objects)> OnSaveSelectionAsAI;
    std::function<CString(CZelkoraDoc& document, const CDrawObjectList& objects)> OnSaveSelectionAsSVG;
    std::function<bool(const CString& path, int width, int height)> OnWritePng24;

    CString SaveSelectionAsAI(CZelkoraDoc& document, const CDrawObjectList& objects) override
    {
        return OnSaveSelectionAsAI ? OnSaveSelectionAsAI(document, objects)
                                   : m_replaced.SaveSelectionAsAI(document, objects);
    }
    CString SaveSelectionAsSVG(CZelkoraDoc& document, const CDrawObjectList& objects) override
    {
        return OnSaveSelectionAsSVG ? OnSaveSelectionAsSVG(document, objects)
                                    : m_replaced.SaveSelectionAsSVG(document, objects);
    }
    bool WritePng24(const CString& path, const BYTE* rgb, int width, int height) override
    {
        return OnWritePng24 ? OnWritePng24(path, width, height) : m_replaced.WritePng24(path, rgb, width, height);
    }

    // A file of the per-user Clipboard folder holding `text`, where the writers put theirs; its path.
    static CString WriteClipboardFile(LPCTSTR name, const char* text)
    {
        const CString path = CUserDiffData(L"Pantello", L"Clipboard").GetUserFilePath(name);
        CFile file;
        if (file.Open(path, CFile::modeCreate | CFile::modeWrite)) {
            file.Write(text, static_cast<UINT>(std::strlen(text)));
            file.Close();
        }
        return path;
    }
};
