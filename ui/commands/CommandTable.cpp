/*
 * Scans the command table's rows for an exact, case-sensitive match of the untranslated name.
 */
#include "ui/commands/CommandTable.h"

namespace mirelda {

std::optional<CommandId> CommandNamed(std::string_view name) {
  for (const Command& command : kCommands) {
    if (command.name == name) return command.id;
  }
  return std::nullopt;
}

}  // namespace mirelda
