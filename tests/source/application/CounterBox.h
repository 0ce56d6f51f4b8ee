// The box of the counter the map shows for a unit, as the player sees it drawn: the counter whose tooltip names it.
#pragma once

#include "graphics/RenderTypes.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "maprender/MapIcons.h"
#include "military/Unit.h"

#include <string>
#include <vector>

// False when no counter shown in the icons' last frame names the unit.
inline bool FindCounterBox(const CMapIcons* icons, const CUnit& unit, SRect& box)
{
	for (const CMapIcons::SMapIconEntry& entry : icons != nullptr ? icons->GetIcons() : std::vector<CMapIcons::SMapIconEntry>{})
	{
		const CGuiObject* background = entry.counter && entry.icon->IsVisible() ? FindElement(*entry.icon, "unit_panel_bg") : nullptr;
		std::string title;
		std::string description;
		if (background != nullptr && icons->BuildMapIconTooltip(*background, title, description) && title == unit.GetName())
		{
			const SPoint at = entry.icon->GetPosition();
			const SPoint size = entry.icon->GetSize();
			box = SRect{at.x, at.y, at.x + size.x, at.y + size.y};
			return true;
		}
	}
	return false;
}
