// The object type of keyword "animatedMeshType": a model read from a text ".x" file as a frame hierarchy with
// skinned meshes and animation sets. Every placed model is an animated mesh entity with its own animation clock;
// the type draws and picks the shared hierarchy posed for each in turn.
//
//   animatedMeshType = {
//       name = "herald"
//       xFile = "gfx/models/herald.x"
//       effectFile = "gfx/FX/mesh.fx"       # optional, kept under the key "effect"
//       effect = "herald"
//   }
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/ObjectType.h"
#include "graphics/VertexBlendProgram.h"

class CAnimationController;
class CAnimationStore;
class CBaseTexture;
class CEffectManager;
class CMeshContainer;
class CMeshFrame;
class CTextureManager;

class CAnimatedMeshType : public CObjectType
{
public:
	// The effects and the store are the graphics object's.
	CAnimatedMeshType(CEffectManager* effects, CAnimationStore* animationStore);
	~CAnimatedMeshType() override;

	// "xFile", "effect", "effectFile" and "xAnimationFile".
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Loads the effect and the hierarchy, links the skinned meshes' bones to their frames.
	void Load(CGraphics* graphics) override;
	void Load(CRenderDevice* device, CTextureManager& textures);
	// Frees the hierarchy and the controller and releases the textures the load took.
	void Unload(CGraphics* graphics) override;
	// Draws the hierarchy as its frames were last posed (UpdateFrameMatrices).
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t frame) override;
	void ComputeBoundingSphere() override;
	// An animated mesh entity with its own copy of the controller.
	CRenderObject* CreateInstance() override;
	float IntersectRay(const SVector3&, const SVector3&, bool) const override { return 0.0f; }
	bool IsAnimated() const override { return true; }

	// The distance of the first mesh the ray hits, -1 for none: with pointMode from (x, y) at z = -10 along +z
	// in the mesh's space, else from the placed origin along (x, y, z). The frames are placed by their combined
	// matrices times the world matrix, which is the identity for frames posed at their object already.
	float Intersect(const SMatrix& world, float x, float y, float z, bool pointMode) const;
	// Whether the graphics object's animation store has a controller of the name (the name is entered in its index).
	bool PlayAnimation(const std::string& name);
	// Sets the combined matrices of the frame, its siblings and everything below them.
	void UpdateFrameMatrices(CMeshFrame* frame, const SMatrix& parent);

	CMeshFrame* GetRootFrame() const { return m_RootFrame.get(); }
	CAnimationController* GetController() const { return m_Controller.get(); }
	// The texture drawn for every "text.tga" material, until the next load.
	void SetTextTexture(CBaseTexture* texture) { m_TextTexture = texture; }
	uint16_t GetTextWidth() const { return m_TextWidth; }
	uint16_t GetTextHeight() const { return m_TextHeight; }
	void SetXFile(const std::string& file) { m_XFile = file; }
	void SetEffectFile(const std::string& file) { m_EffectFile = file; }
	void SetEffect(const std::string& effect) { m_Effect = effect; }

private:
	bool LinkBones(CMeshFrame* frame);
	void RenderFrame(CRenderDevice* device, CMeshFrame* frame);
	void RenderContainer(CRenderDevice* device, const CMeshFrame& frame, CMeshContainer& container);
	void RenderBlended(CRenderDevice* device, CMeshContainer& container);
	void RenderSkinned(CRenderDevice* device, CMeshContainer& container);
	void RenderUnskinned(CRenderDevice* device, const CMeshFrame& frame, CMeshContainer& container);
	// The material and texture of an attribute of the container.
	void SetAttribute(CRenderDevice* device, const CMeshContainer& container, uint32_t attribute);
	void FillBoneMatrices(const CMeshContainer& container);
	float IntersectFrame(const CMeshFrame* frame, const SMatrix& world, float x, float y, float z, bool pointMode) const;

	std::string m_XFile;
	std::unique_ptr<CMeshFrame> m_RootFrame;
	std::unique_ptr<CAnimationController> m_Controller;
	CBaseTexture* m_TextTexture = nullptr;
	uint16_t m_TextWidth = 0;
	uint16_t m_TextHeight = 0;
	CEffectManager* m_Effects;
	CTextureManager* m_Textures = nullptr;
	std::string m_EffectFile;
	std::string m_Effect;
	std::string m_XAnimationFile;
	CAnimationStore* m_AnimationStore;
	// Sized by the most bones of a mesh of the hierarchy.
	std::vector<SMatrix> m_BoneMatrices;
	std::vector<int> m_TextureSlots;
	CVertexBlendProgram m_BlendProgram;
};
