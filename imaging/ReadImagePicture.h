#pragma once

#include "imaging/CDIBSection.h"
#include "platform/classlib/classlib.h"

// Reads any picture the imaging library knows (type is a CISImageEx type,
// typeUnknown to sniff) into picture, with its alpha when it has one;
// pictures without alpha come opaque. False when the file gives no picture.
// page is the wrapper's page option (TIFF files).
bool ReadImagePicture(const CString& path, int type, CDIBSection& picture, int page = 0);
