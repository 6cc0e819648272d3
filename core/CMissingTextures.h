#pragma once
#include "platform/classlib/CString.h"
#include "platform/classlib/CStringArray.h"

// The textures that renders could not find since the list was last cleared
// (a project read clears it), each name once, for the Missing Textures report.
class CMissingTextures
{
public:
    static void Clear();
    static void Add(const CString& name);
    static void AddTransparency(const CString& name);
    // The report's text; empty when nothing is missing.
    static CString GetText();

    static CStringArray m_textures;
    static CStringArray m_transparencyTextures;
};
