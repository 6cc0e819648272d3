#pragma once
#include "platform/classlib/classlib.h"

// The factory sample projects of the "Samples" folder, the start folder of
// File > Open Project: small pictures made with the document classes whose
// objects take their fills, transparencies, surfaces, bump maps, brushes
// and papers from the factory library folders by name (the textures are
// not embedded).
class CSampleProjectMaker
{
public:
    // "Textures.vkp" and "Paint Style.vkp" into the folder, with the
    // textures of the art folder at hand for their previews.
    static BOOL WriteAll(const CString& folder, const CString& artFolder);
};
