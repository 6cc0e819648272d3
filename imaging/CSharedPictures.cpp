/*
 * Keeps one process-wide list that pairs archives with picture tables, so code holding only an
 * archive can find the table meant for it. An Attach object adds a pair and removes it when it
 * dies, and Of searches the list. A lock guards the list, but not the contents of the tables.
 */
#include "imaging/CSharedPictures.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "imaging/CPictureSource.h"

namespace {

struct Attached
{
    SRWLOCK lock = SRWLOCK_INIT;
    std::vector<std::pair<const CArchive*, CSharedPictures*>> tables;
};

Attached& Tables()
{
    static Attached attached;
    return attached;
}

} // namespace

void CSharedPictures::Keep(const Source& source)
{
    // A serial already present keeps its first source, as emplace does not overwrite.
    if (source != nullptr)
        m_sources.emplace(source->Serial(), source);
}

CSharedPictures::Source CSharedPictures::Find(unsigned long long serial) const
{
    const auto found = m_sources.find(serial);
    return found == m_sources.end() ? nullptr : found->second;
}

CSharedPictures* CSharedPictures::Of(const CArchive& ar)
{
    Attached& attached = Tables();
    CSharedPictures* found = nullptr;
    ::AcquireSRWLockShared(&attached.lock);
    // Searched from the back so that a nested attachment to the same archive hides the outer one
    // until it ends. Archives are told apart by address.
    for (auto it = attached.tables.rbegin(); it != attached.tables.rend(); ++it)
        if (it->first == &ar) {
            found = it->second;
            break;
        }
    ::ReleaseSRWLockShared(&attached.lock);
    return found;
}

CSharedPictures::Attach::Attach(const CArchive& ar, CSharedPictures* pictures) : m_pArchive(&ar), m_pPictures(pictures)
{
    if (m_pPictures == nullptr)
        return;
    Attached& attached = Tables();
    ::AcquireSRWLockExclusive(&attached.lock);
    // An exception must not leave with the lock held. After a failure the null table tells the
    // destructor that there is nothing to remove.
    try {
        attached.tables.emplace_back(m_pArchive, m_pPictures);
    } catch (...) {
        m_pPictures = nullptr;
    }
    ::ReleaseSRWLockExclusive(&attached.lock);
}

CSharedPictures::Attach::~Attach()
{
    if (m_pPictures == nullptr)
        return;
    Attached& attached = Tables();
    ::AcquireSRWLockExclusive(&attached.lock);
    // The newest matching pair goes first, so attaching the same pair twice takes two removals.
    const auto it =
        std::find(attached.tables.rbegin(), attached.tables.rend(), std::make_pair(m_pArchive, m_pPictures));
    // erase needs a forward iterator, and base() of a reverse iterator points one element further
    // on, hence the step before it.
    if (it != attached.tables.rend())
        attached.tables.erase(std::next(it).base());
    ::ReleaseSRWLockExclusive(&attached.lock);
}
