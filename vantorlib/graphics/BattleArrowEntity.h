// A battle arrow placed on the map: rendering queues it in the arrow list of its index, and the scene pass draws
// every list once and empties it.
#pragma once

#include <vector>

#include "graphics/GfxEntity.h"

class CBattleArrowType;
class CGraphics;

class CBattleArrowEntity : public CGfxEntity
{
public:
	using ArrowList = std::vector<CBattleArrowEntity*>;

	explicit CBattleArrowEntity(CBattleArrowType* type);
	// Leaves every list it is still queued in.
	~CBattleArrowEntity() override;

	// Appends the entity to the list of its index, making the lists up to that index; a negative index joins none.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t frame) override;
	// Battle arrows are never hit.
	float HitTest(float, float, const SMatrix*, const SVector3&, bool) override { return -1.0f; }

	int GetListIndex() const { return m_ListIndex; }
	void SetListIndex(int index) { m_ListIndex = index; }
	CBattleArrowType* GetArrowType() const { return m_ArrowType; }

	// The queued arrows, by list index.
	static std::vector<ArrowList>& GetLists();
	// Draws the queued arrows list by list through their types, then empties every list.
	static void DrawLists(CGraphics& graphics);

private:
	CBattleArrowType* m_ArrowType;
	int m_ListIndex = 0;
};
