/*
 * Turns a box size and a frame number into a list of textured triangles and draws them in one
 * call. ReadMember fills the settings, Load fetches the texture and its size, and Render picks a
 * frame with FrameFor, lets BuildTiles lay out the columns and hands the result to the device. The
 * box size is shared state, so SetBoxSize has to run before the draw or hit test it is meant for.
 */
#include "graphics/ResizeableSpriteType.h"

#include <algorithm>
#include <cmath>

#include "core/Utilities.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/ResizeableSpriteObject.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	// Must match SVertex: three floats of position, then one pair of texture coordinates.
	constexpr uint32_t RESIZEABLE_SPRITE_FVF = FVF_XYZ | FVF_TEX1;
}

CResizeableSpriteType::CResizeableSpriteType(CGraphics& graphics) : m_Graphics(graphics)
{
}

CResizeableSpriteType::~CResizeableSpriteType()
{
	// Inside a destructor this runs the class's own Unload; the graphics object has to outlive the
	// type, because the slot goes back to its texture manager.
	Unload(&m_Graphics);
}

CGfxType* CResizeableSpriteType::Make(CGraphics& graphics)
{
	return new CResizeableSpriteType(graphics);
}

void CResizeableSpriteType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NOOFFRAMES:
		reader.ReadUnsigned(m_FrameCount);
		break;
	case KEYWORD_DEFAULTANIMATIONTIME:
		reader.ReadFloat(m_AnimationTime);
		break;
	case KEYWORD_TEXTUREFILE:
		reader.ReadString(m_TextureFile);
		break;
	case KEYWORD_SIZE:
		reader.ReadPoint(m_Width, m_Height);
		break;
	default:
		C2DGfxType::ReadMember(reader, keyword);
		break;
	}
}

// A slot already held is kept, so a second Load takes no further slot; the pointer and the size
// are read again.
void CResizeableSpriteType::Load(CGraphics* graphics)
{
	CTextureManager& textures = graphics->GetTextureManager();
	if (m_TextureSlot < 0)
		m_TextureSlot = textures.LoadPaddedTexture(m_TextureFile, true);
	if (m_TextureSlot < 0)
		return;
	m_Texture = textures.GetTexture(m_TextureSlot);
	// Zero sizes make BuildTiles return an empty list, so a missing texture draws nothing.
	m_TextureWidth = m_TextureHeight = 0;
	if (m_Texture != nullptr)
		textures.GetTextureSize(m_TextureSlot, m_TextureWidth, m_TextureHeight);
}

void CResizeableSpriteType::Unload(CGraphics* graphics)
{
	if (m_TextureSlot >= 0)
		graphics->GetTextureManager().ReleaseTexture(m_TextureSlot);
	m_TextureSlot = -1;
	m_Texture = nullptr;
}

// The point is read as unsigned while the corner stays signed: x = -1 becomes 65535. Both edges
// are excluded, so a corner at 10 with width 5 accepts 11 to 14. The scale plays no part.
bool CResizeableSpriteType::IsInside(int16_t x, int16_t y, int16_t cornerX, int16_t cornerY, float) const
{
	const int px = static_cast<uint16_t>(x);
	const int py = static_cast<uint16_t>(y);
	return cornerX < px && px < cornerX + m_Width && cornerY < py && py < cornerY + m_Height;
}

void CResizeableSpriteType::GetTextureSize(int& width, int& height) const
{
	width = m_TextureWidth;
	height = m_TextureHeight;
}

CRenderObject* CResizeableSpriteType::CreateInstance(uint32_t packedScreenSize)
{
	return new CResizeableSpriteObject(*this, packedScreenSize);
}

void CResizeableSpriteType::SetBoxSize(int width, int height)
{
	m_Width = width;
	m_Height = height;
}

// A frame above 0 counts from 1, and one outside the range, negatives included, falls back to 0.
// Frame 0 derives it from the time: with 4 frames over 2.0, time 2.5 gives step 5 and frame 1.
int CResizeableSpriteType::FrameFor(int16_t frame, float time) const
{
	const uint32_t frames = std::max(m_FrameCount, 1u);
	if (frame != 0)
		return static_cast<uint32_t>(frame - 1) < frames ? frame - 1 : 0;
	if (m_AnimationTime <= 0.0f)
		return 0;
	const auto step = static_cast<int64_t>(time / m_AnimationTime * static_cast<float>(frames));
	// The remainder takes the sign of the step, so adding the count brings it back into range:
	// step -1 of 4 frames gives 3.
	return static_cast<int>(((step % frames) + frames) % frames);
}

// Rows run downwards from y = texture height, each overlapping the one above by one unit. The
// first is drawn whole even in a lower box. The texture height must be above 0, which BuildTiles
// checks.
void CResizeableSpriteType::AddColumn(std::vector<SVertex>& out, float left, float right, float u0, float u1) const
{
	const auto th = static_cast<float>(m_TextureHeight);
	// The picture fills only part of its padded texture: 48 rows in 64 end at v = 0.75.
	const float vb = th / static_cast<float>(NextPowerOfTwo(m_TextureHeight));
	const auto tile = [&](float top, float bottom, float v1) {
		out.insert(out.end(), {{left, bottom, 1.0f, u0, v1}, {left, top, 1.0f, u0, 0.0f}, {right, top, 1.0f, u1, 0.0f},
								  {left, bottom, 1.0f, u0, v1}, {right, top, 1.0f, u1, 0.0f}, {right, bottom, 1.0f, u1, v1}});
	};
	tile(th + 1.0f, 0.0f, vb);
	for (int row = 1;; ++row)
	{
		// With texture height 32 and box height 80, row 1 has 49 left and is drawn whole from 1 to
		// -32; row 2 has 17 left and is cut, from -31 to -49 with 17/32 of the v range.
		const int rest = m_Height + 1 - m_TextureHeight * row;
		const float top = th * static_cast<float>(1 - row) + 1.0f;
		if (rest <= 0)
			break;
		if (rest > m_TextureHeight)
			tile(top, -th * static_cast<float>(row), vb);
		else
		{
			tile(top, th - static_cast<float>(rest) - th * static_cast<float>(row), vb * static_cast<float>(rest) / th);
			break;
		}
	}
}

std::vector<CResizeableSpriteType::SVertex> CResizeableSpriteType::BuildTiles(int frame) const
{
	std::vector<SVertex> out;
	const uint32_t frames = std::max(m_FrameCount, 1u);
	const int fw = m_TextureWidth / static_cast<int>(frames);
	if (fw <= 0 || m_TextureHeight <= 0)
		return out;
	// An upper bound for the reserve; negative box sizes count as 0, as a negative product would
	// turn into a huge size_t.
	const int rows = std::max(0, m_Height) / m_TextureHeight + 2;
	const int columns = std::max(0, m_Width) / fw + 2;
	out.reserve(static_cast<size_t>(rows) * static_cast<size_t>(columns) * 6);
	const float du = (static_cast<float>(m_TextureWidth) / static_cast<float>(NextPowerOfTwo(m_TextureWidth))) / static_cast<float>(frames);
	const float u0 = static_cast<float>(frame) * du;
	int column = 0;
	int right = 0;
	// At least one whole column is drawn, however narrow the box. Frame width 32 and box width 100
	// give right edges 33, 65 and 97; the 3 left over become a strip from 96 to 100 showing 3/32
	// of the frame.
	do
	{
		right = fw * column + fw + 1;
		AddColumn(out, static_cast<float>(fw * column), static_cast<float>(right), u0, u0 + du);
		++column;
	} while (m_Width - right >= fw);
	const int rest = m_Width - right;
	if (rest > 0)
	{
		const auto left = static_cast<float>(fw * column);
		AddColumn(out, left, left + static_cast<float>(rest) + 1.0f, u0, u0 + du * static_cast<float>(rest) / static_cast<float>(fw));
	}
	return out;
}

void CResizeableSpriteType::Render(CGraphics*, CRenderDevice* device, const SMatrix*, float time, int16_t frame)
{
	if (device == nullptr)
		return;
	const std::vector<SVertex> tiles = BuildTiles(FrameFor(frame, time));
	if (tiles.empty())
		return;
	// The world matrix argument is not used, so the tiles are placed by the transform the device
	// already has. Blending is off after the draw, whatever it was before.
	device->SetTexture(0, m_Texture);
	device->SetRenderState(RS_ALPHABLENDENABLE, 1);
	device->SetFVF(RESIZEABLE_SPRITE_FVF);
	device->DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, static_cast<uint32_t>(tiles.size() / 3), tiles.data(), sizeof(SVertex));
	device->SetRenderState(RS_ALPHABLENDENABLE, 0);
}
