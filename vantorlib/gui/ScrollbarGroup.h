// Scrollbars whose values always add up to one total: moving one takes the difference from the others, or gives
// it to them, in whole steps.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/ShareDistributor.h"
#include "gui/GuiObject.h"
#include "gui/ScrollbarListener.h"

class CGraphics;
class CScrollbar;
struct SScrollbarDefinition;

class CScrollbarGroup : public CGuiObject, private CScrollbarListener
{
public:
	// Makes one scrollbar per definition, registered with the manager; the total is half of every range together,
	// dealt out among them. The priority becomes the layer.
	CScrollbarGroup(CGraphics& graphics, CGuiManager& manager, const std::vector<SScrollbarDefinition>& scrollbars, int priority,
		const CGuiType* type = nullptr);
	// Leaves the scrollbars that still live.
	~CScrollbarGroup() override;

	// By name regardless of letter case; null for a name not in the group.
	CScrollbar* GetScrollbar(const std::string& name) const;
	// 0 for a name not in the group.
	float GetScrollbarValue(const std::string& name) const;
	const CShareDistributor& GetShares() const { return m_Shares; }

	void HandleInput(CInputEvent& event, CMouse* mouse) override;
	void UpdateFrame(CMouse* mouse) override { (void)mouse; }
	void Show() override { SetVisible(true); }
	void Hide() override { SetVisible(false); }

private:
	void OnChanged(CScrollbar* scrollbar) override { (void)scrollbar; }
	void OnValueChanged(CScrollbar* scrollbar, int32_t value) override;
	void OnScrollbarDeleted(CScrollbar* scrollbar) override;
	// Gives every scrollbar its entry's value, deaf to their echoes.
	void ApplyValues();

	std::vector<std::pair<std::string, CScrollbar*>> m_Scrollbars;
	CShareDistributor m_Shares;
	bool m_Applying = false;
};
