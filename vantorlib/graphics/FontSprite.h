// The shared sprite every system font draws its glyphs through: quads in screen pixels, blended over what is
// drawn, batched per texture between Begin and End, with the device's states put back at End.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>


class CBaseTexture;
class CRenderDevice;

class CFontSprite
{
public:
	CFontSprite();
	~CFontSprite();
	CFontSprite(const CFontSprite&) = delete;
	CFontSprite& operator=(const CFontSprite&) = delete;

	// Saves the states the sprite changes and sets those of blended, untransformed, untested quads.
	void Begin(CRenderDevice& device);
	// Queues the texture's rectangle (u0, v0)-(u1, v1) at the pixels (left, top)-(right, bottom) in the colour.
	void DrawQuad(CBaseTexture* texture, float left, float top, float right, float bottom, const float (&uv)[4], uint32_t color);
	// Draws what is queued and puts the states back.
	void End();

private:
	struct SSavedSpriteStates;
	struct SGlyphVertex
	{
		float x, y, z, rhw;
		uint32_t color;
		float u, v;
	};

	void Flush();

	CRenderDevice* m_Device = nullptr;
	CBaseTexture* m_Texture = nullptr;
	std::vector<SGlyphVertex> m_Vertices;
	std::unique_ptr<SSavedSpriteStates> m_Saved;
};
