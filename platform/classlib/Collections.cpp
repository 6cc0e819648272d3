// Runtime-class records of the named collection classes.
#include "platform/classlib/CByteArray.h"
#include "platform/classlib/CDWordArray.h"
#include "platform/classlib/CMapPtrToPtr.h"
#include "platform/classlib/CMapPtrToWord.h"
#include "platform/classlib/CMapStringToOb.h"
#include "platform/classlib/CMapStringToPtr.h"
#include "platform/classlib/CMapStringToString.h"
#include "platform/classlib/CMapWordToOb.h"
#include "platform/classlib/CMapWordToPtr.h"
#include "platform/classlib/CObArray.h"
#include "platform/classlib/CObList.h"
#include "platform/classlib/CPtrArray.h"
#include "platform/classlib/CPtrList.h"
#include "platform/classlib/CStringArray.h"
#include "platform/classlib/CStringList.h"
#include "platform/classlib/CUIntArray.h"
#include "platform/classlib/CWordArray.h"

// Two macros divide these classes. IMPLEMENT_DYNAMIC gives a class run-time type information,
// while IMPLEMENT_SERIAL also lets an archive create and load it by name. The maps and lists of
// raw pointers, CPtrArray and CUIntArray take the first; a raw address has no meaning once read
// back from a file. The 0 is the schema number stored with archived objects, so changing it
// affects whether existing archives can be read. Each macro needs its matching DECLARE_ macro in
// the class.
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)
