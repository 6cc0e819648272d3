/*
 * Keeps a nesting count for the hourglass and sets the cursor from it: the hourglass while the
 * count is positive, the saved cursor or the arrow at zero. Once an application object exists, it
 * takes the calls and answers for the count.
 */
#include "platform/classlib/CWaitCursor.h"
#include "platform/classlib/CWinApp.h"

namespace {

int g_nWaitCursorCount = 0;
HCURSOR g_hcurWaitCursorRestore = nullptr;

} // namespace

void AfxDoWaitCursor(int nCode)
{
    // The application object keeps the count once there is one.
    if (CWinApp* pApp = AfxGetApp()) {
        pApp->DoWaitCursor(nCode);
        return;
    }
    g_nWaitCursorCount += nCode;
    if (g_nWaitCursorCount < 0)
        g_nWaitCursorCount = 0; // unbalanced ends must not leave it negative
    if (g_nWaitCursorCount > 0) {
        HCURSOR hcurPrev = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        // A nested begin finds the hourglass and Restore finds a prompt's cursor, so neither may
        // overwrite the saved one.
        if (nCode > 0 && g_nWaitCursorCount == 1)
            g_hcurWaitCursorRestore = hcurPrev;
    } else {
        g_nWaitCursorCount = 0;
        ::SetCursor(g_hcurWaitCursorRestore != nullptr ? g_hcurWaitCursorRestore : ::LoadCursorW(nullptr, IDC_ARROW));
    }
}

int AfxGetWaitCursorCount()
{
    if (CWinApp* pApp = AfxGetApp())
        return pApp->m_nWaitCursorCount;
    return g_nWaitCursorCount;
}

CWaitCursor::CWaitCursor()
{
    AfxDoWaitCursor(1);
}

CWaitCursor::~CWaitCursor()
{
    AfxDoWaitCursor(-1);
}

void CWaitCursor::Restore()
{
    AfxDoWaitCursor(0);
}
