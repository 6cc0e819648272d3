#pragma once
#include "objects/CTextureItem.h"
#include "platform/classlib/classlib.h"

// The application-wide cache of texture pictures, looked up by lower-case
// name and category, so that renders reuse decoded pixels instead of reading
// texture files again. Projects embed it; before a save it drops what the
// saved document does not use.
//
// Record: int item count, the item records (CTextureItem) in insertion
// order, int -1 (read and ignored). Loading replaces every item.
class CTextureBank : public CObject
{
    DECLARE_SERIAL(CTextureBank)
public:
    CTextureBank();
    ~CTextureBank() override;

    void Serialize(CArchive& ar) override;

    // Pixels of the first item whose key is the lower-cased name and, when
    // both categories are set, whose category matches; null when none.
    BYTE* FindTexture(const CString& name, int& width, int& height, const CString& category);
    // Loads a file into a new item keyed by its file name (the whole path
    // with keepPath); null when the file cannot be read.
    BYTE* LoadTexture(const CString& path, int& width, int& height, const CString& category, BOOL keepPath);
    // A new item from a 32-bit bottom-up picture under the first free
    // "project-texture" key, which is returned; empty on failure.
    CString AddProjectTexture(const BYTE* bits, int width, int height);
    BOOL HasKey(const CString& name) const;
    void ClearUsedMarks();
    void MarkUsed(const CString& fill, const CString& transparency, const CString& pen, const CString& paper);
    void SweepUnused();
    void Clear();
    int GetCount() const { return static_cast<int>(m_items.GetCount()); }
    CTextureItem* GetItem(int index) const;

    // What a render step does for a named texture: the cached pixels, else
    // the file of the library folder of that kind (a name holding ":\" is a
    // path of its own) loaded into the bank. Null when neither exists; then
    // missingName holds the name to report.
    BYTE* FetchLibraryTexture(const CString& name, int libraryKind, const CString& category, int& width, int& height,
                              CString& missingName);

    // The application object's bank; null before the application made one
    // (renders then find no texture and keep the names).
    static CTextureBank* GetApplicationBank();

private:
    CTypedPtrList<CObList, CTextureItem*> m_items;
};

// A name that names a file by its full path: ":\" after its first character.
BOOL IsFullTexturePath(const CString& name);
