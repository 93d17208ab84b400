// Property sheets: which fields an element or a settings group shows, of which kind, and
// the one path through which every change of a property is checked and stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/DString.h"
#include "platform/engine/ElementoGPS.h"
#include "platform/engine/ValCampo.h"

// Kinds of property fields: they tell the sheet which control a row gets.
enum EMagnitudPropiedad : int32_t {
  kPropTexto = 0,          // a name: any text, the row a text box
  kPropOpcion = 2,         // one of the field's options
  kPropNumero = 5,         // a number, digits only
  kPropPintada = 12,       // painted by the element itself (colour, line, symbol)
  kPropDialogo = 18,       // changed through the engine's own dialog or command
  kPropSimbolo = 19,       // a symbol among iconised options
  kPropCheck = 22,         // on or off
  kPropDialogoTexto = 25,  // a text changed through the engine's command
  kPropAccion = 26,        // a button running the field's command
  kPropEnlace = 27,        // a button opening the linked element's sheet
  kPropCarpeta = 28,       // a folder
  kPropArchivo = 29,       // a file
  kPropEnlaceLista = 30,   // like 27
  kPropTextoLibre = 32,    // a text of letters and digits
  kPropLatitud = 33,       // "52.51234º N"
  kPropLongitud = 34,      // "13.40123º E"
  kPropBarra = 36,         // 0 to 100
  kPropBarra255 = 40,      // 0 to 255
  kPropImagen = 42,        // a picture, shown only
  kPropCifrado = 100,      // a secret text, shown on request only
  kPropTema = 101,         // the skin's theme
  kPropTitulo = 104,       // a heading; with a following kPropSubtitulo one row of two texts
  kPropSubtitulo = 105,
  kPropOculto = 106,  // kept by the element, never shown
};

// The field's name as sheets title it, "" for a field that is not a property.
const char* NombrePropiedad(int field);

// Checks a value for the element's field and stores it: every change a sheet makes passes
// here. False with the reason in error (empty when there is nothing to say).
bool GuardaPropiedad(TElementoGPS& element, int field, const TValCampo& value, DString& error);

// Reads the property fields that are not the element's list fields; false for any other.
bool LeePropiedad(TElementoGPS& element, int field, TValCampo& value);

// Whether the element is a live linked element (GetSubElement), which no tree lists.
bool EsSubElementoVivo(const TElementoGPS* element);

// Whether the element is a live linked element (GetSubElement), which no tree lists.
bool EsSubElementoVivo(const TElementoGPS* element);

// "52.51234º N" / "13.40123º E": the coordinate texts sheets show and the coordinates page
// recognises. Reading takes degrees, minutes and seconds and the hemisphere letter; false
// for a text without a number.
DString TextoLatitud(double degrees);
DString TextoLongitud(double degrees);
bool LeeTextoCoordenada(const char* text, double& degrees);

// An element made from a list of field descriptions: the demo world's sample of every kind
// a sheet tells apart, and the sheets that tests and the fuzz target build.
class TElementoMuestra : public TElementoGPS {
 public:
  struct Opcion {
    double number = 0;
    std::string text;
    std::string iconFile;  // path of a picture, "" none
  };
  struct Campo {
    int id = 0;
    std::string name;
    int32_t kind = kPropTexto;
    std::string text;
    double number = 0;
    int32_t unit = 0;
    bool editable = true;
    bool removable = false;
    bool readable = true;  // false: reading the value fails
    int32_t command = -1;  // GetFieldCommand
    std::string parameter;
    double minimum = 0, maximum = 0;  // numbers outside refused; equal: no range
    std::vector<Opcion> options;
  };

  TElementoMuestra(const char* name, std::vector<Campo> fields);
  ~TElementoMuestra() override;

  bool Retorna_Val_Campo_Global1(int field, TValCampo& value, bool formatText, bool withUnit) override;
  void GetPropertyFields(TCampos& fields) override;
  int32_t GetFieldMagnitude(int field) override;
  bool IsFieldEditable(int field) override;
  bool CanRemoveField(int field, int32_t flags) override;
  bool Hay_Lista_Campo(int field) override;
  bool Get_Lista_Campo(IDC* dc, int field, VectorP<TValCampo>& options) override;
  int32_t GetFieldCommand(int field, DString& parameter) override;
  TElementoGPS* GetSubElement(int field) override;
  bool ReturnsToParent(int32_t flags) override;
  void GetListFields(TCampos& fields) override;

  Campo* Find(int field);
  // Linked elements (fields of kinds 27 and 30) by field id; owned.
  void Enlace(int field, TElementoMuestra* linked);
  bool volverAlPadre = false;  // ReturnsToParent
  bool enlazado = false;       // owned by another sample through a link

 private:
  std::vector<Campo> fields_;
  std::vector<std::pair<int, TElementoMuestra*>> links_;
};

// The demo world's sample: one field of every kind with a linked element.
TElementoMuestra* CreaMuestraDeCampos();
