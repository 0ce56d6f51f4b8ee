/*
 * Builds hidden icons from a declared type inside a window and finds such types by name.
 */
#include "dialogs/ElementLookup.h"

#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/Icon.h"
#include "gui/IconType.h"
#include "gui/WindowRoot.h"
#include "gui/WindowType.h"

CIcon* AddIcon(CFixedWindow& window, const CIconType& type, const std::string& name, SPoint position)
{
	// The window must have a manager, as it is used here without a check.
	CGuiManager& manager = *window.GetManager();
	CIcon::SPlacement placement;
	placement.position = SVector3{static_cast<float>(position.x), static_cast<float>(position.y), 0.0f};
	placement.orientation = type.GetOrientation();
	placement.area = window.GetSize();
	placement.scale = type.GetScale();
	auto* icon = new CIcon(manager.GetGraphics(), manager, type.GetSpriteName(), nullptr, placement, &window.GetRoot(), &type);
	icon->SetFrame(type.GetFrame());
	manager.Register(icon);
	window.AddChild(name, icon);
	icon->Hide();
	return icon;
}

const CIconType* FindIconType(const CFixedWindow& window, const std::string& name)
{
	// The window's own child type wins over a manager's type of the same name. A child of another
	// kind fails the cast, and the search goes on to the manager.
	if (const auto* own = dynamic_cast<const CIconType*>(window.GetWindowType().FindChildType(name)))
		return own;
	return dynamic_cast<const CIconType*>(window.GetManager()->FindType(name));
}
