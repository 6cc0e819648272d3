#pragma once
#include "document/CPSDLayerList.h"
#include "fileio/PSDLayerRecord.h"

// The layer list of a PSD writer as the Mega-Render fills it: every layer it
// hands over becomes a new record at the end of the writer's list. The
// records stay the list owner's to delete.
class CPSDLayerRecordList final : public CPSDLayerList
{
public:
    explicit CPSDLayerRecordList(CTypedPtrArray<CPtrArray, PSDLayerRecord*>& records) : m_records(records) {}

    void Add(std::unique_ptr<CDIBSection> bitmap, int left, int top, const CString& name, int mode) override
    {
        auto record = std::make_unique<PSDLayerRecord>();
        record->bitmap = std::move(bitmap);
        record->left = left;
        record->top = top;
        record->name = name;
        record->mode = mode;
        m_records.Add(record.release());
    }

private:
    CTypedPtrArray<CPtrArray, PSDLayerRecord*>& m_records;
};
