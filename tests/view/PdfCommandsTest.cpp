/*
 * Sends the four PDF page commands through the view's command routing and records, as strings in
 * one list, which host callbacks they reach. The callbacks compare addresses, so the strings also
 * tell whether the fixture's own document was handed over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "resources/Resource.h"
#include "tests/view/CommandUITestSupport.h"
#include "tests/view/FakePdfPagesHost.h"

namespace {

class PdfCommandsTest : public CommandUIFixture
{
protected:
    void Command(CZelkoraView& target, UINT id) { target.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
};

// Each PDF command reaches the host once, with the view's document or the
// view itself; without a document only Manage PDF Pages still opens.
TEST_F(PdfCommandsTest, CommandsReachTheHost)
{
    std::vector<CString> calls;
    FakePdfPagesHost pages;
    // A wrong document is recorded as "add?", so the one comparison of the list checks call, order
    // and argument together.
    pages.OnAddViewAsPdfPage = [&](CZelkoraDoc& d) { calls.push_back(&d == &document ? L"add" : L"add?"); };
    pages.OnSavePdf = [&](CZelkoraDoc& d) { calls.push_back(&d == &document ? L"save" : L"save?"); };
    pages.OnStartNewPdf = [&] { calls.push_back(L"new"); };
    CWnd* parent = nullptr;
    pages.OnManagePdfPages = [&](CWnd* p) {
        parent = p;
        calls.push_back(L"manage");
    };
    for (UINT id : {ID_FILE_ADD_TO_PDF, ID_FILE_SAVE_PDF, ID_FILE_START_NEW_PDF, ID_FILE_MANAGE_PDF_PAGES})
        Command(view, id);
    EXPECT_EQ((std::vector<CString>{L"add", L"save", L"new", L"manage"}), calls);
    EXPECT_EQ(&view, parent);

    calls.clear();
    // The callbacks stay in place for this second view, so it is the missing document that keeps
    // add, save and new from being recorded.
    FixtureView alone;
    for (UINT id : {ID_FILE_ADD_TO_PDF, ID_FILE_SAVE_PDF, ID_FILE_START_NEW_PDF, ID_FILE_MANAGE_PDF_PAGES})
        Command(alone, id);
    EXPECT_EQ((std::vector<CString>{L"manage"}), calls);
}

TEST_F(PdfCommandsTest, CommandsAreEnabledAndNotPending)
{
    for (UINT id : {ID_FILE_ADD_TO_PDF, ID_FILE_SAVE_PDF, ID_FILE_START_NEW_PDF, ID_FILE_MANAGE_PDF_PAGES})
        EXPECT_FALSE(CZelkoraView::IsCommandPending(id)) << id;
    EXPECT_EQ(1, Enabled(ID_FILE_SAVE_PDF, true));
}

} // namespace
