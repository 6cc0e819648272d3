#pragma once
#include "core/CHostInterface.h"
#include "platform/classlib/classlib.h"

class CZelkoraDoc;

// File export's reader of the project an editable JPEG carries behind its
// picture, which the document asks when it opens a JPEG.
class CEmbeddedProjectHost : public CHostInterface<CEmbeddedProjectHost>
{
public:
    virtual ~CEmbeddedProjectHost() = default;

    // The project read into the document: false when the file has none or
    // it could not be read.
    virtual bool ReadEmbeddedProject(CZelkoraDoc& document, const CString& path) = 0;
};

template <>
CHostSlot<CEmbeddedProjectHost>& CHostInterface<CEmbeddedProjectHost>::Slot();
