// The font layer on FreeType: face names resolve through fontconfig to installed font files, DejaVu Sans when none matches.
#pragma once

#include <memory>
#include <string>

#include "graphics/FontEngine.h"

class CFreeTypeFontEngine : public CFontEngine
{
public:
	CFreeTypeFontEngine();
	~CFreeTypeFontEngine() override;
	CFreeTypeFontEngine(const CFreeTypeFontEngine&) = delete;
	CFreeTypeFontEngine& operator=(const CFreeTypeFontEngine&) = delete;

	// A face of the file fontconfig names for the face name at the height; the null face when no font file opens.
	std::unique_ptr<CFontFace> OpenFace(const std::string& faceName, int pixelHeight) override;
	// The font file fontconfig matches to the name; empty when it names none.
	static std::string FindFontFile(const std::string& faceName);

private:
	struct SLibrary;
	std::shared_ptr<SLibrary> m_Library;
};
