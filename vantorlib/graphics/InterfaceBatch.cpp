#include "graphics/InterfaceBatch.h"

#include <algorithm>
#include <cstring>

#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"

namespace
{
	bool SameColor(const SVector4& a, const SVector4& b)
	{
		return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
	}
}

bool CInterfaceBatch::IsPlacedByTranslation(const SMatrix& world)
{
	for (int row = 0; row < 3; ++row)
		for (int column = 0; column < 4; ++column)
			if (world.m[row][column] != (row == column ? 1.0f : 0.0f))
				return false;
	return true;
}

bool CInterfaceBatch::Fits(const SBatch& batch, const CShaderEffect& effect, const std::string& technique, const SInterfaceQuad& quad, bool scissored)
{
	const SInterfaceQuad& first = batch.first;
	return &effect == batch.effect && quad.texture == first.texture && scissored == batch.scissored && technique == batch.technique &&
		SameColor(quad.color, first.color) && quad.textureParameter == first.textureParameter && quad.colorParameter == first.colorParameter &&
		quad.offsetParameter == first.offsetParameter && quad.matrixParameter == first.matrixParameter &&
		std::memcmp(&quad.projection, &first.projection, sizeof(SMatrix)) == 0;
}

bool CInterfaceBatch::Overlaps(const SBatch& batch, const SBounds& bounds)
{
	if (!batch.extent.Overlaps(bounds))
		return false;
	return std::any_of(batch.quads.begin(), batch.quads.end(), [&bounds](const SBounds& quad) { return quad.Overlaps(bounds); });
}

void CInterfaceBatch::Append(SBatch& batch, const SInterfaceQuad& quad, const SBounds& bounds)
{
	batch.extent = batch.quads.empty() ? bounds
									   : SBounds{std::min(batch.extent.left, bounds.left), std::min(batch.extent.bottom, bounds.bottom),
											 std::max(batch.extent.right, bounds.right), std::max(batch.extent.top, bounds.top)};
	batch.quads.push_back(bounds);
	// The strip's triangles (0, 1, 2) and (2, 1, 3).
	for (int corner : {0, 1, 2, 2, 1, 3})
		batch.vertices.push_back(quad.corners[corner]);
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
	// The latest batch the quad fits, unless a quad drawn after that batch lies under or over it.
	const size_t searched = std::min(m_Used, SEARCHED_BATCHES);
	for (size_t back = 1; back <= searched; ++back)
	{
		SBatch& batch = m_Batches[m_Used - back];
		if (Fits(batch, effect, technique, quad, scissored))
		{
			Append(batch, quad, bounds);
			return;
		}
		if (Overlaps(batch, bounds))
			break;
	}
	if (m_Used == m_Batches.size())
		m_Batches.emplace_back();
	SBatch& batch = m_Batches[m_Used++];
	batch.effect = &effect;
	batch.technique = technique;
	batch.first = quad;
	batch.scissored = scissored;
	batch.quads.clear();
	batch.vertices.clear();
	Append(batch, quad, bounds);
}

void CInterfaceBatch::Flush(CRenderDevice& device, const SRect& scissor)
{
	CShaderEffect* running = nullptr;
	const std::string* technique = nullptr;
	for (size_t i = 0; i < m_Used; ++i)
	{
		const SBatch& batch = m_Batches[i];
		CShaderEffect& effect = *batch.effect;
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
		effect.SetFloat(first.offsetParameter, 0.0f);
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
	m_Used = 0;
}
