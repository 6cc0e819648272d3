#include "tests/fileio/ExportReader.h"

// The build's path lives in this one unit, so that the others compile alike
// in every clone of the tree.
const char* ExportReader::SourceDir()
{
    return PANTELLO_SOURCE_DIR;
}
