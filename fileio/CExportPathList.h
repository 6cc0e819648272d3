#pragma once
#include <memory>
#include <vector>

#include "geometry/CPolynome.h"
#include "platform/classlib/classlib.h"

// The export paths of one vector export, owned here until the list goes (also
// when the writer failed); the writers take them as an array.
class CExportPathList
{
public:
    void Add(std::unique_ptr<CPolynome> path)
    {
        m_array.Add(path.get());
        m_paths.push_back(std::move(path));
    }
    const CPtrArray* Array() const { return &m_array; }
    int GetCount() const { return static_cast<int>(m_paths.size()); }
    const CPolynome& At(int index) const { return *m_paths[static_cast<size_t>(index)]; }

private:
    std::vector<std::unique_ptr<CPolynome>> m_paths;
    CPtrArray m_array;
};
