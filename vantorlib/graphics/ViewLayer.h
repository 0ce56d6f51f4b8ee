// A picture of a still view drawn once into a colour texture and a depth texture of the target's size, then laid into
// each frame by one pass of the layer effect, which writes its depth and colour wherever its depth test passes: a
// pass over the squares of pixels the picture holds, in place of the draws that made it.
//
// A view is laid only once it is seen a second time in a row: everything its picture depends on, as the caller
// captures it, and the target, depth surface and viewport the same. A multisampled frame and a viewport short of the
// whole target are never laid.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "graphics/DeviceListener.h"
#include "graphics/ResourceRef.h"
#include "graphics/Surface.h"
#include "graphics/Texture.h"
#include "graphics/VertexDeclaration.h"

class CGraphics;
class CShaderEffect;

class CViewLayer : public CDeviceListener
{
public:
	~CViewLayer() override;
	CViewLayer(const CViewLayer&) = delete;
	CViewLayer& operator=(const CViewLayer&) = delete;

	// Switched off, every view is drawn by the caller.
	void SetEnabled(bool enabled);
	// How many times the layer was drawn.
	int GetDraws() const { return m_Draws; }
	// How many frames the layer was laid into.
	int GetLays() const { return m_Lays; }

	void OnLostDevice() override;
	void OnResetDevice() override;

protected:
	// How a layer is made and laid.
	struct SKind
	{
		// The layer effect's technique that lays it.
		const char* technique;
		// The colour it is cleared to before its picture is drawn; a texel holds some of the picture where its bits
		// under the mask differ from the clear colour's.
		uint32_t clearColour;
		uint32_t mask;
		// Its depth starts as the frame's depth (the picture is drawn against what the frame holds, and the depth
		// surface takes the frame's format), else it is cleared.
		bool frameDepth;
	};

	CViewLayer(CGraphics& graphics, const SKind& kind);

	// Whether the layer holds the picture of the view for the current target, drawing it by draw when the view is
	// new to it; false when the view is not yet still or the layer cannot serve (switched off, a multisampled frame,
	// a viewport short of the whole target, no effect, textures the device refuses), and the caller draws the picture
	// itself.
	bool Prepare(std::vector<uint32_t> view, const std::function<void()>& draw);
	// Lays the prepared picture into the current target.
	void Lay();
	// Prepares the picture and lays it.
	bool Serve(std::vector<uint32_t> view, const std::function<void()>& draw);

	// Appends the bytes of a value to the words of a view.
	template <class T>
	static void Put(std::vector<uint32_t>& view, const T& value)
	{
		const std::size_t at = view.size();
		view.resize(at + (sizeof(T) + sizeof(uint32_t) - 1) / sizeof(uint32_t), 0);
		std::memcpy(&view[at], &value, sizeof(T));
	}

	CGraphics& m_Graphics;

private:
	// The effect, read when a view first stays still; false while there is none.
	bool LoadEffect();
	void ReleaseTargets();
	bool MakeTargets(uint32_t width, uint32_t height, EFormat depthFormat);
	// The rectangles the pass covers, in the device's clip space: the squares of pixels of the layer that hold
	// some of the picture, read back from it.
	void CoverPicture(uint32_t width, uint32_t height);
	// Draws the picture into the layer, then sets the frame's target, depth surface and viewport back.
	bool DrawLayer(const std::function<void()>& draw, CSurface& target, CSurface& depth, const SViewportRect& viewport);

	SKind m_Kind;
	CShaderEffect* m_Effect = nullptr;
	bool m_EffectLoaded = false;
	bool m_Enabled = true;
	CResourceRef<CTexture> m_Colour;
	CResourceRef<CSurface> m_ColourSurface;
	CResourceRef<CTexture> m_Depth;
	CResourceRef<CSurface> m_DepthSurface;
	CResourceRef<CVertexDeclaration> m_Declaration;
	// Two triangles a rectangle the pass covers, or the whole frame.
	std::vector<float> m_Cover;
	bool m_WholeFrame = false;
	// The view last asked for, and whether the layer holds it.
	std::vector<uint32_t> m_View;
	bool m_Drawn = false;
	int m_Draws = 0;
	int m_Lays = 0;
};
