// The gfx type "spriteType": a strip of equal frames in one texture drawn through a button-state effect, the picture of
// nearly every window, button and icon of the interface.
//
// One type serves all its objects: an object pushes its orientation, crop, alpha and colour into the type just before
// it draws. The texture is held while an object of the type is shown (always with "norefcount").
#pragma once

#include <cstdint>
#include <string>

#include "core/Matrix.h"
#include "graphics/2DGfxType.h"
#include "graphics/Color.h"
#include "graphics/EffectTypes.h"
#include "graphics/InterfaceBatch.h"
#include "graphics/PrimitivesContainer.h"

class CBaseTexture;
class CShaderEffect;

class CSpriteType : public C2DGfxType
{
public:
	explicit CSpriteType(CGraphics& graphics);
	~CSpriteType() override;
	CSpriteType(const CSpriteType&) = delete;
	CSpriteType& operator=(const CSpriteType&) = delete;
	// The type factory's maker of "spriteType".
	static CGfxType* Make(CGraphics& graphics);

	// "noOfFrames", "textureFile", "defaultAnimationTime", "effectFile", "transparencecheck", "clicksound" and
	// "allwaystransparent", then the gfx type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Finds the effect and its handles; with "norefcount" takes the texture.
	void Load(CGraphics* graphics) override;
	// With "norefcount" gives the texture back.
	void Unload(CGraphics* graphics) override;
	// A shown object more or less: the first takes the texture, the last gives it back (nothing with "norefcount").
	void AddRef() override;
	void Release() override;
	void OnDeviceLost() override { ReleaseGeometry(); }
	void OnDeviceReset() override { CreateGeometry(); }

	// The frame rectangle at the object's corner: the right and bottom edges are outside.
	bool IsInside(int16_t x, int16_t y, int16_t cornerX, int16_t cornerY, float scale) const override;
	void GetTextureSize(int& width, int& height) const override;
	// Whether the texel of the frame (1 for 0, at most the frame count) at the point is clear, read from the texture's
	// copy in memory; always with "allwaystransparent" and without a texture, never without the transparency check.
	bool IsTransparentAt(int16_t x, int16_t y, int frame) const override;
	// A new CSpriteObject of the type.
	CRenderObject* CreateInstance(uint32_t packedScreenSize) override;
	// Whether the texel (x, y) of the texture's first level in memory has alpha 0: 4-bit alpha of DXT3, the fourth byte
	// of 32-bit texels; DXT1 and DXT5 are never clear. A texel outside the level is clear; a texture without its bytes
	// in memory is not.
	static bool IsTextureTexelClear(CBaseTexture* texture, int x, int y);

	// Code may switch the check on or off unless the file set it.
	void SetTransparencyCheck(bool check);
	void SetAlwaysTransparent() { m_AlwaysTransparent = true; }

	// What the drawing object pushes before it draws.
	void SetOrientation(float orientation) { m_Orientation = orientation; }
	float GetOrientation() const { return m_Orientation; }
	void SetCropBottomRight(uint16_t right, uint16_t bottom);
	void SetCropTopLeft(uint16_t left, uint16_t top);
	void SetAlpha(float alpha) { m_Alpha = alpha; }
	void SetColor(const CColor& color) { m_Color = color; }

	// Draws the quad with the effect the caller began: the world matrix's last element carries the object's scale;
	// the frame argument 0 draws the first frame, n the frame n - 1, a negative one the frame of the counter
	// (counter - 1 modulo the frame count). A null texture draws the type's own; without either nothing is drawn.
	void Draw(CRenderDevice* device, const SMatrix& world, int16_t counter, CBaseTexture* texture, int frame);
	// What Draw would draw, for the interface pass to draw in a batch: the corners placed by the world matrix, which
	// must move them only (CInterfaceBatch::IsPlacedByTranslation); the quad's texture is null when Draw would draw
	// nothing.
	void FillInterfaceQuad(const SMatrix& world, int16_t counter, CBaseTexture* texture, int frame, SInterfaceQuad& quad);
	// Rebuilds the quad for the scale, crop and orientation; a crop that leaves nothing keeps the quad as it was.
	virtual void BuildGeometry();
	void ReleaseGeometry() { m_Quad.Release(); }
	// Releases and makes again the quad, rebuilt at the next draw.
	void CreateGeometry();

	// The drawn size of one frame at the scale, packed: width low, height high.
	uint32_t GetFrameSize(float scale) const;
	uint32_t GetFrameCount() const { return m_FrameCount; }
	int GetTextureIndex() const { return m_TextureIndex; }
	CBaseTexture* GetTexture() const { return m_Texture; }
	CShaderEffect* GetEffect() const { return m_Effect; }
	const std::string& GetTextureFile() const { return m_TextureFile; }
	const std::string& GetEffectFile() const { return m_EffectFile; }
	const std::string& GetClickSound() const { return m_ClickSound; }
	float GetDefaultAnimationTime() const { return m_DefaultAnimationTime; }
	bool HasTransparencyCheck() const { return m_TransparencyCheck; }
	bool IsAlwaysTransparent() const { return m_AlwaysTransparent; }
	int GetCurrentFrame() const { return m_CurrentFrame; }
	const CPrimitivesContainer& GetQuad() const { return m_Quad; }

protected:
	// Makes the quad's vertex buffer of four vertices.
	void CreateQuad();
	CPrimitivesContainer& GetQuadToFill() { return m_Quad; }
	uint16_t GetCropBottom() const { return m_CropBottom; }

private:
	// Takes one reference to the texture; the first also its size, and tests its compression.
	void TakeTexture();
	// Rebuilds the quad for a new scale and picks the frame; answers the texture drawn, null for none.
	CBaseTexture* PrepareFrame(const SMatrix& world, int16_t counter, CBaseTexture* texture, int frame);
	// The effect's colour: the alpha alone for white.
	SVector4 ShownColor() const;
	void DropTexture();
	// Switches the transparency check off, with a log line, for the compressed formats it cannot read.
	void TestCompression();

	CGraphics& m_Graphics;
	std::string m_EffectFile = "gfx/FX/buttonstate.fx";
	std::string m_TextureFile;
	uint32_t m_FrameCount = 1;
	float m_DefaultAnimationTime = 1.0f;
	float m_Orientation = 0.0f;
	int m_TextureWidth = 0;
	int m_TextureHeight = 0;
	uint16_t m_CropRight = 0;
	uint16_t m_CropBottom = 0;
	uint16_t m_CropTop = 0;
	uint16_t m_CropLeft = 0;
	CColor m_Color;
	CShaderEffect* m_Effect = nullptr;
	EffectHandle m_TextureParameter = 0;
	EffectHandle m_MatrixParameter = 0;
	EffectHandle m_ColorParameter = 0;
	EffectHandle m_OffsetParameter = 0;
	CPrimitivesContainer m_Quad;
	// The corners the quad was last built with.
	SInterfaceQuad::SVertex m_Corners[4] = {};
	bool m_HasCorners = false;
	float m_Scale = -1.0f;
	SMatrix m_Projection;
	int m_CurrentFrame = 0;
	float m_FrameStep = 0.0f;
	CBaseTexture* m_Texture = nullptr;
	int m_TextureIndex = -1;
	bool m_TransparencyCheck = false;
	bool m_CheckSetInFile = false;
	float m_Alpha = 1.0f;
	bool m_AlwaysTransparent = false;
	std::string m_ClickSound;
	bool m_MissingLogged = false;
};
