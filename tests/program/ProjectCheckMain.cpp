// pantello-check: prints a summary of a saved project, read with the
// program's own document reader. Usage: pantello-check.exe <file.vkp>
#include <windows.h>

#include <cstdio>

#include "tests/program/ProjectSummary.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fputs("usage: pantello-check <file.vkp>\n", stderr);
        return 2;
    }
    const ProjectSummary summary = ProjectSummary::Read(argv[1]);
    std::fputws(summary.Describe().c_str(), stdout);
    return summary.read ? 0 : 1;
}
