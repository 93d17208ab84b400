// The icon a list row shows for an engine element: the element's own picture where the
// page takes it, else a 32 x 32 cell of the strip "toolbar_orva_lm2", else an image file,
// all through the page's image cache.
#pragma once

class TDibIG;
class TElementoGPS;
class TPDAUIEngineResourceCache;

// Null when the element has no icon the cache can give.
TDibIG* ElementRowIcon(TPDAUIEngineResourceCache& images, TElementoGPS* element, bool ownPicture);
