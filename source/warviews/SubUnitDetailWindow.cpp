/*
 * Fills a window with the figures of one sub-unit and steps through its unit. ShowSubUnit stores a
 * reference to the sub-unit and writes each text into an element of a fixed name; GetTooltip goes
 * the other way, from an element's name to the figure behind it. Both use the same static methods,
 * so a text and its tooltip agree. m_SubUnit is resolved anew at each use and the result tested
 * for null. BindControls must have built m_Window before anything can be filled in.
 */
#include "warviews/SubUnitDetailWindow.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/StringUtils.h"
#include "country/Country.h"
#include "dialogs/ViewContext.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/GuiType.h"
#include "gui/ListBox.h"
#include "gui/WindowHandle.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/Brigade.h"
#include "rules/DateTexts.h"
#include "rules/Localise.h"
#include "rules/SubUnitDefinition.h"
#include "rules/SubUnitType.h"
#include "script/ValueText.h"
#include "warviews/UnitViewHelpers.h"

namespace
{
	// A letter's position here is the phase number: it ends the element names, indexes
	// DETAIL_PHASE_KEYS and picks the definition's value, so letters and keys must keep the same
	// order.
	constexpr const char* PHASE_LETTERS = "bcp";
	constexpr const char* DETAIL_PHASE_KEYS[] = {"PHASE_BOMBARD", "PHASE_COMBAT", "PHASE_PURSUE"};
	constexpr int LAND_MORALE_KEY = 9;
	constexpr int NAVAL_MORALE_KEY = 10;

	CFixedPoint ModifierOf(const CSubUnit& subUnit, int key)
	{
		return key == NO_MODIFIER_KEY ? CFixedPoint() : CSubUnit::GetCountryModifier(subUnit.GetCountry(), key);
	}

	// Empty when the country does not resolve or the type has no key, so callers can append the
	// result without testing it.
	std::string BreakdownOf(const CSubUnit& subUnit, int key)
	{
		const CCountry* country = subUnit.GetCountry().GetCountry();
		if (country == nullptr || key == NO_MODIFIER_KEY)
			return std::string();
		return country->GetModifier().GetKeyBreakdownText(key, CFixedPoint(1), 1, 0, true);
	}

	std::string OneDecimal(CFixedPoint value)
	{
		return FixedPointToDisplayString(value, 1);
	}

	// References that do not resolve are dropped and the rest keep their order, so the result can
	// be shorter than GetCapturedFlags().
	std::vector<const CSubUnit*> ResolvedFlags(const CSubUnit& subUnit)
	{
		std::vector<const CSubUnit*> flags;
		for (const CObjectRef& reference : subUnit.GetCapturedFlags())
			if (const CSubUnit* enemy = FindSubUnit(reference))
				flags.push_back(enemy);
		return flags;
	}
}

CSubUnitDetailWindow::CSubUnitDetailWindow(CViewContext& context)
	: CFileReloadListener(GetWindowTypeFile(context.GetGui(), "subunit_detail"))
	, m_Context(context)
	, m_CloseCallback(this, &CSubUnitDetailWindow::Hide)
	, m_StepCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CSubUnitDetailWindow::OnNextPrev)
{
	BindControls();
}

// The body runs before the members are destroyed, so the window is released while the callbacks
// its buttons were given still exist.
CSubUnitDetailWindow::~CSubUnitDetailWindow()
{
	if (m_Window != nullptr)
		m_Window->Release();
}

// Overwrites m_Window without releasing the old window, which the caller must do first. A button
// missing from the layout is simply left unconnected.
void CSubUnitDetailWindow::BindControls()
{
	m_Window = m_Context.GetGui().CreateWindow("subunit_detail", m_Context.GetGuiParent());
	if (m_Window == nullptr)
		return;
	m_Window->Hide();
	m_Window->SetScope("subunit_detail");
	if (auto* close = dynamic_cast<CGuiControl*>(FindElement(*m_Window, "close")))
		close->Connect(&m_CloseCallback);
	for (const char* name : {"next", "prev"})
		if (auto* step = dynamic_cast<CGuiControl*>(FindElement(*m_Window, name)))
			step->Connect(&m_StepCallback);
}

bool CSubUnitDetailWindow::OnReload()
{
	// Read before the release, since BindControls leaves the new window hidden. ShowSubUnit below
	// only fills it in, so a hidden window stays hidden through a reload.
	const bool shown = IsVisible();
	if (m_Window != nullptr)
		m_Window->Release();
	BindControls();
	if (const CSubUnit* subUnit = GetSubUnit())
		ShowSubUnit(*subUnit);
	if (shown)
		Show();
	return m_Window != nullptr;
}

void CSubUnitDetailWindow::Show()
{
	if (m_Window != nullptr)
	{
		m_Window->Show();
		m_Window->BringToFront();
	}
}

void CSubUnitDetailWindow::Hide()
{
	if (IsVisible())
		m_Window->Hide();
}

bool CSubUnitDetailWindow::IsVisible() const
{
	return m_Window != nullptr && m_Window->IsVisible();
}

CSubUnit* CSubUnitDetailWindow::GetSubUnit() const
{
	return FindSubUnit(m_SubUnit);
}

// A land sub-unit's combat values count per 1000 of strength, so a strength of 500 gives 0.5,
// while a ship's strength is used as it is. Dividing the raw integer drops the remainder.
CFixedPoint CSubUnitDetailWindow::GetStrengthFactor(const CSubUnit& subUnit)
{
	if (subUnit.IsNaval())
		return subUnit.GetStrength();
	return CFixedPoint::FromRaw(subUnit.GetStrength().GetRaw() / 1000);
}

// The three factors multiply: an attack of 4, a modifier of 0.1 and a strength factor of 0.5 give
// 4 * 1.1 * 0.5 = 2.2. Experience counts in GetDefense but not here.
CFixedPoint CSubUnitDetailWindow::GetAttack(const CSubUnit& subUnit, int phase)
{
	const CFixedPoint modifier = ModifierOf(subUnit, GetAttackModifierKey(subUnit.GetType()));
	return subUnit.GetDefinition().GetAttack(phase) * (CFixedPoint(1) + modifier) * GetStrengthFactor(subUnit);
}

// Experience multiplies on top of the modifier: a defense of 4 gives 4 * 1.1 * 1.2 * 0.5 = 2.64.
CFixedPoint CSubUnitDetailWindow::GetDefense(const CSubUnit& subUnit, int phase)
{
	const CFixedPoint modifier = ModifierOf(subUnit, GetDefenseModifierKey(subUnit.GetType()));
	return subUnit.GetDefinition().GetDefense(phase) * (CFixedPoint(1) + modifier) * subUnit.GetExperienceFactor() *
		GetStrengthFactor(subUnit);
}

int CSubUnitDetailWindow::GetInitiative(const CSubUnit& subUnit, int phase)
{
	// Initiative gains whole points, not a percentage. The division cuts towards zero, so raw 1900
	// gives 1 and raw -1900 gives -1. The floor below turns a base of 2 with a bonus of -3 into 0.
	const int bonus = ModifierOf(subUnit, GetInitiativeModifierKey(subUnit.GetType())).GetRaw() / 1000;
	return std::max(0, subUnit.GetDefinition().GetInitiative(phase) + bonus);
}

CFixedPoint CSubUnitDetailWindow::GetSpeed(const CSubUnit& subUnit)
{
	return subUnit.GetDefinition().GetSpeed() * (CFixedPoint(1) + ModifierOf(subUnit, GetSpeedModifierKey(subUnit.GetType())));
}

int CSubUnitDetailWindow::GetElementPhase(const std::string& name, const std::string& prefix)
{
	if (name.size() <= prefix.size())
		return 0;
	// strchr also finds the terminating zero, which would give phase 3, past the last one; hence
	// the second test. In "defense_c" the prefix takes 8 characters, name[8] is 'c' and the result
	// is 1.
	const char* letter = std::strchr(PHASE_LETTERS, name[prefix.size()]);
	return letter != nullptr && *letter != '\0' ? static_cast<int>(letter - PHASE_LETTERS) : 0;
}

void CSubUnitDetailWindow::ShowSubUnit(const CSubUnit& subUnit)
{
	// Stored before the window test, so a sub-unit chosen while there is no window is filled in
	// once a reload creates one.
	m_SubUnit = RefToSubUnit(subUnit);
	if (m_Window == nullptr)
		return;
	const CBrigade* brigade = subUnit.GetTemplate();
	const int count = subUnit.GetMaxStrengthInt();
	auto set = [this](const std::string& name, const std::string& text) { SetElementText(FindElement(*m_Window, name), text); };
	set("name", subUnit.GetName());
	set("category", brigade != nullptr ? brigade->GetLocalisedName() : std::string());
	set("strength_val", IntToString(subUnit.GetStrengthInt()) + "/" + IntToString(count));
	set("morale_val", OneDecimal(subUnit.GetMorale()) + "/" + FixedPointToShortString(subUnit.GetMaxMorale()));
	for (int phase = 0; phase < 3; ++phase)
	{
		const std::string letter(1, PHASE_LETTERS[phase]);
		set("attack_" + letter, OneDecimal(GetAttack(subUnit, phase)));
		set("defense_" + letter, OneDecimal(GetDefense(subUnit, phase)));
		set("initiative_" + letter, IntToString(GetInitiative(subUnit, phase)));
	}
	set("morale_def_val", OneDecimal(subUnit.GetDefinition().GetMorale() * GetStrengthFactor(subUnit)));
	set("frontage_val", OneDecimal(subUnit.GetFrontage()));
	set("speed_val", OneDecimal(GetSpeed(subUnit)));
	set("experience_val", FixedPointToDisplayString(subUnit.GetExperience(), 0));
	set("flags_val", IntToString(static_cast<int>(subUnit.GetCapturedFlags().size())));
	set("flags", Localise(subUnit.IsNaval() ? "SUB_SUNK" : "SUB_FLAGS"));
	FillFlagList(subUnit);
	SetSubUnitPicture(FindElement(*m_Window, "brigade_pictures"), subUnit);
}

void CSubUnitDetailWindow::FillFlagList(const CSubUnit& subUnit)
{
	auto* list = dynamic_cast<CListBox*>(m_Window->Find(GUI_KIND_LISTBOX, "flag_list"));
	if (list == nullptr)
		return;
	// Without this, stepping to another sub-unit would add its rows below the previous ones.
	list->DeleteAllItems();
	for (const CSubUnit* enemy : ResolvedFlags(subUnit))
	{
		// The unique_ptr destroys a row that turns out to have no window; release() gives up a
		// finished row to the list.
		auto entry = std::make_unique<CWindowHandle>(m_Context.GetGui(), m_Context.GetGuiParent(), "captured_flag");
		const CFixedWindow* window = entry->GetWindow();
		if (window == nullptr)
			continue;
		SetPanelText(FindElement(*window, "text"), "\xA7Y" + enemy->GetName());
		SetElementText(FindElement(*window, "date"), DateToShortText(enemy->GetDeathDate()));
		SetSubUnitPicture(FindElement(*window, "brigade_pictures"), *enemy);
		CViewContext::SetFlagElement(FindElement(*window, "flag"), enemy->GetCountry().GetIndex());
		entry->SetScope("subunit_detail");
		list->AddItem(entry.release(), false);
	}
	list->Refresh();
}

// Finds the shown sub-unit by pointer in its unit's list. Nothing changes when it no longer
// resolves, has no unit or is not in that list.
void CSubUnitDetailWindow::OnNextPrev(CGuiObject* button)
{
	const CSubUnit* shown = GetSubUnit();
	const CUnit* unit = shown != nullptr ? shown->GetUnit() : nullptr;
	if (unit == nullptr || button == nullptr)
		return;
	const std::vector<CSubUnit*>& subUnits = unit->GetSubUnits();
	const auto found = std::find(subUnits.begin(), subUnits.end(), shown);
	if (found == subUnits.end())
		return;
	const auto n = static_cast<std::ptrdiff_t>(subUnits.size());
	const std::ptrdiff_t i = found - subUnits.begin();
	const bool previous = button->GetTypeName() == "prev";
	// Adding n keeps the remainder from going negative: with n = 3, going back from 0 gives (0 + 3
	// - 1) % 3 = 2, and going on from 2 gives 0. A lone sub-unit leads back to itself. The test
	// for end() above rules out n = 0.
	ShowSubUnit(*subUnits[static_cast<std::size_t>(previous ? (i + n - 1) % n : (i + 1) % n)]);
}

// Answers by element name. A name not listed goes to GetFlagEntryTooltip, which looks at where the
// element sits instead; the info stays empty if no flag row holds it.
CTooltipInfo CSubUnitDetailWindow::GetTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	const CSubUnit* subUnit = GetSubUnit();
	if (subUnit == nullptr)
		return info;
	const std::string name = element.GetTypeName();
	const bool naval = subUnit->IsNaval();
	if (name == "strength_val")
		info.text = Localise2Text(naval ? "SUB_NAVY_STRENGTH_TIP" : "SUB_ARMY_STRENGTH_TIP", "COUNT", subUnit->GetStrengthInt(),
			"MAX", subUnit->GetMaxStrengthInt());
	else if (name == "morale_val")
	{
		info.text = Localise2("SUB_MORALE_TIP", "MORALE", OneDecimal(subUnit->GetMorale()), "MAX",
			OneDecimal(subUnit->GetMaxMorale()));
		info.description = Localise("SUB_MAX_MORALE_TIP") + BreakdownOf(*subUnit, naval ? NAVAL_MORALE_KEY : LAND_MORALE_KEY);
	}
	else if (name.starts_with("attack_") || name.starts_with("defense_") || name.starts_with("initiative_"))
		return GetPhaseTooltip(*subUnit, name);
	else if (name == "morale_def_val")
		info.text = Localise1("SUB_DETAIL_MORALE_DEFENSE", "MORALE",
			OneDecimal(subUnit->GetDefinition().GetMorale() * GetStrengthFactor(*subUnit)));
	else if (name == "frontage_val")
		info.text = Localise1("SUB_DETAIL_FRONTAGE", "FRONTAGE", OneDecimal(subUnit->GetFrontage()));
	else if (name == "speed_val")
	{
		const int key = GetSpeedModifierKey(subUnit->GetType());
		info.text = Localise1("SUB_DETAIL_SPEED", "SPEED", OneDecimal(GetSpeed(*subUnit)));
		info.description = Localise2("SUB_DETAIL_MOD", "BASE", OneDecimal(subUnit->GetDefinition().GetSpeed()), "MOD",
			FormatSignedPercentColoured(ModifierOf(*subUnit, key), 1, true)) + "\n" + BreakdownOf(*subUnit, key);
	}
	else if (name == "experience_val")
		info.text = GetExperienceText(*subUnit);
	else if (name == "flags_val" || name == "flags")
		return GetFlagsTooltip(*subUnit);
	else
		return GetFlagEntryTooltip(*subUnit, element);
	return info;
}

CTooltipInfo CSubUnitDetailWindow::GetPhaseTooltip(const CSubUnit& subUnit, const std::string& name) const
{
	CTooltipInfo info;
	const CSubUnitDefinition& definition = subUnit.GetDefinition();
	const int type = subUnit.GetType();
	if (name.starts_with("attack_"))
	{
		const int phase = GetElementPhase(name, "attack_");
		const int key = GetAttackModifierKey(type);
		info.text = Localise2("PHASE_ATTACK", "VAL", OneDecimal(GetAttack(subUnit, phase)), "PHASE", Localise(DETAIL_PHASE_KEYS[phase]));
		// BASE already includes the strength factor, so BASE * (1 + MOD) gives VAL.
		info.description = Localise2("SUB_DETAIL_MOD", "BASE", FixedPointToShortString(definition.GetAttack(phase) *
			GetStrengthFactor(subUnit)), "MOD", FormatSignedPercentColoured(ModifierOf(subUnit, key), 1, true)) + "\n" +
			BreakdownOf(subUnit, key);
	}
	else if (name.starts_with("defense_"))
	{
		const int phase = GetElementPhase(name, "defense_");
		const int key = GetDefenseModifierKey(type);
		const CFixedPoint experience = subUnit.GetExperienceFactor();
		// One percentage that takes BASE to VAL: a modifier of 0.1 and an experience factor of 1.2
		// give 1.1 * 1.2 - 1 = 0.32, not 0.3.
		const CFixedPoint total = (CFixedPoint(1) + ModifierOf(subUnit, key)) * experience - CFixedPoint(1);
		info.text = Localise2("PHASE_DEFENSE", "VAL", OneDecimal(GetDefense(subUnit, phase)), "PHASE", Localise(DETAIL_PHASE_KEYS[phase]));
		info.description = Localise2("SUB_DETAIL_MOD", "BASE", FixedPointToShortString(definition.GetDefense(phase) *
			GetStrengthFactor(subUnit)), "MOD", FormatSignedPercentColoured(total, 1, true)) + "\n" +
			Localise1("SUB_DETAIL_EXP_IMPACT", "EXP", FormatSignedPercentColoured(experience - CFixedPoint(1), 1, true)) +
			"\n" + BreakdownOf(subUnit, key);
	}
	else
	{
		const int phase = GetElementPhase(name, "initiative_");
		const int key = GetInitiativeModifierKey(type);
		// Must round as GetInitiative does. The bonus is shown before the floor at 0, so BASE 2
		// and MOD -3 can stand beside a value of 0.
		const int bonus = ModifierOf(subUnit, key).GetRaw() / 1000;
		const std::string mod = bonus == 0 ? "\xA7Y" "0\xA7!" : (bonus > 0 ? "\xA7G" : "\xA7R") + IntToString(bonus) + "\xA7!";
		info.text = Localise2("PHASE_INITIATIVE", "VAL", IntToString(GetInitiative(subUnit, phase)), "PHASE",
			Localise(DETAIL_PHASE_KEYS[phase]));
		info.description = Localise2("SUB_DETAIL_MOD", "BASE", IntToString(definition.GetInitiative(phase)), "MOD", mod) +
			"\n" + BreakdownOf(subUnit, key);
	}
	return info;
}

CTooltipInfo CSubUnitDetailWindow::GetFlagsTooltip(const CSubUnit& subUnit)
{
	CTooltipInfo info;
	const bool naval = subUnit.IsNaval();
	if (subUnit.GetCapturedFlags().empty())
	{
		info.text = Localise(naval ? "NO_SUNK_SHIPS" : "NO_CAPTURED_FLAGS");
		return info;
	}
	info.text = Localise1Text(naval ? "SUNK_SHIPS" : "CAPTURED_FLAGS", "COUNT",
		static_cast<int>(subUnit.GetCapturedFlags().size()));
	std::vector<const CSubUnit*> flags = ResolvedFlags(subUnit);
	// The loop starts a group whenever the country index changes, so equal ones must be adjacent:
	// 3, 3, 7 gives two headings, while 3, 7, 3 would give three.
	SortSubUnitsByCountry(flags.begin(), flags.end());
	int country = -1;
	for (const CSubUnit* enemy : flags)
	{
		if (enemy->GetCountry().GetIndex() != country)
		{
			country = enemy->GetCountry().GetIndex();
			info.description += "\n@" + std::string(enemy->GetCountry().GetLetters()) + "\n";
		}
		info.description += enemy->GetName() + "\n";
	}
	return info;
}

// Rows are built from one window type and share their element names, so containment, not the name,
// tells which row holds the element.
CTooltipInfo CSubUnitDetailWindow::GetFlagEntryTooltip(const CSubUnit& subUnit, const CGuiObject& element) const
{
	CTooltipInfo info;
	const auto* list = m_Window != nullptr ? dynamic_cast<const CListBox*>(m_Window->Find(GUI_KIND_LISTBOX, "flag_list")) : nullptr;
	if (list == nullptr)
		return info;
	const std::vector<CWindowHandle*>& rows = list->GetRows();
	for (std::size_t k = 0; k < rows.size() && k < subUnit.GetCapturedFlags().size(); ++k)
	{
		if (!rows[k]->Contains(&element))
			continue;
		const CSubUnit* enemy = FindSubUnit(subUnit.GetCapturedFlags()[k]);
		if (enemy == nullptr)
			return info;
		info.text = Localise3(subUnit.IsNaval() ? "FLAG_TOOLTIP_SHIP" : "FLAG_TOOLTIP", "NAME", enemy->GetName(), "COUNTRY_ADJ",
			enemy->GetCountry().GetAdjective(), "DATE", DateToShortText(enemy->GetDeathDate()));
		return info;
	}
	return info;
}
