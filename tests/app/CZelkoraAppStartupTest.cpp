/*
 * Checks how the application reports failures and how its about dialog is laid out. Exceptions
 * from window procedures and errors from math functions go through handlers that may show a
 * message box; a scoped recorder catches these boxes so the tests can count them. The math hook is
 * tested first by direct calls with prepared records and then installed, with real run-time
 * functions triggering it. The dialog is measured while it is open and judged after it has closed.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "app/CAboutDlg.h"
#include "app/CZelkoraApp.h"
#include "tests/support/ModalStep.h"

namespace {

// Records message boxes and answers them with IDOK for as long as the object lives. The hook holds
// a pointer to the object, so it must stay in place until the destructor restores the previous
// hook.
class Prompts
{
public:
    Prompts()
    {
        m_old = AfxSetMessageBoxHook([this](const CString& text, UINT type) {
            texts.push_back(text);
            types.push_back(type);
            return IDOK;
        });
    }
    ~Prompts() { AfxSetMessageBoxHook(m_old); }
    std::vector<CString> texts;
    std::vector<UINT> types;

private:
    AfxMessageBoxHook m_old;
};

// A memory exception brings a box and a file exception stays silent. The result depends on the
// message: TRUE for WM_COMMAND, FALSE for the key and mouse messages, and -1 for WM_CREATE, which
// makes window creation fail.
TEST(AppStartup, WindowProcedureFailuresReportOnlyMemoryExhaustion)
{
    CZelkoraApp app;
    struct Case
    {
        UINT message;
        LPARAM lParam;
        bool memory;
        LRESULT result;
        const wchar_t* text;
    } cases[] = {
        {WM_COMMAND, 0, true, TRUE, L"Out of memory."},
        {WM_COMMAND, 1, false, TRUE, nullptr},
        {WM_KEYDOWN, 0, true, FALSE, L"Out of memory."},
        {WM_MOUSEMOVE, 0, false, FALSE, nullptr},
        {WM_CREATE, 0, false, -1, L""},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps earlier boxes out of the counts.
        Prompts prompts;
        CException* e = c.memory ? static_cast<CException*>(new CMemoryException())
                                 : static_cast<CException*>(new CFileException(CFileException::genericException));
        MSG msg = {nullptr, c.message, 0, c.lParam, 0, {0, 0}};
        EXPECT_EQ(c.result, app.ProcessWndProcException(e, &msg)) << c.message;
        // The handler does not take ownership, so the test frees the MFC exception with Delete.
        e->Delete();
        // A null text means no box is expected. For WM_CREATE just the result is compared.
        if (c.text == nullptr) {
            EXPECT_TRUE(prompts.texts.empty()) << c.message;
        } else if (c.message != WM_CREATE) {
            ASSERT_EQ(1u, prompts.texts.size()) << c.message;
            EXPECT_EQ(c.text, prompts.texts[0]);
            EXPECT_EQ(static_cast<UINT>(MB_SYSTEMMODAL | MB_ICONEXCLAMATION), prompts.types[0]);
        }
    }
    MSG msg = {};
    // With no exception object the call does not return a result but throws a CException pointer.
    EXPECT_THROW(app.ProcessWndProcException(nullptr, &msg), CException*);
}

// The hook on its own, with the records the run-time hands it.
TEST(AppStartup, MathErrorHook)
{
    Prompts prompts;
    // The name field of _exception is a plain char pointer, so the names are writable arrays and
    // not literals.
    char logName[] = "log", log10Name[] = "log10", sqrtName[] = "sqrt", expName[] = "exp";
    struct Case
    {
        int type;
        char* name;
        double arg;
        int handled;
        double result;
    } cases[] = {
        {_DOMAIN, logName, -8.0, 1, log(8.0)},
        {_DOMAIN, log10Name, -100.0, 1, 2.0},
        {_DOMAIN, sqrtName, -4.0, 0, 0.0},
        {_OVERFLOW, expName, 1000.0, 0, 0.0},
    };
    for (const Case& c : cases) {
        struct _exception error = {c.type, c.name, c.arg, 0.0, 0.0};
        testing::internal::CaptureStdout();
        EXPECT_EQ(c.handled, CZelkoraApp::HandleMathError(&error)) << c.name;
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_DOUBLE_EQ(c.result, error.retval) << c.name;
        if (c.handled)
            EXPECT_EQ(std::string("Special: using absolute value: ") + c.name + ": _DOMAIN error\n", printed);
        else
            EXPECT_TRUE(printed.empty()) << c.name;
    }
    // The four records raise one box between them; the two handled ones print a line instead.
    ASSERT_EQ(1u, prompts.texts.size());
    EXPECT_EQ(L"Math Error", prompts.texts[0]);
}

// Installed, the hook hears the run-time's math functions: MinGW's own (log,
// exp) report the error and keep their result, msvcrt.dll's (log10) return
// the hook's. Underflows, other threads and the removed hook show no box.
TEST(AppStartup, MathErrorsOfTheRunTimeReachTheInstalledHook)
{
    CZelkoraApp app;
    Prompts prompts;
    // Volatile keeps the compiler from working out the results itself, in which case the run-time
    // functions would not be called and the hook would hear nothing.
    volatile double minusEight = -8.0, minusHundred = -100.0, big = 1000.0;
    CZelkoraApp::InstallMathErrorHandler(true);
    testing::internal::CaptureStdout();
    const double logResult = log(minusEight);
    const double log10Result = log10(minusHundred);
    const std::string printed = testing::internal::GetCapturedStdout();
    const double tiny = exp(-big);
    const double huge = exp(big);
    double hugeElsewhere = 0.0;
    // The thread is joined before the hook is removed, so its overflow does happen while the hook
    // is installed.
    std::thread([&] { hugeElsewhere = exp(big); }).join();
    CZelkoraApp::InstallMathErrorHandler(false);
    const double hugeAfter = exp(big);

    EXPECT_EQ(
        "Special: using absolute value: log: _DOMAIN error\n"
        "Special: using absolute value: log10: _DOMAIN error\n",
        printed);
    EXPECT_TRUE(std::isnan(logResult));
    EXPECT_DOUBLE_EQ(2.0, log10Result);
    EXPECT_EQ(0.0, tiny);
    EXPECT_TRUE(std::isinf(huge) && std::isinf(hugeElsewhere) && std::isinf(hugeAfter));
    // exp(1000) overflows three times, but just the call on the installing thread with the hook in
    // place shows a box.
    ASSERT_EQ(1u, prompts.texts.size());
    EXPECT_EQ(L"Math Error", prompts.texts[0]);
}

// Every control lies inside the client area, below the picture and above
// the version strip; a click outside them closes the dialog.
TEST(AppStartup, AboutDialogHoldsThePictureAndEveryControlAndClosesOnAClick)
{
    CZelkoraApp app;
    CAboutDlg about;
    INT_PTR result = 0;
    CRect client;
    BITMAP picture = {};
    std::vector<CRect> controls;
    // Sizes are gathered while the dialog is open, because its windows are gone once DoModal
    // returns.
    RunWithModalStep([&] { result = about.DoModal(); },
                     [&] {
                         about.GetClientRect(&client);
                         about.m_picture.GetBitmap(&picture);
                         for (CWnd* child = about.GetWindow(GW_CHILD); child != nullptr;
                              child = child->GetNextWindow()) {
                             CRect rect;
                             child->GetWindowRect(&rect);
                             // GetWindowRect gives screen coordinates; they are converted so they
                             // can be compared with the client area and the picture's height.
                             about.ScreenToClient(&rect);
                             controls.push_back(rect);
                         }
                         // The point (2, 2) lies in the picture at the top left, above the
                         // controls, so the click reaches the dialog itself.
                         about.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
                     });
    EXPECT_EQ(IDOK, result);
    // A picture that failed to load would have height 0, and the position checks below would then
    // pass without proving anything.
    ASSERT_GT(picture.bmWidth, 0);
    EXPECT_GE(client.Width(), picture.bmWidth);
    EXPECT_GE(client.Height(), picture.bmHeight + CAboutDlg::kVersionStrip);
    // The fixed count also keeps the loop from passing on an empty list.
    ASSERT_EQ(4u, controls.size());
    for (const CRect& rect : controls) {
        EXPECT_GE(rect.top, picture.bmHeight);
        EXPECT_LE(rect.right, client.right);
        EXPECT_LE(rect.bottom, client.bottom - CAboutDlg::kVersionStrip);
    }
}

} // namespace
