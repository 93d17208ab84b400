// Replies of commands chosen on a menu page pass through that page on their way to the
// page that asked: the menu page closes when the command did something (or the program is
// ending), and the page below it hears the reply too.
#pragma once

class TLumtraScreen;
class TPDAUIEngineCommand;

// Handles an event the menu page has no row for. Events without a command item are left
// unhandled.
void PassMenuReply(TLumtraScreen& page, TPDAUIEngineCommand& command);

// Runs the command of the menu item that raised "menuItemClicked", with the reply
// "menuItemClickedEnd" to the page and the item's command in the reply's data. A sender
// without a command item (a skin's own element raising the name) is no menu click.
void RunMenuItemCommand(TLumtraScreen& page, TPDAUIEngineCommand& command);
