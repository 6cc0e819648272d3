#include "core/CUserPrompt.h"

#include "platform/classlib/AfxMessageBox.h"

namespace {

CUserPrompt*& InstalledHost()
{
    static CUserPrompt* host = nullptr;
    return host;
}

} // namespace

int CMessageBoxPrompt::ShowMessage(const CString& text, UINT type)
{
    return AfxMessageBox(text, type);
}

CUserPrompt* CUserPrompt::Install(CUserPrompt* host)
{
    CUserPrompt* previous = InstalledHost();
    InstalledHost() = host;
    return previous;
}

CUserPrompt& CUserPrompt::Current()
{
    static CMessageBoxPrompt messageBox;
    CUserPrompt* host = InstalledHost();
    return host != nullptr ? *host : messageBox;
}

int CUserPrompt::Ask(const CString& text, UINT type)
{
    return Current().ShowMessage(text, type);
}
