// The character map's reading of a font file's name table.
#include "geometry/CFontMap.h"

#include <iterator>
#include <vector>

namespace {

// The position in this table is the script's id in the file, so entries can't be reordered or
// removed without shifting the names after them. The language table below works the same way.
const wchar_t* const kMacScripts[] = {
    L"Roman",   L"Japanese", L"Chinese",    L"Korean",    L"Arabic",    L"Hebrew",  L"Greek",
    L"Russian", L"RSymbol",  L"Devanagari", L"Gurmukhi",  L"Gujarati",  L"Oriya",   L"Bengali",
    L"Tamil",   L"Telugu",   L"Kannada",    L"Malayalam", L"Sinhalese", L"Burmese", L"Khmer",
    L"Thai",    L"Laotian",  L"Georgian",   L"Armenian",  L"Maldivian", L"Tibetan", L"Mongolian",
    L"Geez",    L"Slavic",   L"Vietnamese", L"Sindhi",    L"Uninterp",
};

const wchar_t* const kMacLanguages[] = {
    L"English",    L"French",    L"German",      L"Italian",  L"Dutch",  L"Swedish", L"Spanish", L"Danish",
    L"Portuguese", L"Norwegian", L"Hebrew",      L"Japanese", L"Arabic", L"Finnish", L"Greek",   L"Icelandic",
    L"Maltese",    L"Turkish",   L"Yugoslavian", L"Chinese",  L"Urdu",   L"Hindi",   L"Thai",
};

struct WindowsLanguage
{
    int id;
    const wchar_t* text;
};

// Windows language ids are sparse, so each entry carries its id and is found by a linear search.
// For example, 1033 is 0x0409.
const WindowsLanguage kWindowsLanguages[] = {
    {1026, L"Bulgaria"},
    {1027, L"Catalan"},
    {1029, L"Czech"},
    {1030, L"Danish"},
    {1031, L"German (Standard)"},
    {1032, L"Greek"},
    {1033, L"American English"},
    {1035, L"Finnish"},
    {1036, L"French (Standard)"},
    {1038, L"Hungarian"},
    {1039, L"Icelandic"},
    {1040, L"Italian (Standard)"},
    {1043, L"Dutch (Standard)"},
    {1044, L"Norwegian (Bokmal)"},
    {1045, L"Polish"},
    {1046, L"Portuguese (Brazilian)"},
    {1048, L"Romania"},
    {1049, L"Russian"},
    {1050, L"Croatian"},
    {1051, L"Slovak"},
    {1052, L"Albania"},
    {1053, L"Swedish"},
    {1055, L"Turkish"},
    {1058, L"Ukrainian"},
    {1059, L"Byelorussia"},
    {1060, L"Slovenian (0424, SLV)"},
    {1061, L"Estonian"},
    {1062, L"Latvian"},
    {1063, L"Lithuanian"},
    {1069, L"Basque"},
    {1071, L"Macedonian"},
    {2055, L"Swiss German"},
    {2057, L"British English"},
    {2058, L"Mexican Spanish"},
    {2060, L"Belgian French"},
    {2064, L"Swiss Italian"},
    {2067, L"Belgian (Flemish)"},
    {2068, L"Norwegian (Nynorsk)"},
    {2070, L"Portuguese (Standard)"},
    {3079, L"Austrian German"},
    {3081, L"Australian English"},
    {3082, L"Spanish (Modern Sort)"},
    {3084, L"Canadian French"},
    {4103, L"Luxembourg German"},
    {4105, L"Canadian English"},
    {4108, L"Swiss French"},
    {5127, L"Liechtenstein German"},
    {5129, L"New Zealand English"},
    {5132, L"Luxembourg French"},
    {6153, L"Ireland English"},
};

template <size_t N>
CString TableText(const wchar_t* const (&table)[N], int id)
{
    // The array's size is deduced from the argument, so the bound follows the table when it grows.
    // The sign is tested before the cast, which would turn a negative id into a huge index.
    return id >= 0 && static_cast<size_t>(id) < N ? CString(table[id]) : CString(L"unknown");
}

CString WindowsLanguageText(int id)
{
    for (const WindowsLanguage& language : kWindowsLanguages)
        if (language.id == id)
            return language.text;
    return L"unknown";
}

CString PlatformText(int platform)
{
    static const wchar_t* const kPlatforms[] = {L"Apple Unicode", L"Macintosh", L"ISO", L"Microsoft"};
    return TableText(kPlatforms, platform);
}

// Big-endian reads that report a short read as false.
class CBigEndianReader
{
public:
    explicit CBigEndianReader(CFile& file) : m_file(file) {}

    // CFile::Read returns fewer bytes at the end of the file but throws on a device error, so
    // callers need both the false result and the catch in ReadNameTable.
    bool Bytes(BYTE* data, UINT count) { return m_file.Read(data, count) == count; }
    bool Word(int& value)
    {
        BYTE b[2];
        if (!Bytes(b, 2))
            return false;
        // The bytes 0x01 0x02 give 258, and the result is at most 65535, so it never becomes
        // negative.
        value = (b[0] << 8) | b[1];
        return true;
    }
    bool Long(DWORD& value)
    {
        BYTE b[4];
        if (!Bytes(b, 4))
            return false;
        // Each byte is widened to DWORD before the shift; as an int, a first byte of 0x80 or more
        // would be shifted into the sign bit.
        value = (static_cast<DWORD>(b[0]) << 24) | (static_cast<DWORD>(b[1]) << 16) | (static_cast<DWORD>(b[2]) << 8) |
                b[3];
        return true;
    }
    ULONGLONG Position() const { return m_file.GetPosition(); }
    void SeekTo(ULONGLONG position) { m_file.Seek(static_cast<LONGLONG>(position), CFile::begin); }

private:
    CFile& m_file;
};

} // namespace

BOOL CFontMap::ReadNameTable(LPCTSTR path)
{
    // The destructor closes the file on each of the early returns below.
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    BOOL found = FALSE;
    try {
        CBigEndianReader in(file);
        BYTE offsetTable[12];
        if (!in.Bytes(offsetTable, sizeof(offsetTable)))
            return FALSE;
        DWORD tableOffset = 0;
        // The loop condition tests found before another entry is read, so tableOffset still holds
        // the offset from the matching entry when the loop ends. Running out of file during the
        // search counts as having no name table.
        for (int entry = 0; entry < 101 && !found; ++entry) {
            BYTE tag[4];
            DWORD checksum = 0;
            DWORD length = 0;
            if (!in.Bytes(tag, 4) || !in.Long(checksum) || !in.Long(tableOffset) || !in.Long(length))
                return FALSE;
            found = tag[0] == 'n' && tag[1] == 'a' && tag[2] == 'm' && tag[3] == 'e';
        }
        if (!found)
            return FALSE;
        in.SeekTo(tableOffset);
        int format = 0;
        int count = 0;
        int stringOffset = 0;
        if (!in.Word(format) || !in.Word(count) || !in.Word(stringOffset))
            return FALSE;
        // The sum is made in 64 bits because a 32-bit table offset plus the string offset could
        // wrap around.
        const ULONGLONG storage = static_cast<ULONGLONG>(tableOffset) + stringOffset;
        for (int i = 0; i < count; ++i) {
            int platform = 0, encoding = 0, language = 0, nameId = 0, length = 0, offset = 0;
            // A short read from here on only ends the loop. The table was found, so the result
            // stays TRUE and the names gathered so far are kept; the caller has to check for the
            // ones it needs.
            if (!in.Word(platform) || !in.Word(encoding) || !in.Word(language) || !in.Word(nameId) ||
                !in.Word(length) || !in.Word(offset))
                break;
            // These texts are overwritten by each record that is read, so they describe the last
            // one, which need not be the record that supplied a given name.
            m_platformText = PlatformText(platform);
            if (platform == 3) {
                if (encoding == 0)
                    m_encodingText = L"Undefined character set or indexing scheme.";
                else if (encoding == 1)
                    m_encodingText = L"UGL character set with Unicode indexing scheme.";
                m_languageText = WindowsLanguageText(language);
            } else if (platform == 1) {
                m_encodingText = TableText(kMacScripts, encoding);
                m_languageText = TableText(kMacLanguages, language);
            } else if (platform == 2) {
                static const wchar_t* const kIsoEncodings[] = {L"7-bit ASCII", L"ISO 10646", L"ISO 8859-1"};
                // An encoding outside the list leaves the text of the earlier record in place,
                // unlike the Macintosh lookups, which give "unknown".
                if (encoding < static_cast<int>(std::size(kIsoEncodings)))
                    m_encodingText = kIsoEncodings[encoding];
            }
            // The strings lie apart from the records, so the place of the next record is kept and
            // restored after the string is read. Without this the following record would be read
            // from string data.
            const ULONGLONG next = in.Position();
            in.SeekTo(storage + offset);
            // The length comes from a two-byte field, so one string takes at most 65535 bytes.
            std::vector<BYTE> bytes(static_cast<size_t>(length));
            if (length > 0 && !in.Bytes(bytes.data(), static_cast<UINT>(length)))
                break;
            in.SeekTo(next);
            CString text;
            // The bytes 00 41 00 72 become "Ar". A two-byte character whose high byte is not zero
            // turns into two separate characters.
            for (int k = 0; k < length; ++k)
                if (bytes[k] != 0)
                    text += static_cast<wchar_t>(bytes[k]);
            // An empty string does not erase a name that an earlier record gave, and ids above 7
            // have no place in m_names.
            if (!text.IsEmpty() && nameId >= 0 && nameId <= 7)
                m_names[nameId] = text;
        }
    } catch (CException* e) {
        // MFC exceptions caught by pointer have to be released with Delete. An error after the
        // table was found still returns TRUE with what was read until then.
        e->Delete();
    }
    return found;
}
