/*
 * Reads the tile size from the script and fills the sprite type's quad with four corners computed
 * from that size, the texture's size and the crop. BuildGeometry makes the quad when it is missing
 * and afterwards only rewrites its vertices.
 */
#include "graphics/TileSpriteType.h"

#include <algorithm>

#include "script/Keywords.h"
#include "script/ScriptReader.h"

CGfxType* CTileSpriteType::Make(CGraphics& graphics)
{
	return new CTileSpriteType(graphics);
}

void CTileSpriteType::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_SIZE)
		reader.ReadPoint(m_Width, m_Height);
	else
		CSpriteType::ReadMember(reader, keyword);
}

void CTileSpriteType::BuildCorners(SVertex (&corners)[4]) const
{
	int textureWidth = 0;
	int textureHeight = 0;
	GetTextureSize(textureWidth, textureHeight);
	// The division is between integers, so the repeats are whole: a width of 100 over a texture of
	// 32 gives 3.
	const float ru = textureWidth > 0 ? static_cast<float>(m_Width / textureWidth) : 0.0f;
	const float rv = textureHeight > 0 ? static_cast<float>(m_Height / textureHeight) : 0.0f;
	// Corners lie half a pixel before whole coordinates, on the pixels' edges.
	const float bottom = static_cast<float>(GetCropBottom()) - 0.5f;
	const float top = static_cast<float>(m_Height) - 0.5f;
	const float right = static_cast<float>(m_Width) - 0.5f;
	corners[0] = {-0.5f, bottom, 1.0f, 0.0f, rv};
	corners[1] = {-0.5f, top, 1.0f, 0.0f, 0.0f};
	corners[2] = {right, bottom, 1.0f, ru, rv};
	corners[3] = {right, top, 1.0f, ru, 0.0f};
}

void CTileSpriteType::BuildGeometry()
{
	int textureWidth = 0;
	int textureHeight = 0;
	GetTextureSize(textureWidth, textureHeight);
	if (textureWidth <= 0 || textureHeight <= 0)
		return;
	if (GetQuadToFill().GetVertexBuffer() == nullptr)
		CreateQuad();
	SVertex corners[4];
	BuildCorners(corners);
	auto* vertices = static_cast<SVertex*>(GetQuadToFill().LockVertices());
	// Without a lock the quad keeps what it held.
	if (vertices == nullptr)
		return;
	std::copy(std::begin(corners), std::end(corners), vertices);
	GetQuadToFill().UnlockVertices();
}
