#include "imaging/CPictureReads.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/CUserPrompt.h"
#include "imaging/CDIBSection.h"
#include "imaging/CPictureStream.h"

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
            read->ticket = CPictureWork::Start([r] {
                r->ok = CPictureStream::Unpack(r->stream.data(), r->stream.size(), r->pixels, r->bytes);
                std::vector<BYTE>().swap(r->stream);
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
    for (Read* read : started) {
        if (!read->ok)
            CUserPrompt::Ask(L"Uncompression failed ");
        delete read;
    }
}
