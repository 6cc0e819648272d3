#pragma once
#include "objects/CNPRPreset.h"
#include "platform/classlib/classlib.h"

// Least form: the global paint-style dialog and its preset loading come with the paint-style dialog issue.
class CNPRDlg
{
public:
    // Reads a ".prs" preset into m_preset; nothing is read yet.
    BOOL LoadPreset(BOOL /*load*/, const CString& /*path*/) { return FALSE; }

    CNPRPreset m_preset;
};
