/*
 * Sends every prompt through one shared slot, built on first use around the message box that
 * answers until a host is installed.
 */
#include "core/CUserPrompt.h"

#include "core/CHostSlot.h"

#include "platform/classlib/AfxMessageBox.h"

namespace {

CHostSlot<CUserPrompt>& Slot()
{
    // Declared first so that it outlives the slot that refers to it.
    static CMessageBoxPrompt messageBox;
    static CHostSlot<CUserPrompt> slot(messageBox);
    return slot;
}

} // namespace

int CMessageBoxPrompt::ShowMessage(const CString& text, UINT type)
{
    return AfxMessageBox(text, type);
}

CUserPrompt* CUserPrompt::Install(CUserPrompt* host)
{
    return Slot().Install(host);
}

CUserPrompt& CUserPrompt::Current()
{
    return Slot().Current();
}

int CUserPrompt::Ask(const CString& text, UINT type)
{
    return Current().ShowMessage(text, type);
}
