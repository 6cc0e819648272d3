#pragma once
#include <windows.h>

#include "platform/classlib/CEdit.h"

// The edit window of a text-entry control on a bar. So far only the class
// that the frame asks about (keys reach it untranslated); editing comes
// with the combo-box and edit issues.
class CXTPCommandBarEditCtrl : public CEdit
{
    DECLARE_DYNAMIC(CXTPCommandBarEditCtrl)
public:
    CXTPCommandBarEditCtrl() = default;
};
