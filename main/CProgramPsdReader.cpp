/*
 * Reads a PSD file with a reader made for each call.
 */
#include "main/CProgramPsdReader.h"

#include "fileio/PSDRead.h"

void CProgramPsdReader::ReadPsd(const CString& path)
{
    PSDRead reader;
    reader.Read(path);
}
