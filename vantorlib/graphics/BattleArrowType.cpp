/*
 * Reads the look of an arrow from a script and draws each arrow as two textured strips, a body and
 * a head, built afresh for every call. ReadMember fills the settings and takes the textures, Load
 * then gets the effect and the vertex declaration, and DrawArrow draws nothing until both exist.
 * The corners are in the entity's own space, so its world matrix alone places and turns the arrow.
 */
#include "graphics/BattleArrowType.h"

#include <algorithm>
#include <array>

#include "graphics/BattleArrowEntity.h"
#include "graphics/Graphics.h"
#include "graphics/MapTypeSupport.h"
#include "graphics/RenderDevice.h"
#include "graphics/VertexDeclaration.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	// A corner of an arrow: its place in the arrow's x-z plane, the texture coordinate and the opacity there.
	struct SArrowVertex
	{
		float x, z;
		float u, v, alpha;
	};
	// The declaration's byte offsets and the stride of the draw call both rely on this exact size.
	static_assert(sizeof(SArrowVertex) == 20);
}

CGfxType* CBattleArrowType::Make(CGraphics& graphics)
{
	return new CBattleArrowType(graphics);
}

CBattleArrowType::CBattleArrowType(CGraphics& graphics)
	: m_Graphics(graphics)
{
}

CBattleArrowType::~CBattleArrowType() = default;

void CBattleArrowType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_TEXTUREFILE:
		ReadTexture(reader, m_Texture);
		break;
	case KEYWORD_TEXTUREFILE1:
		ReadTexture(reader, m_SecondTexture);
		break;
	case KEYWORD_START:
		ReadMapDecimal(reader, m_Start);
		break;
	case KEYWORD_STOP:
		ReadMapDecimal(reader, m_Stop);
		break;
	case KEYWORD_X:
		ReadMapDecimal(reader, m_Length);
		break;
	case KEYWORD_Y:
		ReadMapDecimal(reader, m_Width);
		break;
	case KEYWORD_SCALE:
		ReadMapDecimal(reader, m_Scale);
		break;
	case KEYWORD_TEXTURELOOP:
		ReadMapDecimal(reader, m_TextureLoop);
		break;
	case KEYWORD_FONT:
		reader.ReadString(m_FontName);
		break;
	case KEYWORD_NOFADE:
		reader.ReadBool(m_NoFade);
		break;
	default:
		CObjectType::ReadMember(reader, keyword);
		break;
	}
}

void CBattleArrowType::ReadTexture(CScriptReader& reader, int& slot)
{
	std::string file;
	// A failed read leaves the slot and its texture untouched.
	if (!reader.ReadString(file))
		return;
	CTextureManager& textures = m_Graphics.GetTextureManager();
	// A repeated key gives back the earlier texture, so the slot holds one at a time.
	if (slot >= 0)
		textures.ReleaseTexture(slot);
	slot = textures.LoadTexture(file, true, false);
}

void CBattleArrowType::Load(CGraphics* graphics)
{
	m_EffectIndex = LoadMapEffect(*graphics, "gfx/FX/battlearrow.fx", "BattleArrow", m_Name);
	CRenderDevice* device = graphics->GetDevice();
	// Loading again keeps a declaration that already exists.
	if (device == nullptr || m_Declaration)
		return;
	// Two floats from byte 0 carry x and z; three from byte 8 carry u, v and alpha, ending at 20.
	const SVertexElement elements[] = {{0, 0, DECLTYPE_FLOAT2, DECLUSAGE_POSITION, 0}, {0, 8, DECLTYPE_FLOAT3, DECLUSAGE_TEXCOORD, 0}};
	device->CreateVertexDeclaration(elements, 2, m_Declaration.Receive());
}

void CBattleArrowType::Unload(CGraphics*)
{
	// Dropping the declaration stops DrawArrow from drawing and lets the next Load create a new
	// one.
	m_Declaration.Reset();
}

CRenderObject* CBattleArrowType::CreateInstance()
{
	return new CBattleArrowEntity(this);
}

void CBattleArrowType::DrawArrowPart(CShaderEffect& effect, int texture, const void* strip)
{
	if (const EffectHandle handle = effect.GetParameterByName(0, "tex0"))
		effect.SetTexture(handle, m_Graphics.GetTextureManager().GetTexture(texture));
	// The texture is set inside an open pass, so it must be committed before the draw call to take
	// effect.
	effect.CommitChanges();
	m_Graphics.GetDevice()->DrawPrimitiveUP(PRIMITIVE_TRIANGLESTRIP, 2, strip, sizeof(SArrowVertex));
}

void CBattleArrowType::DrawArrow(const CBattleArrowEntity& arrow)
{
	CShaderEffect* effect = m_EffectIndex > 0 ? m_Graphics.GetEffectManager().GetEffect(m_EffectIndex) : nullptr;
	CRenderDevice* device = m_Graphics.GetDevice();
	if (effect == nullptr || !m_Declaration)
		return;
	SMatrix view;
	SMatrix projection;
	m_Graphics.GetPassTransforms(view, projection);
	// Vectors are rows, so the product runs from world through view to projection.
	const SMatrix transform = MatrixMultiply(MatrixMultiply(arrow.GetWorldMatrix(), view), projection);
	if (const EffectHandle handle = effect->GetParameterByName(0, "WorldViewProjectionMatrix"))
		effect->SetMatrix(handle, transform);
	const float length = m_Length * m_Scale;
	const float half = m_Width * m_Scale * 0.5f;
	// The head is as long as the body is wide. With the default length 10, width 2.5 and scale 1,
	// half is 1.25 and the neck lies at 7.5. The clamp gives an arrow shorter than its width an
	// empty body instead of one running backwards.
	const float neck = std::max(length - 2.0f * half, 0.0f);
	const float repeat = m_TextureLoop > 0.0f ? m_TextureLoop : 1.0f;
	// The opacity at the tail blends up to 1 at the neck, which makes the fade.
	const float tail = m_NoFade ? 1.0f : 0.0f;
	const std::array<SArrowVertex, 4> body = {SArrowVertex{0.0f, -half, 0.0f, 1.0f, tail}, SArrowVertex{0.0f, half, 0.0f, 0.0f, tail},
		SArrowVertex{neck, -half, repeat, 1.0f, 1.0f}, SArrowVertex{neck, half, repeat, 0.0f, 1.0f}};
	// The head sticks out past the body on both sides: a half width of 1.25 becomes 2.
	const float wide = half * 1.6f;
	const std::array<SArrowVertex, 4> head = {SArrowVertex{neck, -wide, 0.0f, 1.0f, 1.0f}, SArrowVertex{neck, wide, 0.0f, 0.0f, 1.0f},
		SArrowVertex{length, -wide, 1.0f, 1.0f, 1.0f}, SArrowVertex{length, wide, 1.0f, 0.0f, 1.0f}};
	uint32_t passes = 0;
	effect->Begin(&passes);
	effect->BeginPass(0);
	device->SetVertexDeclaration(m_Declaration.Get());
	DrawArrowPart(*effect, m_Texture, body.data());
	// A type with a single texture uses it for the head too.
	DrawArrowPart(*effect, m_SecondTexture >= 0 ? m_SecondTexture : m_Texture, head.data());
	effect->EndPass();
	effect->End();
}
