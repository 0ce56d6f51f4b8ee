// Text rendered into textures: the texture's top level as the render target for the time a text is drawn into it,
// and the background frame cut in nine cells behind the text.
#pragma once

#include <cstdint>

#include "graphics/Font.h"
#include "graphics/ResourceRef.h"
#include "graphics/Texture.h"

class CRenderDevice;
class CSurface;

class CTextTargetScope
{
public:
	// A text texture without background starts as transparent light yellow.
	static constexpr uint32_t CLEAR_COLOR = 0x00FFFF99;

	// Makes the texture's top level the render target, without depth buffer, for as long as the scope lives.
	CTextTargetScope(CRenderDevice& device, CTexture& texture);
	~CTextTargetScope();
	CTextTargetScope(const CTextTargetScope&) = delete;
	CTextTargetScope& operator=(const CTextTargetScope&) = delete;

	bool CanDraw() const { return m_CanDraw; }

	// The texture passed in when its size fits, else a new render target of the size (none when it cannot be made).
	static CResourceRef<CTexture> TargetOfSize(CRenderDevice& device, CResourceRef<CTexture> texture, const STextPair& size);

private:
	CRenderDevice& m_Device;
	CResourceRef<CSurface> m_Surface;
	CResourceRef<CSurface> m_Target;
	CResourceRef<CSurface> m_DepthStencil;
	bool m_Began = false;
	bool m_CanDraw = false;
};

// Draws the background's nine cells over the box at the top left of a texture whose centre is the origin, moved
// right by shift texels: the corners keep border x by border y texels, the edges and the centre stretch to the box.
// The background's coordinates run over its content size rounded up to powers of two.
void DrawNineSlice(CRenderDevice& device, const STextPair& box, const STextPair& border, const STextPair& textureSize,
	const STextPair& contentSize, int shift);
