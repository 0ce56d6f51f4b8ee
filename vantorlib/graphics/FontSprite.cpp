/*
 * Collects glyph quads as screen-space triangles and sends them to the device in one call per run
 * of equal texture. Begin saves the device's states before setting its own, DrawQuad queues, and
 * End draws the rest and restores. The queue holds a bare texture pointer, so a texture has to
 * live until its quads are flushed.
 */
#include "graphics/FontSprite.h"

#include "graphics/BaseTexture.h"
#include "graphics/RenderDevice.h"
#include "graphics/ResourceRef.h"
#include "graphics/ShaderProgram.h"
#include "graphics/VertexDeclaration.h"

namespace
{
	// Begin pairs these lists with its value arrays by position, so a state added here needs its
	// value at the same place there.
	constexpr ERenderState SPRITE_RENDER_STATES[] = {RS_ALPHABLENDENABLE, RS_SRCBLEND, RS_DESTBLEND, RS_CULLMODE, RS_ZENABLE,
		RS_ZWRITEENABLE, RS_LIGHTING, RS_ALPHATESTENABLE};
	constexpr ETextureStageState SPRITE_STAGE_STATES[] = {TSS_COLOROP, TSS_COLORARG1, TSS_COLORARG2, TSS_ALPHAOP, TSS_ALPHAARG1,
		TSS_ALPHAARG2};
	constexpr ESamplerState SPRITE_SAMPLER_STATES[] = {SAMP_MINFILTER, SAMP_MAGFILTER, SAMP_MIPFILTER, SAMP_ADDRESSU, SAMP_ADDRESSV};
	// Describes SGlyphVertex field by field: x, y, z, rhw, then the colour, then one u, v pair.
	// XYZRHW marks positions already in screen pixels, which skip the transforms.
	constexpr uint32_t SPRITE_FVF = FVF_XYZRHW | FVF_DIFFUSE | FVF_TEX1;
}

// The arrays take their sizes from the state lists, so a longer list gets its slots without a
// change here.
struct CFontSprite::SSavedSpriteStates
{
	uint32_t renderStates[std::size(SPRITE_RENDER_STATES)] = {};
	uint32_t stageStates[std::size(SPRITE_STAGE_STATES)] = {};
	uint32_t samplerStates[std::size(SPRITE_SAMPLER_STATES)] = {};
	uint32_t stage1ColorOp = 0;
	uint32_t fvf = 0;
	CResourceRef<CVertexDeclaration> declaration;
	CResourceRef<CBaseTexture> texture;
	CResourceRef<CShaderProgram> program;
};

CFontSprite::CFontSprite() = default;
// Defined here because unique_ptr needs the complete SSavedSpriteStates to destroy it, and the
// header only declares it.
CFontSprite::~CFontSprite() = default;

void CFontSprite::Begin(CRenderDevice& device)
{
	m_Device = &device;
	m_Saved = std::make_unique<SSavedSpriteStates>();
	for (size_t i = 0; i < std::size(SPRITE_RENDER_STATES); ++i)
		m_Saved->renderStates[i] = device.GetRenderState(SPRITE_RENDER_STATES[i]);
	for (size_t i = 0; i < std::size(SPRITE_STAGE_STATES); ++i)
		m_Saved->stageStates[i] = device.GetTextureStageState(0, SPRITE_STAGE_STATES[i]);
	for (size_t i = 0; i < std::size(SPRITE_SAMPLER_STATES); ++i)
		m_Saved->samplerStates[i] = device.GetSamplerState(0, SPRITE_SAMPLER_STATES[i]);
	m_Saved->stage1ColorOp = device.GetTextureStageState(1, TSS_COLOROP);
	m_Saved->fvf = device.GetFVF();
	m_Saved->declaration = CResourceRef<CVertexDeclaration>::Share(device.GetVertexDeclaration());
	m_Saved->texture = CResourceRef<CBaseTexture>::Share(device.GetTexture(0));
	m_Saved->program = CResourceRef<CShaderProgram>::Share(device.GetShaderProgram());

	// In list order: blending on by source alpha, no culling, then depth test, depth writes,
	// lighting and alpha test off.
	const uint32_t renderValues[] = {1, BLEND_SRCALPHA, BLEND_INVSRCALPHA, CULL_NONE, 0, 0, 0, 0};
	for (size_t i = 0; i < std::size(SPRITE_RENDER_STATES); ++i)
		device.ChangeRenderState(SPRITE_RENDER_STATES[i], renderValues[i]);
	// Texture times vertex colour, for colour and alpha alike: a texel of alpha 0.5 in a colour of
	// alpha 0.5 blends at 0.25.
	const uint32_t stageValues[] = {TOP_MODULATE, TA_TEXTURE, TA_DIFFUSE, TOP_MODULATE, TA_TEXTURE, TA_DIFFUSE};
	for (size_t i = 0; i < std::size(SPRITE_STAGE_STATES); ++i)
		device.ChangeTextureStageState(0, SPRITE_STAGE_STATES[i], stageValues[i]);
	// Point sampling keeps glyph texels unsmoothed, and clamping stops an edge from picking up the
	// texture's opposite side.
	const uint32_t samplerValues[] = {TEXF_POINT, TEXF_POINT, TEXF_NONE, TADDRESS_CLAMP, TADDRESS_CLAMP};
	for (size_t i = 0; i < std::size(SPRITE_SAMPLER_STATES); ++i)
		device.ChangeSamplerState(0, SPRITE_SAMPLER_STATES[i], samplerValues[i]);
	device.ChangeTextureStageState(1, TSS_COLOROP, TOP_DISABLE);
	device.ChangeShaderProgram(nullptr);
	device.SetFVF(SPRITE_FVF);
}

void CFontSprite::DrawQuad(CBaseTexture* texture, float left, float top, float right, float bottom, const float (&uv)[4], uint32_t color)
{
	// Flush draws with m_Texture, so the queued quads must go out before the new texture replaces
	// it.
	if (texture != m_Texture)
		Flush();
	m_Texture = texture;
	// Texels onto pixels: corners half a pixel up and left.
	left -= 0.5f;
	top -= 0.5f;
	right -= 0.5f;
	bottom -= 0.5f;
	const SGlyphVertex corners[4] = {{left, top, 0.0f, 1.0f, color, uv[0], uv[1]}, {right, top, 0.0f, 1.0f, color, uv[2], uv[1]},
		{left, bottom, 0.0f, 1.0f, color, uv[0], uv[3]}, {right, bottom, 0.0f, 1.0f, color, uv[2], uv[3]}};
	// Two triangles sharing the diagonal from top right to bottom left, both clockwise; each quad
	// adds six vertices.
	for (int index : {0, 1, 2, 2, 1, 3})
		m_Vertices.push_back(corners[index]);
}

void CFontSprite::Flush()
{
	if (m_Vertices.empty() || m_Device == nullptr)
		return;
	m_Device->ChangeTexture(0, m_Texture);
	m_Device->DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, static_cast<uint32_t>(m_Vertices.size() / 3), m_Vertices.data(), sizeof(SGlyphVertex));
	m_Vertices.clear();
}

void CFontSprite::End()
{
	if (m_Device == nullptr || !m_Saved)
		return;
	// Has to come before the restoring, or the last quads would be drawn in the caller's states.
	Flush();
	CRenderDevice& device = *m_Device;
	for (size_t i = 0; i < std::size(SPRITE_RENDER_STATES); ++i)
		device.ChangeRenderState(SPRITE_RENDER_STATES[i], m_Saved->renderStates[i]);
	for (size_t i = 0; i < std::size(SPRITE_STAGE_STATES); ++i)
		device.ChangeTextureStageState(0, SPRITE_STAGE_STATES[i], m_Saved->stageStates[i]);
	for (size_t i = 0; i < std::size(SPRITE_SAMPLER_STATES); ++i)
		device.ChangeSamplerState(0, SPRITE_SAMPLER_STATES[i], m_Saved->samplerStates[i]);
	device.ChangeTextureStageState(1, TSS_COLOROP, m_Saved->stage1ColorOp);
	// A declaration and an FVF each replace the other as the vertex layout, so just one is put
	// back.
	if (m_Saved->declaration)
		device.SetVertexDeclaration(m_Saved->declaration.Get());
	else
		device.SetFVF(m_Saved->fvf);
	device.ChangeTexture(0, m_Saved->texture.Get());
	device.ChangeShaderProgram(m_Saved->program.Get());
	m_Saved.reset();
	m_Texture = nullptr;
	// Without a device, a second End returns at once.
	m_Device = nullptr;
}
