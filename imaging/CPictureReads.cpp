#include "imaging/CPictureReads.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/CUserPrompt.h"
#include "imaging/CDIBSection.h"
#include "imaging/CPictureStream.h"
#include "platform/classlib/CArchive.h"

namespace {

// The attached objects, newest last (readers nest, and are few at a time).
std::vector<CPictureReads*>& Attached()
{
    static std::vector<CPictureReads*> attached;
    return attached;
}

// Smaller streams come from the heap's own reused blocks.
constexpr UINT kLeastKept = 1 << 20;

} // namespace

struct CPictureReads::Read
{
    std::vector<BYTE> stream;
    BYTE* pixels = nullptr;
    std::size_t bytes = 0;
    bool ok = false;
    CPictureWork::Ticket ticket;
};

CPictureReads::CPictureReads(const CArchive& ar) : m_pArchive(&ar)
{
    Attached().push_back(this);
}

CPictureReads::~CPictureReads()
{
    auto& attached = Attached();
    attached.erase(std::remove(attached.begin(), attached.end(), this), attached.end());
    for (Read* read : m_started) {
        CPictureWork::Finish(read->ticket);
        delete read;
    }
}

CPictureReads* CPictureReads::Of(const CArchive& ar)
{
    const auto& attached = Attached();
    for (auto it = attached.rbegin(); it != attached.rend(); ++it)
        if ((*it)->m_pArchive == &ar)
            return *it;
    return nullptr;
}

void CPictureReads::Settle(const CArchive& ar)
{
    if (CPictureReads* reads = Of(ar))
        reads->Settle();
}

bool CPictureReads::Start(CDIBSection& picture, std::vector<BYTE>& stream)
{
    try {
        auto read = std::make_unique<Read>();
        read->pixels = picture.m_pBits;
        read->bytes = static_cast<std::size_t>(picture.m_nWidth) * static_cast<std::size_t>(picture.m_nHeight) * 4;
        m_started.reserve(m_started.size() + 1);
        read->stream = std::move(stream);
        Read* r = read.get();
        try {
            read->ticket = CPictureWork::Start([this, r] {
                r->ok = CPictureStream::Unpack(r->stream.data(), r->stream.size(), r->pixels, r->bytes);
                GiveBack(r->stream);
            });
        } catch (...) {
            stream = std::move(read->stream);
            return false;
        }
        picture.m_unpacking = read->ticket;
        m_started.push_back(read.release());
        return true;
    } catch (...) {
        return false;
    }
}

void CPictureReads::Settle()
{
    std::vector<Read*> started;
    started.swap(m_started);
    for (Read* read : started)
        CPictureWork::Finish(read->ticket);
    // Nothing unpacks now: the rooms kept go, before the pixels are used.
    ::AcquireSRWLockExclusive(&m_spareLock);
    std::vector<std::vector<BYTE>> spares;
    spares.swap(m_spares);
    ::ReleaseSRWLockExclusive(&m_spareLock);
    for (Read* read : started) {
        if (!read->ok)
            CUserPrompt::Ask(L"Uncompression failed ");
        delete read;
    }
}

bool CPictureReads::ReadStream(CArchive& ar, UINT length, std::vector<BYTE>& stream)
{
    if (length < kLeastKept || length > ar.GetBytesLeft())
        return false;
    std::vector<BYTE> spare;
    ::AcquireSRWLockExclusive(&m_spareLock);
    auto best = m_spares.end();
    for (auto it = m_spares.begin(); it != m_spares.end(); ++it)
        if (it->capacity() >= length && (best == m_spares.end() || it->capacity() < best->capacity()))
            best = it;
    if (best != m_spares.end()) {
        spare.swap(*best);
        m_spares.erase(best);
    }
    ::ReleaseSRWLockExclusive(&m_spareLock);
    if (spare.capacity() < length)
        return false;
    spare.resize(length);
    spare.resize(ar.Read(spare.data(), length));
    stream.swap(spare);
    return true;
}

void CPictureReads::GiveBack(std::vector<BYTE>& stream)
{
    constexpr std::size_t kMostSpares = 8;
    std::vector<BYTE> dropped;
    if (stream.capacity() >= kLeastKept) {
        stream.clear();
        ::AcquireSRWLockExclusive(&m_spareLock);
        try {
            m_spares.push_back(std::move(stream));
            if (m_spares.size() > kMostSpares) {
                const auto smallest =
                    std::min_element(m_spares.begin(), m_spares.end(),
                                     [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
                dropped.swap(*smallest);
                m_spares.erase(smallest);
            }
        } catch (...) {
            // No room to keep it: it goes.
        }
        ::ReleaseSRWLockExclusive(&m_spareLock);
    }
    std::vector<BYTE>().swap(stream);
}
