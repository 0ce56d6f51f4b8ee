// The bitmap font's texts in the 3D scene: floating map texts and billboard labels.
#include <algorithm>
#include <vector>

#include "core/Matrix.h"
#include "graphics/BitmapFont.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"

namespace
{
	constexpr uint32_t WORLD_TEXT_FVF = FVF_XYZ | FVF_DIFFUSE | FVF_TEX1;

	struct SWorldTextVertex
	{
		float x, y, z;
		uint32_t diffuse;
		float u, v;
	};
	static_assert(sizeof(SWorldTextVertex) == 24);

	// The point (x, y) font pixels from the origin along the right and up directions, a pixel being scale units.
	SWorldTextVertex WorldTextCorner(const SVector3& origin, const SVector3& up, const SVector3& right, float scale, float x, float y, uint32_t color,
		float u, float v)
	{
		const float a = x * scale;
		const float b = y * scale;
		return SWorldTextVertex{origin.x + right.x * a + up.x * b, origin.y + right.y * a + up.y * b, origin.z + right.z * a + up.z * b, color, u, v};
	}

	uint32_t WorldTextAlpha(uint32_t color, float alpha)
	{
		const auto a = static_cast<uint32_t>(static_cast<float>(color >> 24) * std::clamp(alpha, 0.0f, 1.0f) + 0.5f);
		return (color & 0x00FFFFFFu) | (a << 24);
	}
}

void CBitmapFont::DrawInWorld(const std::string& text, int format, int maxWidth, const SVector3& position, const SVector3& up, const SVector3& right,
	float size, float alpha)
{
	CRenderDevice* device = m_Graphics.GetDevice();
	if (device == nullptr || m_Graphics.GetTextureManager().GetTexture(m_PageTexture) == nullptr || text.empty())
		return;
	const SDrawLayout layout = LayOut(text, maxWidth, 0);
	const std::string_view shown(layout.text);
	const float scale = size / static_cast<float>(std::max(m_LineHeight, 1));
	const float pageWidth = static_cast<float>(std::max(m_PageWidth, 1));
	const float pageHeight = static_cast<float>(std::max(m_PageHeight, 1));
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
			line = std::min(line + 1, layout.lines.size() - 1);
			pen = lineStart(line);
			top -= m_LineHeight;
			continue;
		}
		if (c == '\xA7' && i + 1 < shown.size())
		{
			color = WorldTextAlpha(CodeColor(shown[++i], color), alpha);
			continue;
		}
		const SGlyph* glyph = m_Glyphs[static_cast<unsigned char>(c)].get();
		if (glyph == nullptr)
			continue;
		if (glyph->height > 0)
		{
			const auto left = static_cast<float>(pen + glyph->xoffset);
			const float glyphRight = left + static_cast<float>(glyph->width);
			const auto upper = static_cast<float>(top - glyph->yoffset);
			const float lower = upper - static_cast<float>(glyph->height);
			const float u0 = static_cast<float>(glyph->x) / pageWidth;
			const float u1 = static_cast<float>(glyph->x + glyph->width) / pageWidth;
			const float v0 = static_cast<float>(glyph->y) / pageHeight;
			const float v1 = static_cast<float>(glyph->y + glyph->height) / pageHeight;
			const SWorldTextVertex bottomLeft = WorldTextCorner(position, up, right, scale, left, lower, color, u0, v1);
			const SWorldTextVertex bottomRight = WorldTextCorner(position, up, right, scale, glyphRight, lower, color, u1, v1);
			const SWorldTextVertex topLeft = WorldTextCorner(position, up, right, scale, left, upper, color, u0, v0);
			const SWorldTextVertex topRight = WorldTextCorner(position, up, right, scale, glyphRight, upper, color, u1, v0);
			quads.insert(quads.end(), {bottomLeft, bottomRight, topLeft, topRight, bottomRight, topLeft});
		}
		pen += Advance(shown, i);
	}
	if (quads.empty())
		return;
	SetTextStates();
	device->SetFVF(WORLD_TEXT_FVF);
	device->SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
	device->SetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
	const uint32_t culling = device->GetRenderState(RS_CULLMODE);
	device->SetRenderState(RS_CULLMODE, CULL_NONE);
	device->DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, static_cast<uint32_t>(quads.size() / 3), quads.data(), sizeof(SWorldTextVertex));
	device->SetRenderState(RS_CULLMODE, culling);
	device->SetTextureStageState(0, TSS_ALPHAARG2, TA_CURRENT);
	RestoreTextStates();
}
