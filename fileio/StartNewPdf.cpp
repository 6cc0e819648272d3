/*
 * Resets the caller's page list and counter after a confirmed prompt.
 */
#include "fileio/StartNewPdf.h"

#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"

void StartNewPdf(CStringArray& pages, int& nextPage)
{
    if (CUserPrompt::Ask(L"Start new PDF file?\n\nAny previous pages will be removed.", MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    nextPage = 1;
    // The files go first, because RemoveAll drops the paths this loop needs.
    for (INT_PTR i = 0; i < pages.GetSize(); ++i)
        if (FileExists(pages[i]))
            ::DeleteFileW(pages[i]);
    pages.RemoveAll();
}
