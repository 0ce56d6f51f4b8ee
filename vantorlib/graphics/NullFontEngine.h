// The font engine without typefaces: every face measures by a fixed rule and draws nothing, the same on every machine.
#pragma once

#include "graphics/FontEngine.h"

class CNullFontEngine : public CFontEngine
{
public:
	// A CNullFontFace of the height.
	std::unique_ptr<CFontFace> OpenFace(const std::string& faceName, int pixelHeight) override;
};
