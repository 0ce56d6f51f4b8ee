/*
 * Draws the billboards gathered during a pass, first the squares in queue order and then the
 * labels on top of that work.
 */
#include "graphics/BillboardQueue.h"

#include "graphics/BillboardEntity.h"
#include "graphics/BillboardType.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/WorldText.h"

namespace
{
	void DrawBillboardLabel(CGraphics& graphics, const CBillboardEntity& entity)
	{
		const CBillboardType& type = *entity.GetBillboardType();
		CFont* font = type.GetLabelFont();
		if (entity.GetLabel().empty() || font == nullptr)
			return;
		graphics.GetDevice()->SetTransform(TRANSFORM_WORLD, entity.GetWorldMatrix());
		// Offset and font size are both given in tenths of the type's scale: at scale 10 they
		// apply unchanged, at scale 5 they are halved.
		const float k = type.GetScale() * 0.1f;
		const SVector3& offset = type.GetLabelOffset();
		DrawWorldText(graphics, *font, entity.GetLabel(), 2, SVector3{offset.x * k, offset.y * k, offset.z * k}, type.GetFontSize() * k, 1.0f,
			true);
	}
}

std::vector<CBillboardEntity*>& GetBillboardQueue()
{
	static std::vector<CBillboardEntity*> queue;
	return queue;
}

void DrawBillboardQueue(CGraphics& graphics, std::vector<CBillboardEntity*>& queue)
{
	if (graphics.GetDevice() != nullptr)
	{
		size_t first = 0;
		while (first < queue.size())
		{
			CBillboardType& type = *queue[first]->GetBillboardType();
			type.BeginDraw();
			// Only neighbours of one type share a begin and end, so the order A, A, B, A makes
			// three runs. The first entry always matches its own type, so the outer loop moves on.
			for (; first < queue.size() && queue[first]->GetBillboardType() == &type; ++first)
				type.DrawInstance(*queue[first]);
			type.EndDraw();
		}
		for (const CBillboardEntity* entity : queue)
			DrawBillboardLabel(graphics, *entity);
	}
	// The queue is emptied even without a device, so no entity waits into the next pass.
	queue.clear();
}
