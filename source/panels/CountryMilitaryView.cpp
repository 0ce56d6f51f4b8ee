/*
 * Fills the military tab with the player's war exhaustion, maintenance, morale and supply figures
 * and with a filtered, sortable list of brigades. The entries belong to m_Entries while the list
 * box holds plain pointers to them, so rows have to leave the list box before their entries are
 * destroyed. The filter boxes are turned into the bits of m_HiddenKinds, and RebuildBrigadeList
 * matches the entries against the brigade database through them. If that adds or drops an entry,
 * the entries are sorted and the list box is refilled.
 */
#include "panels/CountryMilitaryView.h"

#include "core/FixedPoint.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "dialogs/ViewContext.h"
#include "gui/CheckBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/ListBox.h"
#include "gui/Scrollbar.h"
#include "map/Area.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "panels/BrigadeEntry.h"
#include "panels/BrigadeProvinceEntry.h"
#include "panels/BrigadeTexts.h"
#include "panels/ViewHelpers.h"
#include "rules/Brigade.h"
#include "rules/BrigadeDatabase.h"
#include "rules/Localise.h"
#include "rules/ModifierKey.h"
#include "rules/SubUnitType.h"
#include "script/ValueText.h"

#include <algorithm>

namespace
{
	// The type filter boxes by the bit they clear.
	constexpr const char* TYPE_FILTER_BOXES[CCountryMilitaryView::HIDDEN_KIND_COUNT] = {"filterbutton_cavalry",
		"filterbutton_infantry", "filterbutton_artillery", "filterbutton_service", "filterbutton_transportship",
		"filterbutton_warship"};
	// Runs parallel to TYPE_FILTER_BOXES: the same index has to mean the same kind in both tables
	// and in the HIDE_ constants.
	constexpr const char* TYPE_FILTER_KEYS[CCountryMilitaryView::HIDDEN_KIND_COUNT] = {"MV_FILTER_CAVALRY",
		"MV_FILTER_INFANTRY", "MV_FILTER_ARTILLERY", "MV_FILTER_SERVICE", "MV_FILTER_TRANSPORTSHIP", "MV_FILTER_WARSHIP"};
	constexpr const char* MILITARY_SORT_BUTTONS[4] = {"sort_button_01", "sort_button_02", "sort_button_03", "sort_button_04"};

	// Masks over the kinds in table order: bits 0 to 3 are the four land kinds and bits 4 and 5
	// the two naval ones. Adding or moving a kind means changing these as well.
	constexpr unsigned LAND_KINDS = 0xF;
	constexpr unsigned NAVAL_KINDS = 0x30;

	// Every brigade falls under exactly one filter box. A land type without a case of its own
	// counts as infantry, and a naval one that is not a transport counts as a warship.
	int HiddenKindOf(const CBrigade& brigade)
	{
		const int type = brigade.GetType();
		if (!brigade.IsLand())
			return type == SUBUNIT_TRANSPORT ? CCountryMilitaryView::HIDE_TRANSPORT : CCountryMilitaryView::HIDE_WARSHIP;
		switch (type)
		{
		case SUBUNIT_CAVALRY:
			return CCountryMilitaryView::HIDE_CAVALRY;
		case SUBUNIT_ARTILLERY:
			return CCountryMilitaryView::HIDE_ARTILLERY;
		case SUBUNIT_SERVICE:
			return CCountryMilitaryView::HIDE_SERVICE;
		default:
			return CCountryMilitaryView::HIDE_INFANTRY;
		}
	}

	// Each province is cut to a whole number before it is added, so two provinces with raw values
	// of 1900 give 2 and not 3.
	int SupplyProductionOf(const CArea& area)
	{
		int production = 0;
		for (const CProvince* province : area.GetProvinces())
			production += province->GetSupplyProduction().GetRaw() / 1000;
		return production;
	}

	// Production by area, then the armies' use; the text sums both up.
	CTooltipInfo SupplyTooltip(const CCountry& country)
	{
		CTooltipInfo info;
		int production = 0;
		info.description = Localise("CV_SUPPLY_PRODUCTION") + "\n";
		for (const CArea* area : country.GetAreas())
		{
			const int areaProduction = SupplyProductionOf(*area);
			// An area is named after its first province, so one without provinces cannot be
			// listed.
			if (areaProduction <= 0 || area->GetProvinces().empty())
				continue;
			production += areaProduction;
			info.description += Localise2("CV_AREA_PRODUCTION", "AREA", area->GetProvinces().front()->GetName(),
				"PRODUCTION", FormatAbbreviatedNumber(areaProduction, 2)) + "\n";
		}
		info.description += "\n" + Localise("CV_SUPPLY_USAGE") + "\n";
		int usage = 0;
		std::string armies;
		for (const auto* node = country.GetUnits().GetHead(); node != nullptr; node = node->m_Next)
		{
			const CUnit& unit = *node->m_Value;
			if (!unit.IsArmy())
				continue;
			usage += unit.GetSupplyUse();
			// Armies that use no supply are left out of the names, and the separator is put only
			// before the second and later ones.
			if (unit.GetSupplyUse() > 0)
				armies += (armies.empty() ? "" : ", ") + Localise2("CV_UNIT_USAGE", "UNIT", unit.GetName(), "USAGE",
					FormatAbbreviatedNumber(unit.GetSupplyUse(), 2));
		}
		info.description += armies;
		info.text = Localise2("CV_SUPPLY_INSTANT", "PRODUCTION", FormatAbbreviatedNumber(production, 2), "USAGE",
			FormatAbbreviatedNumber(usage, 2));
		return info;
	}

	// Areas add and units subtract, so production of 12 against a use of 15 gives -3. The value is
	// shown with its sign.
	int SupplyBalance(const CCountry& country)
	{
		int balance = 0;
		for (const CArea* area : country.GetAreas())
			balance += SupplyProductionOf(*area);
		for (const auto* node = country.GetUnits().GetHead(); node != nullptr; node = node->m_Next)
			balance -= node->m_Value->GetSupplyUse();
		return balance;
	}
}

// An effect text shorter than two characters counts as no effect, and its heading is then left out
// too.
std::string CCountryMilitaryView::GetWarExhaustionTooltip(const CCountry& country)
{
	std::string text;
	const std::string effects = country.GetWarExhaustionEffect().GetDescription(2);
	if (effects.size() >= 2)
		text = Localise("WARE_EFFECTS") + "\n" + effects + "\n";
	return text + Localise("WE_MODIFIED_BY") + "\n" + GetModifierBreakdown(country.GetModifier(), MODIFIER_WAR_EXHAUSTION);
}

CCountryMilitaryView::CCountryMilitaryView(CViewContext& context)
	: CView(context, "countrymilitaryview")
	, m_TypeFilterCallback(this, nullptr, nullptr, nullptr, nullptr, &CCountryMilitaryView::OnTypeFilterChanged)
	, m_LandNavalCallback(this, nullptr, nullptr, nullptr, nullptr, &CCountryMilitaryView::OnLandNavalFilterChanged)
	, m_SortTypeCallback(this, &CCountryMilitaryView::OnSortType)
	, m_SortNameCallback(this, &CCountryMilitaryView::OnSortName)
	, m_SortMenCallback(this, &CCountryMilitaryView::OnSortMen)
	, m_SortCostCallback(this, &CCountryMilitaryView::OnSortCost)
	, m_BackCallback(this, &CCountryMilitaryView::OnBack)
	, m_ProvinceNameCallback(this, &CCountryMilitaryView::OnSortProvincesByName)
	, m_ProvinceTimeCallback(this, &CCountryMilitaryView::OnSortProvincesByTime)
	, m_RallyPointCallback(this, &CCountryMilitaryView::OnSortProvincesByRallyPoint)
	, m_SelectAllCallback(this, &CCountryMilitaryView::OnSelectAll)
	, m_SelectMaxCallback(this, &CCountryMilitaryView::OnSelectMax)
	, m_DeselectAllCallback(this, &CCountryMilitaryView::OnDeselectAll)
	, m_BuildSelectedCallback(this, &CCountryMilitaryView::OnBuildSelected)
	, m_AddSelectCallback(this, &CCountryMilitaryView::OnAddSelect)
	, m_RemoveSelectCallback(this, &CCountryMilitaryView::OnRemoveSelect)
	, m_CitiesOnlyCallback(this, nullptr, nullptr, nullptr, nullptr, &CCountryMilitaryView::OnCitiesOnlyChanged)
{
	// Comes after the initialiser list because the controls are connected to the callback members
	// built there.
	BindControls();
}

CCountryMilitaryView::~CCountryMilitaryView()
{
	DropEntries();
}

// Detaches the rows first, since clearing m_Entries destroys the objects the list box still points
// to. RemoveAllItems has to be used rather than DeleteAllItems, because the list box does not own
// them.
void CCountryMilitaryView::DropEntries()
{
	DropProvinceEntries();
	if (m_BrigadeList != nullptr)
		m_BrigadeList->RemoveAllItems();
	m_Entries.clear();
}

bool CCountryMilitaryView::OnReload()
{
	// Has to run while m_BrigadeList is still set, or the rows would not be detached before their
	// entries go.
	DropEntries();
	m_BrigadeList = nullptr;
	m_ProvinceList = nullptr;
	return CView::OnReload();
}

CCheckBox* CCountryMilitaryView::FindFilterBox(const char* name) const
{
	return m_BrigadesWindow != nullptr ? dynamic_cast<CCheckBox*>(FindElement(*m_BrigadesWindow, name)) : nullptr;
}

void CCountryMilitaryView::BindControls()
{
	CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	window->SetScope("country_view");
	// These windows must be found before the filter boxes and sort buttons, which are looked up
	// inside m_BrigadesWindow.
	m_BrigadesWindow = window->GetSubWindow("brigadeswindow");
	m_BuildWindow = window->GetSubWindow("brigadebuildwindow");
	m_BrigadeUnitWindow = m_BrigadesWindow != nullptr ? m_BrigadesWindow->GetSubWindow("select_brigade_unit_window") : nullptr;
	m_BrigadeList = m_BrigadeUnitWindow != nullptr
		? dynamic_cast<CListBox*>(m_BrigadeUnitWindow->Find(GUI_KIND_LISTBOX, "brigade_listbox"))
		: nullptr;
	BindBuildControls();
	// Starts with every kind hidden; for six kinds this is 63. OnTypeFilterChanged below works out
	// each bit from its box.
	m_HiddenKinds = (1U << HIDDEN_KIND_COUNT) - 1;
	for (const char* name : {"filterbutton_land", "filterbutton_naval"})
		if (CCheckBox* box = FindFilterBox(name))
			box->Connect(&m_LandNavalCallback);
	for (const char* name : TYPE_FILTER_BOXES)
		if (CCheckBox* box = FindFilterBox(name))
			box->Connect(&m_TypeFilterCallback);
	CGuiMemberCallback<CCountryMilitaryView>* sorts[] = {&m_SortTypeCallback, &m_SortNameCallback, &m_SortMenCallback,
		&m_SortCostCallback};
	for (int i = 0; i < 4; ++i)
		if (auto* button = m_BrigadesWindow != nullptr
				? dynamic_cast<CGuiControl*>(FindElement(*m_BrigadesWindow, MILITARY_SORT_BUTTONS[i]))
				: nullptr)
			button->Connect(sorts[i]);
	for (const char* name : {"filterbutton_land", "filterbutton_naval"})
		if (CCheckBox* box = FindFilterBox(name))
			box->CheckQuiet();
	for (const char* name : TYPE_FILTER_BOXES)
		if (CCheckBox* box = FindFilterBox(name))
			box->CheckQuiet();
	// Called by hand once the boxes are checked, so the mask and the brigade list agree with them
	// from the start.
	OnTypeFilterChanged();
	if (m_BuildWindow != nullptr)
		m_BuildWindow->Hide();
	window->Hide();
}

// Opens on the brigade page each time, even if the build page was showing when the tab was closed.
void CCountryMilitaryView::Show()
{
	DropProvinceEntries();
	Refresh();
	if (GetWindow() != nullptr)
		GetWindow()->Show();
	if (m_BrigadesWindow != nullptr)
		m_BrigadesWindow->Show();
	if (m_BuildWindow != nullptr)
		m_BuildWindow->Hide();
}

void CCountryMilitaryView::Refresh()
{
	ShowValues();
	RebuildBrigadeList();
}

// Both raw values have the same scale, so it cancels out. The product is taken in 64 bits because
// a raw value times 100 may not fit in 32. Raw 2500 of 20000 gives 12, the fraction being cut; a
// maximum of zero gives "0%" instead of a division by zero.
std::string CCountryMilitaryView::FormatWarExhaustion(CFixedPoint exhaustion, CFixedPoint maximum)
{
	if (maximum.GetRaw() == 0)
		return "0%";
	const std::int64_t share = static_cast<std::int64_t>(exhaustion.GetRaw()) * 100 / maximum.GetRaw();
	return std::to_string(share) + "%";
}

void CCountryMilitaryView::ShowValues()
{
	const CCountry* country = GetContext().GetPlayerTag().GetCountry();
	if (country == nullptr || m_BrigadesWindow == nullptr)
		return;
	const CFixedWindow& page = *m_BrigadesWindow;
	SetElementText(FindElement(page, "war_exhaustion_value"),
		FormatWarExhaustion(country->GetWarExhaustion(), country->GetModifier().GetValue(MODIFIER_MAX_WAR_EXHAUSTION)));
	SetElementText(FindElement(page, "army_maintenance_value"), FixedPointToShortString(country->GetLandMaintenance()));
	SetElementText(FindElement(page, "navy_maintenance_value"), FixedPointToShortString(country->GetNavalMaintenance()));
	SetElementText(FindElement(page, "land_morale_value"), FixedPointToShortString(country->GetLandMorale()));
	SetElementText(FindElement(page, "naval_morale_value"), FixedPointToShortString(country->GetNavalMorale()));
	SetElementText(FindElement(page, "supply_value"), FormatAbbreviatedSigned(SupplyBalance(*country), 2));
}

bool CCountryMilitaryView::PassesTypeFilter(const CBrigade& brigade) const
{
	return (m_HiddenKinds & (1U << HiddenKindOf(brigade))) == 0;
}

// Marks and sweeps: entries start as unseen, each brigade that passes marks its own or gets a new
// one, and old entries still unseen are erased. Keeping entries that still apply spares the list
// box a refill when nothing was added or removed.
void CCountryMilitaryView::RebuildBrigadeList()
{
	const int player = GetContext().GetPlayerTag().GetIndex();
	for (const auto& entry : m_Entries)
		entry->SetSeen(false);
	// New entries are appended, so the ones below this count are those that existed before and the
	// only ones the sweep has to look at.
	const std::size_t before = m_Entries.size();
	bool changed = false;
	for (const auto& brigade : CBrigadeDatabase::GetInstance()->GetBrigades())
	{
		if (!brigade->IsValid() || CountryDatabase::GetInstance()->FindValidTag(brigade->GetCountry()).GetIndex() != player ||
			!PassesTypeFilter(*brigade))
			continue;
		auto shown = std::find_if(m_Entries.begin(), m_Entries.end(),
			[&brigade](const auto& entry) { return entry->GetBrigade() == brigade.get(); });
		if (shown == m_Entries.end())
		{
			m_Entries.push_back(std::make_unique<CBrigadeEntry>(GetContext(), *this));
			shown = m_Entries.end() - 1;
			changed = true;
		}
		(*shown)->SetSeen(true);
		(*shown)->SetBrigade(*brigade);
	}
	// Runs from the back so that erasing one entry does not move those still to be checked.
	for (std::size_t i = before; i-- > 0;)
	{
		if (m_Entries[i]->IsSeen())
			continue;
		// Empties the whole list box before the entry is destroyed; RefillBrigadeList puts the
		// remaining rows back.
		if (m_BrigadeList != nullptr)
			m_BrigadeList->RemoveAllItems();
		m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(i));
		changed = true;
	}
	// The kept entries have already been given their brigade again, so neither order nor scroll
	// position has to be touched.
	if (!changed)
		return;
	SortEntries(m_SortMode);
	RefillBrigadeList();
}

// SORT_NONE does not sort but turns the present order round: a first fill of A, B, C becomes C, B,
// A. The other modes sort ascending by their key, and entries with equal keys come in no fixed
// order.
void CCountryMilitaryView::SortEntries(int mode)
{
	const auto by = [this](auto key) {
		std::sort(m_Entries.begin(), m_Entries.end(), [&key](const auto& a, const auto& b) { return key(*a) < key(*b); });
	};
	switch (mode)
	{
	case SORT_NONE:
		std::reverse(m_Entries.begin(), m_Entries.end());
		break;
	case SORT_TYPE:
		by([](const CBrigadeEntry& entry) { return entry.GetBrigade()->GetType(); });
		break;
	case SORT_NAME:
		by([](const CBrigadeEntry& entry) { return entry.GetBrigade()->GetLocalisedName(); });
		break;
	// The count is negated to put the largest brigade first: 3000 and 1000 men compare as -3000
	// and -1000.
	case SORT_MEN:
		by([](const CBrigadeEntry& entry) { return -entry.GetBrigade()->GetCount(); });
		break;
	case SORT_COST:
		by([](const CBrigadeEntry& entry) { return entry.GetCost(); });
		break;
	default:
		break;
	}
}

// Choosing the current mode again only flips the list. The direction is not stored, so the next
// rebuild that adds or drops an entry sorts the list afresh in the mode's own order.
void CCountryMilitaryView::SortBrigades(int mode)
{
	if (mode == m_SortMode)
		std::reverse(m_Entries.begin(), m_Entries.end());
	else
	{
		SortEntries(mode);
		m_SortMode = mode;
	}
	RefillBrigadeList();
}

// Lists the entries in their order in m_Entries, so sorting must be finished before the call.
void CCountryMilitaryView::RefillBrigadeList()
{
	if (m_BrigadeList == nullptr)
		return;
	CScrollbar* scrollbar = m_BrigadeList->GetScrollbar();
	// Emptying the list would lose the scroll position, so it is saved here and set again once the
	// rows are back. The -1 stands for a list without a scrollbar.
	const float position = scrollbar != nullptr ? scrollbar->GetValue() : -1.0f;
	m_BrigadeList->RemoveAllItems();
	for (const auto& entry : m_Entries)
	{
		entry->Show();
		m_BrigadeList->AddItem(entry.get(), false);
	}
	if (scrollbar != nullptr && position > -1.0f)
		scrollbar->SetValue(position, false, false);
	m_BrigadeList->Refresh();
}

void CCountryMilitaryView::SetSortButtonsEnabled(bool enabled)
{
	for (const char* name : MILITARY_SORT_BUTTONS)
		if (m_BrigadesWindow != nullptr)
			SetButtonEnabled(FindElement(*m_BrigadesWindow, name), enabled);
}

// Reads all type boxes anew instead of only the one clicked. With cavalry alone unchecked the mask
// becomes 1, so the land box is cleared and the naval box stays checked.
void CCountryMilitaryView::OnTypeFilterChanged()
{
	GetContext().PlaySound("click");
	SetSortButtonsEnabled(false);
	for (int kind = 0; kind < HIDDEN_KIND_COUNT; ++kind)
	{
		const CCheckBox* box = FindFilterBox(TYPE_FILTER_BOXES[kind]);
		// A box that cannot be found counts as unchecked, so its kind stays hidden.
		if (box != nullptr && box->IsChecked())
			m_HiddenKinds &= ~(1U << kind);
		else
			m_HiddenKinds |= 1U << kind;
	}
	// A group box is checked only while none of its kinds is hidden. It must be set without firing
	// its callback, which would write the type boxes and come back here.
	SetCheckedQuietly(FindFilterBox("filterbutton_land"), (m_HiddenKinds & LAND_KINDS) == 0);
	SetCheckedQuietly(FindFilterBox("filterbutton_naval"), (m_HiddenKinds & NAVAL_KINDS) == 0);
	RebuildBrigadeList();
	SetSortButtonsEnabled(true);
}

// Copies each group box onto its type boxes and leaves the mask to OnTypeFilterChanged. Unchecking
// land while naval is checked clears four boxes and gives a mask of 0xF. Kinds below
// HIDE_TRANSPORT belong to land.
void CCountryMilitaryView::OnLandNavalFilterChanged()
{
	GetContext().PlaySound("click");
	const CCheckBox* land = FindFilterBox("filterbutton_land");
	const CCheckBox* naval = FindFilterBox("filterbutton_naval");
	for (int kind = 0; kind < HIDDEN_KIND_COUNT; ++kind)
	{
		const CCheckBox* group = kind < HIDE_TRANSPORT ? land : naval;
		if (group != nullptr)
			SetCheckedQuietly(FindFilterBox(TYPE_FILTER_BOXES[kind]), group->IsChecked());
	}
	OnTypeFilterChanged();
}

// The status comes from the box itself, a missing one reading as "No". A name outside the table
// gives an empty text.
std::string CCountryMilitaryView::GetFilterTooltip(const std::string& name) const
{
	for (int kind = 0; kind < HIDDEN_KIND_COUNT; ++kind)
	{
		if (name != TYPE_FILTER_BOXES[kind])
			continue;
		const CCheckBox* box = FindFilterBox(TYPE_FILTER_BOXES[kind]);
		const bool checked = box != nullptr && box->IsChecked();
		return Localise1Chars(TYPE_FILTER_KEYS[kind], "STATUS", checked ? "\xA7GYes\xA7!" : "\xA7RNo\xA7!");
	}
	return {};
}

CTooltipInfo CCountryMilitaryView::GetTooltip(const CGuiObject& element)
{
	const std::string name = element.GetTypeName();
	CTooltipInfo info;
	const CCountry* country = GetContext().GetPlayerTag().GetCountry();
	// The two group boxes are tested before the general prefix, which they share; GetFilterTooltip
	// does not know them and would return nothing.
	if (name == "filterbutton_land")
		info.text = Localise("MV_FILTER_LAND");
	else if (name == "filterbutton_naval")
		info.text = Localise("MV_FILTER_NAVAL");
	else if (name.rfind("filterbutton_", 0) == 0)
		info.text = GetFilterTooltip(name);
	else if (country != nullptr && name == "war_exhaustion_value")
		info.text = GetWarExhaustionTooltip(*country);
	else if (country != nullptr && name == "land_morale_value")
		info.text = GetModifierBreakdown(country->GetModifier(), MODIFIER_LAND_MORALE);
	else if (country != nullptr && name == "naval_morale_value")
		info.text = GetModifierBreakdown(country->GetModifier(), MODIFIER_NAVAL_MORALE);
	else if (name == "build_selected_button")
		info = m_BuildButtonTooltip;
	else if (country != nullptr && name == "supply_value")
		info = SupplyTooltip(*country);
	else
	{
		// Elements inside rows are recognised by containment rather than by name. Without a
		// country the value names above also end up here and normally find no row.
		for (const auto& entry : m_ProvinceEntries)
			if (entry->Contains(&element))
				return entry->GetTooltip(element);
		for (const auto& entry : m_Entries)
			if (entry->Contains(&element))
				return entry->GetTooltip();
	}
	return info;
}
