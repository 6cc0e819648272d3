/*
 * Hands the unpacking of pictures to workers while an archive is still being read, and gathers the
 * results later. Each start leaves a heap record that the worker writes its outcome to; settling
 * or destruction waits for the worker before freeing that record. Objects find their archive
 * through one shared list.
 */
#include "imaging/CPictureReads.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/CUserPrompt.h"
#include "imaging/CDIBSection.h"
#include "imaging/CPictureSource.h"
#include "platform/classlib/CArchive.h"

namespace {

// The attached objects, newest last (readers nest, and are few at a time).
std::vector<CPictureReads*>& Attached()
{
    static std::vector<CPictureReads*> attached;
    return attached;
}

} // namespace

struct CPictureReads::Read
{
    // Shared, so the stream outlives the caller's own reference while a worker reads it.
    std::shared_ptr<CPictureSource> source;
    BYTE* pixels = nullptr;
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
    // The worker writes through a raw pointer to the record, so it must finish before the delete.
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

bool CPictureReads::Start(CDIBSection& picture, const std::shared_ptr<CPictureSource>& source)
{
    try {
        auto read = std::make_unique<Read>();
        read->pixels = picture.m_pBits;
        read->source = source;
        // Room is made before the worker starts, so the push_back below cannot throw and free a
        // record in use.
        m_started.reserve(m_started.size() + 1);
        Read* r = read.get();
        read->ticket = CPictureWork::Start([r] { r->ok = r->source->UnpackFirst(r->pixels); });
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
    // Emptied first, so a second call or the destructor finds none of these records.
    started.swap(m_started);
    for (Read* read : started)
        CPictureWork::Finish(read->ticket);
    // A second loop, so no prompt shows before all the pictures are done.
    for (Read* read : started) {
        if (!read->ok)
            CUserPrompt::Ask(L"Uncompression failed ");
        delete read;
    }
}
