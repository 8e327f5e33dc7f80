#pragma once

// Registers the program's built-in pictures and icons (velta.qrc). The windows that use them
// call it, which also keeps the resources linked into every program that has those windows.
// Safe to call any number of times.
void InitVeltaResources();
