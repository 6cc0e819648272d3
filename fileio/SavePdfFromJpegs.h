#pragma once
#include "platform/classlib/classlib.h"

// Writes one PDF page for each JPEG file, in list order, on pages of the
// given size and margin in inches; orientation 0 Auto (pages turn for wide
// pictures), 1 Portrait, 2 Landscape, any other value Auto. Files that
// cannot be read as JPEGs are left out. False when no page could be added,
// the date could not be made, the file could not be created or a page's
// file could not be read again while writing.
bool SavePdfFromJpegs(const CString& outputPath, const CStringArray& jpegFiles, double widthInches, double heightInches,
                      double marginInches, int orientation);

// The local time as "YYYY-MM-DDTHH:MM:SS+hh:mm" (empty when it cannot be made).
// The offset comes from the system's time-zone bias: the C runtime's "%z"
// gives the zone's name.
CStringA MakePdfDate(const SYSTEMTIME& local, const TIME_ZONE_INFORMATION& zone, DWORD zoneId);
