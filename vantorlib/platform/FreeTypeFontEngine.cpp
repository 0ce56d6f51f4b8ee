#include "platform/FreeTypeFontEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "core/Log.h"
#include "core/LogChannels.h"
#include "graphics/NullFontFace.h"
#include "platform/FreeTypeFontFace.h"

namespace
{
	constexpr const char* FALLBACK_FACE = "DejaVu Sans";
	// Heights outside this range are taken as its nearest end.
	constexpr int SMALLEST_FONT_HEIGHT = 4;
	constexpr int LARGEST_FONT_HEIGHT = 256;
}

struct CFreeTypeFontEngine::SLibrary
{
	FT_Library library = nullptr;
	~SLibrary()
	{
		if (library != nullptr)
			FT_Done_FreeType(library);
	}
};

CFreeTypeFontEngine::CFreeTypeFontEngine()
	: m_Library(std::make_shared<SLibrary>())
{
	if (FT_Init_FreeType(&m_Library->library) != 0)
	{
		m_Library->library = nullptr;
		CLog("freetype", __LINE__, LOG_VANTOR_ERROR) << "FreeType could not start; fonts draw nothing" << std::endl;
	}
}

CFreeTypeFontEngine::~CFreeTypeFontEngine() = default;

std::string CFreeTypeFontEngine::FindFontFile(const std::string& faceName)
{
	if (FcInit() == FcFalse)
		return {};
	FcPattern* pattern = FcPatternCreate();
	FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(faceName.c_str()));
	FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
	FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
	FcDefaultSubstitute(pattern);
	FcResult result = FcResultNoMatch;
	FcPattern* match = FcFontMatch(nullptr, pattern, &result);
	std::string file;
	FcChar8* path = nullptr;
	if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
		file = reinterpret_cast<const char*>(path);
	if (match != nullptr)
		FcPatternDestroy(match);
	FcPatternDestroy(pattern);
	return file;
}

std::unique_ptr<CFontFace> CFreeTypeFontEngine::OpenFace(const std::string& faceName, int pixelHeight)
{
	const int height = std::clamp(pixelHeight, SMALLEST_FONT_HEIGHT, LARGEST_FONT_HEIGHT);
	if (m_Library->library == nullptr)
		return std::make_unique<CNullFontFace>(height);
	for (const std::string& name : {faceName.empty() ? std::string(FALLBACK_FACE) : faceName, std::string(FALLBACK_FACE)})
	{
		const std::string file = FindFontFile(name);
		FT_Face face = nullptr;
		if (!file.empty() && FT_New_Face(m_Library->library, file.c_str(), 0, &face) == 0)
			return std::make_unique<CFreeTypeFontFace>(std::shared_ptr<void>(m_Library, m_Library->library), face, height);
	}
	CLog("freetype", __LINE__, LOG_VANTOR_ERROR) << "No font file for \"" << faceName << "\"; its texts draw nothing" << std::endl;
	return std::make_unique<CNullFontFace>(height);
}
