// The map modes: the colour of every province in a mode, and the three colour textures the terrain shader reads
// (province colours, stripes and the small season texture), one texel per province pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/RenderTypes.h"
#include "graphics/ResourceRef.h"

class CMap;
class CRenderDevice;
class CTexture;

// The map modes that have a name of their own in the code.
enum EMapMode
{
	MAP_MODE_TERRAIN = 0,
	MAP_MODE_POLITICAL = 1,
	MAP_MODE_DIPLOMACY = 2,
	MAP_MODE_PLACEMENT_CHECK = 12,
	MAP_MODE_SETUP = 13,
	MAP_MODE_SEASON = 14,
	MAP_MODE_AREAS = 18,
	MAP_MODE_PEACE = 20,
};

// The secondary colour mode of the peace map mode: the demanded provinces and the lands of annulled treaties.
constexpr int PEACE_SECONDARY_MODE = 4;

// One province's colour: blue, green, red and alpha, the order of the texels.
using ProvinceColour = std::array<std::uint8_t, 4>;

// Writes one layer of the peace map mode, count records indexed by province id: layer true the province colours in
// 3-byte records (blue, green, red), layer false the stripes in 4-byte records. The in-game views install it; without
// one the peace mode is grey and has no stripes.
using PeaceColouring = std::function<void(std::uint8_t* records, std::size_t count, bool layer)>;
void SetPeaceColouring(PeaceColouring colouring);

// The bytes of the placement check mode, one per province id: 0 unchecked, 1 approved, 2 or more found misplaced.
// The editor that owns them installs them and clears them (null) before they go.
void SetPlacementCheckBytes(const std::vector<std::uint8_t>* bytes);

// The per-province colours of a mode, one record per province of the map and the last one for pixels of
// none: grey 127 (black in the season mode).
std::vector<ProvinceColour> FillProvinceColours(const CMap& map, int mode);
// The stripe colours of a secondary mode, the last record (no province) transparent.
std::vector<ProvinceColour> FillSecondaryColours(const CMap& map, int mode);

// Creates the texture when the slot is empty, then fills it for the mode: the season texture (an eighth of the
// map's size) for mode 14, the province colour texture otherwise. False, with the message, when the texture
// cannot be made, locked or unlocked.
bool BuildProvinceColorTexture(CRenderDevice& device, const CMap& map, CResourceRef<CTexture>& texture, int mode, std::string& error);
// The same from the mode's per-province colours as FillProvinceColours gives them.
bool BuildProvinceColorTexture(CRenderDevice& device, const CMap& map, CResourceRef<CTexture>& texture, int mode,
	const std::vector<ProvinceColour>& table, std::string& error);
bool BuildSecondaryColorTexture(CRenderDevice& device, const CMap& map, CResourceRef<CTexture>& texture, int mode, std::string& error);
