// Interface quads drawn in batches: the quads of consecutive interface objects are collected, and a quad joins an
// earlier batch of the same effect pass, texture, colour and scissoring when no quad of a batch after that one overlaps
// it; each batch then goes to the device in one draw. Overlapping quads keep their order, so the picture is the same.
// The quads collected are filed in a grid of screen cells, so that a quad looks for overlaps among the quads that share
// a cell with it only: collecting takes time in proportion to the quads, however many a batch holds.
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
		// The extent of its quads.
		SBounds extent = {};
		// Two triangles a quad, wound as the strip of its corners.
		std::vector<SInterfaceQuad::SVertex> vertices;
	};

	// A quad collected, in the list of each cell its extent covers.
	struct SEntry
	{
		SBounds bounds;
		size_t batch;
		uint32_t next;
	};

	// The first entry of a cell's list, valid while the cell's stamp is the collection's.
	struct SCell
	{
		uint32_t first = 0;
		uint32_t stamp = 0;
	};

	// The cells span a band of rows and one of the columns; columns cover the screens there are, the edge columns
	// holding what lies beyond them, and bands are added as the quads reach further.
	struct SCellRange
	{
		int firstColumn, lastColumn, firstBand, lastBand;
	};

	// How many batches back a quad looks for one to join.
	static constexpr size_t SEARCHED_BATCHES = 64;
	static constexpr float CELL_WIDTH = 256.0f;
	static constexpr float CELL_HEIGHT = 32.0f;
	static constexpr int COLUMNS = 16;
	static constexpr int MAX_BANDS = 1 << 16;
	// A quad over more cells is looked at by every quad instead.
	static constexpr int MAX_CELLS = 256;
	static constexpr uint32_t NO_ENTRY = UINT32_MAX;

	static bool Fits(const SBatch& batch, const CShaderEffect& effect, const std::string& technique, const SInterfaceQuad& quad, bool scissored);
	static void Append(SBatch& batch, const SInterfaceQuad& quad, const SBounds& bounds);
	static SCellRange CellsOf(const SBounds& bounds);
	// Whether a quad of a batch after the one given lies under or over the extent.
	bool OverlapsAfter(size_t batch, const SBounds& bounds, const SCellRange& cells) const;
	// Files the quad's extent under its batch.
	void Record(size_t batch, const SBounds& bounds, const SCellRange& cells);
	// Adds the bands the grid lacks of the range.
	void CoverBands(int firstBand, int lastBand);
	size_t CellIndex(int column, int band) const { return static_cast<size_t>((band - m_FirstBand) * COLUMNS + column); }

	// The batches in use are the first m_Used; the others keep their memory for the next frames.
	std::vector<SBatch> m_Batches;
	size_t m_Used = 0;
	std::vector<SEntry> m_Entries;
	std::vector<SEntry> m_Large;
	// COLUMNS cells a band, from the first band on; the grid keeps its size for the next frames, and a new stamp empties
	// every cell at once.
	std::vector<SCell> m_Cells;
	int m_FirstBand = 0;
	int m_BandCount = 0;
	uint32_t m_Stamp = 1;
};
