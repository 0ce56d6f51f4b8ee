// Builds the frames and meshes of an ".x" model's hierarchy with the engine's texture rules (the texture beside the
// model, the normal map of an effect's "tex1", the "text.tga" surface), turns skinned meshes into blended ones,
// and loads a whole hierarchy with its animation controller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/MeshFrame.h"

class CAnimationController;
class CShaderEffect;
class CTextureManager;

class CMeshHierarchyAllocator
{
public:
	// The most bones a triangle of a blended mesh may have; more are skinned on the processor.
	static constexpr uint32_t MAX_INFLUENCES = 4;

	// Texture names are read relative to the folder (which ends with its separator unless empty); maxBlendMatrices
	// is what the device blends in its vertex shader.
	CMeshHierarchyAllocator(CShaderEffect* effect, CTextureManager* textures, std::string folder, uint32_t maxBlendMatrices);

	std::unique_ptr<CMeshFrame> CreateFrame(const std::string& name) const;
	// A container of the mesh with the materials' textures loaded; a skinned one is converted for drawing.
	std::unique_ptr<CMeshContainer> CreateMeshContainer(const std::string& name, std::unique_ptr<CXMesh> mesh, std::vector<SXMaterial> materials,
		std::unique_ptr<CSkinInfo> skinInfo);

	// The slot of the last diffuse texture and normal map loaded; -1 before any.
	int GetLastDiffuseSlot() const { return m_LastDiffuse; }
	int GetLastNormalSlot() const { return m_LastNormal; }
	// The size of the last "text.tga" texture met; 0 x 0 before any.
	uint16_t GetTextWidth() const { return m_TextWidth; }
	uint16_t GetTextHeight() const { return m_TextHeight; }
	// Every slot loaded, one reference each, for the owner to release with the hierarchy.
	const std::vector<int>& GetLoadedSlots() const { return m_LoadedSlots; }

private:
	void LoadMaterialTexture(CMeshContainer& container, size_t material);

	CShaderEffect* m_Effect;
	CTextureManager* m_Textures;
	std::string m_Folder;
	uint32_t m_MaxBlendMatrices;
	int m_LastDiffuse = -1;
	int m_LastNormal = -1;
	uint16_t m_TextWidth = 0;
	uint16_t m_TextHeight = 0;
	std::vector<int> m_LoadedSlots;
};

// Converts the skinned container for vertex blending; with more influences on a triangle than a blended vertex
// carries, it is skinned on the processor instead (said once a run), and a bone combination with more bones than
// the device blends makes the mesh one blended on the processor.
void GenerateSkinnedMesh(CMeshContainer& container, uint32_t maxBlendMatrices);
// Reads the ".x" file into frames and meshes made by the allocator and a controller playing its animation sets on
// track 0 (none without sets); the root is the file's one top-level frame, or an unnamed frame above several; RESULT_INVALID_DATA, with the reason logged, when the file cannot be read.
RenderResult LoadMeshHierarchyFromX(const std::string& fileName, CMeshHierarchyAllocator& allocator, std::unique_ptr<CMeshFrame>& root,
	std::unique_ptr<CAnimationController>& controller);
