/*
 * Loads a preset through a local dialog object and copies it out only on success.
 */
#include "main/CProgramPaintStyle.h"

#include "effects/CNPRDlg.h"

bool CProgramPaintStyle::LoadPaintStylePreset(const CString& path, CNPRPreset& preset)
{
    CNPRDlg dialog;
    if (!dialog.LoadPreset(TRUE, path))
        return false;
    preset = dialog.m_preset;
    return true;
}
