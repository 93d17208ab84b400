// The eighteen arrangements of a box's children, run whenever the box is given its
// rectangle.
#pragma once

class TPDAUIEngineElementBox;

// Places the children of the box by its layout kind, from their preferred sizes, inside
// the rectangle the box holds now.
void ArrangeBoxChildren(TPDAUIEngineElementBox& box);

// Content height of a Text box of that width: the rows the arrangement would make.
int MeasureTextLayout(TPDAUIEngineElementBox& box, int width);
