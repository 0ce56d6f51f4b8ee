// The object type of keyword "meshType": a static model read from a text ".x" file, one mesh part a material,
// drawn with its own textures or through a shader effect, and answering ray and height queries.
//
//   meshType = {
//       name = "fort"
//       xFile = "gfx/models/fort.x"
//       textureFile = "gfx/models/fort_stone.tga"   # replaces texture slot 0 of every part; the key may repeat
//       effectFile = "gfx/FX/mesh.fx"              # optional; "effect" names the key it is kept under
//       scale = 2.0
//   }
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/ObjectType.h"

class CEffectManager;
class CMeshPart;
class CTextureManager;
class CXMesh;

class CMeshType : public CObjectType
{
public:
	explicit CMeshType(CEffectManager* effects);
	~CMeshType() override;

	// "xFile", "textureFile", "effect", "effectFile" and "scale".
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Reads the mesh, scales it, makes a part a material and puts the texture list into the parts' slots.
	void Load(CGraphics* graphics) override;
	void Load(CRenderDevice* device, CTextureManager& textures);
	void Unload(CGraphics* graphics) override;
	// The parts drawn with their own textures when the type is in view of the device's camera.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t frame) override;
	// Every subset of the mesh.
	void DrawShadowGeometry(CRenderDevice* device) override;
	void ComputeBoundingBox() override;
	void ComputeBoundingSphere() override;
	const std::vector<CMeshPart*>* GetParts() const override { return &m_Parts; }
	// Appends the parts once per load.
	void RegisterParts(std::vector<CMeshPart*>& list) override;
	// The nearest hit of the ray on the mesh, -1 for none.
	float IntersectRay(const SVector3& origin, const SVector3& direction, bool pointMode) const override;
	// The height of the vertex nearest to the point across the ground; among equally near ones the last; -1 without mesh.
	float GetHeightAt(float x, float z) const override;
	// Whether the bounding sphere and box, placed by the world matrix, reach into the view of the viewport's camera.
	bool IsVisible(const SMatrix& world, const CViewport* viewport) const override;
	uint8_t GetTypeFlag() const { return m_TypeFlag; }
	void SetTypeFlag(uint8_t flag) { m_TypeFlag = flag; }

	// Sets the keys as a ".gfx" block would.
	void SetXFile(const std::string& file) { m_XFile = file; }
	void SetEffectFile(const std::string& file) { m_EffectFile = file; }
	void AddTextureFile(const std::string& file) { m_TextureFiles.push_back(file); }
	void SetScale(float scale) { m_Scale = scale; }
	const std::string& GetEffectKey() const { return m_Effect; }
	const std::vector<int>& GetTextureIndices() const { return m_TextureIndices; }
	const CXMesh* GetMesh() const { return m_Mesh.get(); }

private:
	void LoadMesh(CRenderDevice* device);
	void ApplyTextureList();
	void ReleaseTextureList();
	void DeleteParts();
	bool IsInView(const SMatrix& world, const SMatrix& view, const SMatrix& projection) const;

	std::string m_XFile;
	std::string m_EffectFile;
	std::string m_Effect;
	std::unique_ptr<CXMesh> m_Mesh;
	std::vector<CMeshPart*> m_Parts;
	CTextureManager* m_Textures = nullptr;
	CEffectManager* m_Effects;
	std::vector<std::string> m_TextureFiles;
	std::vector<int> m_TextureIndices;
	float m_Scale = 1.0f;
	bool m_PartsRegistered = false;
	uint8_t m_TypeFlag = 0;
};
