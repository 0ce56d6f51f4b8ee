/*
 * Loads a frame, a mask and an effect, and draws the flag and the frame as two separate quads.
 * ReadMember collects the file names, Load turns them into texture slots and sizes, and the
 * objects made by CreateInstance then call DrawMaskedFlag and DrawFrame. The sizes drive hit
 * tests, quad corners and texture coordinates alike. The mask offsets are shared state:
 * DrawMaskedFlag works them out and IsTransparentAt reads them, so they are 0 until the first
 * draw.
 */
#include "maprender/MaskedShieldType.h"

#include <algorithm>
#include <utility>

#include "core/FileException.h"
#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/Utilities.h"
#include "graphics/ButtonState.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/Texture.h"
#include "maprender/MaskedShieldObject.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	// The flag's unit square and the used part of the mask texture.
	struct SShieldFlagVertex
	{
		// The order must match FVF_XYZ | FVF_TEX2: a position, then two pairs of texture
		// coordinates. The first pair spans the flag cell, the second the mask.
		float x, y, z, u1, v1, u2, v2;
	};
	static_assert(sizeof(SShieldFlagVertex) == 28);

	struct SShieldFrameVertex
	{
		float x, y, z, u, v;
	};
	static_assert(sizeof(SShieldFrameVertex) == 20);

	// The frame's left and top texture edges sit one texel of a 1024 texture in.
	constexpr float SHIELD_FRAME_EDGE = 1.0f / 1024.0f;

	// The part of the stored texture a picture of width x height uses: the whole where textures are stored in their
	// own size, less where they are padded to powers of two.
	std::pair<float, float> UsedPart(CBaseTexture* texture, int width, int height)
	{
		// A picture 100 wide in a texture stored 128 wide uses 100 / 128 = 0.78125 of it. If the
		// stored size cannot be read, padding to the next power of two is assumed, which gives the
		// same result for that width.
		auto* stored = dynamic_cast<CTexture*>(texture);
		SSurfaceDesc desc;
		if (stored == nullptr || stored->GetLevelDesc(0, desc) != RESULT_OK || desc.width == 0 || desc.height == 0)
			return {static_cast<float>(width) / static_cast<float>(NextPowerOfTwo(width)),
				static_cast<float>(height) / static_cast<float>(NextPowerOfTwo(height))};
		return {static_cast<float>(width) / static_cast<float>(desc.width), static_cast<float>(height) / static_cast<float>(desc.height)};
	}
}

CMaskedShieldType::CMaskedShieldType(CGraphics& graphics, CFlagTextureMap* flagMap)
	: CSpriteType(graphics)
	, m_Graphics(graphics)
	, m_Projection(MatrixOrthoRH(static_cast<float>(graphics.GetScreenWidth()), static_cast<float>(graphics.GetScreenHeight()), 0.0f, 1.0f))
	, m_FlagMap(flagMap)
{
}

CMaskedShieldType::~CMaskedShieldType()
{
	CTextureManager& textures = m_Graphics.GetTextureManager();
	// A slot of -1 was never loaded and has nothing to give back.
	for (int slot : {m_MaskTexture, m_FrameTexture})
		if (slot >= 0)
			textures.ReleaseTexture(slot);
}

void CMaskedShieldType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_TEXTUREFILE1:
		reader.ReadString(m_FrameFile);
		break;
	case KEYWORD_TEXTUREFILE2:
		reader.ReadString(m_MaskFile);
		break;
	case KEYWORD_EFFECTFILE:
		reader.ReadString(m_ShieldEffectFile);
		break;
	default:
		CSpriteType::ReadMember(reader, keyword);
		break;
	}
}

void CMaskedShieldType::Load(CGraphics* graphics)
{
	CTextureManager& textures = graphics->GetTextureManager();
	// The slot tests keep a repeated Load from taking a second hold on textures that the
	// destructor releases once; sizes and effect are read anew each time.
	if (m_MaskTexture < 0)
		m_MaskTexture = textures.LoadPaddedTexture(m_MaskFile, true);
	if (m_FrameTexture < 0)
		m_FrameTexture = textures.LoadPaddedTexture(m_FrameFile, true);
	textures.GetTextureSize(m_MaskTexture, m_MaskWidth, m_MaskHeight);
	textures.GetTextureSize(m_FrameTexture, m_FrameWidth, m_FrameHeight);
	LoadShieldEffect(*graphics);
}

void CMaskedShieldType::LoadShieldEffect(CGraphics& graphics)
{
	CEffectManager& effects = graphics.GetEffectManager();
	try
	{
		m_ShieldEffect = effects.GetEffect(effects.LoadEffect(m_ShieldEffectFile, m_ShieldEffectFile, graphics.GetDevice()));
	}
	catch (const CFileException&)
	{
		// A missing effect file is not fatal: the pointer stays null, DrawMaskedFlag then skips
		// the flag, and DrawFrame still draws the frame.
		CLog("spritetype", __LINE__, LOG_VANTOR_ERROR) << "Effect " << m_ShieldEffectFile << " of maskedShieldType " << m_Name << " not found"
													   << std::endl;
		m_ShieldEffect = nullptr;
	}
}

void CMaskedShieldType::AddRef()
{
	// Calls C2DGfxType directly, passing over the sprite type's own version, so the count changes
	// without touching the textures held here.
	C2DGfxType::AddRef();
}

void CMaskedShieldType::Release()
{
	C2DGfxType::Release();
}

bool CMaskedShieldType::IsInside(int16_t x, int16_t y, int16_t cornerX, int16_t cornerY, float) const
{
	// As unsigned values negative coordinates become large, -1 turning into 65535, and so fall
	// outside. Both edges are excluded: a corner at 10 with a width of 64 accepts 11 to 73.
	const auto pointX = static_cast<uint16_t>(x);
	const auto pointY = static_cast<uint16_t>(y);
	return cornerX < pointX && pointX < cornerX + m_FrameWidth && cornerY < pointY && pointY < cornerY + m_FrameHeight;
}

void CMaskedShieldType::GetTextureSize(int& width, int& height) const
{
	width = m_FrameWidth;
	height = m_FrameHeight;
}

CBaseTexture* CMaskedShieldType::Texture(int slot) const
{
	return slot >= 0 ? m_Graphics.GetTextureManager().GetTexture(slot) : nullptr;
}

bool CMaskedShieldType::IsTransparentAt(int16_t x, int16_t y, int) const
{
	if (IsAlwaysTransparent())
		return true;
	// Moves the point from the frame's coordinates to the mask's; the frame test further down uses
	// x and y unmoved.
	const int maskX = std::max(x - m_OffsetX, 0);
	const int maskY = std::max(y - m_OffsetY, 0);
	if (maskX > m_MaskWidth || maskY > m_MaskHeight)
		return true;
	if (!IsTextureTexelClear(Texture(m_MaskTexture), maskX, maskY))
		return false;
	return IsTextureTexelClear(Texture(m_FrameTexture), x, y);
}

CRenderObject* CMaskedShieldType::CreateInstance(uint32_t packedScreenSize)
{
	return new CMaskedShieldObject(*this, packedScreenSize, m_FlagMap);
}

void CMaskedShieldType::DrawMaskedFlag(CRenderDevice& device, const SMatrix& world, CBaseTexture* flag, const SVector4& flagCoords, int buttonState)
{
	// Integer halves centre the mask: a frame of 64 and a mask of 51 give 13 / 2 = 6. Offsets and
	// technique are set before the effect test, so they are up to date even when no flag is drawn.
	m_OffsetX = (m_FrameWidth - m_MaskWidth) / 2;
	m_OffsetY = (m_FrameHeight - m_MaskHeight) / 2;
	m_DrawnTechnique = ButtonStateTechnique(buttonState);
	CShaderEffect* effect = m_ShieldEffect;
	if (effect == nullptr)
		return;
	effect->SetTechnique(m_DrawnTechnique);
	SMatrix placed = world;
	placed.m[3][3] = 1.0f;
	if (const EffectHandle matrix = effect->GetParameterByName(0, "WorldViewProjectionMatrix"))
		effect->SetMatrix(matrix, MatrixMultiply(placed, m_Projection));
	if (const EffectHandle picture = effect->GetParameterByName(0, "tex0"))
		effect->SetTexture(picture, flag);
	if (const EffectHandle mask = effect->GetParameterByName(0, "tex1"))
		effect->SetTexture(mask, Texture(m_MaskTexture));
	if (const EffectHandle coords = effect->GetParameterByName(0, "FlagCoords"))
		effect->SetVector(coords, flagCoords);
	const auto dx = static_cast<float>(m_OffsetX);
	const auto dy = static_cast<float>(m_OffsetY);
	const auto w2 = static_cast<float>(m_MaskWidth);
	const auto h2 = static_cast<float>(m_MaskHeight);
	const auto [u2, v2] = UsedPart(Texture(m_MaskTexture), m_MaskWidth, m_MaskHeight);
	// The corners run round the quad as a triangle fan needs. V runs against y: the edge at dy
	// takes the highest v and the edge at dy + h2 takes 0, for flag and mask alike. Only the mask
	// pair is cut to the used part, since FlagCoords places the flag pair in its cell.
	const SShieldFlagVertex quad[4] = {{dx, dy, 1.0f, 0.0f, 1.0f, 0.0f, v2}, {dx, dy + h2, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
		{dx + w2, dy + h2, 1.0f, 1.0f, 0.0f, u2, 0.0f}, {dx + w2, dy, 1.0f, 1.0f, 1.0f, u2, v2}};
	uint32_t passes = 0;
	effect->Begin(&passes);
	effect->BeginPass(0);
	effect->CommitChanges();
	device.SetFVF(FVF_XYZ | FVF_TEX2);
	device.DrawPrimitiveUP(PRIMITIVE_TRIANGLEFAN, 2, quad, sizeof(SShieldFlagVertex));
	effect->CommitChanges();
	effect->EndPass();
	effect->End();
}

void CMaskedShieldType::DrawFrame(CRenderDevice& device)
{
	const auto w1 = static_cast<float>(m_FrameWidth);
	const auto h1 = static_cast<float>(m_FrameHeight);
	const auto [u1, v1] = UsedPart(Texture(m_FrameTexture), m_FrameWidth, m_FrameHeight);
	// V runs against y here as in the flag's quad, so both pictures keep the same way up.
	const SShieldFrameVertex quad[4] = {{0.0f, 0.0f, 1.0f, SHIELD_FRAME_EDGE, v1}, {0.0f, h1, 1.0f, SHIELD_FRAME_EDGE, SHIELD_FRAME_EDGE},
		{w1, h1, 1.0f, u1, SHIELD_FRAME_EDGE}, {w1, 0.0f, 1.0f, u1, v1}};
	device.SetTexture(0, Texture(m_FrameTexture));
	// Only blending itself is switched here; the factors are those the caller set. It is left off
	// afterwards, whatever it was before.
	device.SetRenderState(RS_ALPHABLENDENABLE, 1);
	device.SetFVF(FVF_XYZ | FVF_TEX1);
	device.DrawPrimitiveUP(PRIMITIVE_TRIANGLEFAN, 2, quad, sizeof(SShieldFrameVertex));
	device.SetRenderState(RS_ALPHABLENDENABLE, 0);
}
