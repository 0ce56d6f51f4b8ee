// One mesh of a frame of an ".x" model: the mesh drawn, its materials and textures, and for a skinned mesh its
// skin, the unskinned mesh it came from and how it is blended (by bone combinations or on the processor).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Matrix.h"
#include "graphics/SkinInfo.h"
#include "graphics/XFileReader.h"
#include "graphics/XMesh.h"

class CBaseTexture;

class CMeshContainer
{
public:
	std::string name;
	std::unique_ptr<CXMesh> mesh;
	// At least one; a material whose texture file does not exist has no texture file name.
	std::vector<SXMaterial> materials;
	// One a material, held by the texture manager; null for none.
	std::vector<CBaseTexture*> textures;
	std::unique_ptr<CSkinInfo> skinInfo;
	std::unique_ptr<CXMesh> sourceMesh;
	// Software skinning: the groups of the mesh drawn after skinning it.
	std::vector<SAttributeRange> attributeTable;
	uint32_t maxFaceInfluences = 0;
	// Vertex blending: the groups with their bones; empty for software skinning.
	std::vector<SBoneCombination> boneCombinations;
	// One a bone: the combined matrix of the bone's frame; null until linked.
	std::vector<const SMatrix*> boneMatrixPointers;
	std::vector<SMatrix> boneOffsets;
	std::unique_ptr<CMeshContainer> next;
};
