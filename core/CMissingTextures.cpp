/*
 * Gathers texture names in two static lists shared by the whole program and turns them into one
 * text with a section for each list that isn't empty.
 */
#include "core/CMissingTextures.h"

CStringArray CMissingTextures::m_textures;
CStringArray CMissingTextures::m_transparencyTextures;

namespace {

// Ignores case, so Wood.jpg and WOOD.JPG give one entry, in the spelling that came first.
void AddOnce(CStringArray& list, const CString& name)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i].CompareNoCase(name) == 0)
            return;
    list.Add(name);
}

} // namespace

void CMissingTextures::Clear()
{
    m_textures.RemoveAll();
    m_transparencyTextures.RemoveAll();
}

void CMissingTextures::Add(const CString& name)
{
    AddOnce(m_textures, name);
}

void CMissingTextures::AddTransparency(const CString& name)
{
    AddOnce(m_transparencyTextures, name);
}

CString CMissingTextures::GetText()
{
    CString text;
    // An empty list adds not even its heading, which keeps the whole text empty when both lists
    // are.
    auto section = [&text](const CStringArray& list, LPCTSTR heading) {
        if (list.IsEmpty())
            return;
        text += heading;
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            text += list[i] + L"\r\n";
    };
    section(m_textures, L"Missing Textures:\r\n");
    section(m_transparencyTextures, L"Missing Transparency Textures:\r\n");
    return text;
}
