/*
 * Lets the sections of a merged batch be served from a cached layer when their picture is opaque
 * and unchanged. Draw turns away a missing device, an empty batch or models that may blend, then
 * gives Serve a snapshot of the view from Capture and a callback that issues the real draws.
 * Snapshot and callback walk the same section list, so a changed section or texture also changes
 * the snapshot.
 */
#include "graphics/StaticMeshLayer.h"

#include <algorithm>

#include "graphics/BaseTexture.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/StaticMeshBatch.h"

CStaticMeshLayer::CStaticMeshLayer(CGraphics& graphics)
	: CViewLayer(graphics, {"LayMeshes", 0, 0xFF000000u, false})
{
}

std::vector<uint32_t> CStaticMeshLayer::Capture(const CStaticMeshBatch& batch, const std::vector<SSection>& sections) const
{
	const CRenderDevice& device = *m_Graphics.GetDevice();
	std::vector<uint32_t> view;
	view.reserve(1024);
	// The batch goes in by address alone, so its build count follows: without it, a batch rebuilt
	// in the same object would pass for the old one.
	Put(view, &batch);
	Put(view, batch.GetBuildCount());
	for (const SSection& section : sections)
	{
		Put(view, section.first);
		Put(view, section.second);
	}
	Put(view, device.GetTransform(TRANSFORM_VIEW));
	Put(view, device.GetTransform(TRANSFORM_PROJECTION));
	for (int state = 0; state < static_cast<int>(RS_COUNT); ++state)
		view.push_back(device.GetRenderState(static_cast<ERenderState>(state)));
	for (uint32_t stage = 0; stage < MAX_TEXTURE_STAGES; ++stage)
	{
		for (int state = 0; state < static_cast<int>(TSS_COUNT); ++state)
			view.push_back(device.GetTextureStageState(stage, static_cast<ETextureStageState>(state)));
		for (int state = 0; state < static_cast<int>(SAMP_COUNT); ++state)
			view.push_back(device.GetSamplerState(stage, static_cast<ESamplerState>(state)));
	}
	for (uint32_t index = 0; index < MAX_LIGHTS; ++index)
	{
		SLight light;
		const bool lit = device.IsLightEnabled(index) && device.GetLight(index, light) == RESULT_OK;
		// A light that is off adds a single 0, so leftover settings of an unused light do not make
		// the view look new.
		view.push_back(lit ? 1 : 0);
		if (lit)
			Put(view, light);
	}
	Put(view, device.GetMaterial());
	return view;
}

bool CStaticMeshLayer::DrawsOpaque(const CStaticMeshBatch& batch, const std::vector<SSection>& sections) const
{
	const CRenderDevice& device = *m_Graphics.GetDevice();
	// Blending by the source's alpha leaves the source as it is where that alpha is whole; and a whole alpha marks
	// the pixels the models drew in the layer.
	if (device.GetRenderState(RS_ALPHABLENDENABLE) != 0 &&
		(device.GetRenderState(RS_SRCBLEND) != BLEND_SRCALPHA || device.GetRenderState(RS_DESTBLEND) != BLEND_INVSRCALPHA ||
			device.GetRenderState(RS_BLENDOP) != BLENDOP_ADD))
		return false;
	if (!batch.HasOpaqueTints())
		return false;
	// The material takes part in the colour only while lighting is on, so its alpha is not looked
	// at otherwise.
	if (device.GetRenderState(RS_LIGHTING) != 0 && device.GetMaterial().diffuse.a != 1.0f)
		return false;
	return std::all_of(sections.begin(), sections.end(),
		[](const SSection& section) { return section.second == nullptr || section.second->IsOpaque(); });
}

bool CStaticMeshLayer::Draw(const CStaticMeshBatch& batch, const std::vector<SSection>& sections)
{
	// A draw that blends with what lies under it needs what the frame holds, which the layer does not.
	if (m_Graphics.GetDevice() == nullptr || batch.GetGroupCount() == 0 || !DrawsOpaque(batch, sections))
		return false;
	// The callback refers to Draw's own arguments, so it may run only until this call returns.
	return Serve(Capture(batch, sections), [this, &batch, &sections] {
		CRenderDevice& device = *m_Graphics.GetDevice();
		for (const auto& [section, texture] : sections)
		{
			device.SetTexture(0, texture);
			batch.DrawSection(m_Graphics, section);
		}
	});
}
