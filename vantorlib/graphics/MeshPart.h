// One material subset of a static ".x" mesh: its colours, four texture slots and, with a shader effect, the handles
// of the parameters the engine feeds; drawn by its mesh type or by the scene pass.
#pragma once

#include <cstdint>
#include <string>

#include "core/Matrix.h"
#include "graphics/EffectTypes.h"
#include "graphics/RenderTypes.h"

class CColor;
class CEffectManager;
class CGraphics;
class CRenderDevice;
class CShaderEffect;
class CTextureManager;
class CXMesh;
struct SXMaterial;

// What the scene pass hands every effect draw of a part.
struct SMeshRenderContext
{
	SMatrix world;
	SMatrix view;
	SMatrix projection;
	float lightDirection[3] = {};
	float lightColor[3] = {};
	float lightAmbient[3] = {};
	float fogStart = 0.0f;
	float fogEnd = 0.0f;
};

class CMeshPart
{
public:
	static constexpr int TEXTURE_SLOTS = 4;

	// Without effect: the material's texture, found as named or else beside the model (folder ends with '/'), in slot 0.
	CMeshPart(CXMesh* mesh, int subset, const SXMaterial& material, CTextureManager* textures, const std::string& folder);
	// With an effect: the texture in slot 0 and its normal map (the name with "normal" for its last nine characters
	// but the extension's four) in slot 1, handed to the effect's "tex0" and "tex1".
	CMeshPart(CXMesh* mesh, int subset, const SXMaterial& material, CTextureManager* textures, CShaderEffect* effect, int effectIndex,
		const std::string& folder);
	// Releases the textures of the slots.
	~CMeshPart();
	CMeshPart(const CMeshPart&) = delete;
	CMeshPart& operator=(const CMeshPart&) = delete;

	// Sets the effect's parameters from the context and the part and draws the subset in every pass; a colour that
	// is not white tints it through the texture factor, modulating when asked.
	void RenderWithEffect(CGraphics* graphics, const SMeshRenderContext& context, const CColor& color, bool modulate);
	// Binds the four slots' textures to stages 0 to 3 and draws the subset.
	void RenderFixed(CRenderDevice* device);

	int GetId() const { return m_Id; }
	int GetSubset() const { return m_Subset; }
	CXMesh* GetMesh() const { return m_Mesh; }
	const SMaterial& GetMaterial() const { return m_Material; }
	CShaderEffect* GetEffect() const { return m_Effect; }
	int GetEffectIndex() const { return m_EffectIndex; }
	EffectHandle GetDefaultTechnique() const { return m_DefaultTechnique; }
	int GetTextureSlot(int slot) const { return m_TextureSlots[slot]; }
	// Puts a slot index the caller gives up a reference to into the slot, releasing the one it held.
	void SetTextureSlot(int slot, int index);
	void SetHighAmbient(uint32_t argb) { m_HighAmbient = argb; }

	// The normal map's name for a texture name (unchanged when shorter than nine characters).
	static std::string NormalMapName(const std::string& name);

private:
	enum EHandle
	{
		HANDLE_FOGSTART,
		HANDLE_FOGEND,
		HANDLE_CAMERAPOSITION,
		HANDLE_LIGHTDIRECTION,
		HANDLE_LIGHTCOLOR,
		HANDLE_LIGHTAMBIENT,
		HANDLE_HIGHAMBIENT,
		HANDLE_AMBIENT,
		HANDLE_SPECULAR,
		HANDLE_DIFFUSE,
		HANDLE_EMISSIVE,
		HANDLE_POWER,
		HANDLE_WORLDMATRIX,
		HANDLE_VIEWMATRIX,
		HANDLE_WORLDVIEWMATRIX,
		HANDLE_PROJECTIONMATRIX,
		HANDLE_WORLDVIEWPROJECTIONMATRIX,
		HANDLE_TEX0,
		HANDLE_TEX1,
		HANDLE_TEX2,
		HANDLE_TEX3,
		HANDLE_BLENDCOLOR,
		HANDLE_COUNT
	};

	CMeshPart(CXMesh* mesh, int subset, const SXMaterial& material, CTextureManager* textures, CShaderEffect* effect, int effectIndex);
	void LookUpParameters();
	void SetEffectTexture(const char* parameter, int slot);
	void SetEffectValues(const SMeshRenderContext& context, const CColor& color);

	int m_Id;
	CXMesh* m_Mesh;
	int m_Subset;
	SMaterial m_Material;
	CTextureManager* m_Textures;
	CShaderEffect* m_Effect;
	uint32_t m_HighAmbient = 0;
	int m_EffectIndex;
	int m_TextureSlots[TEXTURE_SLOTS] = {-1, -1, -1, -1};
	EffectHandle m_DefaultTechnique = 0;
	EffectHandle m_Handles[HANDLE_COUNT] = {};
};

// The effect manager's index of the effect file under the key; 0, with the reason logged, when the file cannot be opened.
int LoadMeshEffect(CEffectManager& effects, const std::string& fileName, const std::string& key, CRenderDevice* device);
