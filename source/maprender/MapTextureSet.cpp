/*
 * Turns slot numbers into files and fills the slot table through the texture manager. GetFileName
 * derives a name from the slot, GetFilePath resolves it in the map folder, and LoadMapTextures
 * walks the slots in the order GetLoadOrder gives. The first call loads the files; m_Loaded makes
 * later calls reload them by path.
 */
#include "maprender/MapTextureSet.h"

#include "graphics/TextureManager.h"
#include "rules/DirectorySettings.h"

namespace
{
const char* const SINGLE_FILES[] = {"/topology.bmp", "/world_normal_height.bmp", "/terrain/atlas0.dds", "/terrain/atlas_normal0.dds",
	"/terrain/colormap.dds", "/terrain/waternormal.bmp", "/terrain/reflection.dds", "/terrain/colormap_water.dds",
	"/terrain/fractal_noise.tga"};
const char* const LATER_FILES[] = {"/terrain/Tree_tint.bmp", "/terrain/RiverSurface_diffuse.dds", "/terrain/River_normal.bmp",
	"/terrain/Riverbottom_Diffuse.dds", "/terrain/RiverSurface_normal.dds", "/terrain/underwater_terrain.dds", "/terrain/Fogofwar.dds",
	"/terrain/occupation.tga", "/terrain/ice.dds", "/terrain/ice_normal.dds"};
// The four files of each border kind: after "/terrain/border" and the kind's digit.
const char* const BORDER_ENDINGS[] = {".dds", "data.tga", "corner.dds", "cornerdata.tga"};
constexpr int BORDER_KINDS = 5;
}

std::string CMapTextureSet::GetFileName(int slot)
{
	if (slot < SLOT_BORDER)
		return SINGLE_FILES[slot];
	if (slot >= SLOT_TREE_TINT)
		return LATER_FILES[slot - SLOT_TREE_TINT];
	// Border slots are computed: five kinds in each of four groups. Slot 21 is 12 past the first,
	// so 12 / 5 gives group 2 and 12 % 5 kind 2: "/terrain/border2corner.dds".
	const int group = (slot - SLOT_BORDER) / BORDER_KINDS;
	const int kind = (slot - SLOT_BORDER) % BORDER_KINDS;
	return "/terrain/border" + std::to_string(kind) + BORDER_ENDINGS[group];
}

std::string CMapTextureSet::GetFilePath(int slot)
{
	return CDirectorySettings::GetCurrent().GetFilePath(CONTENT_MAP, GetFileName(slot));
}

std::array<int, CMapTextureSet::SLOT_COUNT> CMapTextureSet::GetLoadOrder()
{
	std::array<int, SLOT_COUNT> order{};
	std::size_t next = 0;
	for (int slot : {0, 1, 2, 3, 4, 5, 7, 8})
		order[next++] = slot;
	for (int slot = SLOT_TREE_TINT; slot < SLOT_COUNT; ++slot)
		order[next++] = slot;
	for (int kind = 0; kind < BORDER_KINDS; ++kind)
		for (int group : {SLOT_BORDER, SLOT_BORDER_DATA, SLOT_BORDER_CORNER, SLOT_BORDER_CORNER_DATA})
			order[next++] = group + kind;
	// 8 + 10 + 20 slots are already placed, so next is 38, the last index. A new slot must enter
	// exactly one of these runs.
	order[next] = SLOT_REFLECTION;
	return order;
}

void CMapTextureSet::LoadMapTextures(CTextureManager& manager)
{
	for (int slot : GetLoadOrder())
	{
		const std::string path = GetFilePath(slot);
		const bool cube = slot == SLOT_REFLECTION;
		if (m_Loaded)
		{
			manager.ReloadTextureByName(path, cube);
			// The pointer is fetched again after the reload, so the slot follows the manager if
			// the texture object was replaced.
			m_Slots[static_cast<std::size_t>(slot)] = manager.GetTextureByName(path);
		}
		else
			m_Slots[static_cast<std::size_t>(slot)] = manager.GetTexture(manager.LoadTexture(path, true, cube));
	}
	m_Loaded = true;
}
