/*
 * Sends settings commands to a document and checks its fields, the stored settings and the hints
 * its views receive. Fake dialogs receive the current values by reference, change them and return
 * true for OK. Switch commands flip an int flag of the document, and update handlers report
 * enabled and checked states to a probe. The fixture supplies the document, a view that records
 * hints, and helpers to send a command and read a setting.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/CSettings.h"
#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CView.h"
#include "resources/Resource.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/document/FakeSettingsDialogHost.h"
#include "tests/document/SettingsCommandFixture.h"

using namespace SettingsCommandTesting;

namespace {

// Records what an update handler sets. -1 means the handler never made that call, which is
// different from disabling or unchecking with 0.
class StateProbe : public CCmdUI
{
public:
    void Enable(BOOL bOn) override { enabled = bOn ? 1 : 0; }
    void SetCheck(int nCheck) override { checked = nCheck; }
    int enabled = -1;
    int checked = -1;
};

using DocumentSettings = SettingsCommandTest;

TEST_F(DocumentSettings, GeneralSettingsShowsTheStoredValuesAndStoresTheAnswer)
{
    FakeSettingsDialogHost dialogs;
    CSettings::WriteString(L"GSettings", L"Skin", L"Blue");
    CSettings::WriteInt(L"Settings", L"DefWidth", 640);
    doc.EmbedTextures = 0;
    CSettingsDialogHost::GeneralSettings shown;
    const struct
    {
        UINT undo;
        int depth;
    } cases[] = {{12, 12}, {45, 30}, {UINT_MAX, 30}};
    for (const auto& c : cases) {
        dialogs.OnEditGeneralSettings = [&](CSettingsDialogHost::GeneralSettings& s) {
            // Copied before the edits below, so it holds what the dialog was given and not what it
            // answers.
            shown = s;
            s.defHeight = 480;
            s.backup = 9;
            s.padding = 3;
            s.undo = c.undo;
            s.embedTextures = 1;
            s.alwaysEmbed = 1;
            s.skin = L"Green";
            return true;
        };
        Command(ID_GENERAL_SETTINGS);
        EXPECT_EQ(c.depth, doc.UndoDepth) << c.undo;
        EXPECT_EQ(c.depth, Setting(L"Settings", L"Undo")) << c.undo;
    }
    // These are the values given to the third dialog. Height, undo and skin come from the answers
    // of the pass before, with undo already limited from 45 to 30; the width is the one stored at
    // the start.
    EXPECT_EQ(640u, shown.defWidth);
    EXPECT_EQ(480u, shown.defHeight);
    EXPECT_EQ(30u, shown.undo);
    EXPECT_EQ(L"Green", shown.skin);
    EXPECT_EQ(1, doc.EmbedTextures);
    const struct
    {
        const wchar_t* key;
        int value;
    } stored[] = {{L"DefWidth", 640}, {L"DefHeight", 480}, {L"Backup", 9},
                  {L"Padding", 3},    {L"STexture", 1},    {L"ResetToolbars", 0}};
    for (const auto& st : stored)
        EXPECT_EQ(st.value, Setting(L"Settings", st.key)) << CStringA(st.key).GetString();
    // The skin is kept as a string in a section of its own, unlike the numbers above.
    EXPECT_EQ(L"Green", CSettings::GetString(L"GSettings", L"Skin", L"none"));
}

TEST_F(DocumentSettings, GuidelinesTakeTheHostsAnswerAndStoreTheGrid)
{
    FakeSettingsDialogHost dialogs;
    doc.VerticalGuides.Add(10);
    doc.GridSpacing = 20;
    doc.GuidesLocked = 0;
    // The fake edits the guide lists in place: the vertical guide at 10 goes and a horizontal one
    // at 42 comes.
    dialogs.OnEditGuidelines = [](CArray<int, int>& v, CArray<int, int>& h, int& grid, int& lock) {
        EXPECT_EQ(std::vector<int>{10}, List(v));
        EXPECT_EQ(20, grid);
        v.RemoveAll();
        h.Add(42);
        grid = 12;
        lock = 1;
        return true;
    };
    Command(ID_EDIT_GUIDELINES);
    EXPECT_EQ(0, doc.VerticalGuides.GetSize());
    EXPECT_EQ(std::vector<int>{42}, List(doc.HorizontalGuides));
    EXPECT_EQ(12, doc.GridSpacing);
    EXPECT_EQ(1, doc.GuidesLocked);
    EXPECT_EQ(12, Setting(L"Grid", L"Num"));
    // One update with hint 0 reaches the view for the whole dialog, not one for each changed
    // value.
    EXPECT_EQ(std::vector<int>{0}, view.hints);
}

// Without an application there is no dialog: as if cancelled.
TEST_F(DocumentSettings, WithoutTheApplicationsDialogsNothingChanges)
{
    doc.UndoDepth = 10;
    doc.GridSpacing = 20;
    for (UINT id : {ID_GENERAL_SETTINGS, ID_EDIT_GUIDELINES})
        Command(id);
    EXPECT_EQ(10, doc.UndoDepth);
    EXPECT_EQ(20, doc.GridSpacing);
    // -99 is what Setting gives for a key that was not written, so a cancelled dialog must not
    // store even the old values.
    for (const wchar_t* key : {L"Undo", L"DefWidth", L"STexture", L"Padding"})
        EXPECT_EQ(-99, Setting(L"Settings", key)) << CStringA(key).GetString();
    EXPECT_EQ(-99, Setting(L"Grid", L"Num"));
    EXPECT_TRUE(view.hints.empty());
}

TEST_F(DocumentSettings, SwitchesFlipTheirFlagAndTellTheViewsAsNeeded)
{
    const struct
    {
        UINT id;
        // A pointer to member lets one loop read and set a different flag for each command.
        int CZelkoraDoc::*flag;
        bool updatesViews;
    } cases[] = {
        {ID_EDIT_LOCK_GUIDELINES, &CZelkoraDoc::GuidesLocked, true},
        {ID_EDIT_SNAP_TO_GUIDELINES, &CZelkoraDoc::SnapToGuides, false},
        {ID_VIEW_SHOW_DYN_CANVAS, &CZelkoraDoc::ShowDynCanvas, true},
    };
    for (const auto& c : cases) {
        // Starting from 1, the first command gives 0 and the second 1, so both directions are
        // checked.
        doc.*c.flag = 1;
        view.hints.clear();
        Command(c.id);
        EXPECT_EQ(0, doc.*c.flag) << c.id;
        Command(c.id);
        EXPECT_EQ(1, doc.*c.flag) << c.id;
        // Two commands give two hints of 0 for a switch that updates the views, and an empty list
        // for the snap switch.
        EXPECT_EQ(c.updatesViews ? (std::vector<int>{0, 0}) : std::vector<int>{}, view.hints) << c.id;
    }
    EXPECT_EQ(1, Setting(L"Settings", L"ShowDynCanvas"));
    // The loop ended with the flag on, so one more flip shows that 0 is stored too.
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
        bool modal; // enabled only in editing mode 1
    } cases[] = {
        {ID_EDIT_GUIDELINES, -1, true},
        {ID_EDIT_LOCK_GUIDELINES, 1, true},
        {ID_EDIT_SNAP_TO_GUIDELINES, 0, true},
        {ID_VIEW_SHOW_DYN_CANVAS, 1, false},
    };
    for (int mode : {0, 1, 2})
        for (const auto& c : cases) {
            doc.EditingMode = mode;
            // A fresh probe for each check, so that no state carries over from another command or
            // mode.
            StateProbe probe;
            probe.m_nID = c.id;
            EXPECT_TRUE(doc.OnCmdMsg(c.id, CN_UPDATE_COMMAND_UI, &probe, nullptr)) << c.id;
            EXPECT_EQ(c.checked, probe.checked) << c.id;
            // The guide commands are enabled in mode 1 and disabled in 0 and 2. For the canvas
            // switch the handler never calls Enable, so the probe keeps -1.
            EXPECT_EQ(c.modal ? (mode == 1 ? 1 : 0) : -1, probe.enabled) << c.id << " " << mode;
        }
}

} // namespace
