#include "toolkit/themes/CXTPVisualStudio2005Theme.h"

IMPLEMENT_DYNAMIC(CXTPVisualStudio2005Theme, CXTPCommandBarsOffice2003Theme)
