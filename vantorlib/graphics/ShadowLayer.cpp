/*
 * Describes a view by everything its shadows depend on, casters in the order given, and leaves the
 * base class to judge it.
 */
#include "graphics/ShadowLayer.h"

CShadowLayer::CShadowLayer(CGraphics& graphics)
	: CViewLayer(graphics, {"LayShadows", 0xFFFFFFFFu, 0x00FFFFFFu, true})
{
}

bool CShadowLayer::Prepare(const std::vector<SCaster>& casters, const SMatrix& viewProjection, const SVector3& light,
	const CShaderEffect* effect, uint64_t ground, const std::function<void()>& draw)
{
	std::vector<uint32_t> view;
	// Per caster 2 words for a 64-bit pointer and 16 for a matrix.
	view.reserve(casters.size() * 18 + 32);
	Put(view, viewProjection);
	Put(view, light);
	Put(view, effect);
	Put(view, ground);
	for (const auto& [type, world] : casters)
	{
		Put(view, type);
		Put(view, world);
	}
	return CViewLayer::Prepare(std::move(view), draw);
}
