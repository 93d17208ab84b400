// The viewer's map commands, each telling the program to repaint when it changes the map:
//   101, 102   zoom in and out a step (disabled at the nearest and farthest step)
//   105, 142   north up (105 ticked while north up) and heading up
//   130        the map cursor on and off (ticked while on); on, it stands at the map's
//              centre and the map stops following the car
//   269        the 3-D modes in turn: 2-D, 1, 2 (the tick is the mode)
//   2512       automatic centring on and off (ticked while on)
//   2462       back to the car, centring on
//   167        the last view (zoom, north up, 3-D mode) from the settings
//   510-519    reopen recent file 0-9 (visible and enabled while there is one)
#pragma once

void RegisterMapViewerCommands();
