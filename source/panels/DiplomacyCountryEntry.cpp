/*
 * Shows one country's figures in a window row and passes clicks on its background or flag to the
 * diplomacy view. The name and flag are written once on construction, while Update reads the
 * figures anew. The relation depends on the view's selected country, so the rows need an Update
 * after the selection changes.
 */
#include "panels/DiplomacyCountryEntry.h"

#include "core/FixedPoint.h"
#include "country/Country.h"
#include "dialogs/ViewContext.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "panels/CountryDiplomacyView.h"
#include "script/ValueText.h"

#include <string>

CDiplomacyCountryEntry::CDiplomacyCountryEntry(CViewContext& context, const CCountryTag& country,
	CCountryDiplomacyView& view)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), "dv_country_entry")
	, m_Country(country)
	, m_View(view)
	, m_ClickCallback(this, &CDiplomacyCountryEntry::OnClicked)
{
	if (GetWindow() == nullptr)
		return;
	// Both controls lead to the same callback; the destructor goes through the same two names to
	// undo this.
	for (const char* name : {"bg", "flag"})
		if (auto* control = dynamic_cast<CGuiControl*>(FindElement(*GetWindow(), name)))
			control->Connect(&m_ClickCallback);
	SetElementText(FindElement(*GetWindow(), "country"), country.GetName());
	CViewContext::SetFlagElement(FindElement(*GetWindow(), "flag"), country.GetIndex());
	SetScope("country_view");
	Update();
}

CDiplomacyCountryEntry::~CDiplomacyCountryEntry()
{
	if (GetWindow() == nullptr)
		return;
	for (const char* name : {"bg", "flag"})
		if (auto* control = dynamic_cast<CGuiControl*>(FindElement(*GetWindow(), name)))
			control->Disconnect(&m_ClickCallback);
}

void CDiplomacyCountryEntry::Update()
{
	// The tag is resolved at each update; when it yields no country, the figures last written
	// stay.
	const CCountry* country = m_Country.GetCountry();
	if (GetWindow() == nullptr || country == nullptr)
		return;
	const CFixedWindow& window = *GetWindow();
	SetElementText(FindElement(window, "naval"), FormatPercent(country->GetNavalDominance(), 0));
	SetElementText(FindElement(window, "land"), FormatPercent(country->GetLandDominance(), 0));
	SetElementText(FindElement(window, "prestige"), FixedPointToDisplayString(country->GetPrestige(), 0));
	const CCountry* selected = m_View.GetSelectedCountry();
	// The dashes also remain while no country is selected. Otherwise the row's country is passed
	// first and the selected one second.
	std::string relation = "--";
	if (selected != nullptr && selected != country)
		relation = std::to_string(CCountryDiplomacyView::WholeRelation(*country, *selected));
	SetElementText(FindElement(window, "relation"), relation);
}

void CDiplomacyCountryEntry::OnClicked()
{
	m_View.SelectCountry(m_Country.GetCountry());
}
