// The commands the library's core carries out itself: night colours (129), the window's
// close request (172), on-road mode (276), the file request (554), menus as lists (566),
// settings back to defaults (595) and the routing profiles (2506, 2507, 2510, 2511).
#pragma once

void RegisterCoreViewerCommands();
