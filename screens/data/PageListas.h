// The lists page: the children of one engine element as a flat list, each row with its
// icon, its first listed value as the label and the others as the description. A tap
// opens the row's context menu of engine commands, or, when the engine asked for a
// choice, answers the engine's list request with the row's element.
#pragma once

#include <cstdint>

#include "app/Screen.h"
#include "base/Vector.h"
#include "platform/engine/Comandas.h"

class TElementoGPS;
class TItemComanda;
class TPDAUIEngineElementListBox;
class TPDAUIEngineElementMenu;

// List flags: 0 rows open their context menu; 1 to 3 a row is the answer; others do nothing.
class TPageListas : public TLumtraScreen {
 public:
  TPageListas(TLumtraApp* application, TElementoGPS* parent, int contextMenuKind, int listFlags);
  ~TPageListas() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  // The children again, from the engine.
  void Fill();

  TElementoGPS* parentElement;
  VectorP<TElementoGPS> children;  // not owning
  int32_t listFlags;
  int32_t contextMenuKind;
  TPDAUIEngineElement* lblTitle;
  TPDAUIEngineElementListBox* lstItems;
  TPDAUIEngineElementMenu* ctmContextMenu;
  TPDAUIEngineElement* btnCancel;
  TVectorComandas commands;

 private:
  void FindElements();
  bool ValidRow(int index);
  void OnElementSelected(TPDAUIEngineCommand& command);
  void ShowContextMenu(const TPDAUIEngineCommand& command);
  void RunCommand(TPDAUIEngineCommand& command);
  void CommandDone(const TPDAUIEngineCommand& command);
  void Answer(int32_t flag, TElementoGPS* element, uint8_t closeResult);
  bool ParentGone();

  bool parentKnown_;                       // the parent was one of the data set's when shown
  VectorP<TItemComanda> retiredCommands_;  // items of earlier fills, for replies still on their way
};

// The lists page's context menu from a command vector: items with the menu's look and the
// engine's states, icons from the 16 x 16 strip "toolbar_orva_lm", separators with margins,
// submenus for sub-commands; doubled and trailing separators hidden.
void BuildListMenu(TLumtraApp& application, TPDAUIEngineElementMenu& menu, TVectorComandas& list, int depth,
                   const char* event);
