/*
 * Builds the records that carry a sender and a name, with either a coordinate pair or one payload.
 * Fields a constructor does not take keep the defaults of the class, so handled begins as true and
 * a handler must clear it to pass the command on.
 */
#include "uiengine/Command.h"

TPDAUIEngineCommand::TPDAUIEngineCommand(TPDAUIEngineElement* commandSender, const char* commandName)
    : sender(commandSender), name(commandName) {}

TPDAUIEngineCommand::TPDAUIEngineCommand(TPDAUIEngineElement* commandSender, const DString& commandName)
    : sender(commandSender), name(commandName) {}

TPDAUIEngineCommand::TPDAUIEngineCommand(TPDAUIEngineElement* commandSender, const char* commandName,
                                         int32_t px, int32_t py)
    : sender(commandSender), name(commandName), y(py), x(px) {}

TPDAUIEngineCommand::TPDAUIEngineCommand(TPDAUIEngineElement* commandSender, const DString& commandName,
                                         int32_t px, int32_t py)
    : sender(commandSender), name(commandName), y(py), x(px) {}

TPDAUIEngineCommand::TPDAUIEngineCommand(TPDAUIEngineElement* commandSender, const char* commandName,
                                         intptr_t payload)
    : sender(commandSender), name(commandName), data(payload) {}

TPDAUIEngineCommand::TPDAUIEngineCommand(TPDAUIEngineElement* commandSender, const DString& commandName,
                                         intptr_t payload)
    : sender(commandSender), name(commandName), data(payload) {}

TPDAUIEngineCommand TPDAUIEngineCommand::FromNativeMessage(TPDAUIEngineElement* sender, const char* name,
                                                           WPARAM wParam, LPARAM lParam) {
  // The payload field keeps its default of 0; the two message parameters go only into the fields
  // set below.
  TPDAUIEngineCommand command(sender, name);
  // On a 64-bit build the upper half is dropped here: 0x100000005 becomes 5, while nativeWParam
  // keeps the whole value.
  command.y = static_cast<int32_t>(wParam);
  command.x = static_cast<int32_t>(lParam);
  command.nativeWParam = wParam;
  command.nativeLParam = lParam;
  return command;
}

bool Is(const TPDAUIEngineCommand& command, const char* name) {
  return command.name.Strcmp(name) == 0;
}
