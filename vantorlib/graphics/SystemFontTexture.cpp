// The system font's rendering of a text into a texture: the box, the texture, the background and the text.
#include "graphics/SystemFont.h"

#include <algorithm>

#include "core/Matrix.h"
#include "core/Utilities.h"
#include "graphics/RenderDevice.h"
#include "graphics/Surface.h"
#include "graphics/TextTargetScope.h"
#include "graphics/TextWrap.h"

namespace
{
	constexpr uint32_t BOXED_FLAGS = TEXTFORMAT_NOCLIP | TEXTFORMAT_WORDBREAK;
	constexpr uint32_t CENTRED_FLAGS = BOXED_FLAGS | TEXTFORMAT_CENTER | TEXTFORMAT_VCENTER;

	struct SBackgroundVertex
	{
		float x, y, z;
		float u, v;
	};

	// Two triangles over the whole texture, centred on the origin, v = 0 at the top.
	void DrawTextureQuad(CRenderDevice& device, int width, int height)
	{
		const float w = static_cast<float>(width) / 2.0f;
		const float h = static_cast<float>(height) / 2.0f;
		const SBackgroundVertex quad[6] = {{-w, h, 0.5f, 0, 0}, {w, h, 0.5f, 1, 0}, {-w, -h, 0.5f, 0, 1}, {-w, -h, 0.5f, 0, 1},
			{w, h, 0.5f, 1, 0}, {w, -h, 0.5f, 1, 1}};
		device.SetFVF(FVF_XYZ | FVF_TEX1);
		device.DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, 2, quad, sizeof(SBackgroundVertex));
	}

	// Colour and alpha get the same operation with the texture as first argument; an operation
	// that selects the first argument ignores arg2.
	void SetStage0(CRenderDevice& device, uint32_t op, uint32_t arg2)
	{
		device.SetTextureStageState(0, TSS_COLOROP, op);
		device.SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
		device.SetTextureStageState(0, TSS_COLORARG2, arg2);
		device.SetTextureStageState(0, TSS_ALPHAOP, op);
		device.SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
		device.SetTextureStageState(0, TSS_ALPHAARG2, arg2);
	}
}

void CSystemFont::DrawBackground(CBaseTexture* background, const STextPair& textureSize, const STextPair& boxSize,
	const STextPair& contentSize, const STextPair& border, bool framed, int frameCount, int spacing) const
{
	CRenderDevice& device = *m_Device;
	SMatrix identity;
	SetIdentity(identity);
	device.SetTransform(TRANSFORM_WORLD, identity);
	device.SetTransform(TRANSFORM_VIEW, identity);
	// One unit is one texel with the origin in the middle, which is why the quad's corners lie at
	// half the width and height. Its depth of 0.5 falls inside the range of 0 to 1.
	device.SetTransform(TRANSFORM_PROJECTION,
		MatrixOrthoLH(static_cast<float>(textureSize.x), static_cast<float>(textureSize.y), 0.0f, 1.0f));
	device.SetTexture(0, background);
	device.SetRenderState(RS_ALPHABLENDENABLE, 1);
	// One and zero copy the background with its alpha over the cleared target, instead of mixing
	// the two.
	device.SetRenderState(RS_SRCBLEND, BLEND_ONE);
	device.SetRenderState(RS_DESTBLEND, BLEND_ZERO);
	device.SetRenderState(RS_CULLMODE, CULL_NONE);
	SetStage0(device, TOP_SELECTARG1, TA_CURRENT);
	// A framed background is drawn at least once, even for a frame count of 0; an unframed one is
	// stretched over the whole texture, whatever the count.
	if (framed)
	{
		// One frame behind each copy of the text.
		for (int frame = 0; frame < std::max(frameCount, 1); ++frame)
			DrawNineSlice(device, boxSize, border, textureSize, contentSize, frame * spacing);
	}
	else
		DrawTextureQuad(device, textureSize.x, textureSize.y);
	device.SetTexture(0, nullptr);
	// The text that follows has to mix with the background by its alpha, so the copying factors
	// are replaced here.
	device.SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
	device.SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
}

CResourceRef<CTexture> CSystemFont::RenderToTexture(CResourceRef<CTexture> texture, STextPair& textureSize, STextPair& boxSize,
	const std::string& text, CBaseTexture* background, int width, int height, const STextPair& border, int alignment, bool fixedSize,
	int frameCount, bool framed)
{
	uint32_t flags = 0;
	bool widthGiven = true;
	if (width == 0)
	{
		width = border.x + 1;
		widthGiven = false;
	}
	else if (height != 0)
	{
		flags = BOXED_FLAGS;
		fixedSize = true;
	}
	if (height == 0)
	{
		height = border.y + 1;
		flags = BOXED_FLAGS;
	}
	// The order of these choices matters: an unframed text replaces flags set earlier, and the
	// alignment comes last so that it corrects whichever set was chosen.
	if (fixedSize)
		flags = BOXED_FLAGS;
	if (!framed)
		flags = CENTRED_FLAGS;
	if (alignment == 0)
		flags &= ~3u;
	else if (alignment == 1)
		flags = (flags | TEXTFORMAT_RIGHT) & ~TEXTFORMAT_CENTER;
	else if (alignment == 2)
		flags = (flags | TEXTFORMAT_CENTER) & ~TEXTFORMAT_RIGHT;
	std::string laidOut = text;
	if ((flags & TEXTFORMAT_WORDBREAK) != 0 && widthGiven)
		laidOut = JoinWrappedLines(WrapBoxTextLines(text, width, border.x, *this));

	const SRect start{border.x, border.y, width - border.x, height - border.y};
	// Empty text takes the whole starting rectangle as its measure, so a box and a texture still
	// come out of it.
	const SRect measured = text.empty() ? start : MeasureRect(laidOut, start, flags | TEXTFORMAT_CALCRECT);
	SRect drawRect;
	STextPair box;
	if (!fixedSize)
	{
		// The measured edges already include the border they started from. With a border of 4 and
		// edges at 60 and 20, the box is 68 by 28.
		box = STextPair{measured.right + 2 * border.x, measured.bottom + 2 * border.y};
		drawRect = SRect{border.x, border.y, box.x, box.y};
	}
	else
	{
		// A fixed box keeps its width but grows downwards for tall text. With height 40 and border
		// 4, a measured bottom of 50 gives 54, while one of 30 gives 36.
		const int bottom = measured.bottom > height - border.y ? border.y + measured.bottom : height - border.y;
		box = STextPair{width - border.x, bottom};
		drawRect = SRect{border.x, border.y, box.x - border.x, box.y - border.y};
	}
	// The caller's incoming box size is the content size for the nine cells, so it must be saved
	// before the new box overwrites it.
	const STextPair contentSize = boxSize;
	boxSize = box;
	textureSize = STextPair{NextPowerOfTwo(box.x), NextPowerOfTwo(box.y)};
	// Without a device the sizes above are still reported, and the texture goes back as it came.
	if (m_Device == nullptr)
		return texture;

	if (background == nullptr)
	{
		texture = CTextTargetScope::TargetOfSize(*m_Device, std::move(texture), textureSize);
		if (!texture)
			return texture;
		CTextTargetScope target(*m_Device, *texture.Get());
		if (target.CanDraw())
		{
			m_Device->Clear(0, nullptr, CLEAR_TARGET, CTextTargetScope::CLEAR_COLOR, 1.0f, 0);
			DrawToTarget(laidOut, drawRect, flags);
		}
		return texture;
	}

	// Frames side by side: the texture widens to hold them all.
	if (framed || frameCount > 1)
		textureSize.x = NextPowerOfTwo(box.x * frameCount);
	texture = CTextTargetScope::TargetOfSize(*m_Device, std::move(texture), textureSize);
	if (!texture)
		return texture;
	{
		// The inner block ends this scope before stage 0 is set below, so that setting is the last
		// one made.
		CTextTargetScope target(*m_Device, *texture.Get());
		if (target.CanDraw())
		{
			m_Device->Clear(0, nullptr, CLEAR_TARGET, 0, 1.0f, 0);
			DrawBackground(background, textureSize, box, contentSize, border, framed, frameCount, width);
			for (int frame = 0; frame < frameCount; ++frame)
			{
				// The step is the same width DrawBackground got as its spacing, which keeps text
				// and frame together: at width 100 the third copy sits 200 texels to the right.
				const int dx = frame * width;
				DrawToTarget(text, SRect{drawRect.left + dx, drawRect.top, drawRect.right + dx, drawRect.bottom}, flags);
			}
		}
	}
	// DrawBackground left the stage showing the texture alone; this makes it multiply by the
	// current colour again.
	SetStage0(*m_Device, TOP_MODULATE, TA_CURRENT);
	return texture;
}
