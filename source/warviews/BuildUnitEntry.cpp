/*
 * Presents one brigade template for a province as a row of figures, and posts the order to raise
 * it when the banner or the picture is clicked. The constructor has ComputeValues derive the
 * figures from the province owner's modifiers before FillStats writes them into the window.
 * GetSortValue hands out the same stored figures as plain integers. GetTooltip chooses its texts
 * by the type name of the element, with a short text and a longer one that breaks the figure down.
 */
#include "warviews/BuildUnitEntry.h"

#include "core/StringUtils.h"
#include "country/BuildUnitCommand.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "dialogs/ViewContext.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "map/Province.h"
#include "panels/BrigadeTexts.h"
#include "panels/ViewHelpers.h"
#include "rules/Brigade.h"
#include "rules/Localise.h"
#include "rules/SubUnitDefinition.h"
#include "rules/SubUnitType.h"
#include "script/ValueText.h"

#include <memory>

namespace
{
	// The phase number indexes these keys as well as the attack, defence and initiative of a
	// definition, so the order of the keys must match the definition's phases.
	constexpr int PHASES = 3;
	constexpr const char* PHASE_KEYS[PHASES] = {"RUW_PHASE_BOMBARD", "RUW_PHASE_COMBAT", "RUW_PHASE_PURSUE"};
	enum EPhaseStatistic
	{
		STAT_ATTACK,
		STAT_DEFENSE,
		STAT_INITIATIVE
	};

	CFixedPoint ModifierValue(const CCountry& country, int key)
	{
		// A negative key means that there is no such modifier; the 0 returned leaves a factor of
		// exactly 1.
		return key < 0 ? CFixedPoint() : country.GetModifier().GetValue(key);
	}

	CFixedPoint PhaseValue(const CSubUnitDefinition& definition, int statistic, int phase)
	{
		// Anything but attack yields defence, so initiative must not be asked for here; it has
		// PhaseInitiative.
		return statistic == STAT_ATTACK ? definition.GetAttack(phase) : definition.GetDefense(phase);
	}

	int PhaseInitiative(const CSubUnitDefinition& definition, int phase, CFixedPoint modifier)
	{
		// The modifier is added in whole points, not as a percentage, and the result never falls
		// below 0: an initiative of 2 with a modifier of -3 gives 0.
		const int value = definition.GetInitiative(phase) + modifier.GetWhole();
		return value < 1 ? 0 : value;
	}

	int PhaseModifierKey(int statistic, int type)
	{
		switch (statistic)
		{
		case STAT_ATTACK:
			return GetAttackModifierKey(type);
		case STAT_DEFENSE:
			return GetDefenseModifierKey(type);
		default:
			return GetInitiativeModifierKey(type);
		}
	}

	const CCountry* TemplateCountry(const CBrigade& brigade)
	{
		// This is the country the template belongs to, looked up by its tag, and it may be null.
		// It is kept apart from the owner of the province.
		return CountryDatabase::GetInstance()->FindValidTag(brigade.GetCountry()).GetCountry();
	}
}

CBuildUnitEntry::CBuildUnitEntry(CViewContext& context, const CBrigade& brigade, const CProvince& province)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), "unit")
	, m_Context(context)
	, m_Brigade(brigade)
	, m_Province(province)
	, m_RecruitCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CBuildUnitEntry::OnRecruit)
{
	// A province without an owner has no modifiers to apply, so the computation is skipped, while
	// the row still gets its name, picture and callbacks.
	if (const CCountry* owner = province.GetOwner().GetCountry())
		ComputeValues(*owner);
	m_TypeName = GetSubUnitTypeText(brigade.GetType());
	FillStats();
}

CBuildUnitEntry::~CBuildUnitEntry()
{
	// Both elements were connected to the callback member, which is destroyed before the base
	// class that handles the window, so both must drop it here.
	for (const char* name : {"build_unit_banner", "icon_type"})
		if (auto* control = GetWindow() != nullptr ? dynamic_cast<CGuiControl*>(FindElement(*GetWindow(), name)) : nullptr)
			control->Disconnect(&m_RecruitCallback);
}

int CBuildUnitEntry::GetSubUnitCount() const
{
	// A land template's size counts men, a thousand to a regiment: 3000 gives 3, and 1500 gives 1
	// because the division drops the rest. For ships the size is already the number of ships.
	return m_Brigade.IsLand() ? m_Size / 1000 : m_Size;
}

CFixedPoint CBuildUnitEntry::GetFactor(const CCountry& country, int key) const
{
	// Modifiers are shares added to 1, so 0.25 gives a factor of 1.25 and -0.1 one of 0.9.
	return CFixedPoint(1) + ModifierValue(country, key);
}

void CBuildUnitEntry::ComputeValues(const CCountry& owner)
{
	const CSubUnitDefinition& definition = m_Brigade.GetDefinition();
	const int type = m_Brigade.GetType();
	// The size must be set before GetSubUnitCount is called on the next line, as that reads
	// m_Size.
	m_Size = m_Brigade.GetCount();
	const CFixedPoint count(GetSubUnitCount());
	// The final true asks for the modified cost; GetStatText passes false to get the base cost for
	// comparison.
	m_Cost = owner.GetBrigadeCost(m_Brigade, &m_Province, true);
	m_ManpowerCost = owner.GetBrigadeManpowerCost(m_Brigade);
	m_BuildTime = owner.GetBrigadeBuildTime(m_Brigade, &m_Province, true);
	// Speed and evasion belong to the kind of unit and are not multiplied by the count, unlike
	// attack, defence, morale, frontage and supply.
	m_Speed = definition.GetSpeed() * GetFactor(owner, GetSpeedModifierKey(type));
	CFixedPoint attack;
	CFixedPoint defense;
	m_Initiative = 0;
	const CFixedPoint initiativeModifier = ModifierValue(owner, GetInitiativeModifierKey(type));
	for (int phase = 0; phase < PHASES; ++phase)
	{
		attack += definition.GetAttack(phase);
		defense += definition.GetDefense(phase);
		// The floor of 0 applies to each phase before the sum: initiatives of 1, 0 and 2 with a
		// modifier of -1 give 0 + 0 + 1 = 1, not 3 - 3 = 0.
		m_Initiative += PhaseInitiative(definition, phase, initiativeModifier);
	}
	// Phase attacks of 2, 3 and 1 add up to 6; with a factor of 1.5 and three regiments the figure
	// is 6 * 1.5 * 3 = 27.
	m_Attack = attack * GetFactor(owner, GetAttackModifierKey(type)) * count;
	m_Defense = defense * GetFactor(owner, GetDefenseModifierKey(type)) * count;
	m_Morale = definition.GetMorale() * count;
	m_Frontage = definition.GetFrontage() * count;
	m_Evasion = definition.GetEvasion();
	m_SupplyCost = definition.GetSupply() * count;
}

void CBuildUnitEntry::FillStats()
{
	CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	// The element names are shared with GetStatText and GetStatDelayedText, which choose a tooltip
	// by them, so a renamed or moved figure must change there too. The numbering has no
	// unit_stat9.
	const std::pair<const char*, std::string> texts[] = {
		{"unit_stat1", FormatAbbreviatedNumber(m_Size, 2)},
		{"unit_stat2", FormatFixedPointAbbreviated(m_Cost, 1)},
		{"unit_stat3", FixedPointToShortString(m_ManpowerCost)},
		{"unit_stat4", FormatAbbreviatedNumber(m_BuildTime, 0)},
		{"unit_stat5", FormatFixedPointAbbreviated(m_Speed, 2)},
		{"unit_stat6", FormatFixedPointAbbreviated(m_Attack, 2)},
		{"unit_stat7", FormatFixedPointAbbreviated(m_Defense, 2)},
		{"unit_stat8", FormatAbbreviatedNumber(m_Initiative, 2)},
		{"unit_stat10", FormatFixedPointAbbreviated(m_Morale, 2)},
		{"unit_stat11", FormatFixedPointAbbreviated(m_Frontage, 2)},
		{"unit_stat12", FormatFixedPointAbbreviated(m_Evasion, 2)},
		{"unit_stat13", FormatFixedPointAbbreviated(m_SupplyCost, 2)},
	};
	for (const auto& [name, text] : texts)
		SetElementText(FindElement(*window, name), text);
	SetElementText(FindElement(*window, "unit_name"), m_Brigade.GetLocalisedName());
	if (auto* banner = dynamic_cast<CGuiControl*>(FindElement(*window, "build_unit_banner")))
	{
		// The banner and the picture share one callback, so a click on either raises the brigade.
		banner->Connect(&m_RecruitCallback);
		banner->SetScope("province_view");
	}
	CGuiObject* icon = FindElement(*window, "icon_type");
	SetBrigadePicture(icon, m_Brigade, m_Context.GetGui().GetGraphics());
	if (auto* control = dynamic_cast<CGuiControl*>(icon))
		control->Connect(&m_RecruitCallback);
}

CGuiObject* CBuildUnitEntry::GetBanner() const
{
	return GetWindow() != nullptr ? FindElement(*GetWindow(), "build_unit_banner") : nullptr;
}

int CBuildUnitEntry::GetSortValue(int key) const
{
	// Up to initiative the key is one more than the number in the element's name, so unit_stat1
	// sorts by 2 and unit_stat8 by 9; from unit_stat10 on the two are equal. Raw fixed-point
	// values keep their order as integers, but they are on another scale than the plain ones, so
	// only values of the same key may be compared.
	switch (key)
	{
	case 2:
		return m_Size;
	case 3:
		return m_Cost.GetRaw();
	case 4:
		return m_ManpowerCost.GetRaw();
	case 5:
		return m_BuildTime;
	case 6:
		return m_Speed.GetRaw();
	case 7:
		return m_Attack.GetRaw();
	case 8:
		return m_Defense.GetRaw();
	case 9:
		return m_Initiative;
	case 10:
		return m_Morale.GetRaw();
	case 11:
		return m_Frontage.GetRaw();
	case 12:
		return m_Evasion.GetRaw();
	case 13:
		return m_SupplyCost.GetRaw();
	default:
		return 0;
	}
}

void CBuildUnitEntry::OnRecruit(CGuiObject* clicked)
{
	(void)clicked;
	// The command starts with two empty id pairs, which AssignIds must fill before the command is
	// posted; after the move the pointer is null and may not be used.
	auto command = std::make_unique<CBuildUnitCommand>(m_Context.GetPlayerTag(), &m_Brigade, CIdPair(), CIdPair(),
		m_Province.GetId());
	command->AssignIds();
	m_Context.PostCommand(std::move(command));
	m_Context.PlaySound("recruitment");
}

std::string CBuildUnitEntry::GetPhaseLines(int statistic, const CCountry& country) const
{
	const CSubUnitDefinition& definition = m_Brigade.GetDefinition();
	const int key = PhaseModifierKey(statistic, m_Brigade.GetType());
	// Unlike the sub-unit count, the size keeps the part of a land template that is not a whole thousand.
	const CFixedPoint size = m_Brigade.IsLand() ? CFixedPoint::FromRaw(m_Size) : CFixedPoint(m_Size);
	std::string lines;
	for (int phase = 0; phase < PHASES; ++phase)
	{
		std::string base;
		std::string value;
		// Initiative is a score per phase and is shown without the size, whereas attack and
		// defence are scaled by it.
		if (statistic == STAT_INITIATIVE)
		{
			base = ColouredInt(definition.GetInitiative(phase), 'G');
			value = ColouredInt(PhaseInitiative(definition, phase, ModifierValue(country, key)), 'G');
		}
		else
		{
			// A phase attack of 2 with a size of 3 and a factor of 1.5 shows a base of 6 and a
			// value of 9.
			const CFixedPoint phaseBase = PhaseValue(definition, statistic, phase) * size;
			base = FormatValueColouredNoZero(phaseBase, 2, true);
			value = FormatValueColouredNoZero(phaseBase * GetFactor(country, key), 2, true);
		}
		lines += (phase > 0 ? "\n" : "") + Localise2(PHASE_KEYS[phase], "BASE", base, "VAL", value);
	}
	// The lines end with the list of modifiers behind the factor, taken under the same key and
	// from the same country.
	return lines + "\n\n" + GetModifierBreakdown(country.GetModifier(), key);
}

std::string CBuildUnitEntry::GetStatText(const std::string& name, const CCountry& owner, const CCountry& templateCountry) const
{
	// Cost, upkeep and build time are asked of the province's owner, speed of the template's
	// country.
	const CSubUnitDefinition& definition = m_Brigade.GetDefinition();
	if (name == "unit_stat1")
		return Localise("RUW_SIZE_TIP");
	if (name == "unit_stat2")
		return Localise2("RUW_BUILD_COST_TIP", "COST", FixedPointToShortString(m_Cost), "BASE_COST",
				   FixedPointToShortString(owner.GetBrigadeCost(m_Brigade, &m_Province, false))) +
			"\n" +
			Localise2("RUW_MAINTENENCE_COST_TIP", "COST", FixedPointToDisplayString(owner.GetBrigadeUpkeep(m_Brigade, true), 2),
				"BASE_COST", FixedPointToDisplayString(owner.GetBrigadeUpkeep(m_Brigade, false), 2));
	if (name == "unit_stat3")
		return Localise("RUW_MANPOWER_COST_TIP");
	if (name == "unit_stat4")
		return GetBuildTimeTooltip(m_Brigade, m_Province, owner);
	if (name == "unit_stat5")
	{
		const CFixedPoint speed = definition.GetSpeed();
		const CFixedPoint modified = speed * GetFactor(templateCountry, GetSpeedModifierKey(m_Brigade.GetType()));
		return Localise2("RUW_SPEED_TIP", "VAL", FixedPointToDisplayString(modified, 1), "BASE", FixedPointToDisplayString(speed, 1));
	}
	if (name == "unit_stat6")
		return Localise("RUW_ATTACK_TIP");
	if (name == "unit_stat7")
		return Localise("RUW_DEFENSE_TIP");
	if (name == "unit_stat8")
		return Localise("RUW_INITIATIVE_TIP");
	if (name == "unit_stat10")
		return Localise1("SUB_DETAIL_MORALE_DEFENSE", "MORALE", FixedPointToDisplayString(m_Morale, 1));
	if (name == "unit_stat11")
		return Localise1("SUB_DETAIL_FRONTAGE", "FRONTAGE", FixedPointToDisplayString(m_Frontage, 1));
	if (name == "unit_stat12")
		return Localise1("RUW_EVASION", "VAL", FixedPointToDisplayString(m_Evasion, 0));
	if (name == "unit_stat13")
		return Localise1("RUW_SUPPLY_COST_TIP", "VAL", FixedPointToDisplayString(m_SupplyCost, 1));
	// An element with another name gets no text of its own, which leaves the tooltip with the
	// brigade's name alone.
	return {};
}

std::string CBuildUnitEntry::GetStatDelayedText(const std::string& name, const CCountry& owner,
	const CCountry& templateCountry) const
{
	// Figures without a breakdown, such as manpower, morale and evasion, fall through to the empty
	// text at the end.
	if (name == "unit_stat1")
		return Localise("RUW_SIZE_TIP_DELAYED");
	if (name == "unit_stat2")
		return GetBuildCostBreakdown(m_Brigade, m_Province, owner);
	if (name == "unit_stat4")
		return GetBuildTimeBreakdown(m_Brigade, m_Province, owner);
	// Speed has one value for all phases, so the modifier list alone explains it, while attack,
	// defence and initiative go through GetPhaseLines.
	if (name == "unit_stat5")
		return GetModifierBreakdown(templateCountry.GetModifier(), GetSpeedModifierKey(m_Brigade.GetType()));
	if (name == "unit_stat6")
		return GetPhaseLines(STAT_ATTACK, templateCountry);
	if (name == "unit_stat7")
		return GetPhaseLines(STAT_DEFENSE, templateCountry);
	if (name == "unit_stat8")
		return GetPhaseLines(STAT_INITIATIVE, templateCountry);
	return {};
}

CTooltipInfo CBuildUnitEntry::GetTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	info.text = "\xA7Y" + m_Brigade.GetLocalisedName() + "\xA7!\n";
	const CCountry* owner = m_Province.GetOwner().GetCountry();
	const CCountry* templateCountry = TemplateCountry(m_Brigade);
	// Both countries are passed on as references, so they must exist; without either, only the
	// name line is returned.
	if (owner == nullptr || templateCountry == nullptr)
		return info;
	const std::string name = element.GetTypeName();
	info.text += GetStatText(name, *owner, *templateCountry);
	info.description = GetStatDelayedText(name, *owner, *templateCountry);
	return info;
}
