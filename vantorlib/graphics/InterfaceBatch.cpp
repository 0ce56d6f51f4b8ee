/*
 * Add gathers interface quads into batches and Flush draws and empties them. Each quad's widened
 * bounds are filed in grid cells, and a later quad reads those cells to learn whether joining an
 * earlier batch would change the drawing order. The cell lists are chained by index through one
 * shared entry vector, and a stamp tells whether a cell's list belongs to the current collection.
 * Batches hold pointers to effects and textures, so these must live until Flush.
 */
#include "graphics/InterfaceBatch.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"

namespace
{
	bool SameColor(const SVector4& a, const SVector4& b)
	{
		return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
	}
}

// The last row, which holds the movement, is not looked at. The comparison is exact, so even a
// tiny turn or scaling makes the answer false.
bool CInterfaceBatch::IsPlacedByTranslation(const SMatrix& world)
{
	for (int row = 0; row < 3; ++row)
		for (int column = 0; column < 4; ++column)
			if (world.m[row][column] != (row == column ? 1.0f : 0.0f))
				return false;
	return true;
}

// Only values set once per draw are compared, since the corners go into the vertices. The
// projections are compared bit by bit, so 0.0 and -0.0 differ, which costs an extra batch but
// never a wrong picture.
bool CInterfaceBatch::Fits(const SBatch& batch, const CShaderEffect& effect, const std::string& technique, const SInterfaceQuad& quad, bool scissored)
{
	const SInterfaceQuad& first = batch.first;
	return &effect == batch.effect && quad.texture == first.texture && scissored == batch.scissored && technique == batch.technique &&
		SameColor(quad.color, first.color) && quad.textureParameter == first.textureParameter && quad.colorParameter == first.colorParameter &&
		quad.offsetParameter == first.offsetParameter && quad.matrixParameter == first.matrixParameter &&
		std::memcmp(&quad.projection, &first.projection, sizeof(SMatrix)) == 0;
}

void CInterfaceBatch::Append(SBatch& batch, const SInterfaceQuad& quad, const SBounds& bounds)
{
	// A batch without vertices takes the bounds as they are; its old extent may be left from an
	// earlier collection and must not be merged in.
	batch.extent = batch.vertices.empty() ? bounds
										  : SBounds{std::min(batch.extent.left, bounds.left), std::min(batch.extent.bottom, bounds.bottom),
												std::max(batch.extent.right, bounds.right), std::max(batch.extent.top, bounds.top)};
	// The strip's triangles (0, 1, 2) and (2, 1, 3).
	for (int corner : {0, 1, 2, 2, 1, 3})
		batch.vertices.push_back(quad.corners[corner]);
}

CInterfaceBatch::SCellRange CInterfaceBatch::CellsOf(const SBounds& bounds)
{
	// What lies beyond the first or last cell, or is no number, goes to that cell.
	const auto cell = [](float at, float size, int first, int last) {
		const float scaled = at / size;
		// Written as a negated comparison so that a NaN ends here too, before the cast to int that
		// could not hold it.
		if (!(scaled > static_cast<float>(first)))
			return first;
		if (scaled >= static_cast<float>(last))
			return last;
		const int truncated = static_cast<int>(scaled);
		// The cast rounds towards zero, so negative values need one less: -0.5 becomes 0, which is
		// greater than -0.5, and so cell -1.
		return static_cast<float>(truncated) > scaled ? truncated - 1 : truncated;
	};
	// Columns are shifted to start at 0: x = 300 lies in cell 1 and so in column 9. Bands keep
	// their sign, and CellIndex subtracts the grid's first band.
	const auto column = [&cell](float x) { return cell(x, CELL_WIDTH, -COLUMNS / 2, COLUMNS / 2 - 1) + COLUMNS / 2; };
	const auto band = [&cell](float y) { return cell(y, CELL_HEIGHT, -MAX_BANDS / 2, MAX_BANDS / 2 - 1); };
	return SCellRange{column(bounds.left), column(bounds.right), band(bounds.bottom), band(bounds.top)};
}

bool CInterfaceBatch::OverlapsAfter(size_t batch, const SBounds& bounds, const SCellRange& cells) const
{
	// Batches that lie wholly apart need no look at their quads.
	const auto near = [&bounds](const SBatch& other) { return other.extent.Overlaps(bounds); };
	if (std::none_of(m_Batches.begin() + static_cast<ptrdiff_t>(batch + 1), m_Batches.begin() + static_cast<ptrdiff_t>(m_Used), near))
		return false;
	const auto later = [batch, &bounds](const SEntry& entry) { return entry.batch > batch && entry.bounds.Overlaps(bounds); };
	// Quads too large for the grid are in no cell, so they are compared one by one.
	if (std::any_of(m_Large.begin(), m_Large.end(), later))
		return true;
	// Bands outside the grid hold no entries, so the range is cut to the bands there are;
	// CellIndex would otherwise point outside the vector.
	const int firstBand = std::max(cells.firstBand, m_FirstBand);
	const int lastBand = std::min(cells.lastBand, m_FirstBand + m_BandCount - 1);
	for (int band = firstBand; band <= lastBand; ++band)
		for (int column = cells.firstColumn; column <= cells.lastColumn; ++column)
		{
			const SCell& cell = m_Cells[CellIndex(column, band)];
			if (cell.stamp != m_Stamp)
				continue;
			for (uint32_t entry = cell.first; entry != NO_ENTRY; entry = m_Entries[entry].next)
				if (later(m_Entries[entry]))
					return true;
		}
	return false;
}

void CInterfaceBatch::Record(size_t batch, const SBounds& bounds, const SCellRange& cells)
{
	// This comes before CoverBands, so a quad of enormous height cannot stretch the grid. All 16
	// columns over 17 bands make 272 cells, which is too many; over 16 bands they make 256, which
	// still fit.
	if ((cells.lastColumn - cells.firstColumn + 1) * (cells.lastBand - cells.firstBand + 1) > MAX_CELLS)
	{
		m_Large.push_back(SEntry{bounds, batch, NO_ENTRY});
		return;
	}
	CoverBands(cells.firstBand, cells.lastBand);
	for (int band = cells.firstBand; band <= cells.lastBand; ++band)
		for (int column = cells.firstColumn; column <= cells.lastColumn; ++column)
		{
			SCell& cell = m_Cells[CellIndex(column, band)];
			// A cell with an old stamp still holds an index into entries since cleared, so its
			// list is started anew before the entry is linked in front.
			if (cell.stamp != m_Stamp)
				cell = SCell{NO_ENTRY, m_Stamp};
			m_Entries.push_back(SEntry{bounds, batch, cell.first});
			cell.first = static_cast<uint32_t>(m_Entries.size() - 1);
		}
}

void CInterfaceBatch::CoverBands(int firstBand, int lastBand)
{
	const int lastCovered = m_FirstBand + m_BandCount - 1;
	if (m_BandCount > 0 && firstBand >= m_FirstBand && lastBand <= lastCovered)
		return;
	// The grid grows by at least its size, so that quads reaching further each frame seldom grow it.
	int first = firstBand;
	int last = lastBand;
	if (m_BandCount > 0)
	{
		// Only the side that falls short grows, and the bands stay contiguous: a grid of bands 0
		// to 9 asked for band 10 grows to bands 0 to 19.
		first = firstBand < m_FirstBand ? std::min(firstBand, m_FirstBand - m_BandCount) : m_FirstBand;
		last = lastBand > lastCovered ? std::max(lastBand, lastCovered + m_BandCount) : lastCovered;
	}
	first = std::max(first, -MAX_BANDS / 2);
	last = std::min(last, MAX_BANDS / 2 - 1);
	// New cells have stamp 0, which the collection's stamp never is, so they count as empty. The
	// old cells move up by the bands added below them, and their lists stay valid because they are
	// indexes into m_Entries.
	std::vector<SCell> cells(static_cast<size_t>(last - first + 1) * COLUMNS);
	if (m_BandCount > 0)
		std::copy(m_Cells.begin(), m_Cells.end(), cells.begin() + static_cast<ptrdiff_t>(m_FirstBand - first) * COLUMNS);
	m_Cells = std::move(cells);
	m_FirstBand = first;
	m_BandCount = last - first + 1;
}

void CInterfaceBatch::Add(CShaderEffect& effect, const std::string& technique, const SInterfaceQuad& quad, bool scissored)
{
	if (quad.texture == nullptr)
		return;
	SBounds bounds{quad.corners[0].x, quad.corners[0].y, quad.corners[0].x, quad.corners[0].y};
	for (const SInterfaceQuad::SVertex& corner : quad.corners)
	{
		bounds.left = std::min(bounds.left, corner.x);
		bounds.bottom = std::min(bounds.bottom, corner.y);
		bounds.right = std::max(bounds.right, corner.x);
		bounds.top = std::max(bounds.top, corner.y);
	}
	bounds = SBounds{bounds.left - 1.0f, bounds.bottom - 1.0f, bounds.right + 1.0f, bounds.top + 1.0f};
	const SCellRange cells = CellsOf(bounds);
	// The latest batch the quad fits, unless a quad drawn after that batch lies under or over it.
	const size_t searched = std::min(m_Used, SEARCHED_BATCHES);
	for (size_t back = 1; back <= searched; ++back)
	{
		const size_t index = m_Used - back;
		if (!Fits(m_Batches[index], effect, technique, quad, scissored))
			continue;
		// Nothing was drawn after the last batch, so joining it needs no overlap test.
		if (back == 1 || !OverlapsAfter(index, bounds, cells))
		{
			Append(m_Batches[index], quad, bounds);
			Record(index, bounds, cells);
			return;
		}
		// Looking further back is useless: the quad that overlaps here also comes after every
		// earlier batch.
		break;
	}
	// Batches left from earlier flushes are used again with the memory of their vertices; a new
	// one is made only when all are in use.
	if (m_Used == m_Batches.size())
		m_Batches.emplace_back();
	SBatch& batch = m_Batches[m_Used++];
	batch.effect = &effect;
	batch.technique = technique;
	batch.first = quad;
	batch.scissored = scissored;
	// Must come before Append, which takes an empty vertex list as the sign of a new extent.
	batch.vertices.clear();
	Append(batch, quad, bounds);
	Record(m_Used - 1, bounds, cells);
}

void CInterfaceBatch::Flush(CRenderDevice& device, const SRect& scissor)
{
	CShaderEffect* running = nullptr;
	const std::string* technique = nullptr;
	for (size_t i = 0; i < m_Used; ++i)
	{
		const SBatch& batch = m_Batches[i];
		CShaderEffect& effect = *batch.effect;
		// The first batch always differs from the null running effect, so the null technique is
		// not read. Later batches of the same effect and technique stay inside the open pass.
		if (&effect != running || batch.technique != *technique)
		{
			if (running != nullptr)
			{
				running->EndPass();
				running->End();
			}
			running = &effect;
			technique = &batch.technique;
			uint32_t passes = 0;
			effect.SetTechnique(batch.technique);
			effect.Begin(&passes);
			effect.BeginPass(0);
		}
		const SInterfaceQuad& first = batch.first;
		effect.SetMatrix(first.matrixParameter, first.projection);
		effect.SetTexture(first.textureParameter, first.texture);
		effect.SetVector(first.colorParameter, first.color);
		// The corners' texture coordinates already contain the frame's offset, so the effect must
		// add none.
		effect.SetFloat(first.offsetParameter, 0.0f);
		// The pass has already begun, so the changed parameters reach the device only through this
		// call.
		effect.CommitChanges();
		if (batch.scissored)
		{
			device.SetRenderState(RS_SCISSORTESTENABLE, 1);
			device.SetScissorRect(scissor);
		}
		device.SetFVF(QUAD_FVF);
		device.DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, static_cast<uint32_t>(batch.vertices.size() / 3), batch.vertices.data(),
			sizeof(SInterfaceQuad::SVertex));
		if (batch.scissored)
			device.SetRenderState(RS_SCISSORTESTENABLE, 0);
	}
	if (running != nullptr)
	{
		running->EndPass();
		running->End();
	}
	// The batches stay in the vector for reuse. Clearing the entries leaves stale indexes in the
	// cells, which the new stamp below makes invalid.
	m_Used = 0;
	m_Entries.clear();
	m_Large.clear();
	// A stamp come round again would find cells of long ago filled.
	if (++m_Stamp == 0)
	{
		std::fill(m_Cells.begin(), m_Cells.end(), SCell{});
		m_Stamp = 1;
	}
}
