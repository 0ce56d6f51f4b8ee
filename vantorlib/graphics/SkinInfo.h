// The skin of an ".x" mesh: its bones with their names, offsets and vertex weights; turns the mesh into one blended
// by groups of bones, and skins it on the processor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Matrix.h"
#include "graphics/RenderTypes.h"

class CXMesh;

// A group of a blended mesh: its triangles, and the bones whose matrices blend its vertices, slot by slot.
struct SBoneCombination
{
	static constexpr uint32_t NO_BONE = 0xFFFFFFFF;

	uint32_t attributeId = 0;
	uint32_t faceStart = 0;
	uint32_t faceCount = 0;
	uint32_t vertexStart = 0;
	uint32_t vertexCount = 0;
	// As many slots as the mesh's most influences on one triangle; NO_BONE for a slot not used.
	std::vector<uint32_t> boneIds;
};

// A triangle is moved by more bones than a blended vertex can carry.
constexpr RenderResult RESULT_TOO_MANY_INFLUENCES = static_cast<RenderResult>(0x88760B5A);

class CSkinInfo
{
public:
	struct SBone
	{
		std::string name;
		SMatrix offset;
		std::vector<uint32_t> vertices;
		std::vector<float> weights;
	};

	// The bones of a mesh of that many vertices; vertex indices beyond it are ignored.
	CSkinInfo(uint32_t vertexCount, std::vector<SBone> bones);

	uint32_t GetNumBones() const { return static_cast<uint32_t>(m_Bones.size()); }
	const std::string& GetBoneName(uint32_t bone) const { return m_Bones[bone].name; }
	const SMatrix& GetBoneOffsetMatrix(uint32_t bone) const { return m_Bones[bone].offset; }

	// A mesh whose vertices carry one weight per slot of their triangle's bone combination, grouped by combination
	// within each attribute of the source; its attributes are the combinations' indices. Fails with
	// RESULT_TOO_MANY_INFLUENCES when a triangle is moved by more than influenceLimit bones (at most four).
	RenderResult ConvertToBlendedMesh(const CXMesh& source, uint32_t options, uint32_t influenceLimit, uint32_t& maxFaceInfluences,
		std::vector<SBoneCombination>& combinations, std::unique_ptr<CXMesh>& blended) const;
	// Each vertex of the target moved by its bones' matrices (one per bone) from the source's positions and normals;
	// a vertex no bone moves keeps the source's. Both meshes have the source's vertices in their own formats.
	void UpdateSkinnedMesh(const SMatrix* boneTransforms, const CXMesh& source, CXMesh& target) const;

private:
	struct SInfluence
	{
		uint32_t bone;
		float weight;
	};

	// The bones moving each corner of the triangle, without repeats.
	std::vector<uint32_t> FaceBones(const CXMesh& mesh, uint32_t face) const;

	std::vector<SBone> m_Bones;
	// The bones moving each vertex.
	std::vector<std::vector<SInfluence>> m_Influences;
};
