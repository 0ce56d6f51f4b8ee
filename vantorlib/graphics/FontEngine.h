// The font layer: opens typefaces by name and pixel height. The platform installs one that draws; the null one measures without pictures.
#pragma once

#include <memory>
#include <string>

class CFontFace;

class CFontEngine
{
public:
	virtual ~CFontEngine() = default;

	// The face of that name, or the nearest one installed, at the height in pixels; never null.
	virtual std::unique_ptr<CFontFace> OpenFace(const std::string& faceName, int pixelHeight) = 0;
};

// The installed engine; installs the null one when there is none.
CFontEngine* GetFontEngine();
// Installs the engine, owned from now on; the one before is destroyed. Null goes back to the null engine.
void SetFontEngine(CFontEngine* engine);
