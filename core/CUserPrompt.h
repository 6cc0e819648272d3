#pragma once
#include <windows.h>

#include "platform/classlib/CString.h"

// Where the layers below the application put their messages and questions,
// so that they can run without a window. The answer is a message-box result
// (IDOK, IDYES, IDNO, IDCANCEL). Without an installed host the class
// library's message box answers.
class CUserPrompt
{
public:
    virtual ~CUserPrompt() = default;
    // text and type as a message box takes them (MB_OK, MB_YESNO | MB_ICONQUESTION, ...).
    virtual int ShowMessage(const CString& text, UINT type) = 0;

    // Installs a host (null: the message box again); returns the previous one.
    static CUserPrompt* Install(CUserPrompt* host);
    static CUserPrompt& Current();
    // Current().ShowMessage(text, type).
    static int Ask(const CString& text, UINT type = MB_OK);
};

// The real prompt: the class library's message box.
class CMessageBoxPrompt : public CUserPrompt
{
public:
    int ShowMessage(const CString& text, UINT type) override;
};
