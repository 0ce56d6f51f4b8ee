// The pictures of a font's 256 characters packed into one texture, white with the glyph's coverage as alpha.
#pragma once

#include <array>

#include "graphics/ResourceRef.h"
#include "graphics/Texture.h"

class CFontFace;
class CRenderDevice;

class CGlyphAtlas
{
public:
	// Where a character's picture lies in the texture and where it goes from the pen at the top of its line.
	struct SGlyph
	{
		float u0 = 0.0f;
		float v0 = 0.0f;
		float u1 = 0.0f;
		float v1 = 0.0f;
		int left = 0;
		int top = 0;
		int width = 0;
		int height = 0;
	};

	// The pictures of the bytes, decoded to characters by the code page, in a managed texture of the device.
	// No texture when the face has no picture at all or the device cannot make one.
	void Build(CRenderDevice& device, CFontFace& face, char16_t (*decode)(unsigned char));
	CTexture* GetTexture() const { return m_Texture.Get(); }
	const SGlyph& GetGlyph(unsigned char byte) const { return m_Glyphs[byte]; }

private:
	CResourceRef<CTexture> m_Texture;
	std::array<SGlyph, 256> m_Glyphs{};
};
