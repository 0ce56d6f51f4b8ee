/*
 * Gives the unit panels their common steps between game data and interface elements. References
 * are turned into units and back, so a panel can hold one across frames without holding a pointer.
 * The picture, frame and text setters take the element as the lookup returned it and do nothing
 * when it is missing or of another kind, so callers can pass a lookup result straight in. Names
 * take a path of their own: ConfigureNameBox limits what can be typed, TakeNewName judges the
 * result, and a rename is posted only for a name it returns.
 */
#include "warviews/UnitViewHelpers.h"

#include <algorithm>

#include "core/StringUtils.h"
#include "country/CommandFields.h"
#include "dialogs/ViewContext.h"
#include "graphics/Graphics.h"
#include "gui/DeclaredControls.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/GuiType.h"
#include "gui/Icon.h"
#include "gui/InstantTextBox.h"
#include "gui/TextBox.h"
#include "military/Leader.h"
#include "military/RenameSubUnitCommand.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "military/UnitCommand.h"
#include "panels/ViewHelpers.h"
#include "rules/Brigade.h"
#include "rules/Defines.h"
#include "rules/DirectorySettings.h"
#include "rules/Localise.h"
#include "rules/SubUnitType.h"
#include "script/ValueText.h"

namespace
{
	// Icons showing a leader's portrait, by the leader id they show.
	constexpr const char* PORTRAIT_FOLDER = "/portraits/";
	constexpr const char* BRIGADE_FOLDER = "/brigade/";
	// The byte A7 starts a colour code in texts, as SetPanelText shows, so a name holding it would
	// disturb them. The hex escape ends at @ because that is no hex digit; a digit or a letter
	// from A to F in its place would be read as part of the escape.
	constexpr const char* REFUSED_UNIT_NAME_BYTES = "\"\\\xA7@";
	// Indexed by land type, so the order of the entries is the mapping: type 4 shows frame 3.
	constexpr int TYPE_ICON_FRAMES[7] = {1, 2, 5, 6, 3, 4, 7};
	constexpr int SLOT_TYPES[7] = {SUBUNIT_GUARD, SUBUNIT_INFANTRY, SUBUNIT_CAVALRY, SUBUNIT_ARTILLERY,
		SUBUNIT_LIGHT_INFANTRY, SUBUNIT_MILITIA, SUBUNIT_SERVICE};
}

// Uses the lookup of the unit commands, so a panel and an order resolve a reference in the same
// way.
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

// Without a control or without the fallback sprite type nothing on the icon changes. The name is
// checked before it becomes part of a path, so a name that is not plain leads to the fallback
// sprite and no file is looked up.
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
	// The leading slash is dropped before loading: "/a/b.tga" becomes "a/b.tga".
	SetTexturePicture(icon, path.starts_with("/") ? path.substr(1) : path, fallbackSprite, control->GetManager()->GetGraphics());
}

void SetLeaderPortrait(CGuiObject* icon, const CLeader* leader, bool reactsItself)
{
	auto* control = dynamic_cast<CGuiControl*>(icon);
	if (control == nullptr)
		return;
	if (leader == nullptr)
		leader = CLeader::GetNoLeader();
	// The object id on the control remembers which leader it shows, which saves loading the
	// picture on each refresh. A null id cannot tell a leader already shown from a control not yet
	// set, so it does not count as a match. Returning here also leaves the tag and the visibility
	// as they are.
	if (!leader->GetPair().IsNull() && control->GetObjectId() == leader->GetPair())
		return;
	control->SetObjectId(leader->GetPair());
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

// Multiplies before dividing, so 3 of 4 gives 300 / 4 = 75. The result is not capped: a value
// above the maximum gives a frame above 100.
int GetPercentFrame(CFixedPoint value, CFixedPoint maximum)
{
	if (maximum == CFixedPoint())
		return 0;
	return (value * CFixedPoint(100) / maximum).ToInt();
}

int GetFrontageFrame(CFixedPoint frontage)
{
	const CFixedPoint base = NMilitary::BASE_FRONTAGE;
	// A base of 0 or less gives a share of 0 instead of a division. Half the base gives frame 50,
	// and twice the base is cut to 1 and gives 100.
	const CFixedPoint share = base > CFixedPoint() ? std::min(CFixedPoint(1), frontage / base) : CFixedPoint();
	return (share * CFixedPoint(100)).ToInt();
}

int GetStrengthPercent(const CSubUnit& subUnit)
{
	const int maximum = subUnit.GetMaxStrengthInt();
	// The fraction is dropped after the multiplication by 100: a strength of 333.5 out of 1000
	// gives 33350 / 1000 = 33.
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

// The slot is used as an index without a check, so it must lie between 0 and 6.
int GetSlotType(int slot)
{
	return SLOT_TYPES[slot];
}

std::string GetTypeCountText(int count, bool setIcon)
{
	return (setIcon && count < 1 ? "\xA7R" : "") + IntToString(count);
}

void SetTypeIconAndCount(const CFixedWindow& window, const std::string& slot, int type, int count,
	const std::string& tooltipName, bool setIcon)
{
	CGuiObject* icon = FindElement(window, slot);
	CGuiObject* total = FindElement(window, slot + "_total");
	// Tested before anything is written, so a slot lacking one of its elements is not left half
	// updated. Without setIcon a missing icon does not matter.
	if (total == nullptr || (setIcon && icon == nullptr))
		return;
	if (setIcon)
	{
		icon->SetScope(tooltipName);
		SetIconFrame(icon, type == SUBUNIT_TYPE_UNKNOWN ? 0 : GetTypeIconFrame(type));
	}
	if (type == SUBUNIT_TYPE_UNKNOWN)
	{
		total->Hide();
		return;
	}
	// SetPanelText removes the colour prefix again, so a count of 0 appears as a plain "0".
	SetPanelText(total, GetTypeCountText(count, setIcon));
	// An earlier call with an unknown type may have hidden the count.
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
	// Trimming comes before the comparison, so a name that differs only by spaces at its ends
	// counts as unchanged and the box is reset. An accepted name leaves the box's text as typed.
	const std::string name = StringTrim(box.GetEditor().GetText());
	if (!name.empty() && name != currentName && name.size() <= CUnitCommand::MAX_NAME_LENGTH &&
		NCommandFields::HasOnlyNameBytes(name))
		return name;
	box.GetEditor().SetText(currentName);
	box.RefreshText();
	return std::string();
}

// When the result is false, font and width keep the values the caller gave them.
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

void CommitSubUnitRename(CViewContext& context, const CSubUnit* subUnit, CEditBox* box)
{
	if (subUnit == nullptr || box == nullptr)
		return;
	const std::string name = TakeNewName(*box, subUnit->GetName());
	if (!name.empty())
		context.PostCommand(std::make_unique<CRenameSubUnitCommand>(*subUnit, name));
}

// Without a brigade the sub-unit's own name and type stand in. The colour codes stay in the text,
// which is why it is built here without SetPanelText.
std::string GetSubUnitHeaderText(const CSubUnit& subUnit)
{
	const CBrigade* brigade = subUnit.GetTemplate();
	const std::string name = brigade != nullptr ? brigade->GetLocalisedName() : subUnit.GetName();
	const int type = brigade != nullptr ? brigade->GetType() : subUnit.GetType();
	return "\xA7Y" + name + "\xA7! (" + GetSubUnitTypeText(type) + ")\n" + subUnit.GetTooltip(true);
}

std::string GetExperienceText(const CSubUnit& subUnit)
{
	// The factor includes the base of 1, so a factor of 1.25 is shown as a bonus of 0.25 in
	// percent form.
	return Localise2("EXPERIENCE", "VAL", FixedPointToDisplayString(subUnit.GetExperience(), 0), "BONUS",
		FormatSignedPercentColoured(subUnit.GetExperienceFactor() - CFixedPoint(1), 2, true));
}

void SortSubUnitsByCountry(std::vector<const CSubUnit*>::iterator begin, std::vector<const CSubUnit*>::iterator end)
{
	// The sort is not stable, so sub-units of one country may change places. The comparison reads
	// through both pointers, so the range must hold no null.
	std::sort(begin, end, [](const CSubUnit* a, const CSubUnit* b) {
		return a->GetCountry().GetIndex() < b->GetCountry().GetIndex();
	});
}

std::string GetWindowTypeFile(const CGuiManager& gui, const std::string& type)
{
	const CGuiType* found = gui.FindType(type);
	return found != nullptr ? found->GetSourceFile() : std::string();
}
