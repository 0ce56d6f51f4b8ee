// A row of the diplomacy tab's country list: the country's flag, name, naval and land dominance, prestige and its
// relation towards the country the tab shows; a click on the row or the flag shows that country.
#pragma once

#include "country/CountryTag.h"
#include "gui/GuiMemberCallback.h"
#include "gui/WindowHandle.h"

class CCountryDiplomacyView;
class CViewContext;

class CDiplomacyCountryEntry : public CWindowHandle
{
public:
	CDiplomacyCountryEntry(CViewContext& context, const CCountryTag& country, CCountryDiplomacyView& view);
	~CDiplomacyCountryEntry() override;

	// The figures anew; the relation reads "--" on the shown country's own row.
	void Update();
	void OnClicked();
	const CCountryTag& GetCountry() const { return m_Country; }

private:
	CCountryTag m_Country;
	CCountryDiplomacyView& m_View;
	CGuiMemberCallback<CDiplomacyCountryEntry> m_ClickCallback;
};
