#include "toolkit/themes/CXTPVisualStudio2010Theme.h"

IMPLEMENT_DYNAMIC(CXTPVisualStudio2010Theme, CXTPCommandBarsOffice2003Theme)
