// Interface quads drawn in batches: the quads of consecutive interface objects are collected, and a quad joins an
// earlier batch of the same effect pass, texture, colour and scissoring when no quad of a batch after that one overlaps
// it; each batch then goes to the device in one draw. Overlapping quads keep their order, so the picture is the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Matrix.h"
#include "graphics/EffectTypes.h"
#include "graphics/RenderTypes.h"

class CBaseTexture;
class CRenderDevice;
class CShaderEffect;

// One quad of the interface as its object's effect draws it, its corners already placed on the screen.
struct SInterfaceQuad
{
	struct SVertex
	{
		float x, y, z, u, v;
	};

	// Null when the quad draws nothing.
	CBaseTexture* texture = nullptr;
	SVector4 color;
	// The effect's parameters the quad's values go to.
	EffectHandle textureParameter = 0;
	EffectHandle colorParameter = 0;
	EffectHandle offsetParameter = 0;
	EffectHandle matrixParameter = 0;
	SMatrix projection;
	// The corners in the order of a strip: bottom left, top left, bottom right, top right; the frame's offset is in
	// the texture coordinates.
	SVertex corners[4] = {};
};

class CInterfaceBatch
{
public:
	// The vertex format of the quads' corners.
	static constexpr uint32_t QUAD_FVF = FVF_XYZ | FVF_TEX1;

	// Collects the quad of an object drawn through the effect's technique.
	void Add(CShaderEffect& effect, const std::string& technique, const SInterfaceQuad& quad, bool scissored);
	// Draws the batches collected, in order, each through its effect's technique in one draw, scissored in the rectangle
	// when its quads are; no effect runs afterwards.
	void Flush(CRenderDevice& device, const SRect& scissor);
	bool IsEmpty() const { return m_Used == 0; }
	// Whether the world matrix only moves what it places (its last element, the scale an object passes, aside): the
	// corners of a quad so placed are the moved corners of its own vertices.
	static bool IsPlacedByTranslation(const SMatrix& world);

private:
	// A quad's extent on the screen, widened by a pixel on each side.
	struct SBounds
	{
		float left, bottom, right, top;
		bool Overlaps(const SBounds& other) const
		{
			return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
		}
	};

	struct SBatch
	{
		CShaderEffect* effect = nullptr;
		std::string technique;
		SInterfaceQuad first;
		bool scissored = false;
		SBounds extent = {};
		std::vector<SBounds> quads;
		// Two triangles a quad, wound as the strip of its corners.
		std::vector<SInterfaceQuad::SVertex> vertices;
	};

	// How many batches back a quad looks for one to join.
	static constexpr size_t SEARCHED_BATCHES = 64;

	static bool Fits(const SBatch& batch, const CShaderEffect& effect, const std::string& technique, const SInterfaceQuad& quad, bool scissored);
	static bool Overlaps(const SBatch& batch, const SBounds& bounds);
	static void Append(SBatch& batch, const SInterfaceQuad& quad, const SBounds& bounds);

	// The batches in use are the first m_Used; the others keep their memory for the next frames.
	std::vector<SBatch> m_Batches;
	size_t m_Used = 0;
};
