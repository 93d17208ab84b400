// The eighteen arrangements of a box's children, run whenever the box is given its
// rectangle.
#pragma once

class TPDAUIEngineElementBox;

// Places the children of the box by its layout kind, from their preferred sizes, inside
// the rectangle the box holds now.
void ArrangeBoxChildren(TPDAUIEngineElementBox& box);

// Content height of a Flow or Text box of that width: the rows the arrangement would make.
int MeasureFlowRows(TPDAUIEngineElementBox& box, int width);
