#pragma once
#include <string>

#include "platform/classlib/CString.h"

class CISImageEx;

// Writes an effect file: the head the effect browser reads (magic 333888,
// thumbnail flag, the thumbnail as a JPEG record, the effect's name) and
// after it the engine's body text.
class CEffectFileWriter
{
public:
    enum { kMagic = 333888 };
    // pThumbnail: a 24-bit image or null for none. False when the file cannot be written.
    static bool Write(LPCTSTR lpszPath, CISImageEx* pThumbnail, LPCTSTR lpszName, const std::string& body);
};
