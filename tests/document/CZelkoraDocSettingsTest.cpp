#include <gtest/gtest.h>

#include <vector>

#include "app/CGenSettingsDlg.h"
#include "app/CGuidelineDlg.h"
#include "core/CSettings.h"
#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CView.h"
#include "resources/Resource.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/geometry/ModalDialogDriver.h"

namespace {

const wchar_t kGSettingsKey[] = L"Software\\Halvoren\\Quorvix\\GSettings";

// A view without a window that counts the document's update hints.
class HintView : public CView
{
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM lHint, CObject*) override { hints.push_back(static_cast<int>(lHint)); }
    std::vector<int> hints;
};

class StateProbe : public CCmdUI
{
public:
    void Enable(BOOL bOn) override { enabled = bOn ? 1 : 0; }
    void SetCheck(int nCheck) override { checked = nCheck; }
    int enabled = -1;
    int checked = -1;
};

class DocumentSettings : public DocumentTest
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
    static int Setting(const wchar_t* section, const wchar_t* key)
    {
        return CSettings::GetInt(section, key, -99);
    }
    // Runs a command whose dialog the step fills and ends with a button; a
    // dialog still open afterwards is cancelled and reported as kept open.
    bool RunDialog(UINT id, const wchar_t* caption, const std::function<void(HWND)>& step, int button = IDOK)
    {
        ModalDialogDriver driver(caption, {[&](HWND hDialog) {
                                               step(hDialog);
                                               ModalDialogDriver::Press(hDialog, button);
                                           },
                                           [](HWND hDialog) { ModalDialogDriver::Press(hDialog, IDCANCEL); }});
        Command(id);
        EXPECT_GE(driver.StepsRun(), 1);
        return driver.StepsRun() == 2;
    }
    static std::vector<int> List(const CArray<int, int>& guides)
    {
        return std::vector<int>(guides.GetData(), guides.GetData() + guides.GetSize());
    }

    CZelkoraDoc doc;
    HintView view;
};

TEST_F(DocumentSettings, GuidelinesDialogRebuildsTheListsAndTheGrid)
{
    doc.VerticalGuides.Add(10);
    doc.VerticalGuides.Add(-20);
    doc.HorizontalGuides.Add(30);
    doc.GridSpacing = 20;
    doc.GuidesLocked = 0;
    RunDialog(ID_EDIT_GUIDELINES, L"Guidelines & Grid", [](HWND hDialog) {
        EXPECT_EQ(L"10\r\n-20\r\n", ItemText(hDialog, CGuidelineDlg::kIdVertical));
        EXPECT_EQ(L"30\r\n", ItemText(hDialog, CGuidelineDlg::kIdHorizontal));
        EXPECT_EQ(L"20", ItemText(hDialog, CGuidelineDlg::kIdDistance));
        ModalDialogDriver::SetText(hDialog, CGuidelineDlg::kIdVertical, L"10\r\n\r\nx\r\n10");
        ModalDialogDriver::SetText(hDialog, CGuidelineDlg::kIdHorizontal, L"  42px\r\n-5");
        ModalDialogDriver::SetText(hDialog, CGuidelineDlg::kIdDistance, L"12");
        ::CheckDlgButton(hDialog, CGuidelineDlg::kIdLock, BST_CHECKED);
    });
    EXPECT_EQ((std::vector<int>{10, 0, 10}), List(doc.VerticalGuides));
    EXPECT_EQ((std::vector<int>{42, -5}), List(doc.HorizontalGuides));
    EXPECT_EQ(1, doc.GuidesLocked);
    EXPECT_EQ(12, doc.GridSpacing);
    EXPECT_EQ(12, Setting(L"Grid", L"Num"));
    EXPECT_EQ(std::vector<int>{0}, view.hints);
    CZelkoraDoc fresh;
    EXPECT_EQ(12, fresh.GridSpacing);

    // Emptied lists remove every guide.
    RunDialog(ID_EDIT_GUIDELINES, L"Guidelines & Grid", [](HWND hDialog) {
        ModalDialogDriver::SetText(hDialog, CGuidelineDlg::kIdVertical, L"");
        ModalDialogDriver::SetText(hDialog, CGuidelineDlg::kIdHorizontal, L"");
    });
    EXPECT_EQ(0, doc.VerticalGuides.GetSize());
    EXPECT_EQ(0, doc.HorizontalGuides.GetSize());
}

TEST_F(DocumentSettings, GuidelinesCancelAndRefusedGridChangeNothing)
{
    doc.VerticalGuides.Add(10);
    doc.GridSpacing = 20;
    const struct
    {
        const wchar_t* distance;
        int button;
        bool keptOpen;
    } cases[] = {{L"8", IDCANCEL, false}, {L"4", IDOK, true}, {L"abc", IDOK, true}};
    for (const auto& c : cases) {
        const bool keptOpen = RunDialog(ID_EDIT_GUIDELINES, L"Guidelines & Grid", [&](HWND hDialog) {
            ModalDialogDriver::SetText(hDialog, CGuidelineDlg::kIdVertical, L"1\r\n2");
            ModalDialogDriver::SetText(hDialog, CGuidelineDlg::kIdDistance, c.distance);
        }, c.button);
        EXPECT_EQ(c.keptOpen, keptOpen) << CStringA(c.distance).GetString();
        EXPECT_EQ(std::vector<int>{10}, List(doc.VerticalGuides));
        EXPECT_EQ(20, doc.GridSpacing);
        EXPECT_EQ(-99, Setting(L"Grid", L"Num"));
        EXPECT_TRUE(view.hints.empty());
    }
    EXPECT_EQ(2u, messages.size());
}

TEST_F(DocumentSettings, GeneralSettingsStoresEveryValue)
{
    CSettings::WriteString(L"GSettings", L"Skin", L"Blue");
    CSettings::WriteInt(L"Settings", L"DefWidth", 640);
    doc.EmbedTextures = 0;
    RunDialog(ID_GENERAL_SETTINGS, L"General Settings", [](HWND hDialog) {
        EXPECT_EQ(L"640", ItemText(hDialog, CGenSettingsDlg::kIdWidth));
        EXPECT_EQ(L"300", ItemText(hDialog, CGenSettingsDlg::kIdHeight));
        EXPECT_EQ(L"5", ItemText(hDialog, CGenSettingsDlg::kIdBackup));
        EXPECT_EQ(L"4", ItemText(hDialog, CGenSettingsDlg::kIdUndo));
        EXPECT_EQ(L"15", ItemText(hDialog, CGenSettingsDlg::kIdPadding));
        ModalDialogDriver::SetText(hDialog, CGenSettingsDlg::kIdHeight, L"480");
        ModalDialogDriver::SetText(hDialog, CGenSettingsDlg::kIdBackup, L"9");
        ModalDialogDriver::SetText(hDialog, CGenSettingsDlg::kIdPadding, L"3");
        ModalDialogDriver::SetText(hDialog, CGenSettingsDlg::kIdUndo, L"12");
        for (int id : {CGenSettingsDlg::kIdEmbedTextures, CGenSettingsDlg::kIdAlwaysEmbed, CGenSettingsDlg::kIdTablet,
                       CGenSettingsDlg::kIdFreeform})
            ::CheckDlgButton(hDialog, id, BST_CHECKED);
    });
    EXPECT_EQ(1, doc.EmbedTextures);
    EXPECT_EQ(12, doc.UndoDepth);
    const struct
    {
        const wchar_t* section;
        const wchar_t* key;
        int value;
    } stored[] = {
        {L"Settings", L"DefWidth", 640}, {L"Settings", L"DefHeight", 480}, {L"Settings", L"Backup", 9},
        {L"Settings", L"Padding", 3},    {L"Settings", L"Undo", 12},       {L"Settings", L"STexture", 1},
        {L"Settings", L"ResetToolbars", 0}, {L"GSettings", L"Tablet", 1},  {L"GSettings", L"Freeform", 1},
        {L"Settings", L"maxFont", 1000},
    };
    for (const auto& s : stored)
        EXPECT_EQ(s.value, Setting(s.section, s.key)) << CStringA(s.key).GetString();
    EXPECT_EQ(L"Blue", CSettings::GetString(L"GSettings", L"Skin", L"none"));
}

TEST_F(DocumentSettings, UndoDepthIsLimitedToThirty)
{
    const struct
    {
        int stored;            // -99: absent
        const wchar_t* typed;  // null: left as shown
        int depth;             // -1: refused, dialog kept open
    } cases[] = {
        {-99, L"45", 30}, {-99, L"50", 30}, {-99, L"30", 30}, {-99, L"0", 0},
        {-1, nullptr, 30}, {-99, L"-1", -1},
    };
    for (const auto& c : cases) {
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Halvoren\\Quorvix\\Settings", L"Undo");
        if (c.stored != -99)
            CSettings::WriteInt(L"Settings", L"Undo", c.stored);
        doc.UndoDepth = 10;
        messages.clear();
        const bool keptOpen = RunDialog(ID_GENERAL_SETTINGS, L"General Settings", [&](HWND hDialog) {
            if (c.typed != nullptr)
                ModalDialogDriver::SetText(hDialog, CGenSettingsDlg::kIdUndo, c.typed);
        });
        const CStringA label(c.typed != nullptr ? c.typed : L"stored");
        if (c.depth < 0) {
            EXPECT_TRUE(keptOpen) << label.GetString();
            EXPECT_EQ(10, doc.UndoDepth);
            EXPECT_EQ(1u, messages.size()) << label.GetString();
        } else {
            EXPECT_FALSE(keptOpen) << label.GetString();
            EXPECT_EQ(c.depth, doc.UndoDepth) << label.GetString();
            EXPECT_EQ(c.depth, Setting(L"Settings", L"Undo")) << label.GetString();
        }
    }
}

TEST_F(DocumentSettings, GeneralSettingsCancelWritesNothing)
{
    doc.UndoDepth = 10;
    RunDialog(ID_GENERAL_SETTINGS, L"General Settings", [](HWND hDialog) {
        ModalDialogDriver::SetText(hDialog, CGenSettingsDlg::kIdUndo, L"3");
        ::CheckDlgButton(hDialog, CGenSettingsDlg::kIdEmbedTextures, BST_CHECKED);
    }, IDCANCEL);
    for (const wchar_t* key : {L"Undo", L"DefWidth", L"STexture", L"maxFont", L"Padding"})
        EXPECT_EQ(-99, Setting(L"Settings", key)) << CStringA(key).GetString();
    EXPECT_EQ(-99, Setting(L"GSettings", L"Tablet"));
    EXPECT_EQ(10, doc.UndoDepth);
    EXPECT_EQ(0, doc.EmbedTextures);
    CZelkoraDoc fresh;
    EXPECT_EQ(10, fresh.UndoDepth);
}

TEST_F(DocumentSettings, SwitchesFlipTheirFlagAndTellTheViewsAsNeeded)
{
    const struct
    {
        UINT id;
        int CZelkoraDoc::*flag;
        bool updatesViews;
    } cases[] = {
        {ID_EDIT_LOCK_GUIDELINES, &CZelkoraDoc::GuidesLocked, true},
        {ID_EDIT_SNAP_TO_GUIDELINES, &CZelkoraDoc::SnapToGuides, false},
        {ID_VIEW_SHOW_DYN_CANVAS, &CZelkoraDoc::ShowDynCanvas, true},
    };
    for (const auto& c : cases) {
        doc.*c.flag = 1;
        view.hints.clear();
        Command(c.id);
        EXPECT_EQ(0, doc.*c.flag) << c.id;
        Command(c.id);
        EXPECT_EQ(1, doc.*c.flag) << c.id;
        EXPECT_EQ(c.updatesViews ? (std::vector<int>{0, 0}) : std::vector<int>{}, view.hints) << c.id;
    }
    EXPECT_EQ(1, Setting(L"Settings", L"ShowDynCanvas"));
    Command(ID_VIEW_SHOW_DYN_CANVAS);
    EXPECT_EQ(0, Setting(L"Settings", L"ShowDynCanvas"));
}

TEST_F(DocumentSettings, UpdateHandlersEnableInEditingModeAndCheckTheFlags)
{
    doc.GuidesLocked = 1;
    doc.SnapToGuides = 0;
    doc.ShowDynCanvas = 1;
    const struct
    {
        UINT id;
        int checked;
        bool modal;   // enabled only in editing mode 1
    } cases[] = {
        {ID_EDIT_GUIDELINES, -1, true},
        {ID_EDIT_LOCK_GUIDELINES, 1, true},
        {ID_EDIT_SNAP_TO_GUIDELINES, 0, true},
        {ID_VIEW_SHOW_DYN_CANVAS, 1, false},
    };
    for (int mode : {0, 1, 2})
        for (const auto& c : cases) {
            doc.EditingMode = mode;
            StateProbe probe;
            probe.m_nID = c.id;
            EXPECT_TRUE(doc.OnCmdMsg(c.id, CN_UPDATE_COMMAND_UI, &probe, nullptr)) << c.id;
            EXPECT_EQ(c.checked, probe.checked) << c.id;
            EXPECT_EQ(c.modal ? (mode == 1 ? 1 : 0) : -1, probe.enabled) << c.id << " " << mode;
        }
}

} // namespace
