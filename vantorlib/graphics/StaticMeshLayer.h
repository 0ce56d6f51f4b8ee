// The merged static models of a still view, drawn once into a layer and then laid into each frame by one pass that
// writes their colour and depth wherever they lie no further than what the frame holds there: the picture the
// models' own draws give, for a pass in place of every model's vertices (on a software rasteriser, the vertices of a
// few hundred town and fort models cost more than a pass over the whole frame).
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

#include "graphics/ViewLayer.h"

class CBaseTexture;
class CStaticMeshBatch;
class CSurface;

class CStaticMeshLayer : public CViewLayer
{
public:
	// A section of the batch and the texture its parts draw with.
	using SSection = std::pair<int, CBaseTexture*>;

	explicit CStaticMeshLayer(CGraphics& graphics);

	// Lays the batch's sections into the current target, drawing the layer first when the view is new to it;
	// false when the view is not yet still or the layer cannot serve (a multisampled frame, a viewport short of
	// the whole target, no effect, textures the device refuses), and the caller draws the sections itself.
	bool Draw(const CStaticMeshBatch& batch, const std::vector<SSection>& sections);

private:
	// Everything the sections' picture depends on but the target.
	std::vector<uint32_t> Capture(const CStaticMeshBatch& batch, const std::vector<SSection>& sections) const;
	// Whether every pixel of the models is whole in alpha: a blended pixel would mix with what the frame holds under
	// it, which the layer does not; and the layer's alpha tells the pixels the models drew from the rest.
	bool DrawsOpaque(const CStaticMeshBatch& batch, const std::vector<SSection>& sections) const;
};
