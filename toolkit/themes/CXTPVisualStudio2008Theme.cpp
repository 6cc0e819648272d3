#include "toolkit/themes/CXTPVisualStudio2008Theme.h"

IMPLEMENT_DYNAMIC(CXTPVisualStudio2008Theme, CXTPVisualStudio2005Theme)
