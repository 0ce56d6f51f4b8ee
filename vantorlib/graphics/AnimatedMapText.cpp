/*
 * Turns elapsed time into a single value that climbs to a maximum, and draws one map text from it.
 * SetTime is where the value is updated after construction, and Advance goes through it. Height,
 * alpha and size are worked out from the value at draw time, so nothing has to be kept in step.
 */
#include "graphics/AnimatedMapText.h"

#include "graphics/AnimatedMapTextType.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/WorldText.h"

CAnimatedMapText::CAnimatedMapText(CGraphics& graphics, void* owner, const CTextBlock& textBlock, CAnimatedMapTextType* type, float start,
	float maximum, bool fixedPlacement)
	: CGfxEntity(type)
	, m_Graphics(graphics)
	, m_Owner(owner)
	, m_Font(dynamic_cast<CFont*>(graphics.GetFont(FONT_NAME)))
	, m_TextBlock(textBlock)
	, m_Value(start)
	, m_Speed(type->GetSpeed())
	, m_Maximum(maximum)
	, m_TextType(type)
	, m_FixedPlacement(fixedPlacement)
{
	// Inverts SetTime's formula: start 3, speed 0.01 and maximum 6 give 3 / 0.06 = 50. A zero rate
	// has no inverse, so time starts at 0.
	const float rate = m_Speed * m_Maximum;
	m_Time = rate != 0.0f ? start / rate : 0.0f;
}

void CAnimatedMapText::SetTime(float time)
{
	m_Time = time;
	m_Value = m_Speed * m_Maximum * time;
	if (m_Value > m_Maximum)
	{
		m_Value = m_Maximum;
		SetFinished(true);
	}
}

void CAnimatedMapText::Advance(float step)
{
	SetTime(m_Time + step);
}

float CAnimatedMapText::GetAlpha() const
{
	// With maximum 6 the fade runs from 4.5 to 6; at 5.25 alpha is 0.5 and the size 4.5.
	const float quarter = m_Maximum * 0.25f;
	if (m_FixedPlacement || m_Value <= m_Maximum - quarter)
		return 1.0f;
	return (m_Maximum - m_Value) / quarter;
}

float CAnimatedMapText::GetTextSize() const
{
	if (m_FixedPlacement)
		return m_TextType->GetScale();
	return m_Maximum - m_Maximum * 0.5f * GetAlpha();
}

void CAnimatedMapText::Render(CGraphics*, CRenderDevice*, const SMatrix*, float, int16_t)
{
	if (m_Font == nullptr)
		return;
	m_Font->PushColor(m_TextBlock.GetColor());
	const SVector3 offset = m_FixedPlacement ? m_TextType->GetPosition() : SVector3{0.0f, m_Value * 3.0f, 0.0f};
	const int alignment = m_FixedPlacement ? m_TextBlock.GetFormat() : static_cast<int>(CTextBlock::FORMAT_CENTRE);
	DrawWorldText(m_Graphics, *m_Font, m_TextBlock.GetText(), alignment, offset, GetTextSize(), GetAlpha(), false);
	m_Font->PopColor();
}
