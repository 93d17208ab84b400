// The facade's position text for the satellites page.
#include "platform/engine/EngineInterface.h"
#include "platform/engine/ValCampo.h"
#include "platform/engine/world/Fields.h"

void TOrvaneEngineInterface::GetStringCoords(DString& name1, DString& name2, DString& value1,
                                             DString& value2) {
  name1 = "{G201}";
  name2 = "{G202}";
  Sustituye_Id_Idioma(name1);
  Sustituye_Id_Idioma(name2);
  value1 = "";
  value2 = "";
  // Field 19 gives both coordinates in the engine's format, separated by a blank.
  TValCampo position;
  if (!Retorna_Val_Campo_Global(kCampoPosicion, position, true, false)) return;
  int blank = position.text.strchr(' ');
  if (blank < 0) {
    value1 = position.text;
    return;
  }
  value1 = position.text.SubString(0, blank);
  value2 = position.text.SubString(blank + 1);
}
