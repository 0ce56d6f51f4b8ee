// The gfx type "resizeableSpriteType": one animation frame of a texture repeated over a box of any size, the last row
// and column of tiles cut to fit.
//
// One type serves all its objects: each object pushes its size into the type just before the type draws it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/2DGfxType.h"

class CBaseTexture;

class CResizeableSpriteType : public C2DGfxType
{
public:
	// One vertex of a tile: position and texture coordinate.
	struct SVertex
	{
		float x, y, z, u, v;
	};

	explicit CResizeableSpriteType(CGraphics& graphics);
	~CResizeableSpriteType() override;
	CResizeableSpriteType(const CResizeableSpriteType&) = delete;
	CResizeableSpriteType& operator=(const CResizeableSpriteType&) = delete;
	// The type factory's maker of "resizeableSpriteType".
	static CGfxType* Make(CGraphics& graphics);

	// "noOfFrames", "defaultAnimationTime", "textureFile" and "size", then the gfx type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Load(CGraphics* graphics) override;
	void Unload(CGraphics* graphics) override;
	// Draws the tiles of the frame (frame n draws n - 1; 0 the frame of the time) with the texture, the type's when null.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t frame) override;

	// Strictly inside the box at the corner.
	bool IsInside(int16_t x, int16_t y, int16_t cornerX, int16_t cornerY, float scale) const override;
	void GetTextureSize(int& width, int& height) const override;
	bool IsTransparentAt(int16_t, int16_t, int) const override { return false; }
	// A new CResizeableSpriteObject of the type's size.
	CRenderObject* CreateInstance(uint32_t packedScreenSize) override;

	// The frame a draw shows for the frame argument and the time.
	int FrameFor(int16_t frame, float time) const;
	// The tiles of the frame over the box, two triangles each.
	std::vector<SVertex> BuildTiles(int frame) const;

	void SetBoxSize(int width, int height);
	int GetBoxWidth() const { return m_Width; }
	int GetBoxHeight() const { return m_Height; }

private:
	// Adds the rows of one column between the left and right edges and the u range.
	void AddColumn(std::vector<SVertex>& out, float left, float right, float u0, float u1) const;

	CGraphics& m_Graphics;
	std::string m_TextureFile;
	uint32_t m_FrameCount = 1;
	float m_AnimationTime = 1.0f;
	int m_TextureWidth = 0;
	int m_TextureHeight = 0;
	int m_Width = 0;
	int m_Height = 0;
	int m_TextureSlot = -1;
	CBaseTexture* m_Texture = nullptr;
};
