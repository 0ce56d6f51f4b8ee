/*
 * Collects arrows during rendering into lists shared by all arrow entities, which DrawLists later
 * draws in order of their index.
 */
#include "graphics/BattleArrowEntity.h"

#include <algorithm>

#include "graphics/BattleArrowType.h"
#include "graphics/Graphics.h"

CBattleArrowEntity::CBattleArrowEntity(CBattleArrowType* type)
	: CGfxEntity(type)
	, m_ArrowType(type)
{
}

CBattleArrowEntity::~CBattleArrowEntity()
{
	// Every list is searched, because the index may have changed since the arrow was queued.
	for (ArrowList& list : GetLists())
		std::erase(list, this);
}

std::vector<CBattleArrowEntity::ArrowList>& CBattleArrowEntity::GetLists()
{
	static std::vector<ArrowList> lists;
	return lists;
}

void CBattleArrowEntity::Render(CGraphics*, CRenderDevice*, const SMatrix*, float, int16_t)
{
	if (m_ListIndex < 0)
		return;
	const auto index = static_cast<size_t>(m_ListIndex);
	std::vector<ArrowList>& lists = GetLists();
	if (lists.size() <= index)
		lists.resize(index + 1);
	lists[index].push_back(this);
}

void CBattleArrowEntity::DrawLists(CGraphics& graphics)
{
	for (ArrowList& list : GetLists())
	{
		if (graphics.GetDevice() != nullptr)
			for (const CBattleArrowEntity* arrow : list)
				arrow->m_ArrowType->DrawArrow(*arrow);
		// Lists are emptied even without a device, so undrawn arrows do not pile up from pass to
		// pass.
		list.clear();
	}
}
