// The screen generator's whole output for the sample world: the loading screens, the main menu's backdrop and title
// and the language cards, as files under the graphics folder.
#pragma once

#include <string>
#include <vector>

// The files written, relative to the graphics folder.
std::vector<std::string> GetSampleScreenFiles();
// Paints and writes every file into gfxFolder (making its sub-folders); the lettering comes from the DejaVu faces of
// faceFolder. False, with the reason, when a face cannot be read or a file cannot be written.
bool WriteSampleScreens(const std::string& gfxFolder, const std::string& faceFolder, std::string& error);
