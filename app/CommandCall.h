// One call of the command handler with its arguments, handed to the code of the commands
// that open a screen or act themselves, and what those commands share: the parameters
// read as texts or numbers, answering the asker, the message boxes they show.
#pragma once

#include <cstdint>

#include "app/LumtraApp.h"
#include "base/DString.h"

class TPageMessageBox;

struct TCommandCall {
  TLumtraApp& app;
  int id;
  TPDAUIEngineCommand* reply;  // may be null
  int value;
  const DString* text;  // may be null
  const TCommandParameter& second;
  const TCommandParameter& third;
  TPDAUIEngineElementBox* parentBox;  // may be null
  const TCommandParameter& fourth;

  // The parameter text, empty without one.
  DString Text() const;
  const char* TextOrNull() const { return text != nullptr ? text->c_str() : nullptr; }
  // Sets the reply's result byte and hands the reply to the element that asked.
  void Answer(bool result) const;
};

// A parameter read as a text (none and numbers give an empty text) or as a number (none
// gives 0, a text the number it starts with).
DString ParameterText(const TCommandParameter& parameter);
int ParameterNumber(const TCommandParameter& parameter);

// A message box from the screen factory, not yet shown: no countdown, the kind and text
// given; null when the factory makes no message box.
TPageMessageBox* NewMessageBox(TLumtraApp& app, int kind, const DString& text);

// Where a command shows its screen: on top of the stack or inside the call's parent box
// (on top without one).
enum class TScreenPlace { kTop, kParentBox };

// Makes a screen of the class with the arguments and, with copyReply, the call's reply as
// its close command; null (and logged) when the factory makes none.
TLumtraScreen* MakeCommandScreen(const TCommandCall& call, const char* className,
                                 const TScreenArguments& arguments, bool copyReply = true);
TLumtraScreen* ShowCommandScreen(const TCommandCall& call, TLumtraScreen* screen, TScreenPlace place);
TLumtraScreen* OpenCommandScreen(const TCommandCall& call, const char* className,
                                 const TScreenArguments& arguments, TScreenPlace place,
                                 bool copyReply = true);
// Shows the box on top, with the call's reply as its close command when copyReply.
void ShowCommandMessage(const TCommandCall& call, TPageMessageBox* box, bool copyReply);
// Without a home place asks whether to define one ("yes" runs the destinations manager,
// the reply copied into the question) and answers true; with a home place, false.
bool AskForHomeWhenNone(const TCommandCall& call);

// Returns true when the command is one that opens a screen (whatever happened), with
// the command's result.
bool RunScreenCommand(const TCommandCall& call, int32_t& result);
// The same for the commands that act without a screen of their own.
bool RunDirectCommand(const TCommandCall& call, int32_t& result);
