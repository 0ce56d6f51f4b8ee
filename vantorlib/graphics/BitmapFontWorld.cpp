// The bitmap font's texts in the 3D scene: floating map texts and billboard labels.
#include <algorithm>
#include <vector>

#include "core/Matrix.h"
#include "graphics/BitmapFont.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"

namespace
{
	// The flags must describe the members of SWorldTextVertex in their order: position, colour,
	// one pair of texture coordinates.
	constexpr uint32_t WORLD_TEXT_FVF = FVF_XYZ | FVF_DIFFUSE | FVF_TEX1;

	struct SWorldTextVertex
	{
		float x, y, z;
		uint32_t diffuse;
		float u, v;
	};
	// The struct's size is passed as the stride of the draw, so padding would shift each vertex
	// after the first.
	static_assert(sizeof(SWorldTextVertex) == 24);

	// The point (x, y) font pixels from the origin along the right and up directions, a pixel being scale units.
	SWorldTextVertex WorldTextCorner(const SVector3& origin, const SVector3& up, const SVector3& right, float scale, float x, float y, uint32_t color,
		float u, float v)
	{
		const float a = x * scale;
		const float b = y * scale;
		return SWorldTextVertex{origin.x + right.x * a + up.x * b, origin.y + right.y * a + up.y * b, origin.z + right.z * a + up.z * b, color, u, v};
	}

	// A glyph's rectangle in font pixels from the pen and the line's top, and its page coordinates.
	struct SWorldGlyphRect
	{
		float left, right, upper, lower;
		float u0, u1, v0, v1;
	};

	SWorldGlyphRect WorldGlyphRect(const CBitmapFont& font, const CBitmapFont::SGlyph& glyph, int pen, int top)
	{
		// A page size of 0 counts as 1, which keeps the divisions below defined.
		const float pageWidth = static_cast<float>(std::max(font.GetPageWidth(), 1));
		const float pageHeight = static_cast<float>(std::max(font.GetPageHeight(), 1));
		const auto left = static_cast<float>(pen + glyph.xoffset);
		// Heights grow upward here while glyph offsets count downward, hence the subtraction: top
		// 0, yoffset 3 and height 12 give upper -3 and lower -15.
		const auto upper = static_cast<float>(top - glyph.yoffset);
		return SWorldGlyphRect{left, left + static_cast<float>(glyph.width), upper, upper - static_cast<float>(glyph.height),
			static_cast<float>(glyph.x) / pageWidth, static_cast<float>(glyph.x + glyph.width) / pageWidth,
			static_cast<float>(glyph.y) / pageHeight, static_cast<float>(glyph.y + glyph.height) / pageHeight};
	}

	SWorldLabelVertex WorldLabelCorner(const SVector3& origin, const SVector3& up, const SVector3& right, float scale, float x, float y,
		float u, float v)
	{
		// The colour is a filler, since label vertices carry none.
		const SWorldTextVertex corner = WorldTextCorner(origin, up, right, scale, x, y, 0, u, v);
		return SWorldLabelVertex{corner.x, corner.y, corner.z, u, v};
	}

	uint32_t WorldTextAlpha(uint32_t color, float alpha)
	{
		// Adding a half rounds to the nearest step: alpha 255 at 0.5 gives 127.5 + 0.5, stored as
		// 128. The clamp keeps the result within one byte.
		const auto a = static_cast<uint32_t>(static_cast<float>(color >> 24) * std::clamp(alpha, 0.0f, 1.0f) + 0.5f);
		return (color & 0x00FFFFFFu) | (a << 24);
	}
}

// Lays the text out, collects six vertices for each visible glyph and draws them in one call.
// Without a device, a page texture or text it returns before touching any state.
void CBitmapFont::DrawInWorld(const std::string& text, int format, int maxWidth, const SVector3& position, const SVector3& up, const SVector3& right,
	float size, float alpha)
{
	CRenderDevice* device = m_Graphics.GetDevice();
	if (device == nullptr || m_Graphics.GetTextureManager().GetTexture(m_PageTexture) == nullptr || text.empty())
		return;
	const SDrawLayout layout = LayOut(text.substr(0, MAX_WORLD_TEXT), maxWidth, 0);
	const std::string_view shown(layout.text);
	// size is the height of one line in world units: size 2 with a line height of 16 makes a font
	// pixel 0.125 units.
	const float scale = size / static_cast<float>(std::max(m_LineHeight, 1));
	const auto lineStart = [&](size_t line) {
		const int width = layout.lines[line].width;
		return format == 2 ? -width / 2 : format == 1 ? -width : 0;
	};
	std::vector<SWorldTextVertex> quads;
	uint32_t color = WorldTextAlpha(m_Color, alpha);
	size_t line = 0;
	int pen = lineStart(0);
	int top = 0;
	for (size_t i = 0; i < shown.size(); ++i)
	{
		const char c = shown[i];
		if (c == '\n')
		{
			// The index stops at the last line, so an extra newline cannot read past the layout.
			line = std::min(line + 1, layout.lines.size() - 1);
			pen = lineStart(line);
			top -= m_LineHeight;
			continue;
		}
		// The mark and the character after it choose a colour and take no room on the line. A mark
		// at the very end has no partner and is handled as an ordinary glyph.
		if (c == '\xA7' && i + 1 < shown.size())
		{
			color = WorldTextAlpha(CodeColor(shown[++i], color), alpha);
			continue;
		}
		const SGlyph* glyph = m_Glyphs[static_cast<unsigned char>(c)].get();
		if (glyph == nullptr)
			continue;
		// A glyph without height adds no quad but still moves the pen.
		if (glyph->height > 0)
		{
			const SWorldGlyphRect r = WorldGlyphRect(*this, *glyph, pen, top);
			const SWorldTextVertex bottomLeft = WorldTextCorner(position, up, right, scale, r.left, r.lower, color, r.u0, r.v1);
			const SWorldTextVertex bottomRight = WorldTextCorner(position, up, right, scale, r.right, r.lower, color, r.u1, r.v1);
			const SWorldTextVertex topLeft = WorldTextCorner(position, up, right, scale, r.left, r.upper, color, r.u0, r.v0);
			const SWorldTextVertex topRight = WorldTextCorner(position, up, right, scale, r.right, r.upper, color, r.u1, r.v0);
			// The two triangles wind in opposite directions, so the draw below depends on culling
			// being off.
			quads.insert(quads.end(), {bottomLeft, bottomRight, topLeft, topRight, bottomRight, topLeft});
		}
		pen += Advance(shown, i);
	}
	if (quads.empty())
		return;
	SetTextStates();
	device->SetFVF(WORLD_TEXT_FVF);
	// The vertex alpha joins the texture's alpha here; without it the fade held in the diffuse
	// colour would not show.
	device->SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
	device->SetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
	// Culling is read back first so that the scene's own mode returns after the draw.
	const uint32_t culling = device->GetRenderState(RS_CULLMODE);
	device->SetRenderState(RS_CULLMODE, CULL_NONE);
	device->DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, static_cast<uint32_t>(quads.size() / 3), quads.data(), sizeof(SWorldTextVertex));
	device->SetRenderState(RS_CULLMODE, culling);
	// Undone by hand before the shared restore, in the reverse order of the setup.
	device->SetTextureStageState(0, TSS_ALPHAARG2, TA_CURRENT);
	RestoreTextStates();
}

// Appends to the vertices already there and returns only the number added, six for each visible
// glyph. Lines are always centred, and this loop gives colour marks no special meaning.
int CBitmapFont::BuildWorldTextGeometry(std::vector<SWorldLabelVertex>& vertices, const std::string& text, const SVector3& origin,
	const SVector3& up, const SVector3& right, float scale, int maxWidth) const
{
	const size_t before = vertices.size();
	const SDrawLayout layout = LayOut(text, maxWidth, 0);
	const float s = WORLD_PIXEL * scale;
	const std::string_view shown(layout.text);
	size_t line = 0;
	int pen = -layout.lines[0].width / 2;
	// Starting at the block's full height stands the text on the origin: three lines of 16 start
	// at 48, and the last one spans 16 down to 0.
	int top = static_cast<int>(layout.lines.size()) * m_LineHeight;
	for (size_t i = 0; i < shown.size(); ++i)
	{
		if (shown[i] == '\n')
		{
			line = std::min(line + 1, layout.lines.size() - 1);
			pen = -layout.lines[line].width / 2;
			top -= m_LineHeight;
			continue;
		}
		const SGlyph* glyph = m_Glyphs[static_cast<unsigned char>(shown[i])].get();
		if (glyph == nullptr)
			continue;
		if (glyph->height > 0)
		{
			const SWorldGlyphRect r = WorldGlyphRect(*this, *glyph, pen, top);
			const SWorldLabelVertex a = WorldLabelCorner(origin, up, right, s, r.left, r.lower, r.u0, r.v1);
			const SWorldLabelVertex b = WorldLabelCorner(origin, up, right, s, r.right, r.lower, r.u1, r.v1);
			const SWorldLabelVertex c = WorldLabelCorner(origin, up, right, s, r.left, r.upper, r.u0, r.v0);
			const SWorldLabelVertex d = WorldLabelCorner(origin, up, right, s, r.right, r.upper, r.u1, r.v0);
			// Both triangles wind the same way, unlike those of DrawInWorld, so the labels can be
			// drawn with culling on.
			vertices.insert(vertices.end(), {a, b, c, b, d, c});
		}
		pen += Advance(shown, i);
	}
	return static_cast<int>(vertices.size() - before);
}
