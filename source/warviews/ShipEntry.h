// One ship of a naval battle's ship list: its name, class icon and strength, from the "ship_unit" window type. It
// keeps the ship's id and finds the ship again at every refresh and tooltip, so a sunk ship leaves it unchanged.
#pragma once

#include "core/TooltipInfo.h"
#include "gui/WindowHandle.h"
#include "script/ObjectRef.h"

class CGuiObject;
class CSubUnit;

class CShipEntry : public CWindowHandle
{
public:
	CShipEntry(const CSubUnit& ship, CGuiManager& gui, CScene* parent);

	// The strength again, while the ship exists.
	void Refresh();
	// Whether the element is the entry's name or class icon.
	bool OwnsElement(const CGuiObject& element) const;
	// Name, class, target, morale against its country's best and strength; empty once the ship is gone.
	CTooltipInfo GetTooltip() const;

	// The ship now; null once it is gone.
	const CSubUnit* GetShip() const;

private:
	CObjectRef m_Ship;
};
