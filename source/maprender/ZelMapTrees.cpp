// The trees and water of the map renderer: the tree instances grouped by type and cell, their mesh types, the
// instanced tree pass nearest first (groups of one mesh part and level in one call) and the water quad over the whole
// map.
#include "maprender/ZelMap.h"

#include "core/Log.h"
#include "graphics/AssetMeshBuilder.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/IndexBuffer.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/Texture.h"
#include "graphics/TextureManager.h"
#include "graphics/VertexBuffer.h"
#include "graphics/ZelMeshType.h"
#include "map/Map.h"
#include "map/MapBitmap.h"
#include "map/TreePlacement.h"
#include "rules/MapRenderingOptions.h"

#include <algorithm>
#include <limits>
#include <map>

namespace
{
// One tree is six floats of 4 bytes, in the order BuildTreeInstances appends them. The instance
// data, the run buffer and the stream offsets all count in this size.
constexpr uint32_t TREE_INSTANCE_STRIDE = 24;
constexpr int TREE_CELLS = CTreePlacement::CELLS_PER_SIDE * CTreePlacement::CELLS_PER_SIDE;
// Where the tree declaration's second texture set lies in a mesh vertex: after position, normal, tangent and the
// first set, or the first set itself when the mesh has no second.
constexpr uint32_t TREE_FIRST_UV_OFFSET = 40;
constexpr uint32_t TREE_SECOND_UV_OFFSET = 48;

// Takes the first part of the wanted level, or of the last level when the mesh has fewer: level 1
// of a mesh with one level gives level 0. Null when the mesh has no levels or the level has no
// parts.
const CAssetMeshPart* TreeLevelPart(const CZelMeshType& mesh, int level)
{
	const auto& levels = mesh.GetLevels();
	if (levels.empty())
		return nullptr;
	const auto& parts = levels[static_cast<std::size_t>(std::min(level, static_cast<int>(levels.size()) - 1))];
	return parts.empty() ? nullptr : &parts.front();
}
}

// Sorts the placed trees into one list per type and cell, then joins the lists into
// m_TreeInstanceData with a group for each stretch. Must run before LoadMapObjects, which loads
// the types found in the groups. A map without a tree bitmap has no groups and still counts as
// success.
bool CZelMap::BuildTreeInstances()
{
	m_TreeGroups.clear();
	m_TreeInstanceData.clear();
	// The run buffer is sized by the instance data and its key names groups by index, so both must
	// go with the old groups.
	m_TreeRunBuffer.Reset();
	m_TreeRunKey.clear();
	const std::unique_ptr<CMapBitmap> bitmap = m_Map.LoadTreeBitmap();
	if (!bitmap)
		return true;
	std::map<int, std::vector<float>> lists;
	for (const STreeInstance& tree : CTreePlacement::PlaceTrees(m_Map, *bitmap))
	{
		// Type and cell share one key that is split again below: type 2 in cell 5 gives 517, then
		// 517 / 256 = 2 and 517 % 256 = 5. This needs cell numbers below 256.
		std::vector<float>& list = lists[tree.type * 256 + tree.cell];
		list.insert(list.end(), {tree.x, tree.y, tree.z, tree.rotation, tree.slopeX, tree.slopeZ});
	}
	constexpr std::size_t floatsPerTree = TREE_INSTANCE_STRIDE / sizeof(float);
	constexpr std::size_t mostPerGroup = std::numeric_limits<std::uint16_t>::max();
	for (const auto& [key, list] : lists)
		for (std::size_t first = 0; first < list.size(); first += mostPerGroup * floatsPerTree)
		{
			// A group's count is 16 bits wide, so a longer list is cut: 70000 trees become groups
			// of 65535 and 4465 with the same type and cell.
			const std::size_t count = std::min(mostPerGroup, (list.size() - first) / floatsPerTree);
			CZelMapTreeGroup group;
			group.first = static_cast<std::uint32_t>(m_TreeInstanceData.size() / floatsPerTree);
			m_TreeInstanceData.insert(m_TreeInstanceData.end(), list.data() + first, list.data() + first + count * floatsPerTree);
			group.count = static_cast<std::uint16_t>(count);
			group.type = static_cast<std::uint8_t>(key / 256);
			group.cell = static_cast<std::uint8_t>(key % 256);
			m_TreeGroups.push_back(std::move(group));
		}
	return true;
}

// Fills m_MapObjects by tree type, loading a mesh once although its type may have groups in many
// cells. A type whose mesh is not found keeps null, and DrawTrees skips it.
void CZelMap::LoadMapObjects()
{
	m_MapObjects.fill(nullptr);
	for (const CZelMapTreeGroup& group : m_TreeGroups)
	{
		// Types count from 0 but the mesh names from 1: type 0 is mapobject_1.
		const std::string name = "mapobject_" + std::to_string(group.type + 1);
		auto* mesh = dynamic_cast<CZelMeshType*>(m_Graphics.GetObjectType(name));
		if (mesh == nullptr)
		{
			CLog("zelmap", __LINE__, LOG_GRAPHICS) << name << " failed to load" << std::endl;
			continue;
		}
		if (!mesh->IsLoaded())
		{
			mesh->Load(&m_Graphics);
			mesh->SetLoaded(true);
		}
		// The slot is still null only at the type's first group, so the warnings are not repeated
		// for its other cells.
		if (m_MapObjects[group.type] == nullptr)
			for (const auto& level : mesh->GetLevels())
				for (std::size_t part = 0; part < level.size(); ++part)
					if ((level[part].components & (ASSET_TEXCOORD0 << 1)) == 0)
						CLog("zelmap", __LINE__, LOG_GRAPHICS) << name << " submesh " << part << " is missing second uv set" << std::endl;
		m_MapObjects[group.type] = mesh;
	}
}

// Drops the groups whose cell is out of view, orders the rest, joins neighbours with the same part
// and level into runs and draws each run with one instanced call. The runs' offsets hold only
// because FillTreeRunBuffer copies the groups in the same order.
void CZelMap::DrawTrees(const CCamera& camera)
{
	if (m_TreeEffect == nullptr)
		return;
	// Below the water's level a tree leaves the frame to the ground, which the water's snapshot is copied from.
	m_TreeEffect->SetFloat(m_TreeEffect->GetParameterByName(0, "vUnderwaterShown"), IsDrawn(DRAW_WATER) ? 1.0f : 0.0f);
	if (m_TreeGroups.empty())
		return;
	const SVector3& eye = camera.GetEye();
	const float cellWidth = static_cast<float>(std::max(1, m_Map.GetWidth() / CTreePlacement::CELLS_PER_SIDE));
	const float cellHeight = static_cast<float>(std::max(1, m_Map.GetHeight() / CTreePlacement::CELLS_PER_SIDE));
	constexpr float culled = std::numeric_limits<float>::max();
	float distances[TREE_CELLS];
	for (int cell = 0; cell < TREE_CELLS; ++cell)
	{
		const float x0 = cellWidth * static_cast<float>(cell % CTreePlacement::CELLS_PER_SIDE);
		const float z0 = cellHeight * static_cast<float>(cell / CTreePlacement::CELLS_PER_SIDE);
		const SBox box{SVector3{x0, 0.0f, z0}, SVector3{x0 + cellWidth, ZELMAP_HIGHEST_TERRAIN, z0 + cellHeight}};
		// The distance is squared and horizontal, measured to the cell's centre; the camera's
		// height plays no part. A visible cell that contains the camera counts as 0, so it comes
		// first within its type and keeps level 0.
		const float dx = eye.x - (x0 + cellWidth / 2.0f);
		const float dz = eye.z - (z0 + cellHeight / 2.0f);
		if (camera.ClassifyBox(box) == CCamera::BOX_OUTSIDE)
			distances[cell] = culled;
		else if (eye.x > x0 && eye.x < x0 + cellWidth && eye.z > z0 && eye.z < z0 + cellHeight)
			distances[cell] = 0.0f;
		else
			distances[cell] = dx * dx + dz * dz;
	}
	m_TreeDraws.clear();
	for (std::size_t index = 0; index < m_TreeGroups.size(); ++index)
	{
		const CZelMapTreeGroup& group = m_TreeGroups[index];
		if (distances[group.cell] != culled)
			m_TreeDraws.push_back(STreeDraw{group.type, distances[group.cell], static_cast<int>(index), -1});
	}
	// Type goes before distance so that groups of one mesh lie side by side and can share a run;
	// within a type, near groups at level 0 precede far ones at level 1. Ties stay in group order,
	// so an unchanged view gives the same key and no refill.
	std::stable_sort(m_TreeDraws.begin(), m_TreeDraws.end(),
		[](const STreeDraw& a, const STreeDraw& b) { return a.type != b.type ? a.type < b.type : a.distance < b.distance; });
	// The part and level of each group in view, and the runs of groups that share them.
	struct STreeRun
	{
		const CAssetMeshPart* part;
		int level;
		std::uint32_t first;
		std::uint32_t count;
	};
	std::vector<STreeRun> runs;
	std::vector<std::array<int, 2>> key;
	std::uint32_t placed = 0;
	for (STreeDraw& draw : m_TreeDraws)
	{
		const CZelMeshType* mesh = m_MapObjects[static_cast<std::size_t>(draw.type)];
		const int wanted = draw.distance > TREE_FAR_DISTANCE * TREE_FAR_DISTANCE ? 1 : 0;
		const CAssetMeshPart* part = mesh != nullptr ? TreeLevelPart(*mesh, wanted) : nullptr;
		if (part == nullptr || !part->vertices || !part->indices)
			continue;
		// The same limit as in TreeLevelPart: with a single level, near and far groups both get 0
		// and stay in one run.
		draw.level = std::min(wanted, static_cast<int>(mesh->GetLevels().size()) - 1);
		const std::uint32_t count = m_TreeGroups[static_cast<std::size_t>(draw.group)].count;
		// Both first and count are in trees: groups of 300 and 200 make a run from 0 with 500, and
		// the next run starts at 500, which is byte 12000 of the run buffer.
		if (runs.empty() || runs.back().part != part || runs.back().level != draw.level)
			runs.push_back(STreeRun{part, draw.level, placed, 0});
		runs.back().count += count;
		placed += count;
		key.push_back({draw.group, draw.level});
	}
	if (!FillTreeRunBuffer(key))
		return;
	CRenderDevice& device = *m_Graphics.GetDevice();
	CShaderEffect& effect = *m_TreeEffect;
	effect.SetTechnique("Tree");
	device.SetVertexDeclaration(m_TreeDeclaration.Get());
	// Stream 2 moves on by one tree per instance, while streams 0 and 1 repeat the mesh run.count
	// times.
	device.SetStreamSourceFreq(2, STREAM_INSTANCEDATA | 1);
	const auto bind = [&](const char* name, CBaseTexture* texture) { effect.SetTexture(effect.GetParameterByName(0, name), texture); };
	bind("tex3", m_TextureSet.GetTexture(CMapTextureSet::SLOT_COLORMAP));
	bind("tex4", m_SeasonColorTexture.Get());
	bind("tex5", m_TextureSet.GetTexture(CMapTextureSet::SLOT_FOG_OF_WAR));
	uint32_t passes = 0;
	effect.Begin(&passes);
	effect.BeginPass(0);
	CTextureManager& textures = m_Graphics.GetTextureManager();
	for (const STreeRun& run : runs)
	{
		const CAssetMeshPart* part = run.part;
		const uint32_t stride = static_cast<uint32_t>(part->stride);
		const bool secondSet = (part->components & (ASSET_TEXCOORD0 << 1)) != 0;
		device.SetIndices(part->indices.Get());
		device.SetStreamSource(0, part->vertices.Get(), 0, stride);
		device.SetStreamSource(1, part->vertices.Get(), secondSet ? TREE_SECOND_UV_OFFSET : TREE_FIRST_UV_OFFSET, stride);
		bind("tex0", part->diffuse >= 0 ? textures.GetTexture(part->diffuse) : nullptr);
		bind("tex1", part->normal >= 0 ? textures.GetTexture(part->normal) : nullptr);
		bind("tex2", m_TextureSet.GetTexture(CMapTextureSet::SLOT_TREE_TINT));
		// Textures changed inside a pass reach the device only with this call.
		effect.CommitChanges();
		device.SetStreamSourceFreq(0, STREAM_INDEXEDDATA | run.count);
		device.SetStreamSourceFreq(1, STREAM_INDEXEDDATA | run.count);
		device.SetStreamSource(2, m_TreeRunBuffer.Get(), run.first * TREE_INSTANCE_STRIDE, TREE_INSTANCE_STRIDE);
		device.DrawIndexedPrimitive(PRIMITIVE_TRIANGLELIST, 0, 0, static_cast<uint32_t>(part->vertexCount), 0,
			static_cast<uint32_t>(part->triangleCount));
	}
	effect.EndPass();
	effect.End();
	// Stream frequencies stay set on the device, and later draws that are not instanced need them
	// back at 1.
	for (uint32_t stream = 0; stream < 3; ++stream)
		device.SetStreamSourceFreq(stream, 1);
	device.SetStreamSource(1, nullptr, 0, 0);
	device.SetStreamSource(2, nullptr, 0, 0);
}

// Copies the trees of the key's groups into the run buffer in the key's order, unless the buffer
// already holds it. A refill swaps the key with the stored one, so the caller must not use it
// afterwards. On false DrawTrees draws nothing.
bool CZelMap::FillTreeRunBuffer(std::vector<std::array<int, 2>>& key)
{
	if (m_TreeRunBuffer && key == m_TreeRunKey)
		return true;
	const auto bytes = static_cast<uint32_t>(m_TreeInstanceData.size() * sizeof(float));
	if (bytes == 0)
		return false;
	// Room for all trees fits whatever order comes, as a group enters the key at most once.
	if (!m_TreeRunBuffer &&
		Failed(m_Graphics.GetDevice()->CreateVertexBuffer(bytes, USAGE_WRITEONLY, 0, POOL_MANAGED, m_TreeRunBuffer.Receive())))
		return Fail("CreateVertexBuffer failed(TreeRunBuffer)");
	auto* data = static_cast<float*>(m_TreeRunBuffer->Lock(0, bytes, 0));
	if (data == nullptr)
		return Fail("Failed to lock the tree run buffer");
	constexpr std::size_t floatsPerTree = TREE_INSTANCE_STRIDE / sizeof(float);
	for (const std::array<int, 2>& entry : key)
	{
		const CZelMapTreeGroup& group = m_TreeGroups[static_cast<std::size_t>(entry[0])];
		data = std::copy_n(m_TreeInstanceData.data() + group.first * floatsPerTree, group.count * floatsPerTree, data);
	}
	if (Failed(m_TreeRunBuffer->Unlock()))
		return Fail("Failed to unlock the tree run buffer");
	m_TreeRunKey.swap(key);
	return true;
}

// Draws the water as one quad of two triangles over the whole map. It samples m_SnapshotTexture,
// so the snapshot has to be taken before this call.
void CZelMap::DrawWater(const CCamera& camera, float time, float winterOpacity)
{
	if (m_TerrainEffect == nullptr)
		return;
	CRenderDevice& device = *m_Graphics.GetDevice();
	CShaderEffect& effect = *m_TerrainEffect;
	SetCameraParameters(effect, camera);
	effect.SetTechnique("Water");
	device.SetVertexDeclaration(m_WaterDeclaration.Get());
	const auto bind = [&](const char* name, CBaseTexture* texture) { effect.SetTexture(effect.GetParameterByName(0, name), texture); };
	const auto slot = [&](int index) { return m_TextureSet.GetTexture(index); };
	bind("tex0", slot(CMapTextureSet::SLOT_TOPOLOGY));
	bind("tex1", slot(CMapTextureSet::SLOT_WATER_NORMAL));
	bind("texReflection", slot(CMapTextureSet::SLOT_REFLECTION));
	bind("tex3", slot(CMapTextureSet::SLOT_COLORMAP_WATER));
	bind("tex4", slot(CMapTextureSet::SLOT_NOISE));
	bind("tex5", m_SnapshotTexture.Get());
	bind("tex6", m_SeasonColorTexture.Get());
	bind("tex7", slot(CMapTextureSet::SLOT_FOG_OF_WAR));
	bind("ice_diffuse", slot(CMapTextureSet::SLOT_ICE));
	bind("ice_normal", slot(CMapTextureSet::SLOT_ICE_NORMAL));
	effect.SetFloat(effect.GetParameterByName(0, "vTime"), time);
	effect.SetFloat(effect.GetParameterByName(0, "vWinterOpacity"), winterOpacity);
	const SViewportRect view = device.GetViewport();
	// Half a pixel as a share of the viewport: 1920 by 1080 gives about 0.00026 and 0.00046. The
	// lower limit of 1 avoids a division by zero.
	effect.SetVector(effect.GetParameterByName(0, "vHalfPixelOffset"),
		SVector4{0.5f / static_cast<float>(std::max(view.width, 1u)), 0.5f / static_cast<float>(std::max(view.height, 1u)), 0.0f, 0.0f});
	// The corners are pairs of 16-bit values, 4 bytes each, so a map side must not exceed 32767.
	const auto w = static_cast<std::int16_t>(m_Map.GetWidth());
	const auto h = static_cast<std::int16_t>(m_Map.GetHeight());
	const std::int16_t corners[8] = {0, 0, w, 0, w, h, 0, h};
	uint32_t passes = 0;
	effect.Begin(&passes);
	effect.BeginPass(0);
	device.DrawPrimitiveUP(PRIMITIVE_TRIANGLEFAN, 2, corners, 4);
	effect.EndPass();
	effect.End();
}
