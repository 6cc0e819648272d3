#pragma once
// The document's settings commands over a document with a view that counts
// its update hints; the user's general settings cleared around each test.
#include <vector>

#include "core/CSettings.h"
#include "platform/classlib/CView.h"
#include "tests/document/DocumentTestSupport.h"

namespace SettingsCommandTesting {

inline const wchar_t kGSettingsKey[] = L"Software\\Halvoren\\Quorvix\\GSettings";

// A view without a window that counts the document's update hints.
class HintView : public CView
{
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM lHint, CObject*) override { hints.push_back(static_cast<int>(lHint)); }
    std::vector<int> hints;
};

class SettingsCommandTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        ClearGSettings();
        doc.m_bAutoDelete = FALSE;
        doc.AddView(&view);
    }
    void TearDown() override
    {
        doc.RemoveView(&view);
        ClearGSettings();
        DocumentTest::TearDown();
    }
    static void ClearGSettings()
    {
        for (const wchar_t* value : {L"Skin", L"Tablet", L"Freeform"})
            ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kGSettingsKey, value);
    }
    void Command(UINT id) { doc.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    static int Setting(const wchar_t* section, const wchar_t* key) { return CSettings::GetInt(section, key, -99); }
    static std::vector<int> List(const CArray<int, int>& guides)
    {
        return std::vector<int>(guides.GetData(), guides.GetData() + guides.GetSize());
    }

    CZelkoraDoc doc;
    HintView view;
};

} // namespace SettingsCommandTesting
