// A text floating over the map (news such as a battle's result): it rises, grows and fades out over a fixed span,
// facing the camera, unless its type places it still.
#pragma once

#include "graphics/GfxEntity.h"
#include "graphics/TextBlock.h"

class CAnimatedMapTextType;
class CFont;

class CAnimatedMapText : public CGfxEntity
{
public:
	// The font the floating texts are drawn in.
	static constexpr const char* FONT_NAME = "AnimatedMapText";

	// The text block is copied; the owner is the map's object that shows the text. The time starts where the value
	// is the start value; the text is finished when the value reaches the maximum. The map passes 0, 6 and false.
	CAnimatedMapText(CGraphics& graphics, void* owner, const CTextBlock& textBlock, CAnimatedMapTextType* type, float start, float maximum,
		bool fixedPlacement);

	// value = speed x maximum x time, kept at the maximum, where the text is finished (IsFinished).
	void SetTime(float time) override;
	float GetTime() const override { return m_Time; }
	void Advance(float step) override;
	// Draws the text in the font "AnimatedMapText"; nothing without that font.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t frame) override;

	float GetValue() const { return m_Value; }
	float GetMaximum() const { return m_Maximum; }
	void* GetTextOwner() const { return m_Owner; }
	const CTextBlock& GetTextBlock() const { return m_TextBlock; }
	// 1 until the last quarter of the span, then falling linearly to 0; always 1 when placed still.
	float GetAlpha() const;
	// Half the maximum while opaque, growing to the maximum as the text fades; the type's scale when placed still.
	float GetTextSize() const;

private:
	CGraphics& m_Graphics;
	void* m_Owner;
	CFont* m_Font;
	CTextBlock m_TextBlock;
	float m_Time = 0.0f;
	float m_Value;
	float m_Speed;
	float m_Maximum;
	CAnimatedMapTextType* m_TextType;
	bool m_FixedPlacement;
};
