/*
 * Turns the names given in control types into sprites, fonts and sound indices. The finders pass
 * over an empty name in silence, while an unknown one goes to ReportMissingGuiAsset. A sound
 * travels as an index with -1 for none, which PlayGuiSound accepts, so controls can play what they
 * found without checking it.
 */
#include "gui/GuiAssets.h"

#include <set>
#include <tuple>

#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/SoundSystem.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"

CRenderObject* CreateGuiSprite(CGraphics& graphics, const std::string& spriteType, CRenderObject* parent, const std::string& typeName)
{
	if (spriteType.empty())
		return nullptr;
	CRenderObject* sprite = graphics.CreateSprite(spriteType, parent);
	if (sprite == nullptr)
		ReportMissingGuiAsset("sprite type", spriteType, typeName);
	return sprite;
}

CFont* FindGuiFont(CGraphics& graphics, const std::string& fontName, const std::string& typeName)
{
	if (fontName.empty())
		return nullptr;
	// An object that is not a CFont fails the cast and is reported like a missing font.
	auto* font = dynamic_cast<CFont*>(graphics.GetFont(fontName));
	if (font == nullptr)
		ReportMissingGuiAsset("font", fontName, typeName);
	return font;
}

std::int32_t FindGuiSound(const std::string& soundName, const std::string& typeName)
{
	if (soundName.empty())
		return -1;
	const std::int32_t sound = GetSoundSystem()->GetSoundIndex(soundName, false);
	if (sound >= 0)
		return sound;
	ReportMissingGuiAsset("sound", soundName, typeName);
	return -1;
}

std::int32_t FindGuiSound(const std::string& first, const std::string& second, const std::string& third, const std::string& typeName)
{
	// Only the first filled name is looked up: with an empty first and an unknown second name the
	// result is -1, even if the third exists.
	for (const std::string* name : {&first, &second, &third})
		if (!name->empty())
			return FindGuiSound(*name, typeName);
	return -1;
}

const std::string& SpriteClickSound(const CRenderObject* sprite)
{
	static const std::string none;
	return sprite != nullptr ? sprite->GetTypeString() : none;
}

void PlayGuiSound(std::int32_t sound)
{
	if (sound >= 0)
		GetSoundSystem()->PlayIfIdle(sound);
}

void ReportMissingGuiAsset(const std::string& kind, const std::string& name, const std::string& typeName)
{
	static std::set<std::tuple<std::string, std::string, std::string>> reported;
	// The insertion succeeds only for a combination not seen before, so repeated lookups do not
	// flood the log.
	if (reported.insert({kind, name, typeName}).second)
		CLog("guiassets", __LINE__, LOG_VANTOR_ERROR) << "The " << kind << " \"" << name << "\" of \"" << typeName << "\" does not exist" << std::endl;
}
