// The images the map's shaders read from the map folder (topology, normals, terrain atlas and colour maps, water,
// borders, rivers, fog of war, ice), each in its fixed slot, loaded once and read again by a shader reload.
#pragma once

#include <array>
#include <string>

class CBaseTexture;
class CTextureManager;

class CMapTextureSet
{
public:
	static constexpr int SLOT_COUNT = 39;
	enum ESlot
	{
		SLOT_TOPOLOGY = 0,
		SLOT_NORMAL_HEIGHT = 1,
		SLOT_ATLAS = 2,
		SLOT_ATLAS_NORMAL = 3,
		SLOT_COLORMAP = 4,
		SLOT_WATER_NORMAL = 5,
		SLOT_REFLECTION = 6,
		SLOT_COLORMAP_WATER = 7,
		SLOT_NOISE = 8,
		SLOT_BORDER = 9,
		SLOT_BORDER_DATA = 14,
		SLOT_BORDER_CORNER = 19,
		SLOT_BORDER_CORNER_DATA = 24,
		SLOT_TREE_TINT = 29,
		SLOT_RIVER_SURFACE = 30,
		SLOT_RIVER_NORMAL = 31,
		SLOT_RIVER_BOTTOM = 32,
		SLOT_RIVER_SURFACE_NORMAL = 33,
		SLOT_UNDERWATER = 34,
		SLOT_FOG_OF_WAR = 35,
		SLOT_OCCUPATION = 36,
		SLOT_ICE = 37,
		SLOT_ICE_NORMAL = 38,
	};

	// The slot's file name in the map folder, as "/terrain/atlas0.dds".
	static std::string GetFileName(int slot);
	// The path the texture manager reads the slot's file from: the mod's map folder where it has the file.
	static std::string GetFilePath(int slot);
	// The order of the first load: slots 0 to 5, 7, 8, 29 to 38, the borders kind by kind, the reflection last.
	static std::array<int, SLOT_COUNT> GetLoadOrder();

	// Loads every file when the set is empty, else reads every file again; a missing file is logged by the
	// manager and leaves its slot empty.
	void LoadMapTextures(CTextureManager& manager);
	CBaseTexture* GetTexture(int slot) const { return m_Slots[static_cast<std::size_t>(slot)]; }

private:
	std::array<CBaseTexture*, SLOT_COUNT> m_Slots{};
	bool m_Loaded = false;
};
