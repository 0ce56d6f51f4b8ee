// The art, fonts and sounds controls find by the names their types give: a name that finds nothing is logged
// once with the type's name, and the control goes on without it.
#pragma once

#include <cstdint>
#include <string>

class CFont;
class CGraphics;
class CRenderObject;
class CTextSpriteObject;

// A sprite of the sprite type under the parent (the interface root for null); null when there is no such type.
CRenderObject* CreateGuiSprite(CGraphics& graphics, const std::string& spriteType, CRenderObject* parent, const std::string& typeName);
// The font of that name among the fonts, then the bitmap fonts; null, logged, when there is none. An empty name is no font.
CFont* FindGuiFont(CGraphics& graphics, const std::string& fontName, const std::string& typeName);
// The index of the sound of that name; -1 for an empty name and, logged, for an unknown one.
std::int32_t FindGuiSound(const std::string& soundName, const std::string& typeName);
// The first of the names that is not empty, as a sound index.
std::int32_t FindGuiSound(const std::string& first, const std::string& second, const std::string& third, const std::string& typeName);
// The click sound the sprite's type names; empty without a sprite.
const std::string& SpriteClickSound(const CRenderObject* sprite);
// Starts the sound unless it is none or playing already.
void PlayGuiSound(std::int32_t sound);
// Logs once per kind, name and type that the type names something that does not exist.
void ReportMissingGuiAsset(const std::string& kind, const std::string& name, const std::string& typeName);
