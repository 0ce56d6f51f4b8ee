/*
 * Free functions without shared state that views call to change elements and build tooltips. Those
 * that take an element pointer accept null, and a dynamic_cast of null gives null, so a missing
 * element is handled like one of the wrong kind.
 */
#include "panels/ViewHelpers.h"

#include "core/StringUtils.h"
#include "graphics/Graphics.h"
#include "graphics/SpriteType.h"
#include "graphics/TextureSprite.h"
#include "gui/CheckBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiType.h"
#include "gui/Icon.h"
#include "gui/IconType.h"
#include "core/TextAttributes.h"
#include "script/TextEntry.h"
#include "script/TextObject.h"
#include "rules/Localise.h"

void SetButtonEnabled(CGuiObject* button, bool enabled)
{
	auto* control = dynamic_cast<CGuiControl*>(button);
	// The two flags are opposites, so differing values mean nothing has to change: enabled true
	// with IsDisabled false returns here.
	if (control == nullptr || control->IsDisabled() != enabled)
		return;
	if (enabled)
		control->Enable();
	else
		control->Disable();
}

void SetCheckedQuietly(CCheckBox* box, bool checked)
{
	if (box == nullptr || box->IsChecked() == checked)
		return;
	if (checked)
		box->CheckQuiet();
	else
		box->UncheckQuiet();
}

void ShowOrHideElement(CGuiObject* element, bool shown)
{
	if (element == nullptr)
		return;
	if (shown)
		element->Show();
	else
		element->Hide();
}

void ShowChild(const CFixedWindow& window, const std::string& name, bool shown)
{
	ShowOrHideElement(FindElement(window, name), shown);
}

void ShowOrHoldHidden(CGuiObject* element, bool shown)
{
	auto* control = dynamic_cast<CGuiControl*>(element);
	if (control == nullptr)
		return;
	if (!shown)
	{
		control->HideAndHold();
		return;
	}
	// The hold set by HideAndHold is lifted first, so the control can show again with its window.
	control->ReleaseHold();
	control->Show();
}

void SetElementPicture(CGuiObject* element, const std::string& spriteName)
{
	if (auto* control = dynamic_cast<CGuiControl*>(element))
		control->SetSpriteByName(spriteName);
}

std::vector<CIcon*> LayoutModifierIcons(CFixedWindow& window, const std::string& iconType, const std::string& prefix,
	int count, SPoint start, int step)
{
	std::vector<CIcon*> icons;
	const CIconType* type = FindIconType(window, iconType);
	for (int i = 0; type != nullptr && i < count; ++i)
	{
		// With start x 10, step 30 and count 3, the icons stand at x 10, 40 and 70 on the same y
		// and end in 0, 1 and 2. A count of zero or less gives an empty list.
		CIcon* icon = AddIcon(window, *type, prefix + IntToString(i), SPoint{start.x + i * step, start.y});
		icon->Show();
		icons.push_back(icon);
	}
	return icons;
}

namespace
{
	std::string RenderOwnTooltip(const CTextEntry* entry)
	{
		return entry != nullptr ? CTextObject::FinishText(entry->Render({}, GetLocaliseSelector())) : std::string();
	}
}

CTooltipInfo WithOwnTooltip(CTooltipInfo info, const CGuiObject& element)
{
	const CGuiType* type = element.GetType();
	// One filled text is enough to keep the record as it is, so the caller's text is not mixed
	// with the type's own.
	if (!info.text.empty() || !info.description.empty() || type == nullptr)
		return info;
	info.text = RenderOwnTooltip(type->GetTooltip());
	info.description = RenderOwnTooltip(type->GetDelayedTooltip());
	return info;
}

CTooltipInfo Trimmed(CTooltipInfo info)
{
	info.text = StringTrim(info.text);
	info.description = StringTrim(info.description);
	return info;
}

bool IsPlainPictureName(const std::string& name)
{
	// The test for ".." is strict: "a..b" is refused although it has no separator.
	return !name.empty() && name.find("..") == std::string::npos && name.find_first_of("/\\:") == std::string::npos;
}

bool SetTexturePicture(CGuiObject* element, const std::string& file, const std::string& spriteType, CGraphics& graphics)
{
	auto* control = dynamic_cast<CGuiControl*>(element);
	auto* type = dynamic_cast<CSpriteType*>(graphics.GetSpriteType(spriteType));
	if (control == nullptr || type == nullptr)
		return false;
	// The width fills the low 16 bits and the height the bits above: 1920 by 1080 gives 1080 *
	// 65536 + 1920 = 70780800. The mask keeps a large width out of the height.
	const auto screen = static_cast<uint32_t>(graphics.GetScreenWidth() & 0xFFFF) | static_cast<uint32_t>(graphics.GetScreenHeight()) << 16;
	// Visibility is read before the sprite changes, so only a control that was visible is shown
	// again.
	const bool shown = control->IsVisible();
	control->SetSpriteObject(new CTextureSprite(screen, file, *type, graphics));
	if (shown)
		control->Show();
	return true;
}
