/*
 * Builds one textured triangle and draws it through a water effect, or plainly when that effect
 * could not be loaded. The constructor makes the primitive, loads the effect and the bump texture,
 * and then ties the textures to the effect. Render sets the world matrix and chooses between the
 * two ways of drawing. The destructor gives back the primitive and the bump texture slot.
 */
#include "graphics/PrimitiveEntity.h"

#include "core/FileException.h"
#include "core/Log.h"
#include "core/LogChannels.h"
#include "graphics/EffectManager.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/TexturedPrimitive.h"
#include "graphics/TextureManager.h"

namespace
{
	const char WATER_EFFECT_FILE[] = "gfx/FX/water.fx";
	const char OCEAN_BUMP_TEXTURE[] = "gfx/oceanBump.tga";

	// The effect, or none with the reason logged.
	CResourceRef<CShaderEffect> LoadWaterEffect(CRenderDevice* device)
	{
		// An empty reference is a normal result here: Render tests for it and draws without the
		// effect.
		if (device == nullptr)
			return {};
		try
		{
			return CEffectManager::CompileEffect(WATER_EFFECT_FILE, device);
		}
		catch (const CFileException& error)
		{
			CLog("graphics", __LINE__, LOG_VANTOR_ERROR) << "Cannot open " << WATER_EFFECT_FILE << ": " << error.GetDescription() << std::endl;
			return {};
		}
	}
}

CPrimitiveEntity::CPrimitiveEntity(CObjectType* type, CGraphics& graphics, const std::string& name, const SVector3& position, float sizeX, float sizeY)
	: CGfxEntity(type)
	, m_Textures(graphics.GetTextureManager())
	, m_Position(position)
	, m_SizeX(sizeX)
	, m_SizeY(sizeY)
	, m_Name(name)
{
	const float z = position.z;
	// Three corners make a single triangle, 1.25 wide and 1 high, around the origin of x and y.
	// Only the depth comes from the position; x, y and the sizes are stored but do not shape it.
	const std::vector<SVector3> points{{-0.625f, 0.5f, z}, {0.625f, 0.5f, z}, {-0.625f, -0.5f, z}};
	const std::vector<SVector3> normals(points.size(), SVector3{0.0f, 1.0f, 0.0f});
	const std::vector<std::vector<float>> coordinates{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.75f, 0.0f, 0.75f}};
	SMatrix zero;
	SetDiagonal(zero, 0.0f);
	m_Primitive = graphics.CreatePrimitive(points, normals, zero, 0, name, name, coordinates);
	m_Effect = LoadWaterEffect(graphics.GetDevice());
	m_BumpSlot = m_Textures.LoadTexture(OCEAN_BUMP_TEXTURE, true, false);
	// Comes last because it needs the effect, the bump slot and the named texture to exist
	// already.
	BindEffectTextures();
}

CPrimitiveEntity::~CPrimitiveEntity()
{
	// The entity owns the primitive that the graphics object made for it.
	delete m_Primitive;
	if (m_BumpSlot >= 0)
		m_Textures.ReleaseTexture(m_BumpSlot);
}

void CPrimitiveEntity::BindEffectTextures()
{
	if (!m_Effect)
		return;
	// An effect without this parameter is left as it is; the same holds for the other texture.
	if (const EffectHandle bump = m_Effect->GetParameterByName(0, "tex1"))
		m_Effect->SetTexture(bump, m_Textures.GetTexture(m_BumpSlot));
	if (const EffectHandle surface = m_Effect->GetParameterByName(0, "tex0"))
		m_Effect->SetTexture(surface, m_Textures.GetTextureByName(m_Name));
}

void CPrimitiveEntity::Render(CGraphics*, CRenderDevice* device, const SMatrix* world, float, int16_t)
{
	if (m_Primitive == nullptr || device == nullptr)
		return;
	// Without a world matrix the default one is used.
	const SMatrix placed = world != nullptr ? *world : SMatrix();
	device->SetTransform(TRANSFORM_WORLD, placed);
	if (m_Effect)
		DrawWithEffect(*device, placed);
	else
		m_Primitive->Draw(*device, m_Textures);
}

void CPrimitiveEntity::DrawWithEffect(CRenderDevice& device, const SMatrix& world)
{
	CShaderEffect& effect = *m_Effect.Get();
	EffectHandle technique = 0;
	// With an effect but no valid technique nothing is drawn; there is no fall back to the plain
	// drawing.
	if (effect.FindNextValidTechnique(0, &technique) != RESULT_OK || technique == 0)
		return;
	effect.SetTechnique(technique);
	// World comes first, then view, then projection, as vectors are multiplied from the left.
	if (const EffectHandle matrix = effect.GetParameterByName(0, "WorldViewProjectionMatrix"))
		effect.SetMatrix(matrix,
			MatrixMultiply(MatrixMultiply(world, device.GetTransform(TRANSFORM_VIEW)), device.GetTransform(TRANSFORM_PROJECTION)));
	uint32_t passes = 0;
	effect.Begin(&passes);
	// Only the first pass is drawn, whatever number Begin reports. The triangles must be drawn
	// between BeginPass and EndPass to get the effect's state.
	effect.BeginPass(0);
	m_Primitive->DrawTriangles(device);
	effect.EndPass();
	effect.End();
}
