// Pictures of the screen: the back buffer of the render device as it stands, copied into memory and written as a
// PNG file.
#pragma once

#include <string>

class CRenderDevice;

// False, with the reason in error, when the back buffer cannot be read or the file cannot be written.
bool WriteBackBufferPng(CRenderDevice& device, const std::string& path, std::string& error);
