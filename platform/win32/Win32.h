// The whole Windows CE layer in one include, as the device's system header gives it.
#pragma once

#include "platform/win32/Clipboard.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Display.h"
#include "platform/win32/Files.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/GdiTypes.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/Memory.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Messages.h"
#include "platform/win32/Paint.h"
#include "platform/win32/TouchCalibrate.h"
#include "platform/win32/UserTypes.h"
#include "platform/win32/Win32Types.h"
#include "platform/win32/Window.h"
