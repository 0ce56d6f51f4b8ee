// One row of the triggered-modifier list: the modifier's name and effects, and how many of its conditions hold for
// the player's country, as a count and a bar.
#pragma once

#include "core/TooltipInfo.h"
#include "gui/WindowHandle.h"

class CGuiObject;
class CScriptScope;
class CTriggeredModifier;
class CViewContext;

class CModifierListEntry : public CWindowHandle
{
public:
	// The bar's frames: 1 empty to BAR_FRAMES full.
	static constexpr int BAR_FRAMES = 8;

	explicit CModifierListEntry(CViewContext& context);

	// Shows the definition (its texts only when it is another) and counts its conditions that hold in the scope.
	void Update(CScriptScope& scope, const CTriggeredModifier& definition);
	// The conditions over the count and the bar; the name and effects over anything else of the row.
	void GetTooltip(const CGuiObject& element, CTooltipInfo& info) const;

	const CTriggeredModifier* GetDefinition() const { return m_Definition; }
	// "fulfilled / total" and the percentage the bar shows, whole per cent rounded down (0 with no conditions).
	const std::string& GetStatus() const { return m_Status; }
	int GetProgress() const { return m_Progress; }

private:
	const CTriggeredModifier* m_Definition = nullptr;
	std::string m_Status;
	int m_Progress = 0;
};
