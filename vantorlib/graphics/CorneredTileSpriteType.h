// The gfx type "corneredTileSpriteType": a box of any size made from a small framed texture, its four corners copied
// whole and its edges and centre filled with repeated pieces of the texture's middle; window backgrounds and frames.
//
// The geometry is built for one box size and button state at a time and kept until either changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/2DGfxType.h"
#include "graphics/Color.h"
#include "graphics/EffectTypes.h"

class CBaseTexture;
class CShaderEffect;

class CCorneredTileSpriteType : public C2DGfxType
{
public:
	// One vertex of the box: position and texture coordinate.
	struct SVertex
	{
		float x, y, z, u, v;
	};

	explicit CCorneredTileSpriteType(CGraphics& graphics);
	~CCorneredTileSpriteType() override;
	CCorneredTileSpriteType(const CCorneredTileSpriteType&) = delete;
	CCorneredTileSpriteType& operator=(const CCorneredTileSpriteType&) = delete;
	// The type factory's maker of "corneredTileSpriteType".
	static CGfxType* Make(CGraphics& graphics);

	// "noOfFrames", "textureFile", "size", "effectFile", "borderSize", "allwaystransparent" and "tilingCenter", then
	// the gfx type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Finds the effect (with an effect file), takes the texture and builds the box.
	void Load(CGraphics* graphics) override;
	void Unload(CGraphics* graphics) override;

	// The box placed at the corner: its right and bottom edges are inside.
	bool IsInside(int16_t x, int16_t y, int16_t cornerX, int16_t cornerY, float scale) const override;
	void GetTextureSize(int& width, int& height) const override;
	bool IsTransparentAt(int16_t, int16_t, int) const override { return m_AlwaysTransparent; }
	// A new CCorneredTileSpriteObject of the type, as large as the type's box.
	CRenderObject* CreateInstance(uint32_t packedScreenSize) override;

	// Draws the box of the state (0 or 1 up, 2 down, 3 over, 4 disabled) with the world matrix: through the effect
	// for a state other than 0, else with the texture given (the type's when null) tinted by the type's colour.
	void Draw(CRenderDevice* device, const SMatrix& world, int state, CBaseTexture* texture);
	// Builds the box's pieces for the state into the vertex array.
	void BuildVertices(int state);

	// What the drawing object pushes: the box size (a change rebuilds the box at the next draw) and its colour.
	void SetBoxSize(int width, int height);
	void SetColor(const CColor& color) { m_Color = color; }
	const CColor& GetColor() const { return m_Color; }
	int GetBoxWidth() const { return m_Width; }
	int GetBoxHeight() const { return m_Height; }
	// The rim of the frame: the corners' width and height.
	int GetBorderX() const { return m_BorderX; }
	int GetBorderY() const { return m_BorderY; }
	const std::vector<SVertex>& GetVertices() const { return m_Vertices; }

private:
	// Adds one piece: box coordinates with y downwards, texture coordinates.
	void AddPiece(float xa, float xb, float ya, float yb, float sa, float sb, float ta, float tb);
	// Adds pieces of the size side by side from start over length, then one piece for the rest, its texture range cut
	// in proportion; vertical runs go down the box.
	void AddRun(bool vertical, int start, int length, int piece, float fixedA, float fixedB, float texA, float texB, float fixedTexA,
		float fixedTexB);
	void AddCentre(float u0, float u1, float v0, float v1, bool tiled, float vRow);

	CGraphics& m_Graphics;
	CColor m_Color;
	std::string m_TextureFile;
	uint32_t m_FrameCount = 1;
	int m_TextureIndex = -1;
	int m_TextureWidth = 0;
	int m_TextureHeight = 0;
	int m_Width = 0;
	int m_Height = 0;
	int m_BorderX = 0;
	int m_BorderY = 0;
	std::vector<SVertex> m_Vertices;
	// The state the vertices were built for; -1 when they are stale.
	int m_BuiltState = -1;
	std::string m_EffectFile;
	CShaderEffect* m_Effect = nullptr;
	EffectHandle m_TextureParameter = 0;
	EffectHandle m_MatrixParameter = 0;
	bool m_AlwaysTransparent = false;
	bool m_TilingCentre = false;
	CBaseTexture* m_Texture = nullptr;
};
