/*
 * Collects a model's file name, scale and animation entries from script, then converts the asset
 * file into mesh parts grouped by level of detail, with a skeleton, locators and a collision mesh.
 * Script members have to be read before Load, which resolves the animation names and decides from
 * them whether a skeleton is made. Load also keeps the effect manager, which RebindEffects later
 * uses to look up the parts' handles again. Objects made from the type share one batch index,
 * registered with the first of them.
 */
#include "graphics/ZelMeshType.h"

#include <algorithm>
#include <cfloat>

#include "graphics/AnimationManager.h"
#include "graphics/AssetFile.h"
#include "graphics/AssetNode.h"
#include "graphics/BatchedMeshEntity.h"
#include "graphics/EntityBatches.h"
#include "graphics/Graphics.h"
#include "graphics/ShaderEffect.h"
#include "graphics/Skeleton.h"
#include "script/Keywords.h"
#include "script/Persistent.h"
#include "script/ScriptReader.h"

namespace
{
// The "id" and "type" of an "animation" block.
class CZelAnimationBlock : public CPersistent
{
public:
	void ReadMember(CScriptReader& reader, int keyword) override
	{
		if (keyword == KEYWORD_ID)
			reader.ReadString(id);
		else if (keyword == KEYWORD_TYPE)
			reader.ReadString(type);
		else
			CPersistent::ReadMember(reader, keyword);
	}

	std::string id;
	std::string type;
};
}

CZelMeshType::CZelMeshType() = default;
CZelMeshType::~CZelMeshType() = default;

void CZelMeshType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_FILE:
	{
		std::string file;
		// A failed read leaves the earlier file name in place.
		if (reader.ReadString(file))
			SetFile(file);
		break;
	}
	case KEYWORD_SCALE:
		reader.ReadFloat(m_Scale);
		break;
	case KEYWORD_ANIMATION:
		ReadAnimationEntry(reader);
		break;
	default:
		CObjectType::ReadMember(reader, keyword);
		break;
	}
}

// The entry is added even when the block lacks a key; that string is then empty.
void CZelMeshType::ReadAnimationEntry(CScriptReader& reader)
{
	CZelAnimationBlock block;
	block.Read(reader);
	AddAnimation(block.id, block.type);
}

void CZelMeshType::SetFile(const std::string& file)
{
	m_File = file;
	// Load finds the folder by the last forward slash, so a path with backslashes would otherwise
	// give none.
	std::replace(m_File.begin(), m_File.end(), '\\', '/');
}

// The animation stays null until Load looks the type name up, so an entry added later has none
// before the next Load.
void CZelMeshType::AddAnimation(const std::string& id, const std::string& typeName)
{
	m_Animations.push_back({HashName(id), typeName, nullptr});
}

void CZelMeshType::Load(CGraphics* graphics)
{
	SAssetMeshContext context;
	context.device = graphics->GetDevice();
	context.effects = &graphics->GetEffectManager();
	context.textures = &graphics->GetTextureManager();
	// Without a device nothing is loaded and the type keeps what it had.
	if (context.device == nullptr)
		return;
	Load(context);
}

void CZelMeshType::Load(const SAssetMeshContext& given)
{
	SAssetMeshContext context = given;
	context.fileName = m_File;
	const size_t slash = m_File.rfind('/');
	// The slash stays in: "gfx/models/soldier.asset" gives "gfx/models/", and a bare file name
	// gives an empty folder.
	context.folder = slash == std::string::npos ? std::string() : m_File.substr(0, slash + 1);
	// Kept as a plain pointer for RebindEffects, so the manager must still exist when that runs.
	m_Effects = context.effects;
	CAssetNode root;
	LoadAssetFile(m_File, root);
	std::vector<CAssetMeshPart> parts;
	std::vector<float> distances;
	BuildAssetMeshes(context, parts, distances, root);
	// Distances are stored squared, so 20 becomes 400 and can be compared with a squared distance
	// without a root.
	for (float& distance : distances)
		distance *= distance;
	m_LodThresholds = std::move(distances);
	GroupLevels(std::move(parts));
	for (SAnimationEntry& entry : m_Animations)
		entry.animation = GetAnimationManager() != nullptr ? GetAnimationManager()->FindAnimation(entry.typeName) : nullptr;
	// Only a type with animation entries gets a skeleton, and one made by an earlier Load is kept,
	// as Unload does not drop it.
	if (!m_Animations.empty() && m_Skeleton == nullptr)
		m_Skeleton = ConvertSkeleton(root, m_File);
	// Comes after the skeleton step because it is handed the result, which is null for a type
	// without animations.
	ConvertLocators(m_Skeleton.get(), m_Locators, root);
	ExtractCollisionMesh(m_CollisionPositions, m_CollisionIndices, root, m_File);
}

// Parts with lod 0, 2 and -1 give four levels: 0, an empty 1, 2, and level 3 for the part without
// a lod. When no part has a lod they all land in level 0, and no parts give no levels.
void CZelMeshType::GroupLevels(std::vector<CAssetMeshPart> parts)
{
	m_Levels.clear();
	int highest = -1;
	bool ungrouped = false;
	for (const CAssetMeshPart& part : parts)
	{
		highest = std::max(highest, part.lod);
		ungrouped = ungrouped || part.lod < 0;
	}
	m_Levels.resize(static_cast<size_t>(highest + 1 + (ungrouped ? 1 : 0)));
	for (CAssetMeshPart& part : parts)
		m_Levels[part.lod < 0 ? static_cast<size_t>(highest + 1) : static_cast<size_t>(part.lod)].push_back(std::move(part));
	ComputeBoundingBox();
}

void CZelMeshType::ComputeBoundingBox()
{
	float low[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
	float high[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
	bool any = false;
	for (const std::vector<CAssetMeshPart>& level : m_Levels)
		for (const CAssetMeshPart& part : level)
		{
			any = true;
			for (int axis = 0; axis < 3; ++axis)
			{
				low[axis] = std::min(low[axis], part.boxMin[axis]);
				high[axis] = std::max(high[axis], part.boxMax[axis]);
			}
		}
	// Without parts the box falls back to default vectors instead of the inverted starting limits.
	m_BoxMin = any ? SVector4{low[0], low[1], low[2], 0.0f} : SVector4();
	m_BoxMax = any ? SVector4{high[0], high[1], high[2], 0.0f} : SVector4();
}

// The thresholds are stored as given, so they must already be squared, unlike the distances Load
// reads. Skeleton, locators and animations are left alone.
void CZelMeshType::SetGeometry(std::vector<std::vector<CAssetMeshPart>> levels, std::vector<float> thresholds,
	std::vector<float> collisionPositions, std::vector<uint16_t> collisionIndices)
{
	m_Levels = std::move(levels);
	m_LodThresholds = std::move(thresholds);
	m_CollisionPositions = std::move(collisionPositions);
	m_CollisionIndices = std::move(collisionIndices);
	ComputeBoundingBox();
}

// Drops only the mesh parts; the box, skeleton, collision mesh and batch index stay.
void CZelMeshType::Unload(CGraphics*)
{
	m_Levels.clear();
}

CRenderObject* CZelMeshType::CreateInstance()
{
	// A negative index means not yet registered; later instances reuse the stored one.
	if (m_BatchIndex < 0)
		m_BatchIndex = static_cast<int16_t>(RegisterBatchType(this));
	return new CBatchedMeshEntity(this);
}

void CZelMeshType::RebindEffects()
{
	if (m_Effects == nullptr)
		return;
	for (std::vector<CAssetMeshPart>& level : m_Levels)
		for (CAssetMeshPart& part : level)
			if (CShaderEffect* effect = m_Effects->GetEffect(part.effect))
			{
				part.technique = effect->GetTechniqueByName(part.techniqueName);
				part.worldMatrix = effect->GetParameterByName(0, "WorldMatrix");
				part.bones = effect->GetParameterByName(0, "matBones");
			}
}

// Null can mean an unknown id or an entry whose animation was not found. With duplicate ids the
// first entry decides, even if its animation is null.
const CAnimation* CZelMeshType::FindAnimation(uint32_t id) const
{
	for (const SAnimationEntry& entry : m_Animations)
		if (entry.id == id)
			return entry.animation;
	return nullptr;
}
