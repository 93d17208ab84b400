// The viewer's commands that ask the program for a file: 554 opens a GPX file from the
// user-data folder or a card, without waiting; 2614 saves the selected element as a GPX
// file where the user says, waiting for the answer.
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "platform/engine/ComandasOrvane.h"

// The roots the requests offer: the user-data folder, then every card at the device's top,
// ";"-separated.
DString FileRequestRoots();

void RegisterFileRequestCommands();
