/*
 * Renders a font's characters and packs them into one texture, keeping for each drawn byte its
 * texture coordinates and its offset from the pen. Build measures first: it repacks the pictures
 * at growing widths until they fit, and only then makes the texture and copies them in. A byte
 * without a picture keeps its zeroed entry.
 */
#include "graphics/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/Utilities.h"
#include "graphics/FontFace.h"
#include "graphics/RenderDevice.h"

namespace
{
	// Shelf packing of the pictures at the width; the height the shelves take.
	int PackAtlasShelves(const std::array<SGlyphBitmap, 256>& bitmaps, int width, std::array<std::array<int, 2>, 256>& places)
	{
		int x = 1;
		int y = 1;
		int shelf = 0;
		for (int i = 0; i < 256; ++i)
		{
			const SGlyphBitmap& bitmap = bitmaps[i];
			if (bitmap.width == 0 || bitmap.height == 0)
				continue;
			// A one-pixel gap stays free on each side, so filtering doesn't pick up a neighbour's
			// edge.
			if (x + bitmap.width + 1 > width)
			{
				x = 1;
				y += shelf + 1;
				shelf = 0;
			}
			places[i] = {x, y};
			x += bitmap.width + 1;
			shelf = std::max(shelf, bitmap.height);
		}
		return y + shelf + 1;
	}
}

void CGlyphAtlas::Build(CRenderDevice& device, CFontFace& face, char16_t (*decode)(unsigned char))
{
	std::array<SGlyphBitmap, 256> bitmaps;
	int widest = 0;
	for (int i = 32; i < 256; ++i)
	{
		bitmaps[i] = face.RenderGlyph(decode(static_cast<unsigned char>(i)));
		widest = std::max(widest, bitmaps[i].width);
	}
	if (widest == 0)
		return;
	std::array<std::array<int, 2>, 256> places{};
	// The widest picture and its two gaps must fit on a shelf: 20 pixels gives 128, 200 gives 256.
	int width = NextPowerOfTwo(std::max(widest + 2, 128));
	int height = PackAtlasShelves(bitmaps, width, places);
	while (height > width)
	{
		width *= 2;
		height = PackAtlasShelves(bitmaps, width, places);
	}
	height = NextPowerOfTwo(height);
	if (Failed(device.CreateTexture(width, height, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, m_Texture.Receive())))
		return;
	SLockedRect locked;
	if (Failed(m_Texture->LockRect(0, locked, nullptr, 0)))
		return;
	auto* bits = static_cast<uint8_t*>(locked.bits);
	// The copies below write only inside the pictures, so the gaps must be cleared here; row by
	// row, because the pitch may exceed width * 4.
	for (int row = 0; row < height; ++row)
		std::memset(bits + row * locked.pitch, 0, static_cast<size_t>(width) * 4);
	const int ascent = face.GetAscent();
	for (int i = 0; i < 256; ++i)
	{
		const SGlyphBitmap& bitmap = bitmaps[i];
		if (bitmap.width == 0 || bitmap.height == 0)
			continue;
		const auto [x, y] = places[i];
		for (int row = 0; row < bitmap.height; ++row)
		{
			auto* pixel = reinterpret_cast<uint32_t*>(bits + (y + row) * locked.pitch) + x;
			for (int column = 0; column < bitmap.width; ++column)
				pixel[column] = (static_cast<uint32_t>(bitmap.coverage[row * bitmap.width + column]) << 24) | 0xFFFFFFu;
		}
		const float w = static_cast<float>(width);
		const float h = static_cast<float>(height);
		// Top counts down from the line's top: ascent 12 and bitmap top 9 give 3.
		m_Glyphs[i] = SGlyph{x / w, y / h, (x + bitmap.width) / w, (y + bitmap.height) / h, bitmap.left, ascent - bitmap.top,
			bitmap.width, bitmap.height};
	}
	m_Texture->UnlockRect(0);
}
