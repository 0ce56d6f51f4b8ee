// The merged static models of a still view, drawn once into a colour texture and a depth texture of the target's
// size, then laid into each frame by one pass that writes their colour and depth wherever they lie no further than
// what the frame holds there: the picture the models' own draws give, for a pass in place of every model's
// vertices (on a software rasteriser, the vertices of a few hundred town and fort models cost more than a pass over
// the whole frame). The pass covers only the squares of pixels that hold some of the models.
//
// A view is laid only once it is seen a second time in a row: the camera, the target, the models, their textures
// and every state of the device they draw under the same. A moving camera draws the models as before, and so does
// a caller whose views take turns. So do models that are not wholly opaque (a texture, material or tint with
// alpha), whose pixels would blend with what lies under them and could not be told apart in the layer, and a
// multisampled frame.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "graphics/DeviceListener.h"
#include "graphics/ResourceRef.h"
#include "graphics/Surface.h"
#include "graphics/Texture.h"
#include "graphics/VertexDeclaration.h"

class CBaseTexture;
class CGraphics;
class CShaderEffect;
class CStaticMeshBatch;

class CStaticMeshLayer : public CDeviceListener
{
public:
	// A section of the batch and the texture its parts draw with.
	using SSection = std::pair<int, CBaseTexture*>;

	explicit CStaticMeshLayer(CGraphics& graphics);
	~CStaticMeshLayer() override;
	CStaticMeshLayer(const CStaticMeshLayer&) = delete;
	CStaticMeshLayer& operator=(const CStaticMeshLayer&) = delete;

	// Lays the batch's sections into the current target, drawing the layer first when the view is new to it;
	// false when the view is not yet still or the layer cannot serve (a multisampled frame, a viewport short of
	// the whole target, no effect, textures the device refuses), and the caller draws the sections itself.
	bool Draw(const CStaticMeshBatch& batch, const std::vector<SSection>& sections);
	// Switched off, every view is drawn by the caller.
	void SetEnabled(bool enabled);
	// How many times the layer was drawn.
	int GetDraws() const { return m_Draws; }
	// How many frames the layer was laid into.
	int GetLays() const { return m_Lays; }

	void OnLostDevice() override;
	void OnResetDevice() override;

private:
	// Everything the sections' picture depends on.
	std::vector<uint32_t> Capture(const CStaticMeshBatch& batch, const std::vector<SSection>& sections, const CSurface& target,
		const CSurface& depth) const;
	// Whether every pixel of the models is whole in alpha: a blended pixel would mix with what the frame holds under
	// it, which the layer does not; and the layer's alpha tells the pixels the models drew from the rest.
	bool DrawsOpaque(const CStaticMeshBatch& batch, const std::vector<SSection>& sections) const;
	// The effect, read when a view first stays still; false while there is none.
	bool LoadEffect();
	void ReleaseTargets();
	bool MakeTargets(uint32_t width, uint32_t height, EFormat depthFormat);
	// The rectangles the pass covers, in the device's clip space: the squares of pixels of the layer that hold
	// some of the models, read back from it.
	void CoverModels(uint32_t width, uint32_t height);
	// Draws the sections into the layer, then sets the frame's target, depth surface and viewport back.
	bool DrawLayer(const CStaticMeshBatch& batch, const std::vector<SSection>& sections, CSurface& target, CSurface& depth,
		const SViewportRect& viewport);
	void Lay();

	CGraphics& m_Graphics;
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
