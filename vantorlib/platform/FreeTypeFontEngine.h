// The font layer on FreeType: face names resolve through a fontconfig configuration of the program's own (its files
// first, the machine's configuration after them) to font files, DejaVu Sans when none matches.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/FontEngine.h"

class CFreeTypeFontEngine : public CFontEngine
{
public:
	// Reads the fontconfig files in order (the game's, then a mod's), then the machine's own configuration unless
	// the environment sets OWN_FONTS_ONLY_VARIABLE: then only the fonts the files name are seen.
	explicit CFreeTypeFontEngine(const std::vector<std::string>& configurationFiles = {});
	~CFreeTypeFontEngine() override;
	CFreeTypeFontEngine(const CFreeTypeFontEngine&) = delete;
	CFreeTypeFontEngine& operator=(const CFreeTypeFontEngine&) = delete;

	// A face of the file the configuration names for the face name at the height; the null face when no font file opens.
	std::unique_ptr<CFontFace> OpenFace(const std::string& faceName, int pixelHeight) override;
	// The font file the configuration matches to the name; empty when it names none.
	std::string FindFontFile(const std::string& faceName) const;

	// Set (to anything but empty) in the environment, it keeps the machine's fonts out: the tests set it.
	static constexpr const char* OWN_FONTS_ONLY_VARIABLE = "TALVORA_OWN_FONTS_ONLY";
	// The fonts configuration of a content folder ("gfx/fonts/fonts.conf" in the game's or a mod's gfx folder).
	static constexpr const char* CONFIGURATION_FILE = "fonts/fonts.conf";

private:
	struct SLibrary;
	struct SConfiguration;
	std::shared_ptr<SLibrary> m_Library;
	std::unique_ptr<SConfiguration> m_Configuration;
};
