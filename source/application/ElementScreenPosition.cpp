#include "application/ElementScreenPosition.h"

#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiButton.h"
#include "gui/Icon.h"
#include "gui/InstantTextBox.h"
#include "gui/SimpleButton.h"
#include "gui/TextBox.h"
#include "graphics/RenderObject.h"

#include <cstdint>

namespace
{
template <typename TControl>
bool FindDrawnPosition(const CGuiObject& element, SPoint& position)
{
	const auto* control = dynamic_cast<const TControl*>(&element);
	if (control != nullptr)
		position = control->GetScreenPosition();
	return control != nullptr;
}
}

SPoint GetElementScreenPosition(const CGuiObject& element)
{
	SPoint position = element.GetPosition();
	FindDrawnPosition<CGuiButton>(element, position) || FindDrawnPosition<CIcon>(element, position) ||
		FindDrawnPosition<CTextBox>(element, position) || FindDrawnPosition<CButton>(element, position) ||
		FindDrawnPosition<CCheckBox>(element, position) || FindDrawnPosition<CEditBox>(element, position) ||
		FindDrawnPosition<CInstantTextBox>(element, position) || FindDrawnPosition<CSimpleButton>(element, position);
	return position;
}

bool GetElementScreenMiddle(const CGuiObject& element, SPoint& middle)
{
	SPoint corner = element.GetPosition();
	SPoint size;
	if (const auto* window = dynamic_cast<const CFixedWindow*>(&element))
		size = window->GetSize();
	else if (const auto* edit = dynamic_cast<const CEditBox*>(&element))
	{
		// Its own position is its window's, and its text sprite is as wide as the text: the box is the definition's.
		corner = edit->GetScreenPosition();
		size = edit->GetDefinition().size;
	}
	else if (const auto* box = dynamic_cast<const CTextBox*>(&element))
	{
		// Its own position is its window's; its sprite is drawn where the text is.
		corner = box->GetScreenPosition();
		const std::uint32_t packed = box->GetSize();
		size = SPoint{static_cast<int>(packed & 0xFFFFu), static_cast<int>(packed >> 16)};
	}
	else if (const auto* control = dynamic_cast<const CGuiControl*>(&element))
	{
		// A control's position is its window's; its sprite tells where it is drawn on the screen.
		const CRenderObject* sprite = control->GetSpriteObject();
		if (sprite == nullptr)
			return false;
		float x = 0.0f;
		float y = 0.0f;
		sprite->GetScreenPosition(x, y);
		corner = SPoint{static_cast<int>(x), static_cast<int>(y)};
		const std::uint32_t packed = control->GetSpriteSize();
		size = SPoint{static_cast<int>(packed & 0xFFFFu), static_cast<int>(packed >> 16)};
	}
	middle = SPoint{corner.x + size.x / 2, corner.y + size.y / 2};
	return true;
}
