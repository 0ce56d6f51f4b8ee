#include "graphics/MeshPart.h"

#include "core/FileException.h"
#include "core/Log.h"
#include "core/VirtualFileSystem.h"
#include "graphics/EffectManager.h"
#include "graphics/Color.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/TextureManager.h"
#include "graphics/XFileReader.h"
#include "graphics/XMesh.h"

namespace
{
int g_NextMeshPartId = 0;

const char* const MESH_PART_PARAMETERS[] = {"FogStart", "FogEnd", "CameraPosition", "LightDirection", "LightColor", "LightAmbient", "HighAmbient",
	"Ambient", "Specular", "Diffuse", "Emissive", "Power", "WorldMatrix", "ViewMatrix", "WorldViewMatrix", "ProjectionMatrix",
	"WorldViewProjectionMatrix", "tex0", "tex1", "tex2", "tex3", "BlendColor"};

SVector4 ColorVector(const SColorValue& c)
{
	return {c.r, c.g, c.b, c.a};
}

SVector4 LightVector(const float (&v)[3])
{
	return {v[0], v[1], v[2], 1.0f};
}
}

CMeshPart::CMeshPart(CXMesh* mesh, int subset, const SXMaterial& material, CTextureManager* textures, CShaderEffect* effect, int effectIndex)
	: m_Id(g_NextMeshPartId++)
	, m_Mesh(mesh)
	, m_Subset(subset)
	, m_Material(material.material)
	, m_Textures(textures)
	, m_Effect(effect)
	, m_EffectIndex(effectIndex)
{
	LookUpParameters();
}

CMeshPart::CMeshPart(CXMesh* mesh, int subset, const SXMaterial& material, CTextureManager* textures, const std::string& folder)
	: CMeshPart(mesh, subset, material, textures, nullptr, -1)
{
	if (material.textureFile.empty())
		return;
	const std::string& name = material.textureFile;
	m_TextureSlots[0] = m_Textures->LoadTexture(CVirtualFileSystem::FileExists(name) ? name : folder + name, true, false);
}

CMeshPart::CMeshPart(CXMesh* mesh, int subset, const SXMaterial& material, CTextureManager* textures, CShaderEffect* effect, int effectIndex,
	const std::string& folder)
	: CMeshPart(mesh, subset, material, textures, effect, effectIndex)
{
	if (!material.textureFile.empty())
	{
		const bool beside = CVirtualFileSystem::FileExists(material.textureFile);
		const std::string name = beside ? material.textureFile : folder + material.textureFile;
		if (beside || m_Handles[HANDLE_TEX1] != 0)
		{
			m_TextureSlots[1] = m_Textures->LoadTexture(NormalMapName(name), true, false);
			SetEffectTexture("tex1", 1);
		}
		if (beside || m_Handles[HANDLE_TEX0] != 0)
		{
			m_TextureSlots[0] = m_Textures->LoadTexture(name, true, false);
			SetEffectTexture("tex0", 0);
		}
	}
	if (m_Effect != nullptr)
	{
		m_Effect->SetVector(m_Handles[HANDLE_AMBIENT], ColorVector(m_Material.ambient));
		m_Effect->SetVector(m_Handles[HANDLE_SPECULAR], ColorVector(m_Material.specular));
		m_Effect->SetVector(m_Handles[HANDLE_DIFFUSE], ColorVector(m_Material.diffuse));
		m_Effect->SetVector(m_Handles[HANDLE_EMISSIVE], ColorVector(m_Material.emissive));
	}
}

CMeshPart::~CMeshPart()
{
	for (int slot = 0; slot < TEXTURE_SLOTS; ++slot)
		SetTextureSlot(slot, -1);
}

void CMeshPart::SetTextureSlot(int slot, int index)
{
	if (m_TextureSlots[slot] >= 0)
		m_Textures->ReleaseTexture(m_TextureSlots[slot]);
	m_TextureSlots[slot] = index;
}

std::string CMeshPart::NormalMapName(const std::string& name)
{
	if (name.size() < 9)
		return name;
	return name.substr(0, name.size() - 9) + "normal" + name.substr(name.size() - 4);
}

void CMeshPart::LookUpParameters()
{
	m_DefaultTechnique = 0;
	for (EffectHandle& handle : m_Handles)
		handle = 0;
	if (m_Effect == nullptr)
		return;
	m_Effect->FindNextValidTechnique(0, &m_DefaultTechnique);
	for (int i = 0; i < HANDLE_COUNT; ++i)
		m_Handles[i] = m_Effect->GetParameterByName(0, MESH_PART_PARAMETERS[i]);
}

void CMeshPart::SetEffectTexture(const char* parameter, int slot)
{
	if (m_Effect != nullptr)
		m_Effect->SetTexture(m_Effect->GetParameterByName(0, parameter), m_Textures->GetTexture(m_TextureSlots[slot]));
}

void CMeshPart::SetEffectValues(const SMeshRenderContext& context, const CColor& color)
{
	CShaderEffect& effect = *m_Effect;
	const SMatrix eye = MatrixInverse(context.view);
	effect.SetVector(m_Handles[HANDLE_CAMERAPOSITION], {eye.m[3][0], eye.m[3][1], eye.m[3][2], 1.0f});
	effect.SetFloat(m_Handles[HANDLE_FOGSTART], context.fogStart);
	effect.SetFloat(m_Handles[HANDLE_FOGEND], context.fogEnd);
	effect.SetVector(m_Handles[HANDLE_LIGHTDIRECTION], LightVector(context.lightDirection));
	effect.SetVector(m_Handles[HANDLE_LIGHTCOLOR], LightVector(context.lightColor));
	effect.SetVector(m_Handles[HANDLE_LIGHTAMBIENT], LightVector(context.lightAmbient));
	const float unit = 0.003921568859368563f;
	effect.SetVector(m_Handles[HANDLE_HIGHAMBIENT], {((m_HighAmbient >> 16) & 0xFF) * unit, ((m_HighAmbient >> 8) & 0xFF) * unit,
														(m_HighAmbient & 0xFF) * unit, ((m_HighAmbient >> 24) & 0xFF) * unit});
	effect.SetVector(m_Handles[HANDLE_AMBIENT], ColorVector(m_Material.ambient));
	effect.SetVector(m_Handles[HANDLE_SPECULAR], ColorVector(m_Material.specular));
	effect.SetVector(m_Handles[HANDLE_DIFFUSE], ColorVector(m_Material.diffuse));
	effect.SetVector(m_Handles[HANDLE_EMISSIVE], ColorVector(m_Material.emissive));
	effect.SetFloat(m_Handles[HANDLE_POWER], m_Material.power);
	effect.SetVector(m_Handles[HANDLE_BLENDCOLOR], {color.GetRed(), color.GetGreen(), color.GetBlue(), color.GetAlpha()});
	effect.SetMatrix(m_Handles[HANDLE_WORLDMATRIX], context.world);
	effect.SetMatrix(m_Handles[HANDLE_VIEWMATRIX], context.view);
	effect.SetMatrix(m_Handles[HANDLE_PROJECTIONMATRIX], context.projection);
	const SMatrix worldView = MatrixMultiply(context.world, context.view);
	effect.SetMatrix(m_Handles[HANDLE_WORLDVIEWMATRIX], worldView);
	effect.SetMatrix(m_Handles[HANDLE_WORLDVIEWPROJECTIONMATRIX], MatrixMultiply(worldView, context.projection));
	effect.SetTexture(m_Handles[HANDLE_TEX0], m_Textures->GetTexture(m_TextureSlots[0]));
	effect.SetTexture(m_Handles[HANDLE_TEX1], m_Textures->GetTexture(m_TextureSlots[1]));
}

void CMeshPart::RenderWithEffect(CGraphics* graphics, const SMeshRenderContext& context, const CColor& color, bool modulate)
{
	const bool tinted = !color.IsWhite();
	const uint32_t factor = color.ToARGB();
	CRenderDevice* device = graphics->GetDevice();
	if (m_Effect == nullptr)
	{
		if (tinted)
			graphics->SetTextureFactorBlend(factor, modulate, m_TextureSlots[0] != -1);
		m_Mesh->DrawSubset(device, static_cast<uint32_t>(m_Subset));
	}
	else
	{
		SetEffectValues(context, color);
		uint32_t passes = 0;
		m_Effect->Begin(&passes);
		for (uint32_t pass = 0; pass < passes; ++pass)
		{
			m_Effect->BeginPass(pass);
			m_Effect->CommitChanges();
			if (tinted)
				graphics->SetTextureFactorBlend(factor, modulate, m_TextureSlots[0] != -1);
			m_Mesh->DrawSubset(device, static_cast<uint32_t>(m_Subset));
			m_Effect->EndPass();
		}
		m_Effect->End();
	}
	if (tinted)
		graphics->ResetTextureStages();
}

void CMeshPart::RenderFixed(CRenderDevice* device)
{
	for (int stage = 0; stage < TEXTURE_SLOTS; ++stage)
		device->SetTexture(static_cast<uint32_t>(stage), m_Textures->GetTexture(m_TextureSlots[stage]));
	m_Mesh->DrawSubset(device, static_cast<uint32_t>(m_Subset));
}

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
