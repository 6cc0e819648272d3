/*
 * Declines to draw: DrawCombo returns FALSE and leaves the system's painting untouched.
 */
#include "toolkit/propertygrid/CXTPComboBoxThemeDefault.h"

BOOL CXTPComboBoxThemeDefault::DrawCombo(CDC* /*pDC*/, CXTPComboBox* /*pCombo*/)
{
    return FALSE;
}
