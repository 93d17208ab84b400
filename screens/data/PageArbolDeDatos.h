// The data tree: the engine's GPS data (folders, files, waypoints, routes, tracks, maps)
// as an indented tree in one list box that expands and collapses, filters by name,
// activates elements with its check boxes, runs each element's commands from a context
// menu or from command buttons, and lets the user choose an element for the engine or
// for the screen that opened it.
//
// Modes: 0 browses, 1 chooses any node, 2 chooses an active element (of the accepted
// types). The page answers the engine's list request with EndLists on OK and on cancel,
// and once more when it is destroyed, whatever happened before.
#pragma once

#include <cstdint>

#include "app/Screen.h"
#include "base/DString.h"
#include "base/Vector.h"
#include "platform/engine/Comandas.h"
#include "uiengine/widgets/ListBox.h"

class TElementoGPS;
class TItemComanda;
class TPDAUIEngineElementBox;
class TPDAUIEngineElementMenu;

class TPageArbolDeDatos : public TLumtraScreen {
 public:
  // acceptedTypes: object types ended by -1 (the caller's, kept as a pointer), null for any.
  TPageArbolDeDatos(TLumtraApp* application, TElementoGPS* root, int mode, const int32_t* acceptedTypes,
                    bool showOk, const DString& title, bool showRootRow);
  ~TPageArbolDeDatos() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  // Lists the element's children below its row (at the end without a row) and, below each
  // child marked expanded, that child's own; returns the rows added. visibleCount grows by
  // the rows added that show.
  int FillChildren(TElementoGPS* element, int& visibleCount);
  // Removes the rows below the element's row that lie deeper; returns how many.
  int CollapseNode(TElementoGPS* element);
  // The element of a row, or null for a row out of range.
  TElementoGPS* RowElement(int index);

  TPDAUIEngineElement* lblTitle;
  TPDAUIEngineElementListBox* lstItems;
  TPDAUIEngineElement* lblInfo;
  TPDAUIEngineElementMenu* ctmContextMenu;
  TPDAUIEngineElementBox* boxButtons;
  TPDAUIEngineElement* btnItemButtonTemplate;
  TPDAUIEngineElement* btnOk;
  TPDAUIEngineElement* btnCancel;
  TElementoGPS* root;
  DString selectedPath;          // "/" and the names down to the selected row, "/"-joined
  TElementoGPS* chosenElement;   // set by OK; read by the opener on the reply
  TVectorComandas commands;      // the context menu's and the command buttons'
  int32_t mode;                  // 0 browse, 1 choose any node, 2 choose an active element
  int32_t contextMenuFlags;      // EFlagsContextMenuElemGPS
  const int32_t* acceptedTypes;  // ended by -1; null: any
  bool showOk;
  DString title;
  bool showRootRow;
  bool checkInProgress;  // an activation runs: no second toggle, no refresh
  DString filterText;    // empty: no filter
  bool commandButtons;   // the selected element's commands show as buttons
  bool buttonsBoxVisible;
  bool includeFlag;  // handed to the engine with every listing

 private:
  using Row = TPDAUIEngineElementListBox::ListBoxItem;

  void FindElements();
  void SetUpByMode();

  // Rows (PageArbolDeDatosRows.cpp).
  Row MakeRow(TElementoGPS* child, int level);
  int FindRow(const TElementoGPS* element);
  // FillChildren below a known row (-1: at the end), without the path, count and repaint.
  int FillRows(TElementoGPS* element, int row, int& visibleCount);
  void ReselectPath();
  void ShowCount();
  int VisibleRowCount();
  int RowsThatFit();
  void ScrollToChildren(int row);
  bool ValidRow(int index);
  TElementoGPS* SelectedElement();
  bool Accepts(TElementoGPS* element);
  void RefreshChecks();
  void RefreshPath();

  // Events (PageArbolDeDatosEvents.cpp).
  void OnLoad();
  void OnSelectedIndexChanged();
  void OnElementSelected();
  void OnCheckedUnchecked();
  void OnDataModified();
  void OnSelectedObjectChanged();
  void OnOk();
  void OnCancel();
  void Refill();
  void ClearRows();

  // Commands (PageArbolDeDatosCommands.cpp).
  void ShowContextMenu(const TPDAUIEngineCommand& command);
  void ShowCommandButtons();
  void AddButton(const char* event, const DString& image, const DString& pressedImage);
  void RunCommand(TPDAUIEngineCommand& command);
  void CommandDone(const TPDAUIEngineCommand& command);
  void AskFilter();
  void FilterTyped(const TPDAUIEngineCommand& command);
  void ShowNotice(const char* key);

  VectorP<TItemComanda> retiredCommands_;  // items of earlier fills, for replies still on their way
};
