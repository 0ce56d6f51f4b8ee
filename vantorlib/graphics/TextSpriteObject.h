// A button-like quad showing a text rendered once into a texture over an optional background, drawn through the
// button effect in the look of its state ("up", "over", "down", "disable"). It holds its textures only while shown.
#pragma once

#include <algorithm>
#include <string>

#include "core/Matrix.h"
#include "graphics/2DGfxObject.h"
#include "graphics/DeviceListener.h"
#include "graphics/EffectTypes.h"
#include "graphics/Font.h"
#include "graphics/InterfaceBatch.h"
#include "graphics/PrimitivesContainer.h"
#include "graphics/TextAtlas.h"

class CShaderEffect;
class CTextSpriteType;

class CTextSpriteObject : public C2DGfxObject, public CDeviceListener
{
public:
	// Takes the type's texture as background name and its effect, or "ButtonEffect" when it has none.
	CTextSpriteObject(CTextSpriteType& type, CGraphics& graphics);
	~CTextSpriteObject() override;

	// The type's click sound.
	const std::string& GetTypeString() const override;
	// The look follows the button state: 2 "down", 3 "over", 4 "disable", anything else "up".
	void UpdateState() override;
	// Renders the text first when there is no text texture; draws the quad with the effect the interface pass began.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float, int16_t) override;
	// A rendered text placed by a translation only joins the interface pass's batches of quads.
	bool IsInterfaceQuad() const override;
	void FillInterfaceQuad(SInterfaceQuad& quad) override;
	// Showing a sprite hidden while its text changed renders the text and loads the background again.
	void Show() override;
	// Lets go of the background and the text texture.
	void Hide() override;
	float HitTest(float x, float y, const SMatrix* view, const SVector3& ray, bool orthographic) override;
	void SetTime(float seconds) override { m_Time = seconds; }
	float GetTime() const override { return m_Time; }
	void SetFrame(int state) override { m_ButtonState = static_cast<int16_t>(state); }
	int16_t GetFrame() const override { return m_ButtonState; }
	// One frame's width and the height.
	uint32_t GetSize() const override;
	// Rebuilds the quad, whose size follows the rendered text and the insets.
	void SetSize(uint32_t packedSize) override;
	void SetText(CGraphics* graphics, const std::string& text, CFont* font, int format) override;
	C2DGfxType* GetGfxType() const override;

	// The font's measure of the text in the box, packed.
	uint32_t GetContentSize(uint32_t& out) const;
	// Insets of the quad in pixels, in pairs.
	void SetTextureArea(int16_t right, int16_t top);
	void SetTextureArea2(int16_t left, int16_t bottom);
	// Renders the text now when shown, else when next shown. The flag fits the text to the box and keeps the
	// box's size; a background name that is empty takes the type's texture.
	void RenderText(CGraphics* graphics, const std::string& text, const std::string& fontName, const std::string& backgroundName,
		uint16_t boxWidth, uint16_t boxHeight, int textX, int textY, int format, bool flag);
	void SetTextFormatted(const std::string& text, const std::string& fontName, const std::string& backgroundName, uint16_t boxWidth,
		uint16_t boxHeight, int textX, int textY, int format, bool flag);

	// The text texture and the quad are made again after a device reset; the sprite hears of it from the
	// graphics object it was made with for as long as both live.
	void OnLostDevice() override;
	void OnResetDevice() override;

	CTexture* GetTextTexture() const { return m_TextTexture.Get(); }
	// The texture the quad is drawn from: the atlas page that holds a copy of the text, else the text texture.
	CTexture* GetDrawnTexture() const { return m_Slot.IsHeld() ? m_Slot.page : m_TextTexture.Get(); }
	const CTextAtlas::SSlot& GetAtlasSlot() const { return m_Slot; }
	const std::string& GetText() const { return m_Text; }
	const std::string& GetFontName() const { return m_FontName; }
	CFont* GetFont() const { return FindFont(m_FontName); }
	int GetFormat() const { return m_Format; }
	// Whether the text is fitted to a box of fixed size, and that box with the text's inner margin.
	bool IsFitted() const { return m_Flag; }
	int GetBoxWidth() const { return m_BoxWidth; }
	int GetBoxHeight() const { return m_BoxHeight; }
	STextPair GetTextMargin() const { return STextPair{m_TextX, m_TextY}; }
	int GetFrameCount() const { return std::max(m_Frames, 1); }
	// The box the text is laid out in when rendered: a quarter of the background's width for a sprite of several
	// frames; else the box, or, for a fitted text, the background inside the margin where the box gives no size.
	STextPair GetLayoutBox() const;
	bool NeedsRender() const { return m_NeedsRender; }
	int GetRenderedWidth() const { return m_RenderedWidth; }
	int GetRenderedHeight() const { return m_RenderedHeight; }
	int GetBackgroundWidth() const { return m_BackgroundWidth; }
	const std::string& GetBackgroundName() const { return m_BackgroundName; }
	bool HoldsBackground() const { return m_BackgroundHeld; }
	bool HasQuad() const { return m_Quad.GetVertexBuffer() != nullptr; }

private:
	CFont* FindFont(const std::string& name) const;
	void ReleaseBackground();
	// Takes the background of the name (the type's texture for an empty one), unless it holds it already.
	void TakeBackground(const std::string& name);
	void RenderFrames(CFont& font);
	// The text, font, background, box, offsets, format and frames a render draws from, in one string.
	std::string RenderSignature(const CFont& font) const;
	void RebuildQuad();
	// The text is drawn from a copy in the graphics object's atlas where it fits one.
	void PlaceInAtlas();
	void ReleaseSlot();
	void RenderStored();

	CTextSpriteType& m_Type;
	CGraphics* m_Graphics;
	// The graphics object the sprite listens to for device loss.
	CGraphics* m_Listened;
	float m_Time = 0.0f;
	int16_t m_ButtonState = 1;
	int16_t m_InsetRight = 0;
	int16_t m_InsetTop = 0;
	int16_t m_InsetLeft = 0;
	int16_t m_InsetBottom = 0;
	std::string m_BackgroundName;
	bool m_BackgroundHeld = false;
	// The slot of the background's texture, stored widened as sprites draw it, while it is held.
	int m_BackgroundSlot = -1;
	int m_BackgroundWidth = 0;
	int m_BackgroundHeight = 0;
	uint16_t m_BoxWidth = 0;
	uint16_t m_BoxHeight = 0;
	int m_TextX = 0;
	int m_TextY = 0;
	std::string m_Text;
	std::string m_FontName;
	CResourceRef<CTexture> m_TextTexture;
	CTextAtlas::SSlot m_Slot;
	int m_RenderedWidth = 0;
	int m_RenderedHeight = 0;
	int m_TextureWidth = 0;
	int m_TextureHeight = 0;
	int m_Frames = 1;
	int m_Format = 0;
	EffectHandle m_TextureParameter = 0;
	EffectHandle m_MatrixParameter = 0;
	EffectHandle m_OffsetParameter = 0;
	EffectHandle m_ColorParameter = 0;
	CPrimitivesContainer m_Quad;
	// The corners the quad holds, valid while it has a vertex buffer.
	SInterfaceQuad::SVertex m_Corners[4] = {};
	SMatrix m_Projection;
	int m_CurrentFrame = 0;
	float m_FrameWidth = 0.0f;
	bool m_NeedsRender = false;
	bool m_Flag = false;
	// What the text texture shows: a render asked for again with the same is not done again.
	std::string m_RenderedSignature;
};
