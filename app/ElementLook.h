// Copying one element's colours onto another, for elements made in code after the skin
// was loaded: a clone or a new item takes its model's look instead of the theme's rules.
#pragma once

class TPDAUIEngineElement;

// Foreground, background and border of every visual state. Adding an element to a box
// gives it the theme's colour rules, so the look is copied after the element was added.
void CopyLook(TPDAUIEngineElement& to, const TPDAUIEngineElement& from);
