/*
 * Draws one subset of a mesh with its material, textures and, if it has one, a shader effect. The
 * constructors load the textures into numbered slots and look up the effect's parameter handles
 * once, a handle of 0 meaning that the effect lacks the parameter. RenderWithEffect then sets the
 * parameters and draws the effect's passes, or draws directly when there is no effect; RenderFixed
 * binds the textures to the device's stages instead. The slots hold references to textures in the
 * texture manager, which the destructor gives back.
 */
#include "graphics/MeshPart.h"

#include <utility>

#include "core/FileException.h"
#include "core/Log.h"
#include "core/SystemInterface.h"
#include "graphics/Camera.h"
#include "graphics/Color.h"
#include "graphics/EffectManager.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/TextureManager.h"
#include "graphics/Viewport.h"
#include "graphics/XFileReader.h"
#include "graphics/XMesh.h"

namespace
{
	// Parts are numbered in the order they are made, over the whole program.
	int g_NextMeshPartId = 0;

	// The parameter names, in the order of the part's handles.
	const char* const MESH_PART_PARAMETERS[] = {"FogStart", "FogEnd", "CameraPosition", "LightDirection", "LightColor", "LightAmbient",
		"HighAmbient", "Ambient", "Specular", "Diffuse", "Emissive", "Power", "WorldMatrix", "ViewMatrix", "WorldViewMatrix",
		"ProjectionMatrix", "WorldViewProjectionMatrix", "tex0", "tex1", "tex2", "tex3", "BlendColor"};

	// Also false when there is no system interface, in which case the constructors try the folder.
	bool IsFileOnDisc(const std::string& name)
	{
		CSystemInterface* system = GetSystemInterface();
		return system != nullptr && system->FileExists(name);
	}

	SVector4 ColorVector(const SColorValue& color)
	{
		return SVector4{color.r, color.g, color.b, color.a};
	}
}

// The common part of the two constructors below: it loads nothing and leaves the id at 0, and each
// of them takes the real id itself.
CMeshPart::CMeshPart(CXMesh* mesh, int subset, const SXMaterial& material, CTextureManager* textures, CShaderEffect* effect, int effectIndex)
	: m_Id(0), m_Mesh(mesh), m_Subset(subset), m_Material(material.material), m_Textures(textures), m_Effect(effect), m_EffectIndex(effectIndex)
	, m_OwnerColoured(IsOwnerTexture(material.textureFile))
{
}

// Looks for the mark only after the last slash of either kind, so a folder name containing it does
// not count.
bool CMeshPart::IsOwnerTexture(const std::string& textureFile)
{
	const size_t slash = textureFile.find_last_of("/\\");
	return textureFile.find(OWNER_TEXTURE_MARK, slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
}

CMeshPart::CMeshPart(CXMesh* mesh, int subset, const SXMaterial& material, CTextureManager* textures, const std::string& folder)
	: CMeshPart(mesh, subset, material, textures, nullptr, -1)
{
	// A file found under the name as given wins over one in the folder.
	if (!material.textureFile.empty())
		m_TextureSlots[0] = LoadTexture(IsFileOnDisc(material.textureFile) ? material.textureFile : folder + material.textureFile);
	m_Id = g_NextMeshPartId++;
	LookUpParameters();
}

CMeshPart::CMeshPart(CXMesh* mesh, int subset, const SXMaterial& material, CTextureManager* textures, CShaderEffect* effect, int effectIndex,
	const std::string& folder)
	: CMeshPart(mesh, subset, material, textures, effect, effectIndex)
{
	const std::string& file = material.textureFile;
	if (!file.empty() && IsFileOnDisc(file))
	{
		// Both slots are filled here whether or not there is an effect; the empty name then tells
		// LoadEffectTexture only to pass the loaded texture on.
		m_TextureSlots[1] = LoadTexture(NormalMapName(file));
		LoadEffectTexture(1, std::string(), "tex1");
		m_TextureSlots[0] = LoadTexture(file);
		LoadEffectTexture(0, std::string(), "tex0");
	}
	else if (!file.empty() && m_Effect != nullptr)
	{
		// For a name not found as it stands, the folder is put in front, and each texture is
		// loaded only if the effect has its parameter.
		LoadEffectTexture(1, NormalMapName(folder + file), "tex1");
		LoadEffectTexture(0, folder + file, "tex0");
	}
	SetMaterialParameters();
	m_Id = g_NextMeshPartId++;
	LookUpParameters();
}

// Setting a slot to -1 releases its texture, so the texture manager must outlive the part.
CMeshPart::~CMeshPart()
{
	for (int slot = 0; slot < TEXTURE_SLOTS; ++slot)
		SetTextureSlot(slot, -1);
}

// Releases the slot's old texture and takes over the given index without adding a reference. The
// caller must therefore hand over a reference of its own, which the part releases later; -1
// empties the slot.
void CMeshPart::SetTextureSlot(int slot, int index)
{
	if (m_TextureSlots[slot] >= 0 && m_Textures != nullptr)
		m_Textures->ReleaseTexture(m_TextureSlots[slot]);
	m_TextureSlots[slot] = index;
}

// Replaces the last nine characters with "normal" and the last four: "rock_color.tga" keeps
// "rock_" and becomes "rock_normal.tga". The characters replaced are not checked. A name shorter
// than nine gives an empty one, which LoadTexture answers with -1.
std::string CMeshPart::NormalMapName(const std::string& texture)
{
	constexpr std::size_t replaced = 9;
	constexpr std::size_t extension = 4;
	if (texture.size() < replaced)
		return std::string();
	return texture.substr(0, texture.size() - replaced) + "normal" + texture.substr(texture.size() - extension);
}

int CMeshPart::LoadTexture(const std::string& name) const
{
	if (name.empty() || m_Textures == nullptr)
		return -1;
	return m_Textures->LoadTexture(name, true, false);
}

void CMeshPart::LoadEffectTexture(int slot, const std::string& name, const char* parameter)
{
	if (m_Effect == nullptr)
		return;
	const EffectHandle handle = m_Effect->GetParameterByName(0, parameter);
	// A name given loads only for an effect that takes it; without one the slot is loaded already.
	if (!name.empty())
	{
		if (handle == 0)
			return;
		m_TextureSlots[slot] = LoadTexture(name);
	}
	// An empty slot sets a null texture, which replaces one that another part left in the same
	// effect.
	if (handle != 0)
		m_Effect->SetTexture(handle, TextureOf(m_TextureSlots[slot]));
}

// Asks for the handles by name, because the constructor calls this before LookUpParameters has
// filled m_Handles.
void CMeshPart::SetMaterialParameters()
{
	if (m_Effect == nullptr)
		return;
	const std::pair<const char*, const SColorValue*> colours[] = {
		{"Ambient", &m_Material.ambient}, {"Specular", &m_Material.specular}, {"Diffuse", &m_Material.diffuse}, {"Emissive", &m_Material.emissive}};
	for (const auto& [name, colour] : colours)
		if (const EffectHandle handle = m_Effect->GetParameterByName(0, name))
			m_Effect->SetVector(handle, ColorVector(*colour));
}

void CMeshPart::LookUpParameters()
{
	m_DefaultTechnique = 0;
	// Zeroed even without an effect, so the setters below can test the handle alone before they
	// use m_Effect.
	for (EffectHandle& handle : m_Handles)
		handle = 0;
	if (m_Effect == nullptr)
		return;
	m_Effect->FindNextValidTechnique(0, &m_DefaultTechnique);
	// The names and EParameter must keep the same order; one inserted in only one of them would
	// send values to the wrong parameters.
	for (int parameter = 0; parameter < PARAMETER_COUNT; ++parameter)
		m_Handles[parameter] = m_Effect->GetParameterByName(0, MESH_PART_PARAMETERS[parameter]);
}

// Null for an empty slot (-1), an index beyond the manager's slots or a part without a texture
// manager.
CBaseTexture* CMeshPart::TextureOf(int slot) const
{
	if (slot < 0 || slot >= CTextureManager::SLOT_COUNT || m_Textures == nullptr)
		return nullptr;
	return m_Textures->GetTexture(slot);
}

void CMeshPart::SetColorParameter(EParameter parameter, const SColorValue& color) const
{
	if (m_Handles[parameter] != 0)
		m_Effect->SetVector(m_Handles[parameter], ColorVector(color));
}

// The fourth component is 1 for positions, directions and colours alike.
void CMeshPart::SetVectorParameter(EParameter parameter, const SVector3& vector) const
{
	if (m_Handles[parameter] != 0)
		m_Effect->SetVector(m_Handles[parameter], SVector4{vector.x, vector.y, vector.z, 1.0f});
}

void CMeshPart::SetFloatParameter(EParameter parameter, float value) const
{
	if (m_Handles[parameter] != 0)
		m_Effect->SetFloat(m_Handles[parameter], value);
}

void CMeshPart::SetMatrixParameter(EParameter parameter, const SMatrix& matrix) const
{
	if (m_Handles[parameter] != 0)
		m_Effect->SetMatrix(m_Handles[parameter], matrix);
}

// Needs an effect, which RenderWithEffect checks before the call. The values are set for every
// draw, since another part with the same effect may have left its own there.
void CMeshPart::SetParameters(CGraphics& graphics, const SRenderContext& context, const CColor& color) const
{
	CShaderEffect& effect = *m_Effect;
	// Without a current viewport the effect keeps the camera position it had.
	if (const CViewport* viewport = graphics.GetCurrentViewport())
		SetVectorParameter(CAMERA_POSITION, viewport->GetCamera().GetEye());
	SetFloatParameter(FOG_START, context.fogStart);
	SetFloatParameter(FOG_END, context.fogEnd);
	SetVectorParameter(LIGHT_DIRECTION, context.lightDirection);
	SetVectorParameter(LIGHT_COLOR, context.lightColor);
	SetVectorParameter(LIGHT_AMBIENT, context.lightAmbient);
	if (m_Handles[HIGH_AMBIENT] != 0)
	{
		// About 1/255, to bring a byte into 0 to 1. The packed colour has alpha on top but the
		// vector takes it last: 0x80FF0000 becomes red 1, green 0, blue 0 and alpha about 0.5.
		constexpr float byteScale = 0.003921568859368563f;
		const uint32_t argb = m_HighAmbient;
		effect.SetVector(m_Handles[HIGH_AMBIENT], SVector4{static_cast<float>((argb >> 16) & 0xFF) * byteScale,
			static_cast<float>((argb >> 8) & 0xFF) * byteScale, static_cast<float>(argb & 0xFF) * byteScale,
			static_cast<float>(argb >> 24) * byteScale});
	}
	SetColorParameter(AMBIENT, m_Material.ambient);
	SetColorParameter(SPECULAR, m_Material.specular);
	SetColorParameter(DIFFUSE, m_Material.diffuse);
	SetColorParameter(EMISSIVE, m_Material.emissive);
	SetFloatParameter(POWER, m_Material.power);
	if (m_Handles[BLEND_COLOR] != 0)
		effect.SetVector(m_Handles[BLEND_COLOR], SVector4{color.GetRed(), color.GetGreen(), color.GetBlue(), color.GetAlpha()});
	SetMatrixParameter(WORLD_MATRIX, context.world);
	SetMatrixParameter(VIEW_MATRIX, context.view);
	SetMatrixParameter(PROJECTION_MATRIX, context.projection);
	// World comes first, then view, then projection; the product is kept because two parameters
	// use it.
	const SMatrix worldView = MatrixMultiply(context.world, context.view);
	SetMatrixParameter(WORLD_VIEW_PROJECTION_MATRIX, MatrixMultiply(worldView, context.projection));
	SetMatrixParameter(WORLD_VIEW_MATRIX, worldView);
	if (m_Handles[TEX0] != 0)
		effect.SetTexture(m_Handles[TEX0], TextureOf(m_TextureSlots[0]));
	if (m_Handles[TEX1] != 0)
		effect.SetTexture(m_Handles[TEX1], TextureOf(m_TextureSlots[1]));
}

void CMeshPart::DrawSubset(CRenderDevice* device) const
{
	if (m_Mesh != nullptr)
		m_Mesh->DrawSubset(device, static_cast<uint32_t>(m_Subset));
}

// Draws the subset once for each pass of the effect, so a technique of two passes draws the same
// triangles twice.
void CMeshPart::DrawPasses(CGraphics& graphics, bool tinted, uint32_t factor, bool flag) const
{
	uint32_t passes = 0;
	m_Effect->Begin(&passes);
	for (uint32_t pass = 0; pass < passes; ++pass)
	{
		m_Effect->BeginPass(pass);
		m_Effect->CommitChanges();
		// Set inside the pass, after BeginPass has applied the pass's own states, which could
		// otherwise replace the tint.
		if (tinted)
			graphics.SetTextureFactorBlend(factor, flag, m_TextureSlots[0] != -1);
		DrawSubset(graphics.GetDevice());
		m_Effect->EndPass();
	}
	m_Effect->End();
}

// White means no tint, so the texture stages are then neither changed nor reset. For other colours
// the blend is also told whether slot 0 holds a texture.
void CMeshPart::RenderWithEffect(CGraphics& graphics, const SRenderContext& context, CMeshPart& part, const CColor& color, bool flag)
{
	const bool tinted = !color.IsWhite();
	const uint32_t factor = tinted ? color.ToARGB() : 0;
	if (part.m_Effect != nullptr)
	{
		part.SetParameters(graphics, context, color);
		part.DrawPasses(graphics, tinted, factor, flag);
	}
	else
	{
		if (tinted)
			graphics.SetTextureFactorBlend(factor, flag, part.m_TextureSlots[0] != -1);
		part.DrawSubset(graphics.GetDevice());
	}
	// Takes the tint off again, so that it does not carry over to what is drawn next.
	if (tinted)
		graphics.ResetTextureStages();
}

// Slot n goes to stage n. Empty slots set null, so no texture of an earlier draw stays bound.
void CMeshPart::RenderFixed(CRenderDevice& device)
{
	for (int stage = 0; stage < TEXTURE_SLOTS; ++stage)
		device.SetTexture(static_cast<uint32_t>(stage), TextureOf(m_TextureSlots[stage]));
	DrawSubset(&device);
}

// Turns a file error into a logged message and the result 0; exceptions of other types pass on to
// the caller.
int LoadMeshEffect(CEffectManager& effects, const std::string& fileName, const std::string& key, CRenderDevice* device)
{
	try
	{
		return effects.LoadEffect(fileName, key, device);
	}
	catch (const CFileException&)
	{
		CLog("meshtype", __LINE__, LOG_VANTOR_ERROR) << "Cannot open the effect " << fileName << std::endl;
		return 0;
	}
}
