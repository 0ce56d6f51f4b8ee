// Pictures of the screen: the back buffer of the render device as it stands, copied into memory and written as a
// PNG file.
#pragma once

#include <string>

class CRenderDevice;

// False, with the reason in error, when the back buffer cannot be read or the file cannot be written.
bool WriteBackBufferPng(CRenderDevice& device, const std::string& path, std::string& error);

// Screenshots taken by the player go to the user folder's "Screenshots", numbered from 1 to this.
constexpr const char* SCREENSHOT_FOLDER = "Screenshots";
constexpr const char* SCREENSHOT_PREFIX = "Talvora_";
constexpr int MAX_SCREENSHOT_NUMBER = 9999;

// The first "<stem><n><extension>" for n from 1 to MAX_SCREENSHOT_NUMBER that the file tree does not hold yet;
// empty when all are taken.
std::string FindFreeNumberedName(const std::string& stem, const std::string& extension);
// The first "Screenshots/Talvora_<n>.png" of the file tree that does not exist yet; empty when all are taken.
std::string FindFreeScreenshotName();
// The back buffer written under that name into the user folder; path tells which. False, with the reason in error,
// when the screen cannot be read or no name is free or the file cannot be written.
bool WriteNumberedScreenshot(CRenderDevice& device, std::string& path, std::string& error);
