/*
 * Looks a command id up in two tables; the general one wins if both hold it.
 */
#include "main/CProgramCanvasCommands.h"

#include "animexport/CFbfObjectCommands.h"
#include "commands/CCanvasCommands.h"

const CanvasCommandRow* CProgramCanvasCommands::FindCanvasCommand(UINT id)
{
    const CanvasCommandRow* row = CCanvasCommands::Find(id);
    return row != nullptr ? row : CFbfObjectCommands::Find(id);
}
