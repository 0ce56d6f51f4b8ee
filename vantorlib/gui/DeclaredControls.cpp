#include "gui/DeclaredControls.h"

#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/Icon.h"
#include "gui/IconType.h"
#include "gui/TextBox.h"
#include "gui/TextBoxDefinition.h"
#include "gui/WindowRoot.h"
#include "gui/WindowType.h"

CGuiObject* FindDeclaredIcon(const CFixedWindow& window, const std::string& name)
{
	CGuiObject* icon = window.Find(GUI_KIND_ICON, name);
	return icon != nullptr ? icon : window.FindChild(name);
}

CGuiObject* MakeDeclaredIcon(CGuiManager& manager, CFixedWindow& window, const std::string& name, const std::string& sprite)
{
	if (CGuiObject* existing = FindDeclaredIcon(window, name))
		return existing;
	const auto* type = dynamic_cast<const CIconType*>(window.GetWindowType().FindNestedType(name));
	if (type == nullptr)
		return nullptr;
	CIcon::SPlacement placement;
	placement.position = SVector3{static_cast<float>(type->GetPosition2D().x), static_cast<float>(type->GetPosition2D().y), 0.0f};
	placement.orientation = type->GetOrientation();
	placement.area = window.GetSize();
	placement.scale = type->GetScale();
	auto* icon = new CIcon(manager.GetGraphics(), manager, sprite.empty() ? type->GetSpriteName() : sprite, nullptr, placement, &window.GetRoot(), type);
	icon->SetFrame(type->GetFrame());
	manager.Register(icon);
	window.AddChild(name, icon);
	return icon;
}

CTextBox* MakeTextBox(CGuiManager& manager, CFixedWindow& window, const std::string& name, const STextBoxDefinition& definition)
{
	if (CGuiObject* existing = window.FindChild(name))
		return dynamic_cast<CTextBox*>(existing);
	auto* box = new CTextBox(manager.GetGraphics(), manager, definition, &window.GetRoot(), window.GetSize());
	manager.Register(box);
	window.AddChild(name, box);
	return box;
}
