/*
 * Turns a face name and a height into a drawable font face. The constructor starts FreeType and
 * builds a fontconfig configuration; OpenFace then asks FindFontFile for a file and opens it,
 * trying the fallback face second. A failure at any of these steps is logged where it ends the
 * search, and leads to a null face rather than a null pointer. Opened faces share ownership of the
 * FreeType library, so they may outlive the engine.
 */
#include "platform/FreeTypeFontEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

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

// Shared by the engine and its faces; FreeType closes when the last of them lets go.
struct CFreeTypeFontEngine::SLibrary
{
	FT_Library library = nullptr;
	~SLibrary()
	{
		if (library != nullptr)
			FT_Done_FreeType(library);
	}
};

namespace
{
	// fontconfig keeps process-wide data (the machine's configuration that FcConfigFilename loads, its caches) that
	// only FcFini frees, and that every configuration may use: the last engine to go frees it.
	std::mutex g_FontconfigUsersMutex;
	int g_FontconfigUsers = 0;
}

struct CFreeTypeFontEngine::SConfiguration
{
	FcConfig* config = nullptr;
	SConfiguration()
	{
		// Counting in under the lock keeps a new engine from starting while the last old one is
		// inside FcFini.
		const std::lock_guard<std::mutex> lock(g_FontconfigUsersMutex);
		++g_FontconfigUsers;
	}
	~SConfiguration()
	{
		const std::lock_guard<std::mutex> lock(g_FontconfigUsersMutex);
		// The engine's own configuration goes before the count drops, because FcFini then frees
		// the shared data.
		if (config != nullptr)
			FcConfigDestroy(config);
		if (--g_FontconfigUsers == 0)
			FcFini();
	}
	SConfiguration(const SConfiguration&) = delete;
	SConfiguration& operator=(const SConfiguration&) = delete;
};

namespace
{
	bool OwnFontsOnly()
	{
		const char* value = std::getenv(CFreeTypeFontEngine::OWN_FONTS_ONLY_VARIABLE);
		return value != nullptr && *value != '\0';
	}

	// fontconfig looks a relative name up in its own folders, so the file goes to it absolute.
	bool LoadConfigurationFile(FcConfig* config, const std::string& file)
	{
		std::error_code error;
		const std::filesystem::path path = std::filesystem::absolute(file, error);
		if (error || !std::filesystem::is_regular_file(path, error))
		{
			CLog("freetype", __LINE__, LOG_VANTOR_ERROR) << "No fonts configuration \"" << file << "\"" << std::endl;
			return false;
		}
		// FcTrue has fontconfig complain about a file it cannot load; the machine's file below is
		// loaded with FcFalse, so its absence passes quietly.
		if (FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue) == FcFalse)
		{
			CLog("freetype", __LINE__, LOG_VANTOR_ERROR) << "The fonts configuration \"" << file << "\" could not be read" << std::endl;
			return false;
		}
		return true;
	}
}

CFreeTypeFontEngine::CFreeTypeFontEngine(const std::vector<std::string>& configurationFiles)
	: m_Library(std::make_shared<SLibrary>())
	, m_Configuration(std::make_unique<SConfiguration>())
{
	if (FT_Init_FreeType(&m_Library->library) != 0)
	{
		// Null tells both the destructor and OpenFace that there is no library.
		m_Library->library = nullptr;
		CLog("freetype", __LINE__, LOG_VANTOR_ERROR) << "FreeType could not start; fonts draw nothing" << std::endl;
	}
	FcConfig* config = FcConfigCreate();
	if (config == nullptr)
		return;
	// A file that fails is logged and skipped; the others still load.
	for (const std::string& file : configurationFiles)
		LoadConfigurationFile(config, file);
	if (!OwnFontsOnly())
	{
		FcChar8* machineFile = FcConfigFilename(nullptr);
		if (machineFile != nullptr)
		{
			FcConfigParseAndLoad(config, machineFile, FcFalse);
			FcStrFree(machineFile);
		}
	}
	if (FcConfigBuildFonts(config) == FcFalse)
	{
		FcConfigDestroy(config);
		CLog("freetype", __LINE__, LOG_VANTOR_ERROR) << "fontconfig found no fonts; texts draw nothing" << std::endl;
		return;
	}
	// Handed over only once the fonts are built, so a null config means no font can be found.
	m_Configuration->config = config;
}

CFreeTypeFontEngine::~CFreeTypeFontEngine() = default;

std::string CFreeTypeFontEngine::FindFontFile(const std::string& faceName) const
{
	FcConfig* config = m_Configuration->config;
	if (config == nullptr)
		return {};
	FcPattern* pattern = FcPatternCreate();
	FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(faceName.c_str()));
	FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
	FcConfigSubstitute(config, pattern, FcMatchPattern);
	FcDefaultSubstitute(pattern);
	FcResult result = FcResultNoMatch;
	FcPattern* match = FcFontMatch(config, pattern, &result);
	std::string file;
	FcChar8* path = nullptr;
	// The path points into the match, so it is copied before the match is destroyed.
	if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
		file = reinterpret_cast<const char*>(path);
	if (match != nullptr)
		FcPatternDestroy(match);
	FcPatternDestroy(pattern);
	return file;
}

std::unique_ptr<CFontFace> CFreeTypeFontEngine::OpenFace(const std::string& faceName, int pixelHeight)
{
	// A height of 2 becomes 4, and 1000 becomes 256; the null face gets the clamped height too.
	const int height = std::clamp(pixelHeight, SMALLEST_FONT_HEIGHT, LARGEST_FONT_HEIGHT);
	if (m_Library->library == nullptr)
		return std::make_unique<CNullFontFace>(height);
	for (const std::string& name : {faceName.empty() ? std::string(FALLBACK_FACE) : faceName, std::string(FALLBACK_FACE)})
	{
		const std::string file = FindFontFile(name);
		FT_Face face = nullptr;
		// This pointer shares the count of m_Library but points at the FT_Library itself, so the
		// face needs no knowledge of SLibrary.
		if (!file.empty() && FT_New_Face(m_Library->library, file.c_str(), 0, &face) == 0)
			return std::make_unique<CFreeTypeFontFace>(std::shared_ptr<void>(m_Library, m_Library->library), face, height);
	}
	CLog("freetype", __LINE__, LOG_VANTOR_ERROR) << "No font file for \"" << faceName << "\"; its texts draw nothing" << std::endl;
	return std::make_unique<CNullFontFace>(height);
}
