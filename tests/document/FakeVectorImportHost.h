/*
 * Puts a test between the document and the vector file readers. Results travel by three ways, the
 * return value, reference parameters such as width and height, and the caller's list of made
 * objects, and the override adds nothing to them. A test's function therefore has to fill in
 * everything its caller is going to read.
 */
#pragma once
#include <functional>

#include "document/CVectorImportHost.h"
#include "tests/support/FakeHost.h"

// Vector file readers for a test: each answers through its On... function
// when the test sets one, else as the replaced readers do.
class FakeVectorImportHost : public FakeHost<CVectorImportHost>
{
public:
    std::function<HostAnswer(CWnd* parent, int& mode, int& width, int& packageSize)> OnAskMetafileImport;
    // This has the same signature as OnReadSvgObjects, so one function can serve both, but it must
    // be assigned to each; setting one leaves the other forwarding.
    std::function<int(CZelkoraDoc& document, CWnd* parent, const CString& path, int width, int packageSize,
                      bool packageAll, CObList& made)>
        OnReadMetafileObjects;
    std::function<int(CZelkoraDoc& document, CWnd* parent, const CString& path, int width, int packageSize,
                      bool packageAll, CObList& made)>
        OnReadSvgObjects;
    // Without a return value, a reader reports what it made through the list or the document.
    std::function<void(CZelkoraDoc& document, const CString& path, CObList& made)> OnReadSvgPaths;
    // A function that returns true without writing height leaves the caller's earlier value in
    // place.
    std::function<bool(CZelkoraDoc& document, const CString& path, int& height)> OnOpenMetafile;

    HostAnswer AskMetafileImport(CWnd* parent, int& mode, int& width, int& packageSize) override
    {
        return OnAskMetafileImport ? OnAskMetafileImport(parent, mode, width, packageSize)
                                   : m_replaced.AskMetafileImport(parent, mode, width, packageSize);
    }
    int ReadMetafileObjects(CZelkoraDoc& document, CWnd* parent, const CString& path, int width, int packageSize,
                            bool packageAll, CObList& made) override
    {
        return OnReadMetafileObjects
                   ? OnReadMetafileObjects(document, parent, path, width, packageSize, packageAll, made)
                   : m_replaced.ReadMetafileObjects(document, parent, path, width, packageSize, packageAll, made);
    }
    int ReadSvgObjects(CZelkoraDoc& document, CWnd* parent, const CString& path, int width, int packageSize,
                       bool packageAll, CObList& made) override
    {
        return OnReadSvgObjects
                   ? OnReadSvgObjects(document, parent, path, width, packageSize, packageAll, made)
                   : m_replaced.ReadSvgObjects(document, parent, path, width, packageSize, packageAll, made);
    }
    void ReadSvgPaths(CZelkoraDoc& document, const CString& path, CObList& made) override
    {
        OnReadSvgPaths ? OnReadSvgPaths(document, path, made) : m_replaced.ReadSvgPaths(document, path, made);
    }
    bool OpenMetafile(CZelkoraDoc& document, const CString& path, int& height) override
    {
        return OnOpenMetafile ? OnOpenMetafile(document, path, height)
                              : m_replaced.OpenMetafile(document, path, height);
    }
};
