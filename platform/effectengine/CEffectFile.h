#pragma once
#include <string>

// Reads an effect file: the program's head (magic 333888, thumbnail flag, the
// thumbnail record, a string) and after it the engine's body text.
class CEffectFile
{
public:
    enum { kMagic = 333888 };
    // The body of the file at path; false when the file cannot be read, is
    // larger than an effect can be, or its head is not whole.
    static bool ReadBody(const wchar_t* path, std::string& body);
    // The same over bytes already in memory.
    static bool FindBody(const std::string& file, std::string& body);
};
