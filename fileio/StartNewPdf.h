#pragma once
#include "platform/classlib/classlib.h"

// Start New PDF: after the user answers Yes, the page files of the list are
// deleted (those still there), the list is emptied and the page numbering
// starts at 1 again. Any other answer changes nothing.
void StartNewPdf(CStringArray& pages, int& nextPage);
