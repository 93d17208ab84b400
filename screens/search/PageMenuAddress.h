// The address search: city, then street, then a house number or an intersecting street,
// typed on the page's own keyboard. Every key is tried against the engine at once, so the
// list follows each keystroke and the keyboard offers only the characters that can still
// match; while nothing is typed the list shows the recently chosen cities. The chosen
// place ends by the purpose: go there, make it home, answer the engine's place request,
// keep it for the opener, or show it on the map.
#pragma once

#include <cstdint>

#include "app/Screen.h"
#include "app/SelectionHolder.h"
#include "base/DString.h"
#include "base/Vector.h"
#include "platform/engine/GeoCode.h"

class TPDAUIEngineElement;
class TPDAUIEngineElementKeyboardBox;
class TPDAUIEngineElementListBox;
class TPDAUIEngineElementTextBox;

enum TAddressSearchStep { City = 0, Street = 1, HouseNumber = 2, Intersection = 3 };

// What the page does with the chosen place on "ok".
enum TAddressPurpose {
  AddressGoTo = 0,
  AddressSetHome = 1,
  AddressAnswerEngine = 2,
  AddressKeepForOpener = 3,
  AddressShowOnMap = 5,
};

class TPageMenuAddress : public TLumtraScreen {
 public:
  // An empty title keeps the skin's.
  TPageMenuAddress(TLumtraApp* application, const DString& title, int purpose);
  ~TPageMenuAddress() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  void OnKeyChar(int character, bool* handled, bool* suppress, int extra) override;
  void OnKeyUp(int key, bool* handled, int heldMs) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  void DetachFromPage() override;

  // Applies one key to the step's text and asks the engine (PageMenuAddressQuery.cpp).
  void SearchKey(DString key);
  void FillResultList();
  void ShowRecentAddresses();

  int32_t purpose;
  TAddressSearchStep step;
  VectorP<TGeoCode> results;  // owned; row i is entry i
  TGeoCode place;             // the place being built; the opener reads it (purpose 3)
  DString title;
  DString typedCity;
  DString typedStreet;

  TPDAUIEngineElement* lblTitle;
  TPDAUIEngineElement* lblSubTitle;
  TPDAUIEngineElement* lblStreet;
  TPDAUIEngineElement* boxStreet;
  TPDAUIEngineElement* lblValueTitle;
  TPDAUIEngineElementTextBox* txtValue;
  TPDAUIEngineElement* lblValueDomain;
  TPDAUIEngineElement* boxChooseIntersection;
  TPDAUIEngineElementListBox* ltbResult;
  TPDAUIEngineElement* lblResultCount;
  TPDAUIEngineElementKeyboardBox* kbdKeyboardBox;
  TPDAUIEngineElement* btnOk;
  TPDAUIEngineElement* btnCancel;
  TPDAUIEngineElement* btnChooseCountry;
  TPDAUIEngineElement* imgChooseCountry;

 private:
  void FindElements();
  void LoadKeyboardLayout();
  void LoadCountry();
  // The step's layout ("refreshSearchType").
  void RefreshSearchType();
  void ShowStepTexts();
  void RetypeStepText();
  void OnCancel();
  void OnOk();
  void ActOnPurpose();
  void OnResultSelected();
  void OnChooseIntersection();
  void OnChooseCountry();
  void OnChooseCountryEnd(TPDAUIEngineCommand& command);
  void OnRefreshEnabledKeys();
  void OnEnter(bool* handled);

  // Query helpers (PageMenuAddressQuery.cpp).
  TGeoCode QueryFor(const DString& text, bool backspace) const;
  void HouseNumberKey(const DString& key, bool backspace);
  void AcceptQuery(VectorP<TGeoCode>& found, int total, const DString& key, bool backspace,
                   const DString& next);
  // The found places become the results (the page owns them) with the count label.
  void AcceptResults(VectorP<TGeoCode>& found, int total);
  void RejectQuery(bool backspace);
  void StoreRecentCity();
  // Empties the results and the list.
  void ClearResults();
  void SetValue(const DString& text);
  bool HasSelectedRow() const;
  void EnableOk(bool enabled);
  void EnableBackKey();
  void SetAllowedChars(const DString& characters);

  TSelectionHolder selection_;
};

// The text of a value's last character and the value without it; a UTF-8 character is
// taken whole.
DString LastCharacterOf(const DString& text);
