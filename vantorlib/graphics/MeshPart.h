// One material subset of a loaded mesh: its colours, up to four textures and, with a shader effect, the handles of the engine's parameters.
//
// The scene pass draws a part through its effect (RenderWithEffect) once it has chosen the technique; a mesh type
// draws its own parts with the fixed-function stages (RenderFixed). The effect may declare any of these parameters,
// which the part fills by name at every draw: "CameraPosition", "LightDirection", "LightColor", "LightAmbient",
// "FogStart", "FogEnd", "HighAmbient", "Ambient", "Specular", "Diffuse", "Emissive", "Power", "WorldMatrix",
// "ViewMatrix", "ProjectionMatrix", "WorldViewMatrix", "WorldViewProjectionMatrix", "tex0", "tex1" and "BlendColor"
// ("tex2" and "tex3" are looked up but left to the caller).
#pragma once

#include <cstdint>
#include <string>

#include "core/Matrix.h"
#include "graphics/EffectTypes.h"
#include "graphics/RenderTypes.h"

class CBaseTexture;
class CColor;
class CEffectManager;
class CGraphics;
class CRenderDevice;
class CShaderEffect;
class CTextureManager;
class CXMesh;
struct SXMaterial;

// What the scene pass hands to every part it draws.
struct SRenderContext
{
	SMatrix world;
	SMatrix view;
	SMatrix projection;
	SVector3 lightDirection;
	SVector3 lightColor;
	SVector3 lightAmbient;
	float fogStart = 0.0f;
	float fogEnd = 0.0f;
};

class CMeshPart
{
public:
	static constexpr int TEXTURE_SLOTS = 4;

	// A part drawn without effect. The texture is the file of that name when it exists on disc, else the one
	// under the folder of the model file (folder ends with '/').
	CMeshPart(CXMesh* mesh, int subset, const SXMaterial& material, CTextureManager* textures, const std::string& folder);
	// A part drawn through the effect of that 1-based index. Its texture goes to "tex0" and the normal map
	// beside it (the texture's name with "normal" for the nine characters before its extension, as
	// unit_color.dds gives unit_normal.dds) to "tex1". A texture found only under the model's folder loads
	// only what the effect has a parameter for.
	CMeshPart(CXMesh* mesh, int subset, const SXMaterial& material, CTextureManager* textures, CShaderEffect* effect, int effectIndex,
		const std::string& folder);
	// Lets go of the part's textures.
	~CMeshPart();
	CMeshPart(const CMeshPart&) = delete;
	CMeshPart& operator=(const CMeshPart&) = delete;

	// The effect draw, after the caller has chosen the technique: every engine parameter the effect has gets its
	// value, then each pass draws the subset. A colour that is not white is blended over the surface by the
	// texture stages (modulated with flag set, else added) and the stages are reset afterwards.
	static void RenderWithEffect(CGraphics& graphics, const SRenderContext& context, CMeshPart& part, const CColor& color, bool flag);
	// Binds the four slots' textures to stages 0 to 3 and draws the subset.
	void RenderFixed(CRenderDevice& device);
	// A part whose material's texture file name holds OWNER_TEXTURE_MARK ("building_owner_banner.tga") is cloth or
	// paint in its owner's colour: the scene tints it with the object's owner colour in place of the object's colour.
	bool IsOwnerColoured() const { return m_OwnerColoured; }
	static bool IsOwnerTexture(const std::string& textureFile);
	static constexpr const char* OWNER_TEXTURE_MARK = "_owner";

	int GetId() const { return m_Id; }
	CXMesh* GetMesh() const { return m_Mesh; }
	int GetSubset() const { return m_Subset; }
	const SMaterial& GetMaterial() const { return m_Material; }
	CShaderEffect* GetEffect() const { return m_Effect; }
	int GetEffectIndex() const { return m_EffectIndex; }
	EffectHandle GetDefaultTechnique() const { return m_DefaultTechnique; }
	int GetTextureSlot(int slot) const { return m_TextureSlots[slot]; }
	// Puts a slot index the caller gives up a reference to into the slot, releasing the one it held: mesh types
	// that name their own textures put them in place of the material's.
	void SetTextureSlot(int slot, int index);
	uint32_t GetHighAmbient() const { return m_HighAmbient; }
	void SetHighAmbient(uint32_t argb) { m_HighAmbient = argb; }
	// The name of the normal map beside a texture; empty for a name too short to carry one.
	static std::string NormalMapName(const std::string& texture);

private:
	// The engine parameters, in the order they are looked up.
	enum EParameter
	{
		FOG_START,
		FOG_END,
		CAMERA_POSITION,
		LIGHT_DIRECTION,
		LIGHT_COLOR,
		LIGHT_AMBIENT,
		HIGH_AMBIENT,
		AMBIENT,
		SPECULAR,
		DIFFUSE,
		EMISSIVE,
		POWER,
		WORLD_MATRIX,
		VIEW_MATRIX,
		WORLD_VIEW_MATRIX,
		PROJECTION_MATRIX,
		WORLD_VIEW_PROJECTION_MATRIX,
		TEX0,
		TEX1,
		TEX2,
		TEX3,
		BLEND_COLOR,
		PARAMETER_COUNT
	};

	CMeshPart(CXMesh* mesh, int subset, const SXMaterial& material, CTextureManager* textures, CShaderEffect* effect, int effectIndex);
	// Finds the default technique and every parameter handle in the effect.
	void LookUpParameters();
	int LoadTexture(const std::string& name) const;
	// Loads the texture into the slot and hands it to the effect's parameter of that name when there is one.
	void LoadEffectTexture(int slot, const std::string& name, const char* parameter);
	void SetMaterialParameters();
	void SetParameters(CGraphics& graphics, const SRenderContext& context, const CColor& color) const;
	void SetColorParameter(EParameter parameter, const SColorValue& color) const;
	void SetVectorParameter(EParameter parameter, const SVector3& vector) const;
	void SetFloatParameter(EParameter parameter, float value) const;
	void SetMatrixParameter(EParameter parameter, const SMatrix& matrix) const;
	// The texture of the slot; null for none.
	CBaseTexture* TextureOf(int slot) const;
	void DrawPasses(CGraphics& graphics, bool tinted, uint32_t factor, bool flag) const;
	void DrawSubset(CRenderDevice* device) const;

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
	EffectHandle m_Handles[PARAMETER_COUNT] = {};
	bool m_OwnerColoured = false;
};

// The effect manager's index of the effect file under the key; 0, with the reason logged, when the file cannot be opened.
int LoadMeshEffect(CEffectManager& effects, const std::string& fileName, const std::string& key, CRenderDevice* device);
