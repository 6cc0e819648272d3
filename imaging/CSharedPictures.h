#pragma once
#include <windows.h>

#include <map>
#include <memory>

class CArchive;
class CPictureSource;

// The pictures of an archive's records that are named by their source
// (CPictureSource) instead of held as pixels. A writer attaches a table to
// its archive; a picture whose pixels its source still describes writes the
// source's number there and leaves the source in the table. A reader
// attaches the same table and gets each source back by its number. Only an
// archive in memory, read back while the table lives, holds such records.
class CSharedPictures
{
public:
    using Source = std::shared_ptr<const CPictureSource>;

    void Keep(const Source& source);
    // The source of the number, or null.
    Source Find(unsigned long long serial) const;
    // Every source kept, by number.
    const std::map<unsigned long long, Source>& Sources() const { return m_sources; }

    // The table attached last to the archive, or null.
    static CSharedPictures* Of(const CArchive& ar);

    // Attaches a table (null: none) to an archive for its own life.
    class Attach
    {
    public:
        Attach(const CArchive& ar, CSharedPictures* pictures);
        ~Attach();
        Attach(const Attach&) = delete;
        Attach& operator=(const Attach&) = delete;

    private:
        const CArchive* m_pArchive;
        CSharedPictures* m_pPictures;
    };

private:
    std::map<unsigned long long, Source> m_sources;
};
