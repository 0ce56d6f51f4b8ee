// The bitmap font's texts rendered once into textures, over a framed background when there is one.
#include <algorithm>

#include "core/Matrix.h"
#include "core/Utilities.h"
#include "graphics/BitmapFont.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/TextTargetScope.h"

namespace
{
	// The box of a text texture and where its text goes.
	struct STextBox
	{
		// Full size in pixels: border to border for a fitted box, the caller's limits for a fixed
		// one.
		STextPair box;
		int textHeight = 0;
		bool fixed = false;
		int maxWidth = 0;
	};

	// Starts from the layout's own widest value and lets a wider line raise it, so a layout with
	// no lines still answers that value.
	int WidestLine(const CBitmapFont::SDrawLayout& layout)
	{
		int widest = layout.widest;
		for (const CBitmapFont::SDrawLine& line : layout.lines)
			widest = std::max(widest, line.width);
		return widest;
	}

	STextBox MeasureTextBox(const CBitmapFont::SDrawLayout& layout, int lineHeight, int maxWidth, int height, const STextPair& border,
		bool fixed)
	{
		STextBox out;
		out.maxWidth = maxWidth != 0 ? maxWidth : CBitmapFont::DEFAULT_WIDTH;
		// Giving both a width and a height fixes the box even when the caller did not ask for it;
		// otherwise the box shrinks to the text.
		out.fixed = fixed || (maxWidth != 0 && height != 0);
		out.textHeight = static_cast<int>(layout.lines.size()) * lineHeight;
		const int fullHeight = height != 0 ? height : out.textHeight + 2 * border.y;
		out.box = out.fixed ? STextPair{out.maxWidth, fullHeight} : STextPair{WidestLine(layout) + 2 * border.x, out.textHeight + 2 * border.y};
		return out;
	}
}

CResourceRef<CTexture> CBitmapFont::RenderToTexture(CResourceRef<CTexture> texture, STextPair& textureSize, STextPair& boxSize,
	const std::string& text, CBaseTexture* background, int width, int height, const STextPair& border, int alignment, bool fixedSize, int,
	bool)
{
	if (text.empty() && background == nullptr)
	{
		// Nothing to draw: the caller gets a zero texture size and an empty reference, while
		// boxSize keeps its value.
		textureSize = STextPair{};
		return {};
	}
	const SDrawLayout layout = LayOut(text, width, border.x);
	const STextBox laid = MeasureTextBox(layout, m_LineHeight, width, height, border, fixedSize);
	// boxSize carries the background's content size in and the laid box out, so it must be read
	// before the next line overwrites it.
	const STextPair contentSize = boxSize;
	boxSize = laid.fixed ? STextPair{laid.box.x - border.x, height != 0 ? height - border.y : laid.box.y} : laid.box;
	textureSize = STextPair{NextPowerOfTwo(laid.box.x), NextPowerOfTwo(laid.box.y)};
	CRenderDevice* device = m_Graphics.GetDevice();
	if (device == nullptr)
		return texture;
	texture = CTextTargetScope::TargetOfSize(*device, std::move(texture), textureSize);
	if (!texture)
		return texture;
	{
		// The inner block ends the target scope before the texture factor is set below.
		CTextTargetScope target(*device, *texture.Get());
		if (!target.CanDraw())
			return {};
		device->Clear(0, nullptr, CLEAR_TARGET, CTextTargetScope::CLEAR_COLOR, 1.0f, 0);
		SMatrix identity;
		SetIdentity(identity);
		device->SetTransform(TRANSFORM_WORLD, identity);
		device->SetTransform(TRANSFORM_VIEW, identity);
		// One unit is one texel of the target, with the origin at its centre.
		device->SetTransform(TRANSFORM_PROJECTION,
			MatrixOrthoLH(static_cast<float>(textureSize.x), static_cast<float>(textureSize.y), 0.0f, 1.0f));
		if (background != nullptr)
		{
			device->SetTexture(0, background);
			// With blending off the frame replaces the cleared pixels instead of mixing with them.
			device->SetRenderState(RS_ALPHABLENDENABLE, 0);
			device->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
			device->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
			DrawNineSlice(*device, laid.box, border, textureSize, contentSize, 0);
		}
		// The texture's centre is the origin: the text's places are measured from its bottom left corner.
		const int left = -textureSize.x / 2;
		const int bottom = -textureSize.y / 2;
		// Centres the text block in a fixed box with a background: texture 64, box 40 and text 32
		// high give 64 - 4 = 60 from the bottom edge, 4 below the top.
		const int top = laid.fixed && background != nullptr ? textureSize.y - (laid.box.y - laid.textHeight) / 2 : textureSize.y - border.y;
		const int format = laid.fixed ? alignment : 0;
		// Format 2 is placed over the whole width from 0, formats 0 and 3 start inside the border,
		// and the rest are placed from the right: width 200 and border 4 give 195.
		const int base = !laid.fixed || format == 0 || format == 3 ? border.x : format == 2 ? 0 : laid.maxWidth - border.x - 1;
		DrawLayoutNow(layout, format, laid.maxWidth, bottom + top, left + base, left + LineStart(layout, 0, format, laid.maxWidth, base));
	}
	device->SetRenderState(RS_TEXTUREFACTOR, 0xFFFFFFFFu);
	return texture;
}
