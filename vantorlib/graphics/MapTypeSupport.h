// What the gfx types of the map's decorations share: loading their effect, reading their decimals.
#pragma once

#include <string>

class CGraphics;
class CScriptReader;

// The effect manager's index of the key's effect, 0 (no effect) when the file cannot be opened; the failure is
// logged with the name of the type that asked.
int LoadMapEffect(CGraphics& graphics, const std::string& fileName, const std::string& key, const std::string& typeName);

// A decimal of the data language (three fraction digits) as a float; a value that is no number is reported as
// malformed and leaves out alone.
bool ReadMapDecimal(CScriptReader& reader, float& out);
