// The attachments of an engine element (its field 742), which the map-screen panels offer
// behind a button.
#pragma once

class TElementoGPS;
class TLumtraApp;

// Whether the element's field 742 refers to something to show; false for no element.
bool HasAttachments(TElementoGPS* element);
// Makes the element the viewer's selected one and has the engine show its attachments
// (command 150 with "-2"). Nothing without a viewer.
void ShowAttachments(TLumtraApp* application, TElementoGPS* element);
