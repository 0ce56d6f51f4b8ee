/*
 * Shows one peace term as a row with a checkbox, text, cost and prestige, and changes the view's
 * offer when it is clicked. The offer holds the truth: IsHeld reads the term from it, UpdateCheck
 * copies that into the checkbox, and OnSelect toggles the offer rather than trusting the box. A
 * row has no text or figures until Fill has run. Which of province and country matters depends on
 * the term.
 */
#include "warviews/PeaceEntry.h"

#include "application/Idler.h"
#include "core/StringUtils.h"
#include "country/Country.h"
#include "diplomacy/PeaceOffer.h"
#include "diplomacy/PeaceTermCost.h"
#include "diplomacy/War.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gui/CheckBox.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "map/Continent.h"
#include "map/Province.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "warviews/PeaceView.h"

namespace
{
	// The province and the provinces that go with it: "Name (+ A, B)".
	std::string PeaceEntryProvinceListText(const CPeaceOffer& offer, const CProvince& province)
	{
		std::string text = province.GetName();
		const std::vector<int> going = offer.GetProvincesGoingWith(province.GetId());
		if (going.empty())
			return text;
		text += " (+ ";
		for (int id : going)
			if (const CProvince* member = CGameState::GetInstance()->FindProvince(id))
				text += member->GetName() + ", ";
		// Each name was added with a comma and a space, so the last two characters are cut before
		// the bracket closes.
		text.resize(text.size() - 2);
		return text + ")";
	}
}

CPeaceEntry::CPeaceEntry(CPeaceView& view, const CProvince* province, const CCountryTag& country, int term)
	: CWindowHandle(view.GetContext().GetGui(), view.GetContext().GetGuiParent(), "peace_entry")
	, m_View(view)
	, m_Province(province)
	, m_Country(country)
	, m_Term(term)
	, m_SelectListener(this, nullptr, nullptr, nullptr, nullptr, &CPeaceEntry::OnSelect)
{
	// The row connects its own listener member, so the destructor has to take it off the box again
	// before the member is gone.
	if (CCheckBox* box = GetBox())
		box->Connect(&m_SelectListener);
}

CPeaceEntry::~CPeaceEntry()
{
	if (CCheckBox* box = GetBox())
		box->Disconnect(&m_SelectListener);
}

CCheckBox* CPeaceEntry::GetBox() const
{
	return GetWindow() != nullptr ? dynamic_cast<CCheckBox*>(FindElement(*GetWindow(), "select")) : nullptr;
}

bool CPeaceEntry::IsChecked() const
{
	const CCheckBox* box = GetBox();
	return box != nullptr && box->IsChecked();
}

// The letters XXX mark a tag that stands for no country, even where the tag itself counts as
// valid.
bool CPeaceEntry::NamesCountry() const
{
	return m_Country.IsValid() && std::string(m_Country.GetLetters()) != "XXX";
}

void CPeaceEntry::Fill()
{
	const CCountryTag receiver = m_View.GetReceiver();
	const CCountryTag giver = m_View.GetGiver();
	// The order matters: a province names the row first, then the terms that need no country, and
	// the country's name comes last. If nothing matches, the text stays as it was.
	if (m_Province != nullptr)
		m_Text = std::string("@") + m_View.GetOffer().GetProvinceReceiver(*m_Province).GetLetters() + " " + m_Province->GetName();
	else if (m_Term == KEYWORD_PO_BECOME_VASSAL)
		m_Text = Localise("PEACE_FORCE_VASSAL");
	else if (m_Term == KEYWORD_PO_INDEPENDENCE)
		m_Text = Localise("PEACE_INDEPENDENCE");
	else if (m_Term == KEYWORD_PO_CONCEDE_DEFEAT)
		m_Text = Localise("PEACE_CONCEDE_DEFEAT");
	else if (NamesCountry())
		m_Text = std::string("@") + m_Country.GetLetters() + " " + m_Country.GetName();
	// Minus 1 tells the cost function that the term has no province.
	const CFixedPoint cost = GetPeaceTermCost(receiver, m_Term, giver, m_Country, 0, m_Province != nullptr ? m_Province->GetId() : -1);
	// Raw values are thousandths, and the integer division drops the fraction towards zero: 12700
	// becomes 12000 and shows as 12%. The stored cost is the rounded one, so it agrees with the
	// figure on the row.
	m_Cost = CFixedPoint::FromRaw(cost.GetRaw() / 1000 * 1000);
	m_Prestige = GetPeaceTermPrestige(m_Term, m_Country, giver);
	if (const CFixedWindow* window = GetWindow())
	{
		SetElementText(FindElement(*window, "text"), m_Text);
		SetElementText(FindElement(*window, "score"), IntToString(m_Cost.GetRaw() / 1000) + "%");
		SetElementText(FindElement(*window, "prestige"), IntToString(m_Prestige.GetRaw() / 1000));
	}
	UpdateCheck();
	Refresh();
}

// Terms missing from the switch are never held, so their box stays unchecked.
bool CPeaceEntry::IsHeld() const
{
	const CPeaceOffer& offer = m_View.GetOffer();
	switch (m_Term)
	{
	case KEYWORD_PO_DEMAND_PROVINCES:
		return m_Province != nullptr && offer.HasProvince(m_Province->GetId());
	case KEYWORD_PO_RELEASE_VASSALS:
		return offer.IsReleasedVassal(m_Country);
	case KEYWORD_PO_RELEASE_ANNEXED:
		return offer.IsReleasedCountry(m_Country);
	case KEYWORD_PO_ANNUL_TREATIES:
		return offer.IsAnnulledTreaty(m_Country);
	case KEYWORD_PO_BECOME_VASSAL:
		return offer.IsVassal();
	case KEYWORD_PO_CONCEDE_DEFEAT:
		return offer.IsConcede();
	case KEYWORD_PO_INDEPENDENCE:
		return offer.IsIndependence();
	default:
		return false;
	}
}

void CPeaceEntry::UpdateCheck()
{
	CCheckBox* box = GetBox();
	if (box == nullptr)
		return;
	// The quiet calls matter because OnSelect toggles the term: running it from here would change
	// the offer that is only being copied.
	if (IsHeld())
		box->CheckQuiet();
	else
		box->UncheckQuiet();
}

void CPeaceEntry::Lock()
{
	// Locking leaves the check mark as it is; Unlock also brings it back in line with the offer.
	m_Locked = true;
	if (CCheckBox* box = GetBox())
		box->SetTag(0);
}

void CPeaceEntry::Unlock()
{
	m_Locked = false;
	if (CCheckBox* box = GetBox())
		box->SetTag(1);
	UpdateCheck();
}

void CPeaceEntry::Refresh()
{
	// Conceding defeat is the one term locked here, and it is open only while the offer passes the
	// white peace test. Other rows keep their lock state.
	if (m_Term != KEYWORD_PO_CONCEDE_DEFEAT)
		return;
	if (m_View.GetOffer().IsWhitePeace(true))
		Unlock();
	else
		Lock();
}

// The present state is read from the offer and reversed. The early returns, for a missing province
// or war, leave both the offer and the map untouched.
void CPeaceEntry::OnSelect()
{
	CPeaceOffer& offer = m_View.GetOffer();
	const CWar* war = m_View.GetWar();
	switch (m_Term)
	{
	case KEYWORD_PO_DEMAND_PROVINCES:
		if (m_Province == nullptr)
			return;
		if (offer.HasProvince(m_Province->GetId()))
			offer.RemoveProvince(m_Province->GetId());
		else
			offer.AddProvince(m_Province->GetId());
		// Adding or removing a province can change which other provinces may be chosen, so the
		// view renews the locks after the offer has changed.
		m_View.UpdateProvinceLocks();
		break;
	case KEYWORD_PO_RELEASE_VASSALS:
		offer.IsReleasedVassal(m_Country) ? offer.RemoveReleasedVassal(m_Country) : offer.AddReleasedVassal(m_Country);
		break;
	case KEYWORD_PO_RELEASE_ANNEXED:
		offer.IsReleasedCountry(m_Country) ? offer.RemoveReleasedCountry(m_Country) : offer.AddReleasedCountry(m_Country);
		break;
	case KEYWORD_PO_ANNUL_TREATIES:
		offer.IsAnnulledTreaty(m_Country) ? offer.RemoveAnnulledTreaty(m_Country) : offer.AddAnnulledTreaty(m_Country);
		break;
	case KEYWORD_PO_BECOME_VASSAL:
	{
		if (war == nullptr)
			return;
		const CCountryTag& player = m_View.GetPlayer();
		// In an independence war the vassal term cannot be taken off when the player is the
		// original attacker and is offering, or is the original defender and is demanding.
		// Clicking a held term then sets it to true again instead of clearing it.
		const bool forced = war->IsIndependenceWar() &&
			((war->GetOriginalAttacker().GetIndex() == player.GetIndex() && !m_View.IsDemandMode()) ||
				(war->GetOriginalDefender().GetIndex() == player.GetIndex() && m_View.IsDemandMode()));
		offer.SetVassal(forced || !offer.IsVassal());
		// The click has already flipped the box, so a forced term needs its check mark put back.
		UpdateCheck();
		break;
	}
	case KEYWORD_PO_CONCEDE_DEFEAT:
		offer.SetConcede(!offer.IsConcede());
		break;
	default:
		// Independence lands here as well: a click does not change the offer, and the box returns
		// to what the offer says.
		UpdateCheck();
		break;
	}
	// The map centres on the province, else on the named country's capital; 0 is passed when the
	// row has neither.
	int centre = m_Province != nullptr ? m_Province->GetId() : 0;
	if (m_Province == nullptr && NamesCountry() && m_Country.GetCountry() != nullptr)
		centre = m_Country.GetCountry()->GetCapital();
	m_View.ShowOfferOnMap(centre);
}

CTooltipInfo CPeaceEntry::GetTooltip(const CGuiObject& element) const
{
	(void)element;
	CTooltipInfo info;
	if (m_Term == KEYWORD_PO_DEMAND_PROVINCES && m_Province != nullptr)
	{
		info.text = GetProvinceTooltipText();
		info.description = GetProvinceDelayedText();
		return info;
	}
	info.text = GetCountryTooltipText();
	const CWar* war = m_View.GetWar();
	const CCountryTag& player = m_View.GetPlayer();
	const CCountryTag& opponent = m_View.GetOpponent();
	// This is narrower than the test in OnSelect: the opponent must also be the original leader of
	// the other side. A separate peace with an ally of that leader therefore shows no lock text.
	const bool lockedVassal = war != nullptr && war->IsIndependenceWar() &&
		((war->GetOriginalAttacker().GetIndex() == player.GetIndex() && war->GetOriginalDefender().GetIndex() == opponent.GetIndex() &&
			 !m_View.IsDemandMode()) ||
			(war->GetOriginalDefender().GetIndex() == player.GetIndex() &&
				war->GetOriginalAttacker().GetIndex() == opponent.GetIndex() && m_View.IsDemandMode()));
	if (m_Term == KEYWORD_PO_INDEPENDENCE || (m_Term == KEYWORD_PO_BECOME_VASSAL && lockedVassal))
		info.description = Localise("PEACE_LOCKED_TRIBUTE_INDEPENDENCE_WAR");
	return info;
}

std::string CPeaceEntry::GetProvinceTooltipText() const
{
	// The offer decides the receiver for each province, so it can differ from the receiver of the
	// whole peace. The letters in front are those of the present owner.
	const CCountryTag receiver = m_View.GetOffer().GetProvinceReceiver(*m_Province);
	return std::string("@") + m_Province->GetOwner().GetLetters() + " " +
		Localise2("DEMAND_PROVINCE_TOOLTIP", "PROVINCE", PeaceEntryProvinceListText(m_View.GetOffer(), *m_Province), "COUNTRY", receiver.GetName());
}

std::string CPeaceEntry::GetProvinceDelayedText() const
{
	std::string text;
	if (const CContinent* continent = m_Province->GetContinent())
		text += LocaliseKey(continent->GetName()) + "\n";
	if (!m_Province->GetCores().IsEmpty())
	{
		text += Localise("GIVE_UP_CORES") + ":\n";
		for (const CCountryTag& core : m_Province->GetCores())
			text += std::string("@") + core.GetLetters();
		text += "\n";
	}
	const CCountryTag receiver = m_View.GetOffer().GetProvinceReceiver(*m_Province);
	const CCountryTag receiving = m_View.GetReceiver();
	// The relation line appears when the player is on the receiving side but the province goes to
	// someone else. The amount is in thousandths, so a raw 25000 would show as 25.
	if (receiver.GetIndex() != receiving.GetIndex() && receiving.GetIndex() == m_View.GetPlayer().GetIndex())
		text += Localise2("PO_RELATION_INCREASE", "TARGET", receiver.GetName(), "AMOUNT",
			IntToString(NDiplomacy::PEACE_DEMAND_PROVINCES_INCREASE_RELATION.GetRaw() / 1000));
	return text;
}

std::string CPeaceEntry::GetCountryTooltipText() const
{
	const CCountryTag receiving = m_View.GetReceiver();
	const CCountryTag giving = m_View.GetGiver();
	switch (m_Term)
	{
	case KEYWORD_PO_RELEASE_VASSALS:
	{
		const CCountry* vassal = m_Country.GetCountry();
		// A tag without a country leaves the overlord at the default tag instead of reading
		// through null.
		const CCountryTag overlord = vassal != nullptr ? vassal->GetOverlordTag() : CCountryTag();
		// A vassal that is itself the receiver goes free; any other vassal passes to the receiver
		// as its new overlord.
		if (m_Country.GetIndex() == receiving.GetIndex())
			return Localise2("RELEASE_VASSAL_TOOLTIP", "VASSAL", m_Country.GetName(), "OVERLORD", overlord.GetName());
		return Localise3("VASSAL_NEW_OVERLORD", "WHO", overlord.GetName(), "VASSAL", m_Country.GetName(), "NEWOVERLORD",
			receiving.GetName());
	}
	case KEYWORD_PO_RELEASE_ANNEXED:
		return Localise2("COUNTRY_RELEASE", "WHO", giving.GetName(), "WHAT", m_Country.GetName());
	case KEYWORD_PO_BECOME_VASSAL:
		return Localise1("BECOME_VASSAL", "WHO", giving.GetName());
	case KEYWORD_PO_CONCEDE_DEFEAT:
		return Localise1("CONCEDE_DEFEAT", "WHO", giving.GetName());
	case KEYWORD_PO_ANNUL_TREATIES:
		return Localise2("TREATIES_TO_ANNUL", "WHO", giving.GetName(), "WHAT", m_Country.GetName());
	case KEYWORD_PO_INDEPENDENCE:
		// Independence names the receiving side, as it is the one that gains it, whereas vassalage
		// and defeat name the giver.
		return Localise1("BECOME_INDEPENDENT", "WHO", receiving.GetName());
	default:
		return std::string();
	}
}
