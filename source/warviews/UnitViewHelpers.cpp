#include "warviews/UnitViewHelpers.h"

#include "core/StringUtils.h"
#include "country/CommandFields.h"
#include "graphics/Graphics.h"
#include "gui/DeclaredControls.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/Icon.h"
#include "gui/InstantTextBox.h"
#include "gui/TextBox.h"
#include "military/Leader.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "military/UnitCommand.h"
#include "panels/ViewHelpers.h"
#include "rules/Brigade.h"
#include "rules/DirectorySettings.h"
#include "rules/SubUnitType.h"

namespace
{
	// Icons showing a leader's portrait, by the leader id they show.
	constexpr const char* PORTRAIT_FOLDER = "/portraits/";
	constexpr const char* BRIGADE_FOLDER = "/brigade/";
	constexpr const char* REFUSED_UNIT_NAME_BYTES = "\"\\\xA7@";
	constexpr int TYPE_ICON_FRAMES[7] = {1, 2, 5, 6, 3, 4, 7};
	constexpr int SLOT_TYPES[7] = {SUBUNIT_GUARD, SUBUNIT_INFANTRY, SUBUNIT_CAVALRY, SUBUNIT_ARTILLERY,
		SUBUNIT_LIGHT_INFANTRY, SUBUNIT_MILITIA, SUBUNIT_SERVICE};
}

CUnit* FindUnit(const CObjectRef& reference)
{
	return CUnitCommand::ResolveUnit(reference);
}

CSubUnit* FindSubUnit(const CObjectRef& reference)
{
	return CUnitCommand::ResolveSubUnit(reference);
}

CObjectRef RefToUnit(const CUnit& unit)
{
	return CObjectRef(&unit, unit.GetName());
}

CObjectRef RefToSubUnit(const CSubUnit& subUnit)
{
	return CObjectRef(&subUnit, subUnit.GetName());
}

void SetPictureFromFile(CGuiObject* icon, const std::string& folder, const std::string& name,
	const std::string& fallbackSprite)
{
	auto* control = dynamic_cast<CGuiControl*>(icon);
	if (control == nullptr || control->GetManager()->GetGraphics().GetSpriteType(fallbackSprite) == nullptr)
		return;
	if (!IsPlainPictureName(name))
	{
		control->SetSpriteByName(fallbackSprite);
		return;
	}
	const std::string path = CDirectorySettings::GetCurrent().GetFilePath(CONTENT_GFX, folder + name + ".tga");
	SetTexturePicture(icon, path.starts_with("/") ? path.substr(1) : path, fallbackSprite, control->GetManager()->GetGraphics());
}

void SetLeaderPortrait(CGuiObject* icon, const CLeader* leader, bool reactsItself)
{
	auto* control = dynamic_cast<CGuiControl*>(icon);
	if (control == nullptr)
		return;
	if (leader == nullptr)
		leader = CLeader::GetNoLeader();
	if (control->GetUserData() == leader)
		return;
	control->SetUserData(const_cast<CLeader*>(leader));
	SetPictureFromFile(icon, PORTRAIT_FOLDER, leader->GetPicture(), "GFX_unitpanel_portrait_default");
	control->SetTag(reactsItself ? 1 : 0);
	icon->Show();
}

void SetSubUnitPicture(CGuiObject* icon, const CSubUnit& subUnit)
{
	const CBrigade* brigade = subUnit.GetTemplate();
	SetPictureFromFile(icon, BRIGADE_FOLDER, brigade != nullptr ? brigade->GetPicture() : std::string(),
		GetSubUnitTypeSprite(subUnit.GetType()));
	if (icon != nullptr)
		icon->Show();
}

int GetPercentFrame(CFixedPoint value, CFixedPoint maximum)
{
	if (maximum == CFixedPoint())
		return 0;
	return (value * CFixedPoint(100) / maximum).ToInt();
}

int GetStrengthPercent(const CSubUnit& subUnit)
{
	const int maximum = subUnit.GetMaxStrengthInt();
	return maximum > 0 ? (subUnit.GetStrength() * CFixedPoint(100)).GetWhole() / maximum : 0;
}

void SetIconFrame(CGuiObject* element, int frame)
{
	if (auto* icon = dynamic_cast<CIcon*>(element))
		icon->SetFrame(frame);
}

int GetTypeIconFrame(int type)
{
	return type >= 0 && type < 7 ? TYPE_ICON_FRAMES[type] : 0;
}

void HideShownChild(const CFixedWindow& window, const std::string& name)
{
	CGuiObject* element = FindElement(window, name);
	if (element != nullptr && element->IsVisible())
		element->Hide();
}

int GetSlotType(int slot)
{
	return SLOT_TYPES[slot];
}

void SetTypeIconAndCount(const CFixedWindow& window, const std::string& slot, int type, int count,
	const std::string& tooltipName)
{
	CGuiObject* icon = FindElement(window, slot);
	CGuiObject* total = FindElement(window, slot + "_total");
	if (icon == nullptr || total == nullptr)
		return;
	icon->SetScope(tooltipName);
	if (type == SUBUNIT_TYPE_UNKNOWN)
	{
		SetIconFrame(icon, 0);
		total->Hide();
		return;
	}
	SetIconFrame(icon, GetTypeIconFrame(type));
	SetPanelText(total, (count < 1 ? "\xA7R" : "") + IntToString(count));
	total->Show();
}

void SetPanelText(CGuiObject* element, const std::string& text)
{
	std::string shown;
	for (std::size_t i = 0; i < text.size(); ++i)
	{
		if (text[i] == '\xA7')
			++i;
		else
			shown += text[i];
	}
	SetElementText(element, shown);
}

void ConfigureNameBox(CEditBox& box)
{
	box.GetEditor().SetSingleLine(true);
	box.GetEditor().SetMaxLength(static_cast<int>(CUnitCommand::MAX_NAME_LENGTH));
	for (const char* c = REFUSED_UNIT_NAME_BYTES; *c != '\0'; ++c)
		box.AddRejectedChar(*c);
}

std::string TakeNewName(CEditBox& box, const std::string& currentName)
{
	const std::string name = StringTrim(box.GetEditor().GetText());
	if (!name.empty() && name != currentName && name.size() <= CUnitCommand::MAX_NAME_LENGTH &&
		NCommandFields::HasOnlyNameBytes(name))
		return name;
	box.GetEditor().SetText(currentName);
	box.RefreshText();
	return std::string();
}

bool GetTextBoxMetrics(const CGuiObject* element, std::string& font, int& width)
{
	if (const auto* text = dynamic_cast<const CInstantTextBox*>(element))
	{
		font = text->GetFontName();
		width = text->GetMaxWidth();
		return true;
	}
	if (const auto* text = dynamic_cast<const CTextBox*>(element))
	{
		font = text->GetFontName();
		width = text->GetMaxWidth();
		return true;
	}
	return false;
}
