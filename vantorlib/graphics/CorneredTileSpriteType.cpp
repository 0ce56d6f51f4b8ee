/*
 * Cuts a framed texture into corner, edge and centre pieces and draws them as one triangle list.
 * Script values are stored first; Load then takes the texture and its size, which BuildVertices
 * needs, and fills the vertex array for state 0. Before a draw a box pushes its size and colour
 * into the type, and Draw rebuilds the array when the state differs from m_BuiltState. Size,
 * colour and vertices are shared by all boxes of one type, so the values pushed last are the ones
 * drawn.
 */
#include "graphics/CorneredTileSpriteType.h"

#include <algorithm>

#include "core/FileException.h"
#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/Utilities.h"
#include "graphics/ButtonState.h"
#include "graphics/CorneredTileSpriteObject.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	constexpr const char* CORNERED_TILE_EFFECT_KEY = "ButtonEffect";
	constexpr uint32_t CORNERED_TILE_FVF = FVF_XYZ | FVF_TEX1;
	// The most vertices one box is built of; further pieces are dropped.
	constexpr size_t MAX_TILE_VERTICES = 40000;

	// The frame a button state shows: state - 1 when the type has that frame, else the first.
	int FrameOfState(int state, uint32_t frames)
	{
		// The test for a positive state comes first, so the cast to unsigned never sees a negative
		// number. With 3 frames, state 3 shows frame 2, while states 0 and 4 show frame 0.
		return state > 0 && static_cast<uint32_t>(state - 1) < frames ? state - 1 : 0;
	}
}

CCorneredTileSpriteType::CCorneredTileSpriteType(CGraphics& graphics) : m_Graphics(graphics)
{
}

CCorneredTileSpriteType::~CCorneredTileSpriteType()
{
	// An index of -1 means no texture is held, so nothing is released twice after Unload. The
	// graphics object has to outlive the type for this call.
	if (m_TextureIndex >= 0)
		m_Graphics.GetTextureManager().ReleaseTexture(m_TextureIndex);
}

CGfxType* CCorneredTileSpriteType::Make(CGraphics& graphics)
{
	return new CCorneredTileSpriteType(graphics);
}

// Only stores the values: files are opened in Load, so the keys have to be read before it runs.
void CCorneredTileSpriteType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NOOFFRAMES:
		reader.ReadUnsigned(m_FrameCount);
		break;
	case KEYWORD_TEXTUREFILE:
		reader.ReadString(m_TextureFile);
		break;
	case KEYWORD_SIZE:
		reader.ReadPoint(m_Width, m_Height);
		break;
	case KEYWORD_EFFECTFILE:
		reader.ReadString(m_EffectFile);
		break;
	case KEYWORD_BORDERSIZE:
		reader.ReadPoint(m_BorderX, m_BorderY);
		break;
	case KEYWORD_ALLWAYSTRANSPARENT:
		reader.ReadBool(m_AlwaysTransparent);
		break;
	case KEYWORD_TILINGCENTER:
		reader.ReadBool(m_TilingCentre);
		break;
	default:
		C2DGfxType::ReadMember(reader, keyword);
		break;
	}
}

void CCorneredTileSpriteType::Load(CGraphics* graphics)
{
	if (!m_EffectFile.empty())
	{
		CEffectManager& effects = graphics->GetEffectManager();
		// A missing effect file is logged and not passed on. m_Effect then stays as it was, null
		// on a first load, and Draw falls back to the plain texture path.
		try
		{
			m_Effect = effects.GetEffect(effects.LoadEffect(m_EffectFile, CORNERED_TILE_EFFECT_KEY, graphics->GetDevice()));
		}
		catch (const CFileException&)
		{
			CLog("corneredtile", __LINE__, LOG_VANTOR_ERROR) << "Effect " << m_EffectFile << " of " << m_Name << " not found" << std::endl;
		}
		if (m_Effect != nullptr)
		{
			m_TextureParameter = m_Effect->GetParameterByName(0, "tex0");
			m_MatrixParameter = m_Effect->GetParameterByName(0, "WorldViewProjectionMatrix");
		}
	}
	CTextureManager& textures = graphics->GetTextureManager();
	// A second Load without an Unload keeps the index already held, so one load still matches one
	// release.
	if (m_TextureIndex < 0)
		m_TextureIndex = textures.LoadPaddedTexture(m_TextureFile, true);
	m_Texture = textures.GetTexture(m_TextureIndex);
	textures.GetTextureSize(m_TextureIndex, m_TextureWidth, m_TextureHeight);
	BuildVertices(0);
}

void CCorneredTileSpriteType::Unload(CGraphics* graphics)
{
	if (m_TextureIndex >= 0)
		graphics->GetTextureManager().ReleaseTexture(m_TextureIndex);
	m_TextureIndex = -1;
	m_Texture = nullptr;
	m_Vertices.clear();
	// The next Draw sees a differing state and builds the cleared array again.
	m_BuiltState = -1;
}

bool CCorneredTileSpriteType::IsInside(int16_t x, int16_t y, int16_t cornerX, int16_t cornerY, float) const
{
	// The scale is ignored. With both edges inside, a box of width 10 at corner 5 takes the eleven
	// columns 5 to 15.
	return cornerX <= x && x <= cornerX + m_Width && cornerY <= y && y <= cornerY + m_Height;
}

void CCorneredTileSpriteType::GetTextureSize(int& width, int& height) const
{
	width = m_TextureWidth;
	height = m_TextureHeight;
}

// The object keeps a reference to this type, so the type has to outlive every instance it makes.
CRenderObject* CCorneredTileSpriteType::CreateInstance(uint32_t packedScreenSize)
{
	return new CCorneredTileSpriteObject(*this, packedScreenSize);
}

void CCorneredTileSpriteType::SetBoxSize(int width, int height)
{
	// An unchanged size keeps the built vertices. Boxes of different sizes that share the type
	// cause a rebuild each time the drawing passes from one to the other.
	if (width == m_Width && height == m_Height)
		return;
	m_Width = width;
	m_Height = height;
	m_BuiltState = -1;
}

void CCorneredTileSpriteType::AddPiece(float xa, float xb, float ya, float yb, float sa, float sb, float ta, float tb)
{
	// A piece goes in whole or not at all, so the array stays a multiple of six; the limit leaves
	// room for 6666 pieces.
	if (m_Vertices.size() + 6 > MAX_TILE_VERTICES)
		return;
	// Box y runs down and vertex y runs up, hence the negation; both are then moved by half a
	// unit. Box point (10, 4) becomes (9.5, -4.5).
	const auto vertex = [](float x, float y, float u, float v) { return SVertex{x - 0.5f, -y - 0.5f, 1.0f, u, v}; };
	m_Vertices.insert(m_Vertices.end(), {vertex(xa, yb, sa, tb), vertex(xa, ya, sa, ta), vertex(xb, ya, sb, ta), vertex(xb, ya, sb, ta),
											vertex(xb, yb, sb, tb), vertex(xa, yb, sa, tb)});
}

void CCorneredTileSpriteType::AddRun(bool vertical, int start, int length, int piece, float fixedA, float fixedB, float texA, float texB,
	float fixedTexA, float fixedTexB)
{
	// Borders that use up the texture or the box make these zero or negative; returning here also
	// keeps the division below from a zero divisor.
	if (piece <= 0 || length <= 0)
		return;
	const auto add = [&](int from, int size, float texEnd) {
		const auto a = static_cast<float>(from);
		const auto b = static_cast<float>(from + size);
		if (vertical)
			AddPiece(fixedA, fixedB, a, b, fixedTexA, fixedTexB, texA, texEnd);
		else
			AddPiece(a, b, fixedA, fixedB, texA, texEnd, fixedTexA, fixedTexB);
	};
	// A start of 8, a length of 100 and a piece of 48 give two whole pieces at 8 and 56, then a
	// rest of 4 at 104 that shows 4/48 of the texture range.
	const int count = length / piece;
	for (int i = 0; i < count; ++i)
		add(start + i * piece, piece, texB);
	const int rest = length - count * piece;
	if (rest > 0)
		add(start + count * piece, rest, texA + (texB - texA) * static_cast<float>(rest) / static_cast<float>(piece));
}

void CCorneredTileSpriteType::AddCentre(float u0, float u1, float v0, float v1, bool tiled, float vRow)
{
	const int pieceWidth = m_TextureWidth - 2 * m_BorderX;
	const int pieceHeight = m_TextureHeight - 2 * m_BorderY;
	const int width = m_Width - 2 * m_BorderX;
	const int height = m_Height - 2 * m_BorderY;
	if (pieceWidth <= 0 || pieceHeight <= 0 || width <= 0 || height <= 0)
		return;
	const int rows = height / pieceHeight + (height % pieceHeight > 0 ? 1 : 0);
	for (int row = 0; row < rows; ++row)
	{
		const int top = m_BorderY + row * pieceHeight;
		// The last row is cut at the bottom border: with a border of 8, a height of 100 and pieces
		// of 48, the rows start at 8, 56 and 104 and the last is 4 high.
		const int rowHeight = std::min(pieceHeight, m_BorderY + height - top);
		// Without tiling both ends of the range are vRow, so one texture line is stretched down
		// the whole centre.
		const float vEnd = tiled ? v0 + (v1 - v0) * static_cast<float>(rowHeight) / static_cast<float>(pieceHeight) : vRow;
		AddRun(false, m_BorderX, width, pieceWidth, static_cast<float>(top), static_cast<float>(top + rowHeight), u0, u1, tiled ? v0 : vRow,
			vEnd);
	}
}

void CCorneredTileSpriteType::BuildVertices(int state)
{
	m_Vertices.clear();
	m_BuiltState = state;
	if (m_TextureWidth <= 0 || m_TextureHeight <= 0)
		return;
	// Texture coordinates are relative to the padded power-of-two size, while the picture fills
	// only part of it. A picture 96 wide in 128 with 4 frames gives a frame width of 0.75 / 4 =
	// 0.1875, and state 3 starts at 0.375.
	const float wp = static_cast<float>(NextPowerOfTwo(m_TextureWidth));
	const float hp = static_cast<float>(NextPowerOfTwo(m_TextureHeight));
	const float frames = static_cast<float>(std::max(m_FrameCount, 1u));
	const float fw = (static_cast<float>(m_TextureWidth) / wp) / frames;
	const float fu = static_cast<float>(FrameOfState(state, m_FrameCount)) * fw;
	const float ub = static_cast<float>(m_BorderX) / wp;
	const float vb = static_cast<float>(m_BorderY) / hp;
	// The top strip starts one unit above the box, at y = -1, so it takes one texture line more
	// than the border to stay unscaled.
	const float vb1 = static_cast<float>(m_BorderY + 1) / hp;
	const float hr = static_cast<float>(m_TextureHeight) / hp;
	const auto bx = static_cast<float>(m_BorderX);
	const auto by = static_cast<float>(m_BorderY);
	const auto sw = static_cast<float>(m_Width);
	const auto sh = static_cast<float>(m_Height);
	AddPiece(0.0f, bx, -1.0f, by, fu, fu + ub, 0.0f, vb1);
	AddPiece(sw - bx, sw, -1.0f, by, fu + fw - ub, fu + fw, 0.0f, vb1);
	AddPiece(sw - bx, sw, sh - by, sh, fu + fw - ub, fu + fw, hr - vb, hr);
	AddPiece(0.0f, bx, sh - by, sh, fu, fu + ub, hr - vb, hr);
	const int pieceWidth = m_TextureWidth - 2 * m_BorderX;
	const int pieceHeight = m_TextureHeight - 2 * m_BorderY;
	const int innerWidth = m_Width - 2 * m_BorderX;
	const int innerHeight = m_Height - 2 * m_BorderY;
	if (m_TextureWidth <= m_Width)
	{
		AddRun(false, m_BorderX, innerWidth, pieceWidth, -1.0f, by, fu + ub, fu + fw - ub, 0.0f, vb1);
		AddRun(false, m_BorderX, innerWidth, pieceWidth, sh - by, sh, fu + ub, fu + fw - ub, hr - vb, hr);
	}
	AddRun(true, m_BorderY, innerHeight, pieceHeight, 0.0f, bx, vb, hr - vb, fu, fu + ub);
	AddRun(true, m_BorderY, innerHeight, pieceHeight, sw - bx, sw, vb, hr - vb, fu + fw - ub, fu + fw);
	AddCentre(fu + ub, fu + fw - ub, vb, hr - vb, m_TilingCentre, vb1);
}

void CCorneredTileSpriteType::Draw(CRenderDevice* device, const SMatrix& world, int state, CBaseTexture* texture)
{
	if (device == nullptr)
		return;
	if (state != m_BuiltState)
		BuildVertices(state);
	device->SetRenderState(RS_ALPHABLENDENABLE, 1);
	// State 0 goes the plain way even when an effect is loaded. The effect path uses neither the
	// type's colour nor the texture passed in.
	const bool throughEffect = m_Effect != nullptr && state != 0;
	const bool tinted = !throughEffect && !m_Color.IsWhite();
	uint32_t passes = 0;
	if (throughEffect)
	{
		const SMatrix projection =
			MatrixOrthoRH(static_cast<float>(m_Graphics.GetScreenWidth()), static_cast<float>(m_Graphics.GetScreenHeight()), 0.0f, 1.0f);
		m_Effect->SetMatrix(m_MatrixParameter, MatrixMultiply(world, projection));
		m_Effect->SetTexture(m_TextureParameter, m_Texture);
		m_Effect->SetTechnique(ButtonStateTechnique(state));
		m_Effect->Begin(&passes);
		m_Effect->BeginPass(0);
		m_Effect->CommitChanges();
	}
	else
	{
		device->SetTexture(0, texture != nullptr ? texture : m_Texture);
		if (tinted)
			m_Graphics.SetTextureFactorBlend(m_Color.ToARGB(), true, true);
	}
	device->SetFVF(CORNERED_TILE_FVF);
	if (!m_Vertices.empty())
		device->DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, static_cast<uint32_t>(m_Vertices.size() / 3), m_Vertices.data(), sizeof(SVertex));
	if (throughEffect)
	{
		m_Effect->EndPass();
		m_Effect->End();
	}
	else if (tinted)
		m_Graphics.ResetTextureStages();
	// Blending is left off whatever it was before, so a caller that needs it on has to set it
	// again.
	device->SetRenderState(RS_ALPHABLENDENABLE, 0);
}
