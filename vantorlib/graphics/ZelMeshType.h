// The object type of keyword "zelmesh": a model of the engine's own asset format with its levels of detail,
// skeleton, locators, collision mesh and named animations, whose objects the map draws in batches.
//
//   zelmesh = {
//       name = "soldier"
//       file = "gfx/models/soldier.asset"
//       scale = 1.5
//       animation = { id = "walk" type = "soldier_walk" }   # an animation list's name, played by id
//   }
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/AssetMeshBuilder.h"
#include "graphics/ObjectType.h"

class CAnimation;
class CSkeleton;

class CZelMeshType : public CObjectType
{
public:
	// An "animation" entry: the hash of its id and the animation of its type name (null when none).
	struct SAnimationEntry
	{
		uint32_t id = 0;
		std::string typeName;
		const CAnimation* animation = nullptr;
	};

	CZelMeshType();
	~CZelMeshType() override;

	// "file", "scale" and "animation".
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Reads and converts the asset file; the parts of a level without "lod" form one more level after the others.
	void Load(CGraphics* graphics) override;
	void Load(const SAssetMeshContext& context);
	void Unload(CGraphics* graphics) override;
	// A new batched mesh entity; the first one registers the type in the batch rows.
	CRenderObject* CreateInstance() override;
	// The technique and parameter handles of every part found again in its effect.
	void RebindEffects() override;
	bool IsAnimated() const override { return m_Skeleton != nullptr; }
	// The box around the boxes of every part.
	void ComputeBoundingBox() override;

	// The animation of the first entry whose id has the hash; null when none.
	const CAnimation* FindAnimation(uint32_t id) const;

	// The asset file; backslashes become slashes.
	void SetFile(const std::string& file);
	// An animation entry: the id played by name, the type name of an animation list entry.
	void AddAnimation(const std::string& id, const std::string& typeName);
	const std::string& GetFile() const { return m_File; }
	float GetScale() const { return m_Scale; }
	const CSkeleton* GetSkeleton() const { return m_Skeleton.get(); }
	int16_t GetBatchIndex() const { return m_BatchIndex; }
	// The squared level distances, ascending.
	const std::vector<float>& GetLodThresholds() const { return m_LodThresholds; }
	const std::vector<std::vector<CAssetMeshPart>>& GetLevels() const { return m_Levels; }
	std::vector<std::vector<CAssetMeshPart>>& GetLevels() { return m_Levels; }
	const std::vector<CAssetLocator>& GetLocators() const { return m_Locators; }
	const std::vector<float>& GetCollisionPositions() const { return m_CollisionPositions; }
	const std::vector<uint16_t>& GetCollisionIndices() const { return m_CollisionIndices; }
	const std::vector<SAnimationEntry>& GetAnimations() const { return m_Animations; }

	// Sets the levels, thresholds and collision mesh directly, as Load would from a file.
	void SetGeometry(std::vector<std::vector<CAssetMeshPart>> levels, std::vector<float> thresholds, std::vector<float> collisionPositions,
		std::vector<uint16_t> collisionIndices);

private:
	void ReadAnimationEntry(CScriptReader& reader);
	// The levels by the parts' "lod", and the box.
	void GroupLevels(std::vector<CAssetMeshPart> parts);

	std::unique_ptr<CSkeleton> m_Skeleton;
	std::vector<std::vector<CAssetMeshPart>> m_Levels;
	int16_t m_BatchIndex = -1;
	std::string m_File;
	float m_Scale = 1.0f;
	std::vector<SAnimationEntry> m_Animations;
	std::vector<CAssetLocator> m_Locators;
	std::vector<float> m_CollisionPositions;
	std::vector<uint16_t> m_CollisionIndices;
	std::vector<float> m_LodThresholds;
	CEffectManager* m_Effects = nullptr;
};
