#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "core/CAppServices.h"
#include "core/CSettings.h"
#include "document/CDocumentHintData.h"
#include "document/CZelkoraDoc.h"
#include "platform/classlib/AfxMessageBox.h"
#include "tests/objects/ObjectRecordBytes.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/document/FakeDocumentHost.h"
#include "tests/document/FakeFrameHost.h"
#include "tests/support/MemoryArchive.h"

// A document test: the user's settings removed, a host without a main frame
// whose answers a test may set, and every message box answered with `answer`
// and recorded.
class DocumentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ClearSettings();
        m_previous = AfxSetMessageBoxHook([this](const CString& text, UINT type) {
            messages.push_back(text);
            types.push_back(type);
            return answer;
        });
        CAppServices::m_bStorePreview = 1;
    }
    void TearDown() override
    {
        AfxSetMessageBoxHook(m_previous);
        ClearSettings();
        CAppServices::m_bStorePreview = 1;
    }

    static void ClearSettings()
    {
        for (const wchar_t* section :
             {L"Settings", L"Font", L"Export", L"Color", L"Grid", L"Resize", L"Sharpen", L"MSharpen"})
            ::RegDeleteKeyW(HKEY_CURRENT_USER, CString(L"Software\\Halvoren\\Quorvix\\") + section);
    }

    bool Said(const wchar_t* text) const
    {
        for (const CString& m : messages)
            if (m == text)
                return true;
        return false;
    }

    FakeDocumentHost host;
    FakeFrameHost frameHost;
    std::vector<CString> messages;
    std::vector<UINT> types; // of the message boxes, in the same order
    int answer = IDOK;

private:
    AfxMessageBoxHook m_previous;
};

// A view of a document (which it keeps from deleting itself when the view
// goes) that records the hints the document tells its views.
class HintRecorderView : public CView
{
public:
    explicit HintRecorderView(CDocument& document)
    {
        document.m_bAutoDelete = FALSE;
        document.AddView(this);
    }
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject* data) override
    {
        hints.push_back(static_cast<DocumentHint>(hint));
        if (const auto* carried = dynamic_cast<const CDocumentHintData*>(data)) {
            targets.push_back(carried->View);
            object = carried->Object;
            selectionCount = carried->Selection != nullptr ? static_cast<int>(carried->Selection->GetCount()) : -1;
        }
    }
    int Count(DocumentHint hint) const { return static_cast<int>(std::count(hints.begin(), hints.end(), hint)); }

    std::vector<DocumentHint> hints;
    std::vector<CView*> targets; // the views the hints' data named
    CDrawObject* object = nullptr;
    int selectionCount = -1;
};

inline std::vector<BYTE> StoreDocument(CZelkoraDoc& doc)
{
    return StoreBytes([&](CArchive& ar) { doc.Serialize(ar); });
}

inline void WriteBytes(const CString& path, const std::vector<BYTE>& bytes)
{
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    if (!bytes.empty())
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();
}

inline std::vector<BYTE> ReadBytes(const CString& path)
{
    CFile file(path, CFile::modeRead);
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The files of a folder (names only).
inline std::vector<CString> FilesIn(const CString& folder)
{
    std::vector<CString> names;
    WIN32_FIND_DATAW data;
    const CString pattern = folder.Right(1) == L"\\" ? folder + L"*" : folder + L"\\*";
    HANDLE find = ::FindFirstFileW(pattern, &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.push_back(data.cFileName);
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return names;
}

// An object of the document with a fixed key.
inline CDrawObject* AddShape(CZelkoraDoc& doc, const wchar_t* key, bool ellipse, int x, int y, int w, int h)
{
    auto shape = MakeShape(ellipse, w, h);
    shape->Box.OffsetInt(x, y);
    shape->SetSize(w, h);
    shape->Key = key;
    doc.Objects.AddTail(shape.get());
    return shape.release();
}

// An object that shows a width x height picture of one colour with its outer
// box at (x, y), made without rendering; the key names it.
inline CDrawObject* AddPicture(CZelkoraDoc& doc, const wchar_t* key, int x, int y, int width, int height,
                               COLORREF color, int alpha = 255)
{
    auto* object = new CDrawObject;
    object->Box.SetOuter(x, y, width, height, 0);
    object->WorkImage.Create(width, height);
    object->WorkImage.FillColor(color);
    object->WorkImage.SetAlpha(alpha);
    object->Key = key;
    doc.Objects.AddTail(object);
    return object;
}

// The bytes B, G, R, A of a bitmap's pixel, rows counted from the top.
inline const BYTE* PixelAt(const CDIBSection& bitmap, int x, int y)
{
    return bitmap.GetBits() + (static_cast<size_t>(bitmap.m_nHeight - 1 - y) * bitmap.m_nWidth + x) * 4;
}

inline COLORREF ColorAt(const CDIBSection& bitmap, int x, int y)
{
    const BYTE* p = PixelAt(bitmap, x, y);
    return RGB(p[2], p[1], p[0]);
}

// The keys of the document's objects, back to front, as one text.
inline CString KeyOrder(const CZelkoraDoc& doc)
{
    CString order;
    POSITION pos = doc.Objects.GetHeadPosition();
    while (pos != nullptr)
        order += doc.Objects.GetNext(pos)->Key;
    return order;
}

// Runs one of the document's commands, which must be handled.
inline void RunCommand(CZelkoraDoc& doc, UINT id)
{
    EXPECT_TRUE(doc.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr)) << id;
}

// A value of the application's "Settings" section, or `absent`.
inline int Setting(LPCTSTR key, int absent = -99)
{
    return CSettings::GetInt(L"Settings", key, absent);
}
