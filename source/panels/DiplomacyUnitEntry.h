// A row of the diplomacy tab's army choice for an expeditionary force: the army's name on a button that makes it
// the chosen army; the army is held by its id, as it may be gone at the next frame.
#pragma once

#include "gui/WindowHandle.h"
#include "script/ObjectRef.h"

class CCountryTag;
class CGuiEventHandler;
class CUnit;
class CViewContext;

class CDiplomacyUnitEntry : public CWindowHandle
{
public:
	// The button's click goes to the handler; the name is yellow when the army holds regiments of a country that is
	// neither its owner nor the target.
	CDiplomacyUnitEntry(CViewContext& context, const CUnit& army, const CCountryTag& target, CGuiEventHandler& click);
	~CDiplomacyUnitEntry() override;

	// Frame 2 for the chosen army, 1 for the others.
	void SetChosen(bool chosen);
	int GetFrame() const;
	// The army now; null when it is gone.
	CUnit* GetUnit() const;
	const CObjectRef& GetReference() const { return m_Unit; }
	// The row's button or name.
	bool HasElement(const CGuiObject& element) const;

private:
	CObjectRef m_Unit;
	CGuiEventHandler& m_Click;
};
