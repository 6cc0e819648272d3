#pragma once
#include <windows.h>

#include "platform/classlib/CWnd.h"

// A keyboard-tip window shown over a control; the rest comes with keyboard tips.
class CXTPCommandBarKeyboardTip : public CWnd
{
};
